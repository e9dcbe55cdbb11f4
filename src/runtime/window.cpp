/*
 * Turns a stored form description into a hidden Window. The first block gives the window's own
 * properties, and each later block becomes a control in stored order. Every property is looked up
 * by its code and falls back to a default when the block does not store it. The first picture that
 * cannot be made, or a control of window kind, ends the build with an error and no window.
 */
#include "runtime/window.h"

namespace coinline::runtime {

using namespace format;
using pictures::Picture;

// Control indexes start at 1: with three controls, index 3 gives controls[2], while 0, negatives
// and 4 give nullptr.
Control* Window::control(int index) {
    return index >= 1 && index <= int(controls.size()) ? &controls[index - 1] : nullptr;
}

// Uses the non-const bounds check and returns its result as const.
const Control* Window::control(int index) const { return const_cast<Window*>(this)->control(index); }

namespace {

// Keeps "not stored" apart from a stored zero, for properties where absence means something, such
// as a label's alignment.
template <class T>
std::optional<T> storedIfAny(const Block& block, std::uint8_t code) {
    const T* value = block.get<T>(code);
    return value ? std::optional(*value) : std::nullopt;
}

// The fallback is a value-initialised T unless one is given, as for a line's width of 1.
template <class T>
T stored(const Block& block, std::uint8_t code, T fallback = {}) {
    return storedIfAny<T>(block, code).value_or(fallback);
}

// A block with no payload succeeds with an empty pointer, so nothing is drawn. A payload that
// Picture::make rejects fails, with the block's name before the message.
Result<std::shared_ptr<const Picture>> storedPicture(const Block& block, std::uint8_t code) {
    const auto* data = block.get<PictureData>(code);
    if (!data) return std::shared_ptr<const Picture>{};
    auto picture = Picture::make(data->bytes);
    if (!picture) return Error{block.name + ": " + picture.error().message()};
    return picture;
}

// Fills the props alternative that matches the kind, so the accessor for that kind finds it. Drawn
// kinds start visible unless a stored flag says otherwise.
Result<Control> buildControl(const Block& b) {
    Control c;
    c.index = b.index;
    c.name = b.name;
    c.kind = b.kind;
    switch (b.kind) {
    case Kind::Label:
        c.visible = stored(b, prop::label::visible, Flag{true}).value;
        c.props = LabelProps{
            stored<std::string>(b, prop::label::caption),    stored<Colour>(b, prop::label::backColour),
            stored<Colour>(b, prop::label::textColour),      stored<Rect16>(b, prop::label::rect),
            stored<std::uint16_t>(b, prop::label::tabIndex), storedIfAny<std::uint8_t>(b, prop::label::alignment),
            stored<std::uint8_t>(b, prop::label::backStyle), stored<FontDesc>(b, prop::label::font)};
        break;
    case Kind::Image: {
        // The picture is read first, so a bad payload returns before anything else is read.
        auto picture = storedPicture(b, prop::image::picture);
        if (!picture) return picture.error();
        c.visible = stored(b, prop::image::visible, Flag{true}).value;
        c.props = ImageProps{picture.value(), stored<Rect16>(b, prop::image::rect),
                             stored(b, prop::image::stretch, Flag{true}).value,
                             storedIfAny<std::uint8_t>(b, prop::image::extra)};
        break;
    }
    case Kind::Line:
        c.visible = stored(b, prop::line::visible, Flag{true}).value;
        c.props = LineProps{stored<Colour>(b, prop::line::colour),    stored<std::uint32_t>(b, prop::line::x1),
                            stored<std::uint32_t>(b, prop::line::y1), stored<std::uint32_t>(b, prop::line::x2),
                            stored<std::uint32_t>(b, prop::line::y2), stored<std::uint16_t>(b, prop::line::width, 1)};
        break;
    case Kind::PushButton:
        c.visible = stored(b, prop::button::visible, Flag{true}).value;
        c.props = ButtonProps{stored<std::string>(b, prop::button::caption), stored<Rect16>(b, prop::button::rect),
                              stored<std::uint16_t>(b, prop::button::tabIndex)};
        break;
    case Kind::Timer:
        // A timer is never drawn; only its enabled flag changes at run time, and it starts off
        // unless the block stores it on.
        c.visible = false;
        c.enabled = stored(b, prop::timer::enabled, Flag{false}).value;
        c.props = TimerProps{stored<std::uint32_t>(b, prop::timer::interval),
                             stored<std::uint32_t>(b, prop::timer::designLeft),
                             stored<std::uint32_t>(b, prop::timer::designTop)};
        break;
    // Only the first block of a description may be the window.
    case Kind::Window: return Error{"control " + b.name + " has the window kind"};
    }
    return c;
}

}  // namespace

Result<std::unique_ptr<Window>> buildWindow(const Description& description) {
    // With no blocks there is no window block to read.
    if (description.blocks.empty()) return Error{"description has no window block"};
    const Block& w = description.window();
    auto window = std::make_unique<Window>();
    window->name = w.name;
    window->caption = stored<std::string>(w, prop::window::caption);
    window->backColour = stored<Colour>(w, prop::window::backColour);
    auto picture = storedPicture(w, prop::window::picture);
    if (!picture) return picture.error();
    window->backPicture = picture.value();
    window->client = stored<ClientRect>(w, prop::window::clientRect);
    window->scale = stored<Scale>(w, prop::window::scale);
    window->allOnes = stored<std::uint32_t>(w, prop::window::allOnes, 0xFFFFFFFF);
    window->ownName = stored<std::string>(w, prop::window::ownName);
    // Starts at 1 to skip the window block. On the first failing control the error is returned,
    // and the half-built window is freed along with its unique_ptr.
    for (std::size_t i = 1; i < description.blocks.size(); ++i) {
        auto control = buildControl(description.blocks[i]);
        if (!control) return control.error();
        window->controls.push_back(std::move(control.value()));
    }
    return window;
}

}  // namespace coinline::runtime
