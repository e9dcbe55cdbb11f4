#pragma once
// The project description of coinline: the start-up window Form5, the program's settings and names, and
// the five windows in stored order with their class identifiers, stored descriptions and event bindings.

#include "runtime/project_description.h"

namespace coinline::app {

const runtime::ProjectDescription& coinlineProject();

}  // namespace coinline::app
