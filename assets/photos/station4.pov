// Polish: glass vials with metal caps under a dark machine head, in cold light.
#version 3.7;
#include "metals.inc"
#include "shapes.inc"

global_settings { assumed_gamma 1.0 max_trace_level 14 }

camera {
    perspective
    location <0.3, 3.3, -7.4>
    look_at <0, 2.75, 0>
    right x * 340 / 508
    angle 36
}

// A cold blue room behind, brighter low down where the light panel is.
background { rgb <0.01, 0.02, 0.05> }
box { <-20, -5, 6>, <20, 20, 6.5>
    texture { pigment { gradient y color_map {
        [0 rgb <0.2, 0.42, 0.75>] [0.35 rgb <0.06, 0.14, 0.3>] [1 rgb <0.01, 0.02, 0.06>] } scale 12 translate y * -1 }
        finish { ambient 0 diffuse 0 emission 1 } } }

// Tall soft-box strips out of shot: the glass and caps mirror them as bright edges.
box { <-0.6, -2, -0.1>, <0.6, 9, 0.1> rotate y * 40 translate <-6, 0, -5>
    texture { pigment { rgb <0.75, 0.88, 1> } finish { ambient 0 diffuse 0 emission 1.6 } } no_shadow }
box { <-0.4, -2, -0.1>, <0.4, 9, 0.1> rotate y * -50 translate <6.5, 0, -3>
    texture { pigment { rgb <0.45, 0.65, 1> } finish { ambient 0 diffuse 0 emission 1.2 } } no_shadow }

light_source { <-6, 9, -6> color rgb <0.55, 0.7, 1.0>
    area_light x * 2, y * 2, 3, 3 adaptive 1 jitter circular orient }
light_source { <5, 2, 4> color rgb <0.3, 0.5, 0.9> }
light_source { <4, 5, -8> color rgb <0.15, 0.2, 0.3> shadowless }

#declare T_DarkMetal = texture {
    pigment { rgb <0.05, 0.06, 0.08> }
    normal { bumps 0.02 scale <2, 0.06, 0.06> }
    finish { ambient 0 diffuse 0.5 specular 0.6 roughness 0.02 reflection 0.12 }
}

// The machine head: a dark housing with a filling nozzle above each vial.
union {
    object { Round_Box(<-4, 5.4, -1.3>, <4, 9, 1.3>, 0.12, 0) }
    object { Round_Box(<-3.4, 4.7, -1.0>, <3.4, 5.5, 1.0>, 0.08, 0) }
    #declare I = -2;
    #while (I <= 2)
        cylinder { <I * 1.35, 4.75, 0>, <I * 1.35, 4.2, 0>, 0.3 }
        cone { <I * 1.35, 4.2, 0>, 0.18, <I * 1.35, 3.75, 0>, 0.07 texture { T_Steel } }
        #declare I = I + 1;
    #end
    texture { T_DarkMetal }
}

// Steel rail the vials stand on.
box { <-6, -0.4, -0.9>, <6, 0, 0.9> texture { T_Steel normal { bumps 0.05 scale <3, 0.02, 0.02> } } }

#declare Glass = material {
    texture { pigment { rgbf <0.95, 0.98, 1.0, 0.96> }
        finish { ambient 0 diffuse 0.02 specular 0.9 roughness 0.002 reflection { 0.05, 0.5 fresnel } conserve_energy } }
    interior { ior 1.5 }
}
#declare Aluminium = texture { pigment { rgb <0.5, 0.54, 0.6> } normal { bumps 0.03 scale 0.02 } finish { MetalFinish } }

#declare R = 0.52;
#declare Top = 3.0;
// A vial: a thin glass wall with a rounded foot and a narrow neck, a crimped cap.
#macro Vial(Liquid)
    union {
        difference {
            merge {
                cylinder { <0, 0.12, 0>, <0, Top - 0.6, 0>, R }
                torus { R - 0.12, 0.12 translate y * 0.12 }
                cylinder { <0, 0, 0>, <0, 0.12, 0>, R - 0.12 }
                cone { <0, Top - 0.6, 0>, R, <0, Top - 0.35, 0>, R * 0.62 }
                cylinder { <0, Top - 0.36, 0>, <0, Top - 0.1, 0>, R * 0.62 }
            }
            merge {
                cylinder { <0, 0.2, 0>, <0, Top - 0.64, 0>, R - 0.05 }
                cone { <0, Top - 0.64, 0>, R - 0.05, <0, Top - 0.39, 0>, R * 0.62 - 0.05 }
                cylinder { <0, Top - 0.4, 0>, <0, Top, 0>, R * 0.62 - 0.05 }
            }
            material { Glass }
        }
        #if (Liquid)
            cylinder { <0, 0.21, 0>, <0, Top * 0.62, 0>, R - 0.052
                material {
                    texture { pigment { rgbf <0.05, 0.12, 0.5, 0.75> }
                        finish { ambient 0 diffuse 0.05 specular 0.6 roughness 0.005 reflection 0.05 } }
                    interior { ior 1.33 fade_distance 0.25 fade_power 1001 fade_color rgb <0.03, 0.1, 0.5> }
                }
            }
        #end
        // cap: crimped aluminium collar over a flat top
        difference {
            cylinder { <0, Top - 0.32, 0>, <0, Top + 0.12, 0>, R * 0.62 + 0.05 }
            cylinder { <0, Top + 0.06, 0>, <0, Top + 0.2, 0>, R * 0.3 }
            texture { Aluminium }
        }
        torus { R * 0.62 + 0.04, 0.03 translate y * (Top - 0.3) texture { Aluminium } }
    }
#end

#declare I = -2;
#while (I <= 2)
    #declare Filled = (I = 0);
    object { Vial(Filled) translate <I * 1.35, 0, 0> }
    #declare I = I + 1;
#end
