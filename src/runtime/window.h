#pragma once
// A window and its controls as the run time holds them: the stored properties of each control, plus the
// visible and enabled flags, which are all that changes while the program runs.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bytes/result.h"
#include "format/form_model.h"
#include "pictures/picture.h"

namespace coinline::runtime {

struct LabelProps {
    std::string caption;
    format::Colour backColour;  // never painted: every label draws only its characters
    format::Colour textColour;
    format::Rect16 rect;
    std::uint16_t tabIndex = 0;
    std::optional<std::uint8_t> alignment;  // 2 centres the caption; none starts it at the left edge
    std::uint8_t backStyle = 0;
    format::FontDesc font;
};

struct ImageProps {
    std::shared_ptr<const pictures::Picture> picture;  // may be empty: nothing is drawn
    format::Rect16 rect;
    bool stretch = true;
    std::optional<std::uint8_t> extra;  // code 0x0f, stored as it is; it changes neither look nor clicks
};

struct LineProps {
    format::Colour colour;
    std::uint32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // twips
    std::uint16_t width = 1;                       // pixels, at every resolution
};

struct ButtonProps {
    std::string caption;
    format::Rect16 rect;
    std::uint16_t tabIndex = 0;
};

struct TimerProps {
    std::uint32_t intervalMs = 0;
    std::uint32_t designLeft = 0, designTop = 0;  // where it sat when laid out; never drawn
};

struct Control {
    int index = 0;  // control index, 1..n in stored order
    std::string name;
    format::Kind kind = format::Kind::Label;
    bool visible = true;   // label, image, line, push button
    bool enabled = false;  // timer; when its ticks fall due is the timer queue's business (timers.h)

    std::variant<LabelProps, ImageProps, LineProps, ButtonProps, TimerProps> props;

    const LabelProps& label() const { return std::get<LabelProps>(props); }
    const ImageProps& image() const { return std::get<ImageProps>(props); }
    const LineProps& line() const { return std::get<LineProps>(props); }
    const ButtonProps& button() const { return std::get<ButtonProps>(props); }
    const TimerProps& timer() const { return std::get<TimerProps>(props); }
};

struct Window {
    std::string name;
    std::string caption;
    format::Colour backColour;
    std::shared_ptr<const pictures::Picture> backPicture;  // drawn at its natural size from the top-left corner
    format::ClientRect client;                             // twips: screen position and size of the client area
    format::Scale scale;                                   // stored; every position is twips whatever it says
    std::uint32_t allOnes = 0xFFFFFFFF;                    // codes 0x23 and 0x24, kept as stored
    std::string ownName;
    std::vector<Control> controls;  // stored order; controls[i] has control index i + 1
    bool shown = false;

    Control* control(int index);  // nullptr when the index is not 1..n
    const Control* control(int index) const;
};

// Builds a window, hidden, with every control in its stored state; a property that is not stored takes
// its kind's default. Fails when a picture payload is not a usable picture.
Result<std::unique_ptr<Window>> buildWindow(const format::Description& description);

}  // namespace coinline::runtime
