// A heap of silver and copper coins seen from above, lit warm like an old print.
#version 3.7;
#include "metals.inc"
#include "rand.inc"

global_settings { assumed_gamma 1.0 max_trace_level 6 }

camera {
    perspective
    location <0, 36, -9>
    look_at <0, 0, 0.4>
    right x * 900 / 578
    angle 38
    aperture 0.3 focal_point <0, 2.2, 0> blur_samples 8 confidence 0.9 variance 1/128
}

// Warm surroundings for the metal to mirror: the room, not a void.
sky_sphere { pigment { gradient y color_map { [0 rgb <0.25, 0.16, 0.08>] [1 rgb <0.95, 0.78, 0.52>] } } }

light_source { <-14, 30, -18> color rgb <1.3, 1.02, 0.66>
    area_light x * 4, z * 4, 3, 3 adaptive 1 jitter circular orient }
light_source { <18, 16, 6> color rgb <0.5, 0.38, 0.24> shadowless }

#declare R = 1.0;     // coin radius
#declare H = 0.16;    // coin thickness

// One coin: a raised rim around a slightly sunken field, a bead ring, and a
// low oval relief standing in for the portrait, lying flat on the xz plane.
#macro Coin(Tex, Seed)
    union {
        difference {
            cylinder { <0, 0, 0>, <0, H, 0>, R }
            cylinder { <0, H - 0.025, 0>, <0, H + 0.1, 0>, R * 0.86 }
        }
        torus { R * 0.93, 0.035 translate y * (H - 0.01) }
        #local I = 0;
        #while (I < 36)
            sphere { <R * 0.80, H - 0.03, 0>, 0.022 rotate y * I * 10 }
            #local I = I + 1;
        #end
        sphere { 0, 1 scale <0.32, 0.05, 0.42> translate <-0.05, H - 0.03, 0.02> }
        sphere { 0, 1 scale <0.2, 0.04, 0.16> translate <0.18, H - 0.02, -0.3> }
        texture { Tex normal { WornNormal } }
        rotate y * rand(Seed) * 360
    }
#end

// Handled coins: tarnish clouds over the bright metal.
#macro Tarnished(Bright, Dull)
    texture {
        pigment { bozo color_map { [0.45 Bright] [1 Dull] } scale 0.35 }
        finish { MetalFinish }
    }
#end
#declare T_CoinSilver = Tarnished(rgb <0.76, 0.72, 0.64>, rgb <0.46, 0.42, 0.35>)
#declare T_CoinCopper = Tarnished(rgb <0.72, 0.43, 0.27>, rgb <0.42, 0.24, 0.14>)
#declare T_CoinDark   = Tarnished(rgb <0.50, 0.30, 0.17>, rgb <0.28, 0.17, 0.09>)

// Drop coins one by one at random places; each comes to rest just above the
// coins already lying under it, so the heap builds up without coins passing
// through one another.
#declare S = seed(7);
#declare Count = 1150;
#declare Px = array[Count];
#declare Pz = array[Count];
#declare Top = array[Count];      // highest point of each coin, tilt included
#declare Pr = array[Count];       // radius: silver pieces run larger than copper
#declare Lift = R * 0.11;         // how far a tilted coin's rim rises or sinks
#declare I = 0;
#while (I < Count)
    #declare X = RRand(-17.5, 17.5, S);
    #declare Z = RRand(-11, 12.5, S);
    #declare Tilt = <RRand(-6, 6, S), 0, RRand(-6, 6, S)>;
    #declare Pick = rand(S);
    #declare Tex = T_CoinSilver;
    #declare Size = RRand(0.95, 1.12, S);
    #if (Pick < 0.5)  #declare Tex = T_CoinCopper; #declare Size = RRand(0.78, 0.9, S); #end
    #if (Pick > 0.9)  #declare Tex = T_CoinDark;   #declare Size = RRand(0.78, 0.9, S); #end
    #declare Y = 0;
    #declare J = 0;
    #while (J < I)
        #declare D = vlength(<X - Px[J], 0, Z - Pz[J]>);
        #if (D < Size * R + Pr[J])
            #declare Y = max(Y, Top[J] + Lift * Size + 0.005);
        #end
        #declare J = J + 1;
    #end
    #declare Px[I] = X;
    #declare Pz[I] = Z;
    #declare Top[I] = Y + H + Lift * Size;
    #declare Pr[I] = Size * R;
    object { Coin(Tex, S) scale <Size, 1, Size> rotate Tilt translate <X, Y, Z> }
    #declare I = I + 1;
#end

plane { y, -0.2 pigment { rgb <0.2, 0.12, 0.06> } }
