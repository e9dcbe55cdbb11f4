// Carve: a yellow robot arm grinds a workpiece; sparks fly off to the left.
#version 3.7;
#include "metals.inc"
#include "shapes.inc"
#include "transforms.inc"
#include "rand.inc"

global_settings { assumed_gamma 1.0 max_trace_level 6 }

// Framed wide enough that the arm stays below the captions' band at the top of the picture.
camera {
    perspective
    location <0.6, 4.25, -15>
    look_at <0.3, 3.45, 0>
    right x * 510 / 341
    angle 56
}

background { rgb 0 }

#declare Contact = <-1.3, 0.75, -0.2>;   // where the tool meets the workpiece

// The sparks light everything near the cut; a cool light models the arm.
light_source { Contact + <-0.3, 0.5, -0.6> color rgb <3.0, 1.3, 0.35>
    fade_distance 2.5 fade_power 2 }
light_source { <8, 10, -14> color rgb <0.75, 0.72, 0.7>
    area_light x * 2, y * 2, 3, 3 adaptive 1 jitter circular orient }
light_source { <14, 2, 6> color rgb <0.35, 0.45, 0.6> shadowless }

#declare T_Yellow = texture {
    pigment { rgb <0.95, 0.62, 0.02> }
    finish { ambient 0 diffuse 0.75 specular 0.5 roughness 0.015 reflection 0.04 }
}
#declare T_Dark = texture { pigment { rgb 0.06 } finish { ambient 0 diffuse 0.6 specular 0.3 roughness 0.03 } }

// A rounded boxy limb from A to B, Width across, Depth front to back.
#macro Limb(A, B, Width, Depth)
    object { Round_Box(<-Width / 2, 0, -Depth / 2>, <Width / 2, vlength(B - A), Depth / 2>, min(Width, Depth) * 0.3, 0)
        Reorient_Trans(y, B - A) translate A }
#end

#declare Shoulder = <4.6, 2.0, 0.3>;
#declare Elbow    = <2.4, 5.6, 0.1>;
#declare Wrist    = <0.3, 4.0, -0.1>;

union {
    // base and turret
    cylinder { <5.2, -1.6, 0.4>, <5.2, -0.6, 0.4>, 1.6 texture { T_Dark } }
    cylinder { <5.2, -0.6, 0.4>, <5.2, 0.9, 0.4>, 1.25 texture { T_Yellow } }
    object { Limb(<5.2, 0.6, 0.4>, Shoulder, 1.5, 1.5) texture { T_Yellow } }
    cylinder { Shoulder - z * 1.0, Shoulder + z * 1.0, 0.95 texture { T_Yellow } }
    cylinder { Shoulder - z * 1.05, Shoulder - z * 0.95, 0.6 texture { T_Dark } }
    // upper arm
    object { Limb(Shoulder, Elbow, 1.3, 1.2) texture { T_Yellow } }
    cylinder { Elbow - z * 0.85, Elbow + z * 0.85, 0.75 texture { T_Yellow } }
    cylinder { Elbow - z * 0.9, Elbow - z * 0.8, 0.45 texture { T_Dark } }
    // forearm, tapering towards the wrist
    object { Limb(Elbow + <0.5, 0.3, 0>, Wrist, 0.9, 0.9) texture { T_Yellow } }
    sphere { Wrist, 0.6 texture { T_Yellow } }
    cylinder { Wrist, Wrist + vnormalize(Contact - Wrist) * 0.9, 0.42 texture { T_Dark } }
    // motors at the joints and the cable hose along the arm
    cylinder { Shoulder + z * 1.0, Shoulder + z * 1.5, 0.55 texture { T_Dark } }
    object { Limb(Elbow + <0.6, 0.4, 0>, Elbow + <1.5, 0.9, 0>, 0.8, 0.8) texture { T_Yellow } }
    sphere_sweep { cubic_spline 5,
        <5.6, -0.5, -0.6>, 0.1,
        <5.3, 0.9, -0.8>, 0.1,
        Shoulder + <0.3, 1.6, -0.8>, 0.1,
        Elbow + <0.4, 0.9, -0.7>, 0.1,
        Elbow + <-1.0, 0.6, -0.6>, 0.1
        texture { T_Dark } }
    // the long silver tool
    cylinder { Wrist + vnormalize(Contact - Wrist) * 0.8, Contact, 0.13
        texture { T_Silver normal { WornNormal } } }
    cone { Contact + vnormalize(Wrist - Contact) * 0.35, 0.13, Contact, 0.05 texture { T_Silver } }
}

// Table and workpiece.
box { <-5, -0.3, -1.5>, <1.5, 0, 1.5>
    texture { pigment { rgb 0.18 } normal { bumps 0.15 scale 0.2 }
        finish { ambient 0 diffuse 0.6 specular 0.3 roughness 0.05 reflection 0.05 } } }
box { <-5, -3, -1.3>, <-4.6, -0.3, -0.9> texture { T_Dark } }
box { <1.1, -3, -1.3>, <1.5, -0.3, -0.9> texture { T_Dark } }
box { <-2.6, 0, -0.9>, <-0.4, 0.75, 0.6> texture { T_Steel normal { WornNormal } } }

// Glow where the tool bites.
sphere { 0, 1 hollow no_shadow
    texture { pigment { spherical color_map {
        [0 rgbt <1, 0.4, 0.05, 1>] [0.5 rgbt <1, 0.55, 0.15, 0.7>] [1 rgbt <1, 0.95, 0.7, 0>] } }
        finish { ambient 0 diffuse 0 emission 3 } }
    scale 0.5 translate Contact }

// Sparks: short streaks along ballistic paths, thrown left and up in a fan that stays below the
// captions' band at the top of the picture.
#declare S = seed(11);
#declare I = 0;
#while (I < 3800)
    #declare Dir = vrotate(<-1, 0, 0>, <RRand(-35, 35, S), 0, -60 * pow(rand(S), 0.7) + 6>);
    #declare Speed = RRand(4, 12, S);
    #declare V0 = Dir * Speed;
    #declare T = pow(rand(S), 1.3) * 1.2;
    #declare G = <0, -9, 0>;
    #declare P = Contact + V0 * T + G * T * T / 2;
    #declare V = V0 + G * T;
    #declare Heat = 1 - T / 1.4;
    #declare Glow = texture { pigment { rgb <1, 0.32 + 0.45 * Heat * Heat * rand(S), 0.03 + 0.12 * Heat * Heat> }
        finish { ambient 0 diffuse 0 emission (0.7 + 1.3 * Heat * Heat) * RRand(0.6, 1.2, S) } }
    #declare Width = 0.012 + 0.016 * rand(S);
    // The camera's exposure draws each spark as a short arc of its path.
    #if (P.y > -3 & T > 0.03)
        #declare K = 0;
        #while (K < 3)
            #declare T1 = T - K * 0.025;
            #declare T2 = T1 - 0.025;
            #declare A = Contact + V0 * T1 + G * T1 * T1 / 2;
            #declare B = Contact + V0 * T2 + G * T2 * T2 / 2;
            cylinder { A, B, Width * (1 - K * 0.25) no_shadow texture { Glow } }
            #declare K = K + 1;
        #end
    #end
    #declare I = I + 1;
#end
