#pragma once
// The statements handlers are made of. A control statement fetches a control by its index, sets one
// flag, tests the status and gives the control back; a window statement takes a window's default
// instance (creating it on its first reference), shows or hides it and tests the status. A failed
// status raises an error that no handler catches: the rest of the handler does not run.

#include <string_view>

#include "runtime/runtime.h"

namespace coinline::runtime {

void setVisible(Forms& forms, Window& window, int controlIndex, FlagValue flag);
void setEnabled(Forms& forms, Window& window, int controlIndex, FlagValue flag);
void showWindow(Forms& forms, std::string_view windowName);
void hideWindow(Forms& forms, std::string_view windowName);

}  // namespace coinline::runtime
