#pragma once
// Program start and program end.

#include "runtime/project_description.h"
#include "runtime/runtime.h"

namespace coinline::app {

// Hands the project description to the run time, which shows the start-up window and runs until
// program end; the process then exits with the run time's status. Does not return.
[[noreturn]] void startProgram(const runtime::ProjectDescription& project);

// Program end: every window goes away, no handler runs afterwards, the process ends.
void endProgram(runtime::Forms& forms);

// End's handler in every station window: program end and nothing else.
void Command1Click(runtime::Forms& forms, runtime::Window& self);

}  // namespace coinline::app
