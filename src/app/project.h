#pragma once
// The project description of coinline: the start-up window Form5, the five windows in stored order with
// their class identifiers, stored descriptions and event bindings.

#include "ui/project_description.h"

namespace coinline::app {

const ui::ProjectDescription& coinlineProject();

}  // namespace coinline::app
