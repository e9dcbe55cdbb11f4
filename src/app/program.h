#pragma once
// Program start and program end.

#include "runtime/project_description.h"
#include "runtime/runtime.h"

namespace coinline::app {

// Hands the project description to the run time, which shows the start-up window and runs until
// program end; returns the exit status: 0 after End or a window closed by its title bar, 1 after an error.
[[nodiscard]] int runProgram(const runtime::ProjectDescription& project);

// Program end: every window goes away at once, no handler runs afterwards, runProgram returns.
void endProgram(runtime::Forms& forms);

// End's handler in every station window: program end and nothing else.
void Command1Click(runtime::Forms& forms, runtime::Window& self);

}  // namespace coinline::app
