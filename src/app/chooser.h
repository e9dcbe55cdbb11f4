#pragma once
// The station chooser's one behaviour: a click on station N's photograph opens station N's window and
// hides the chooser for the rest of the run.

#include "runtime/runtime.h"

namespace coinline::app {

template <int Station>
void StationPictureClick(runtime::Forms& forms, runtime::Window& self);

}  // namespace coinline::app
