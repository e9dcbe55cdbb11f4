#pragma once
// The handlers of a station window: Start, and the ticks of the five phase timers that hand the work
// cycle on from phase to phase (reset, dash 1, dash 2, dash 3, GO signal). Each is a fixed list of
// control statements; the cycle's whole state is the timers' enabled flags and the controls' visible
// flags. End's handler is the program's end (app/program.h).

#include "runtime/runtime.h"

namespace coinline::stations {

// Station is 1 to 4.
template <int Station>
void Command2Click(runtime::Forms& forms, runtime::Window& self);
template <int Station>
void Timer1Tick(runtime::Forms& forms, runtime::Window& self);
template <int Station>
void Timer2Tick(runtime::Forms& forms, runtime::Window& self);
template <int Station>
void Timer3Tick(runtime::Forms& forms, runtime::Window& self);
template <int Station>
void Timer4Tick(runtime::Forms& forms, runtime::Window& self);
template <int Station>
void Timer5Tick(runtime::Forms& forms, runtime::Window& self);

}  // namespace coinline::stations
