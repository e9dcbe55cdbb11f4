#pragma once
// The forms run time: default instances created from stored form descriptions on first reference, show
// and hide, fetching a control by its index, setting visible and enabled flags, the timers, dispatch of
// clicks and ticks to bound handlers one at a time, the error path and program end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/clock.h"
#include "runtime/project_description.h"
#include "runtime/timers.h"
#include "runtime/window.h"

namespace coinline::runtime {

class WindowView;

// How an operation (show, hide, set visible, set enabled) reports a failure: it returns a status that the
// caller must look at, negative for a failure, zero or positive for success. (Reading stored bytes
// reports one as a coinline::Result instead, with the offset and the reason.)
using Status = std::int32_t;
inline constexpr Status kOk = 0;
inline constexpr Status kFailed = -1;        // the operation could not be carried out
inline constexpr Status kWrongKind = -2;     // the flag does not apply to this kind of control
inline constexpr Status kProgramEnded = -3;  // nothing is carried out after program end

// A flag: true is -1 (all bits set), false is 0.
using FlagValue = std::int16_t;
inline constexpr FlagValue True = -1;
inline constexpr FlagValue False = 0;

// How a failure that no handler catches is reported: the one error the run time raises. It leaves the
// handler and ends the program with status 1. The statements raise it for a failed status.
class FormsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Forms;

// A temporary reference to a control, given back at the end of the statement that took it.
class ControlRef {
public:
    ControlRef(Forms& forms, Window& window, Control& control) : forms_(forms), window_(window), control_(control) {}
    ControlRef(const ControlRef&) = delete;
    ControlRef& operator=(const ControlRef&) = delete;
    ~ControlRef();

    [[nodiscard]] Status setVisible(FlagValue flag);  // label, image, line, push button
    [[nodiscard]] Status setEnabled(FlagValue flag);  // timer
    const Control& control() const { return control_; }
    const Window& window() const { return window_; }

private:
    Forms& forms_;
    Window& window_;
    Control& control_;
};

class Forms {
public:
    Forms(const ProjectDescription& project, Clock& clock);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Creates and shows the start-up window.
    void start();

    // The default instance of a window, created from its description on the first reference.
    // Raises FormsError when the window is unknown or its description cannot be read.
    Window& instance(std::string_view name);
    bool exists(std::string_view name) const;

    // Modeless, no owner; returns at once. The screen follows when the event being handled is done.
    [[nodiscard]] Status show(Window& window);
    [[nodiscard]] Status hide(Window& window);           // the window stays, with every flag
    ControlRef fetch(Window& window, int controlIndex);  // raises FormsError for an index not 1..n

    // Program end: every window goes away, no handler runs afterwards, the event loop quits. Inside a
    // handler it does not return: the rest of the handler does nothing and reports nothing.
    void end(int exitStatus = 0);
    bool ended() const { return ended_; }
    int exitStatus() const { return exitStatus_; }

    // Events, delivered one at a time. A click on an unbound control, or one that arrives after its
    // window or control was hidden, does nothing.
    void click(Window& window, int controlIndex);

    // Time: the timers tick through this clock.
    Clock& clock() { return clock_; }

    // Test seams: make the n-th status-reporting operation from now fail (1 = the next one);
    // see what the user would be shown on an error.
    void failOperation(int n) { failAfter_ = n; }
    void setErrorReporter(std::function<void(const std::string&)> reporter) { reporter_ = std::move(reporter); }
    const std::string& lastError() const { return lastError_; }
    // Sees every event as it is delivered, before its handler runs.
    using Observer = std::function<void(const Window&, int controlIndex, Event, Nanos when)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // Ticks due at the same moment go in the order of enabling; tests may turn that round.
    void setLastEnabledFirstOnTies(bool on) { timers_.setLastEnabledFirstOnTies(on); }

    WindowView* view(const Window& window) const;

private:
    friend class ControlRef;
    struct Slot {
        const WindowEntry* entry = nullptr;
        std::unique_ptr<Window> window;
        std::unique_ptr<WindowView> view;
    };

    Slot* slotOf(const Window& window);
    Status operationStatus();  // the fault-injection seam; kProgramEnded after end
    void dispatch(Window& window, int controlIndex, Event event);
    void runDueTicks();
    void afterEvent();
    void fail(const std::string& message);
    void syncViews();
    void hideAllViews();

    const ProjectDescription& project_;
    Clock& clock_;
    TimerQueue timers_;
    std::map<std::string, Slot, std::less<>> slots_;
    bool ended_ = false;
    bool handlerRunning_ = false;
    int exitStatus_ = 0;
    int failAfter_ = 0;
    std::string lastError_;
    std::function<void(const std::string&)> reporter_;
    Observer observer_;
};

}  // namespace coinline::runtime
