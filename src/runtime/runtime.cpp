#include "runtime/runtime.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include "format/form_format.h"
#include "runtime/statements.h"
#include "runtime/window_view.h"

namespace coinline::runtime {

using namespace format;

// --- control references -------------------------------------------------------------------------

ControlRef::~ControlRef() = default;  // the reference owns nothing; giving it back is leaving scope

Status ControlRef::setVisible(FlagValue flag) {
    if (control_.kind == Kind::Timer) return kWrongKind;
    const Status status = forms_.operationStatus();
    if (status < 0) return status;
    control_.visible = flag != False;
    return kOk;
}

Status ControlRef::setEnabled(FlagValue flag) {
    if (control_.kind != Kind::Timer) return kWrongKind;
    const Status status = forms_.operationStatus();
    if (status < 0) return status;
    const TimerId timer{&window_, control_.index};
    if (flag != False)
        forms_.timers_.enable(timer, forms_.clock_.now());
    else
        forms_.timers_.disable(timer);
    return kOk;
}

// --- the run time ---------------------------------------------------------------------------------

Forms::Forms(const ProjectDescription& project, Clock& clock) : project_(project), clock_(clock) {
    for (const auto& entry : project_.windows) slots_[entry.name].entry = &entry;
}

Forms::~Forms() {
    clock_.cancel();
    timers_.clear();
}

void Forms::start() {
    try {
        showWindow(*this, project_.startupWindow);
    } catch (const std::exception& e) {
        fail(e.what());
        return;
    }
    afterEvent();
}

namespace {

// How program end leaves the handler that called it. Not a std::exception, so that nothing takes it
// for an error: only the dispatch catches it, and nothing is reported.
struct HandlerLeftAtEnd {};

// A description stored under the wrong window would give that window another window's controls, and
// the handlers bound to it would reach the wrong controls by index.
void checkBelongsTo(const Description& description, const WindowEntry& entry) {
    const std::string& stored = description.window().name;
    if (stored != entry.name)
        throw FormsError("The stored description of " + entry.name + " describes the window " + stored + ".");
    if (description.classId != entry.classId)
        throw FormsError("The stored description of " + entry.name + " has the class identifier " +
                         toString(description.classId) + ", not the window's " + toString(entry.classId) + ".");
}

}  // namespace

Window& Forms::instance(std::string_view name) {
    auto it = slots_.find(name);
    if (it == slots_.end()) throw FormsError("There is no window named " + std::string(name) + ".");
    Slot& slot = it->second;
    if (!slot.window) {
        auto description = readDescription(slot.entry->description);
        if (!description)
            throw FormsError("The stored description of " + slot.entry->name +
                             " cannot be read: " + description.error().message());
        checkBelongsTo(description.value(), *slot.entry);
        auto window = buildWindow(description.value());
        if (!window)
            throw FormsError("The window " + slot.entry->name + " cannot be created: " + window.error().message());
        slot.window = std::move(window.value());
        // A timer stored as enabled starts counting when its window comes into existence.
        for (Control& c : slot.window->controls) {
            if (c.kind == Kind::Timer && c.enabled) {
                c.enabled = false;
                timers_.enable({slot.window.get(), c.index}, clock_.now());
            }
        }
    }
    return *slot.window;
}

bool Forms::exists(std::string_view name) const {
    auto it = slots_.find(name);
    return it != slots_.end() && it->second.window != nullptr;
}

Forms::Slot* Forms::slotOf(const Window& window) {
    auto it = slots_.find(window.name);
    return it != slots_.end() && it->second.window.get() == &window ? &it->second : nullptr;
}

WindowView* Forms::view(const Window& window) const {
    auto it = slots_.find(window.name);
    return it != slots_.end() ? it->second.view.get() : nullptr;
}

Status Forms::operationStatus() {
    if (ended_) return kProgramEnded;
    if (failAfter_ > 0 && --failAfter_ == 0) return kFailed;
    return kOk;
}

Status Forms::show(Window& window) {
    const Status status = operationStatus();
    if (status < 0) return status;
    Slot* slot = slotOf(window);
    if (!slot) return kFailed;
    window.shown = true;
    if (!slot->view) slot->view = std::make_unique<WindowView>(*this, window);
    return kOk;
}

Status Forms::hide(Window& window) {
    const Status status = operationStatus();
    if (status < 0) return status;
    if (!slotOf(window)) return kFailed;
    window.shown = false;
    return kOk;
}

ControlRef Forms::fetch(Window& window, int controlIndex) {
    Control* control = window.control(controlIndex);
    if (!control) throw FormsError(window.name + " has no control with index " + std::to_string(controlIndex) + ".");
    return ControlRef(*this, window, *control);
}

void Forms::end(int exitStatus) {
    if (ended_) return;
    ended_ = true;
    exitStatus_ = exitStatus;
    timers_.clear();
    clock_.cancel();
    hideAllViews();  // every window goes away at once
    QCoreApplication::exit(exitStatus);
    if (handlerRunning_) throw HandlerLeftAtEnd{};
}

void Forms::click(Window& window, int controlIndex) {
    // Only a visible push button or image of a shown window takes a click. Clicks queue up while a
    // handler runs, so one may arrive after its window or control was hidden: it does nothing.
    const Control* control = window.control(controlIndex);
    if (!window.shown || !control || !control->visible ||
        (control->kind != Kind::PushButton && control->kind != Kind::Image))
        return;
    dispatch(window, controlIndex, Event::Click);
    afterEvent();
}

void Forms::dispatch(Window& window, int controlIndex, Event event) {
    if (ended_) return;
    Slot* slot = slotOf(window);
    if (!slot) return;
    if (observer_) observer_(window, controlIndex, event, clock_.now());
    for (const auto& binding : slot->entry->bindings) {
        if (binding.controlIndex != controlIndex || binding.event != event) continue;
        try {
            const QScopedValueRollback running(handlerRunning_, true);
            binding.handler(*this, window);
        } catch (const HandlerLeftAtEnd&) {
            // the handler ended the program: what followed the end did not run
        } catch (const std::exception& e) {
            fail("In " + binding.handlerName + " of " + window.name + ": " + e.what());
            return;
        }
        return;
    }
}

void Forms::runDueTicks() {
    // Only the ticks due when this wake-up began: a handler slower than its timer's interval must not
    // keep the event loop from clicks, End and closing.
    const Nanos wokeAt = clock_.now();
    while (!ended_) {
        const std::optional<TimerId> timer = timers_.takeDue(wokeAt);
        if (!timer) break;
        dispatch(*timer->window, timer->index, Event::Tick);
    }
    afterEvent();
}

void Forms::afterEvent() {
    if (ended_) return;
    syncViews();
    if (auto wake = timers_.nextWake(clock_.resolution()))
        clock_.wakeAt(*wake, [this] { runDueTicks(); });
    else
        clock_.cancel();
}

void Forms::syncViews() {
    for (auto& [name, slot] : slots_)
        if (slot.view) slot.view->sync();
}

void Forms::hideAllViews() {
    // Views are only hidden here, never destroyed: this may run inside a click of one of their buttons.
    for (auto& [name, slot] : slots_)
        if (slot.view) slot.view->hide();
}

void Forms::fail(const std::string& message) {
    // Nothing may run while the user reads the message: stop the timers and take the windows away first.
    timers_.clear();
    clock_.cancel();
    hideAllViews();
    lastError_ = message;
    if (reporter_) reporter_(message);
    end(1);
}

}  // namespace coinline::runtime
