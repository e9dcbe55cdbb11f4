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

// A warm, uneven room for the metal to mirror, so that every coin, tilted its
// own way, catches a different brightness.
sky_sphere { pigment { bozo turbulence 0.5 color_map {
    [0.0 rgb <0.10, 0.06, 0.03>] [0.45 rgb <0.42, 0.29, 0.15>] [1.0 rgb <1.0, 0.80, 0.52>] } scale 0.25 } }

light_source { <-14, 30, -18> color rgb <1.5, 1.14, 0.7>
    area_light x * 4, z * 4, 3, 3 adaptive 1 jitter circular orient }
light_source { <18, 16, 6> color rgb <0.32, 0.23, 0.14> shadowless }

#declare R = 1.0;     // coin radius
#declare H = 0.16;    // coin thickness

// One coin lying flat on the xz plane: a raised rim around a slightly sunken
// field, a bead ring, and the value struck in the middle.
#macro Coin(Tex, Value)
    #local Numeral = text { ttf "timrom.ttf" Value 0.05, 0 }
    #local Centre = (min_extent(Numeral) + max_extent(Numeral)) / 2;
    #local Size = 0.95 / max(1, strlen(Value) * 0.75);
    union {
        difference {
            cylinder { <0, 0, 0>, <0, H, 0>, R }
            cylinder { <0, H - 0.025, 0>, <0, H + 0.1, 0>, R * 0.86 }
        }
        torus { R * 0.93, 0.035 translate y * (H - 0.01) }
        #local I = 0;
        #while (I < 40)
            sphere { <R * 0.78, H - 0.03, 0>, 0.02 rotate y * I * 9 }
            #local I = I + 1;
        #end
        object { Numeral translate -Centre scale <Size, Size, 1> rotate x * 90
            translate y * (H + 0.005) }
        texture { Tex }
    }
#end

// Handled coins: a fine tarnish over the bright metal, and worn surfaces.
#macro Tarnished(Bright, Dull)
    texture {
        pigment { bozo turbulence 0.6 color_map { [0.2 Bright] [1 Dull] } scale 0.12 }
        normal { bumps 0.06 scale 0.04 }
        finish { MetalFinish }
    }
#end
#declare T_CoinSilver = Tarnished(rgb <0.74, 0.68, 0.57>, rgb <0.52, 0.46, 0.37>)
#declare T_CoinCopper = Tarnished(rgb <0.72, 0.42, 0.25>, rgb <0.48, 0.27, 0.15>)
#declare T_CoinDark   = Tarnished(rgb <0.50, 0.30, 0.17>, rgb <0.32, 0.19, 0.10>)

// A few struck designs, each made once and laid down many times.
#declare SilverCoins = array[3];
#declare CopperCoins = array[3];
#declare DarkCoins   = array[2];
#declare SilverCoins[0] = object { Coin(T_CoinSilver, "10") }
#declare SilverCoins[1] = object { Coin(T_CoinSilver, "20") }
#declare SilverCoins[2] = object { Coin(T_CoinSilver, "50") }
#declare CopperCoins[0] = object { Coin(T_CoinCopper, "1") }
#declare CopperCoins[1] = object { Coin(T_CoinCopper, "2") }
#declare CopperCoins[2] = object { Coin(T_CoinCopper, "5") }
#declare DarkCoins[0]   = object { Coin(T_CoinDark, "1") }
#declare DarkCoins[1]   = object { Coin(T_CoinDark, "2") }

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
    #declare Face = SilverCoins[floor(rand(S) * 3)];
    #declare Size = RRand(0.95, 1.12, S);
    #if (Pick < 0.5)  #declare Face = CopperCoins[floor(rand(S) * 3)]; #declare Size = RRand(0.78, 0.9, S); #end
    #if (Pick > 0.9)  #declare Face = DarkCoins[floor(rand(S) * 2)];   #declare Size = RRand(0.78, 0.9, S); #end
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
    object { Face rotate y * rand(S) * 360 scale <Size, 1, Size> rotate Tilt translate <X, Y, Z> }
    #declare I = I + 1;
#end

plane { y, -0.2 pigment { rgb <0.2, 0.12, 0.06> } }
