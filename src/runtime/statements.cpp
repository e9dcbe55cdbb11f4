/*
 * Each statement below turns a negative status into a FormsError whose message names the target,
 * the operation and the status number. The ControlRef taken by a control statement lives until the
 * statement returns or raises, so the control is given back on both paths.
 */
#include "runtime/statements.h"

#include <string>

namespace coinline::runtime {

namespace {

// Builds the message from its parts: for "window Main", "show" and -1 it reads "window Main: show
// failed (status -1)."
[[noreturn]] void raise(const std::string& what, const char* operation, Status status) {
    throw FormsError(what + ": " + operation + " failed (status " + std::to_string(status) + ").");
}

std::string describe(const ControlRef& ref) {
    return ref.window().name + ", " + format::kindName(ref.control().kind) + " " + ref.control().name;
}

}  // namespace

void setVisible(Forms& forms, Window& window, int controlIndex, FlagValue flag) {
    // fetch raises on its own for an index that is not 1..n, so setVisible is reached only with a
    // real control.
    ControlRef control = forms.fetch(window, controlIndex);
    if (Status status = control.setVisible(flag); status < 0) raise(describe(control), "set visible", status);
}

void setEnabled(Forms& forms, Window& window, int controlIndex, FlagValue flag) {
    ControlRef control = forms.fetch(window, controlIndex);
    if (Status status = control.setEnabled(flag); status < 0) raise(describe(control), "set enabled", status);
}

void showWindow(Forms& forms, std::string_view windowName) {
    Window& window = forms.instance(windowName);
    if (Status status = forms.show(window); status < 0) raise("window " + window.name, "show", status);
}

void hideWindow(Forms& forms, std::string_view windowName) {
    Window& window = forms.instance(windowName);
    if (Status status = forms.hide(window); status < 0) raise("window " + window.name, "hide", status);
}

}  // namespace coinline::runtime
