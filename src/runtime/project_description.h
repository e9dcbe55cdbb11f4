#pragma once
// What the run time is started with: the start-up window, the program's settings and names and, for each
// window, its class identifier, its stored form description and the events of its controls that are bound
// to handlers.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "format/form_model.h"

namespace coinline::runtime {

class Forms;
struct Window;

enum class Event { Click, Tick };

// A handler is called with the window whose control raised the event.
using Handler = void (*)(Forms& forms, Window& self);

struct EventBinding {
    std::uint8_t controlIndex = 0;
    Event event = Event::Click;
    Handler handler = nullptr;
    std::string handlerName;
};

struct WindowEntry {
    std::string name;
    format::Guid classId;
    std::span<const std::uint8_t> description;  // the stored form description, its size included
    std::vector<EventBinding> bindings;
};

struct ProjectDescription {
    std::string startupWindow;    // the program starts with a window, not a procedure of its own
    bool singleThreaded = false;  // one thread, the GUI thread, runs every window, handler and timer
    std::uint16_t locale = 0;
    std::vector<std::string> components;  // beyond the run time's own control kinds
    std::string helpFile;                 // empty: none
    // The program's names; the version resource (assets/coinline.rc) says the same (tests/resources_test.sh).
    std::string executableName;
    std::string productName;  // also the application's name and the title of the error message
    std::string projectName;
    std::vector<WindowEntry> windows;  // stored order
};

}  // namespace coinline::runtime
