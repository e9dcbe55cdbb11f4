// Press: close-up of an ornate mechanism on a bronze base plate.
#version 3.7;
#include "metals.inc"
#include "shapes.inc"

global_settings { assumed_gamma 1.0 max_trace_level 8 }

camera {
    perspective
    location <1.5, 2.2, -15>
    look_at <0.2, 0.3, 0>
    right x * 340 / 508
    angle 34
    aperture 1.1 focal_point <0, 0, -0.9> blur_samples 16 confidence 0.9 variance 1/256
}

// Workshop surroundings for the metal to mirror.
// The gradient spans the whole sphere, -1 to 1, so it has no seam at the horizon.
sky_sphere { pigment { gradient y color_map {
    [0 rgb <0.05, 0.04, 0.03>] [0.5 rgb <0.35, 0.28, 0.2>] [1 rgb <0.9, 0.85, 0.75>] } scale 2 translate -y } }

light_source { <-12, 14, -16> color rgb <1.2, 1.05, 0.85>
    area_light x * 3, y * 3, 4, 4 adaptive 1 jitter circular orient }
light_source { <14, -4, -10> color rgb <0.25, 0.28, 0.35> shadowless }

// Mottled bronze base plate, facing the camera.
box { <-12, -14, 0>, <12, 14, 1>
    texture {
        pigment { bozo turbulence 0.8 octaves 6 color_map {
            [0.0 rgb <0.30, 0.20, 0.09>] [0.3 rgb <0.16, 0.10, 0.04>]
            [0.55 rgb <0.36, 0.25, 0.11>] [0.8 rgb <0.22, 0.19, 0.10>] [1.0 rgb <0.12, 0.08, 0.03>] } scale 1.2 }
        normal { bozo 0.3 turbulence 0.8 scale 0.4 }
        finish { ambient 0 diffuse 0.6 brilliance 1.5 specular 0.5 roughness 0.03 metallic reflection { 0.08 metallic } }
    }
}

// Domed nut on a hexagonal body, sitting on the plate and facing the camera.
#macro DomedNut(Size)
    union {
        intersection {
            #local I = 0;
            #while (I < 3)
                box { <-Size, -Size * 0.866, 0>, <Size, Size * 0.866, Size * 0.7> rotate z * I * 60 }
                #local I = I + 1;
            #end
        }
        sphere { 0, Size * 0.8 scale <1, 1, 1.1> translate z * Size * 0.7 }
        texture { T_Copper }
        scale <1, 1, -1>
    }
#end

// Engraved plate: swirling guilloche lines cut into polished silver, framed by
// a cut border line and held by a screw in each corner.
#macro EngravedPlate(W, H, Tex)
    union {
        difference {
            object { Round_Box(<-W / 2, -H / 2, 0>, <W / 2, H / 2, 0.25>, 0.08, 0) }
            difference {
                box { <-W / 2 + 0.28, -H / 2 + 0.28, -0.1>, <W / 2 - 0.28, H / 2 - 0.28, 0.04> }
                box { <-W / 2 + 0.36, -H / 2 + 0.36, -0.2>, <W / 2 - 0.36, H / 2 - 0.36, 0.1> }
            }
            texture { Tex
                normal { function { abs(sin(sqrt(x * x + y * y) * 28 + atan2(y, x) * 3)) } 0.6 } }
        }
        #local C = 0;
        #while (C < 4)
            object { DomedNut(0.14) translate <(mod(C, 2) - 0.5) * (W - 0.3), (floor(C / 2) - 0.5) * (H - 0.3), 0> }
            #local C = C + 1;
        #end
    }
#end

// A spur gear with lightening holes, axis along z, front face at z = 0.
#macro Gear(Teeth, Radius, Thick, Tex)
    #local Tooth = Radius * 2 * pi / Teeth / 2.2;
    union {
        difference {
            cylinder { <0, 0, 0>, <0, 0, Thick>, Radius }
            #local I = 0;
            #while (I < 5)
                cylinder { <0, Radius * 0.55, -0.1>, <0, Radius * 0.55, Thick + 0.1>, Radius * 0.22
                    rotate z * I * 72 }
                #local I = I + 1;
            #end
            torus { Radius * 0.82, Thick * 0.3 rotate x * 90 }   // a groove inside the rim
        }
        #local I = 0;
        #while (I < Teeth)
            box { <-Tooth / 2, Radius - 0.05, 0>, <Tooth / 2, Radius + Tooth * 1.1, Thick>
                rotate z * I * 360 / Teeth }
            #local I = I + 1;
        #end
        cylinder { <0, 0, -0.25>, <0, 0, Thick>, Radius * 0.2 }
        object { DomedNut(Radius * 0.09) translate z * -0.25 }
        texture { Tex normal { bumps 0.025 scale 0.08 } }
    }
#end

#declare T_Plate  = texture { pigment { rgb <0.82, 0.82, 0.84> } finish { MetalFinish } }
#declare T_BrightCopper = texture { pigment { rgb <0.85, 0.45, 0.25> } finish { MetalFinish } }

// Gear train.
object { Gear(36, 3.6, 0.6, T_BrightCopper) rotate z * 4 translate <-0.9, 2.6, -0.9> }
object { Gear(18, 1.8, 0.6, T_BrightCopper) rotate z * 7 translate <3.0, -1.9, -0.9> }
object { Gear(14, 1.3, 0.5, T_BrightCopper) rotate z * 3 translate <-3.2, -3.3, -1.6> }

// Engraved silver plates behind and beside the gears.
object { EngravedPlate(5.2, 3.2, T_Plate) rotate z * -8 translate <-1.2, -4.4, -0.3> }
object { EngravedPlate(3.0, 5.5, T_Plate) translate <3.6, 4.6, -0.3> }

// Steel rods across the mechanism, held in copper brackets.
#declare Rod = cylinder { <-12, 0, 0>, <12, 0, 0>, 0.28 texture { T_Steel normal { WornNormal } } }
object { Rod translate <0, -0.1, -2.0> }
object { Rod rotate z * 62 translate <0.4, 0, -2.5> }
object { Rod translate <0, -7.4, -1.2> }

#macro Bracket(Pos)
    union {
        box { <-0.8, -1.1, -0.05>, <0.8, 1.1, 0.25> }
        box { <-0.5, -0.9, -2.2>, <0.5, -0.55, 0> }
        object { DomedNut(0.38) translate <0, 0.65, -0.05> }
        object { DomedNut(0.38) translate <0, -0.25, -0.05> }
        texture { T_BrightCopper }
        translate Pos
    }
#end
object { Bracket(<-3.5, 0.8, 0>) }
object { Bracket(<3.6, 0.8, 0>) }
object { Bracket(<1.4, -6.5, 0>) }

// Bolts around the plate edge.
#declare I = 0;
#while (I < 6)
    object { DomedNut(0.38) rotate z * I * 17 translate <-4.0 + mod(I, 2) * 8.2, 6.2 - floor(I / 2) * 6.4, -0.02> }
    #declare I = I + 1;
#end

// The press's upper crossbeam, close to the lens across the top of the picture: dark, dull iron that
// keeps the band under the captions calm. It casts no shadow, so the mechanism keeps its light.
object { Round_Box(<-12, 3.8, -4.0>, <12, 12, -3.2>, 0.1, 0)
    texture { pigment { rgb <0.035, 0.03, 0.025> } normal { bumps 0.04 scale <3, 0.05, 0.05> }
        finish { ambient 0 diffuse 0.5 specular 0.15 roughness 0.08 } }
    no_shadow }
