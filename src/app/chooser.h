#pragma once
// The station chooser's one behaviour: a click on station N's photograph opens station N's window and
// hides the chooser for the rest of the run.

#include "ui/runtime.h"

namespace coinline::app {

template <int Station> void StationPictureClick(ui::Forms& forms, ui::Window& self);

}  // namespace coinline::app
