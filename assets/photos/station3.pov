// Wash: a worker's gloved hands at the line, a row of identical machines beyond.
#version 3.7;
#include "metals.inc"
#include "shapes.inc"
#include "transforms.inc"

global_settings { assumed_gamma 1.0 max_trace_level 7 }

camera {
    perspective
    location <0.7, 4.9, -5.6>
    look_at <-0.4, 1.2, 4>
    right x * 340 / 505
    angle 47
}

background { rgb <0.5, 0.6, 0.72> }
// A dark slate ceiling: the top of the picture stays calm and dark under the captions.
plane { y, 7.5 texture { pigment { rgb <0.44, 0.52, 0.63> } finish { ambient 0 diffuse 0 emission 0.2 } } }
fog { distance 22 color rgb <0.55, 0.65, 0.78> }

// Rows of ceiling lights: broad, soft and cool.
light_source { <0, 7, 2> color rgb <0.88, 0.97, 1.12>
    area_light x * 6, z * 10, 4, 5 adaptive 1 jitter circular orient }
light_source { <6, 6, -8> color rgb <0.28, 0.32, 0.38> shadowless }
// Light thrown back up from the pale floor and the line.
light_source { <0, -3, -4> color rgb <0.16, 0.2, 0.26> shadowless }

#declare T_Machine = texture {
    pigment { rgb <0.58, 0.65, 0.74> }
    finish { ambient 0 diffuse 0.7 specular 0.35 roughness 0.03 reflection 0.05 }
}
#declare T_Panel = texture { pigment { rgb <0.22, 0.26, 0.3> } finish { ambient 0 diffuse 0.6 specular 0.5 roughness 0.01 reflection 0.1 } }
#declare T_Window = texture { pigment { rgb <0.1, 0.14, 0.18> } finish { ambient 0 diffuse 0.3 specular 0.8 roughness 0.005 reflection 0.25 } }

// One washing machine of the row: cabinet, porthole window, panel and hood.
#declare Machine = union {
    object { Round_Box(<-1.2, 0, -0.9>, <1.2, 3.4, 0.9>, 0.08, 0) texture { T_Machine } }
    object { Round_Box(<-1.0, 3.4, -0.75>, <1.0, 4.1, 0.75>, 0.15, 0) texture { T_Machine } }
    cylinder { <1.19, 1.9, 0>, <1.26, 1.9, 0>, 0.55 texture { T_Steel } }
    cylinder { <1.2, 1.9, 0>, <1.28, 1.9, 0>, 0.45 texture { T_Window } }
    box { <1.19, 2.75, -0.6>, <1.24, 3.2, 0.6> texture { T_Panel } }
    cylinder { <1.2, 2.95, 0.35>, <1.3, 2.95, 0.35>, 0.06 pigment { rgb <0.2, 0.8, 0.4> } finish { emission 0.8 } }
}
#declare I = 0;
#while (I < 12)
    object { Machine translate <-3.4, 0, 1.2 + I * 2.3> }
    object { Machine rotate y * 180 translate <4.6, 0, 4.5 + I * 2.3> }
    #declare I = I + 1;
#end

// Floor.
plane { y, 0 texture { pigment { rgb <0.38, 0.44, 0.52> }
    finish { ambient 0 diffuse 0.7 specular 0.2 reflection 0.12 } } }

// The line in front of the worker: a belt on a steel frame.
box { <-0.9, 1.6, -6>, <0.9, 1.8, 30> texture { T_Steel } }
box { <-0.8, 1.8, -6>, <0.8, 1.84, 30> texture { pigment { rgb 0.12 } finish { ambient 0 diffuse 0.6 specular 0.2 roughness 0.05 } } }
box { <-0.95, 1.6, -6>, <-0.88, 2.0, 30> texture { T_Steel } }
box { <0.88, 1.6, -6>, <0.95, 2.0, 30> texture { T_Steel } }

// Clear plastic holders riding the belt.
#declare Plastic = material {
    texture { pigment { rgbf <0.92, 0.96, 1.0, 0.92> }
        finish { ambient 0 diffuse 0.1 specular 0.8 roughness 0.004 reflection { 0.04, 0.3 fresnel } conserve_energy } }
    interior { ior 1.45 }
}
#declare Holder = difference {
    object { Round_Box(<-0.5, 0, -0.35>, <0.5, 0.55, 0.35>, 0.06, 0) }
    object { Round_Box(<-0.45, 0.05, -0.3>, <0.45, 0.7, 0.3>, 0.05, 0) }
    material { Plastic }
}
#declare I = 0;
#while (I < 14)
    object { Holder translate <0, 1.84, -2.6 + I * 1.05> }
    #declare I = I + 1;
#end

// Gloved hand: palm and fingers blended into one soft shape, fingers along -z
// from the wrist at the origin.
#declare T_Glove = texture { pigment { rgb <0.93, 0.94, 0.95> } normal { bumps 0.05 scale 0.03 }
    finish { ambient 0 diffuse 0.85 specular 0.15 roughness 0.05 } }
#macro Hand(Mirror)
    blob {
        threshold 0.5
        sphere { <0, 0, 0.35>, 0.42, 1 scale <1.2, 0.55, 1> }
        #local F = 0;
        #while (F < 4)
            cylinder { <-0.2 + F * 0.13, 0, 0.55>, <-0.22 + F * 0.14, -0.12, 0.95 + (F = 1 | F = 2) * 0.1>, 0.1, 1 }
            #local F = F + 1;
        #end
        cylinder { <-0.32 * Mirror, 0, 0.3>, <-0.45 * Mirror, -0.05, 0.6>, 0.11, 1 }
        cylinder { <0, 0, -0.1>, <0, 0, 0.3>, 0.26, 1 }
        texture { T_Glove }
    }
#end

// Coat cloth: soft creases, and folds ringing the sleeve along its axis Along.
#macro Coat(Along)
    texture {
        pigment { rgb <0.62, 0.8, 0.96> }
        normal { average normal_map {
            [1 wrinkles 0.5 scale 0.35]
            [1 gradient y 0.5 scallop_wave turbulence 0.5 scale 0.6 Reorient_Trans(y, Along)] } }
        finish { ambient 0 diffuse 0.85 specular 0.05 roughness 0.1 }
    }
#end
// An arm reaching from outside the picture to a holder: sleeve, cuff, glove.
#macro Arm(Shoulder, Wrist, Mirror)
    union {
        #local Cuff = Wrist - vnormalize(Wrist - Shoulder) * 0.2;
        // a cubic spline passes through all but its first and last points
        sphere_sweep { cubic_spline 5,
            Shoulder - (Cuff - Shoulder) * 0.3, 0.6,
            Shoulder, 0.6,
            (Shoulder + Cuff) / 2 - y * 0.12, 0.5,
            Cuff, 0.36,
            Cuff + (Cuff - Shoulder) * 0.3, 0.3
            Coat(Cuff - Shoulder) }
        torus { 0.36, 0.07 Reorient_Trans(y, Wrist - Shoulder) translate Cuff Coat(Cuff - Shoulder) }
        object { Hand(Mirror) scale 1.15 Reorient_Trans(z, Wrist - Shoulder) translate Wrist }
    }
#end
object { Arm(<-2.3, 2.9, -5.2>, <-0.92, 2.45, -1.35>, -1) }
object { Arm(<2.6, 2.8, -5.0>, <0.98, 2.4, -1.45>, 1) }
