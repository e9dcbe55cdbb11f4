#pragma once
// The in-memory form of a stored form description: the window block and the control records in stored
// order, each with its index, name, kind and stored properties as (property code, typed value) pairs.
// The reader fills it from bytes, the writer turns it into bytes, and windows are created from it.
// Here too: the table of the properties each kind lists.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace coinline::format {

enum class Kind : std::uint8_t {
    Label = 0x01,
    PushButton = 0x04,
    Timer = 0x0b,
    Window = 0x0d,
    Line = 0x17,
    Image = 0x18,
};
const char* kindName(Kind kind);  // "label", "push button", ...
bool isControlKind(std::uint8_t kindByte);

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
    bool operator==(const Guid&) const = default;
};
std::string toString(const Guid& guid);  // "{ACCE74CA-5D5D-4703-BBAE-304BC4934B11}"

// One alternative per payload encoding, in the order of `Encoding` below.
struct Flag {
    bool value = false;
    bool operator==(const Flag&) const = default;
};
struct Colour {
    std::uint32_t value = 0;  // 0x00BBGGRR, or 0x800000nn for system colour nn
    static constexpr std::uint32_t kSchemeBit = 0x80000000;

    // With the high bit set, the low byte indexes the desktop's colour scheme.
    bool fromScheme() const { return (value & kSchemeBit) != 0; }
    std::uint8_t schemeIndex() const { return value & 0xff; }
    bool operator==(const Colour&) const = default;
};
struct Rect16 {
    std::uint16_t left = 0, top = 0, width = 0, height = 0;  // twips
    bool operator==(const Rect16&) const = default;
};
struct ClientRect {
    std::uint32_t left = 0, top = 0, width = 0, height = 0;  // twips
    bool operator==(const ClientRect&) const = default;
};
struct PictureData {
    // Views the bytes of the description it was read from (or of the picture a writer was given);
    // those bytes outlive every window made from them.
    std::span<const std::uint8_t> bytes;
    bool operator==(const PictureData& other) const;
};
struct FontDesc {
    std::uint8_t version = 1;  // the only version stored: the writer refuses any other
    std::uint16_t charset = 0;
    std::uint8_t style = 0;  // the bits below
    std::uint16_t weight = 400;
    std::uint32_t size = 0;  // 1/10000 point
    std::string face;
    static constexpr std::uint8_t kItalic = 0x02, kUnderline = 0x04, kStrikeOut = 0x08;
    bool italic() const { return style & kItalic; }
    bool underline() const { return style & kUnderline; }
    bool strikeOut() const { return style & kStrikeOut; }
    double points() const { return size / 10000.0; }
    bool operator==(const FontDesc&) const = default;
};
struct Scale {
    std::uint16_t mode = 1;                  // 1 = twips, 0 = a scale of the window's own; no other
    std::array<std::uint32_t, 4> ownBits{};  // left, top, width, height as f32 bit patterns (mode 0 only)
    std::uint16_t closing = 0x0042;
    bool operator==(const Scale&) const = default;
};

enum class Encoding : std::uint8_t {
    CountedString,
    FlagByte,
    Byte,
    U16,
    U32,
    ColourValue,
    Rectangle,
    ClientRectangle,
    Picture,
    Font,
    ScaleSetting,
};

using Value = std::variant<std::string, Flag, std::uint8_t, std::uint16_t, std::uint32_t, Colour, Rect16, ClientRect,
                           PictureData, FontDesc, Scale>;

inline Encoding encodingOf(const Value& value) { return static_cast<Encoding>(value.index()); }

// Every property the format lists, a row each: its kind, its code, the encoding of its payload and its
// name in the form sources. A code names a property within its kind only (0x03 is a window's background
// colour, a timer's interval), and no property record carries its own length or type, so kind and code
// alone say how a payload is read. The reader, the writer and the form compiler all look here.
struct PropertyRow {
    Kind kind;
    std::uint8_t code;
    Encoding encoding;
    std::string_view name;
};

inline constexpr std::array propertyTable{
    PropertyRow{Kind::Window, 0x01, Encoding::CountedString, "caption"},
    PropertyRow{Kind::Window, 0x03, Encoding::ColourValue, "back-colour"},
    PropertyRow{Kind::Window, 0x19, Encoding::ScaleSetting, "scale"},
    PropertyRow{Kind::Window, 0x21, Encoding::Picture, "picture"},
    PropertyRow{Kind::Window, 0x23, Encoding::U32, "all-ones"},
    PropertyRow{Kind::Window, 0x24, Encoding::CountedString, "own-name"},
    PropertyRow{Kind::Window, 0x35, Encoding::ClientRectangle, "client-rect"},

    PropertyRow{Kind::Label, 0x01, Encoding::CountedString, "caption"},
    PropertyRow{Kind::Label, 0x03, Encoding::ColourValue, "back-colour"},
    PropertyRow{Kind::Label, 0x04, Encoding::ColourValue, "text-colour"},
    PropertyRow{Kind::Label, 0x05, Encoding::Rectangle, "rect"},
    PropertyRow{Kind::Label, 0x0a, Encoding::FlagByte, "visible"},
    PropertyRow{Kind::Label, 0x12, Encoding::U16, "tab-index"},
    PropertyRow{Kind::Label, 0x14, Encoding::Byte, "alignment"},
    PropertyRow{Kind::Label, 0x1f, Encoding::Byte, "back-style"},
    PropertyRow{Kind::Label, 0x25, Encoding::Font, "font"},

    PropertyRow{Kind::PushButton, 0x01, Encoding::CountedString, "caption"},
    PropertyRow{Kind::PushButton, 0x04, Encoding::Rectangle, "rect"},
    PropertyRow{Kind::PushButton, 0x09, Encoding::FlagByte, "visible"},
    PropertyRow{Kind::PushButton, 0x11, Encoding::U16, "tab-index"},

    PropertyRow{Kind::Timer, 0x02, Encoding::FlagByte, "enabled"},
    PropertyRow{Kind::Timer, 0x03, Encoding::U32, "interval"},
    PropertyRow{Kind::Timer, 0x07, Encoding::U32, "design-left"},
    PropertyRow{Kind::Timer, 0x08, Encoding::U32, "design-top"},

    PropertyRow{Kind::Line, 0x02, Encoding::ColourValue, "colour"},
    PropertyRow{Kind::Line, 0x03, Encoding::U32, "x1"},
    PropertyRow{Kind::Line, 0x04, Encoding::U32, "y1"},
    PropertyRow{Kind::Line, 0x05, Encoding::U32, "x2"},
    PropertyRow{Kind::Line, 0x06, Encoding::U32, "y2"},
    PropertyRow{Kind::Line, 0x07, Encoding::FlagByte, "visible"},
    PropertyRow{Kind::Line, 0x0c, Encoding::U16, "width"},

    PropertyRow{Kind::Image, 0x02, Encoding::Picture, "picture"},
    PropertyRow{Kind::Image, 0x03, Encoding::Rectangle, "rect"},
    PropertyRow{Kind::Image, 0x08, Encoding::FlagByte, "visible"},
    PropertyRow{Kind::Image, 0x0a, Encoding::FlagByte, "stretch"},
    PropertyRow{Kind::Image, 0x0f, Encoding::Byte, "extra"},
};

// The encoding of a property code within a kind, or nothing when the code is not listed for the kind.
constexpr std::optional<Encoding> encodingOf(Kind kind, std::uint8_t code) {
    for (const auto& row : propertyTable)
        if (row.kind == kind && row.code == code) return row.encoding;
    return std::nullopt;
}

// The row of the property a kind calls `name` in the form sources; nullptr when the kind has none.
constexpr const PropertyRow* propertyByName(Kind kind, std::string_view name) {
    for (const auto& row : propertyTable)
        if (row.kind == kind && row.name == name) return &row;
    return nullptr;
}

// The code of the property a kind calls `name`; a name the table lacks stops the build.
consteval std::uint8_t codeOf(Kind kind, std::string_view name) { return propertyByName(kind, name)->code; }

// Property codes by kind, named for the code that looks them up in a block.
namespace prop {
namespace window {
inline constexpr std::uint8_t caption = codeOf(Kind::Window, "caption");
inline constexpr std::uint8_t backColour = codeOf(Kind::Window, "back-colour");
inline constexpr std::uint8_t scale = codeOf(Kind::Window, "scale");
inline constexpr std::uint8_t picture = codeOf(Kind::Window, "picture");
inline constexpr std::uint8_t allOnes = codeOf(Kind::Window, "all-ones");
inline constexpr std::uint8_t ownName = codeOf(Kind::Window, "own-name");
inline constexpr std::uint8_t clientRect = codeOf(Kind::Window, "client-rect");
}  // namespace window
namespace label {
inline constexpr std::uint8_t caption = codeOf(Kind::Label, "caption");
inline constexpr std::uint8_t backColour = codeOf(Kind::Label, "back-colour");
inline constexpr std::uint8_t textColour = codeOf(Kind::Label, "text-colour");
inline constexpr std::uint8_t rect = codeOf(Kind::Label, "rect");
inline constexpr std::uint8_t visible = codeOf(Kind::Label, "visible");
inline constexpr std::uint8_t tabIndex = codeOf(Kind::Label, "tab-index");
inline constexpr std::uint8_t alignment = codeOf(Kind::Label, "alignment");
inline constexpr std::uint8_t backStyle = codeOf(Kind::Label, "back-style");
inline constexpr std::uint8_t font = codeOf(Kind::Label, "font");
}  // namespace label
namespace button {
inline constexpr std::uint8_t caption = codeOf(Kind::PushButton, "caption");
inline constexpr std::uint8_t rect = codeOf(Kind::PushButton, "rect");
inline constexpr std::uint8_t visible = codeOf(Kind::PushButton, "visible");
inline constexpr std::uint8_t tabIndex = codeOf(Kind::PushButton, "tab-index");
}  // namespace button
namespace timer {
inline constexpr std::uint8_t enabled = codeOf(Kind::Timer, "enabled");
inline constexpr std::uint8_t interval = codeOf(Kind::Timer, "interval");
inline constexpr std::uint8_t designLeft = codeOf(Kind::Timer, "design-left");
inline constexpr std::uint8_t designTop = codeOf(Kind::Timer, "design-top");
}  // namespace timer
namespace line {
inline constexpr std::uint8_t colour = codeOf(Kind::Line, "colour");
inline constexpr std::uint8_t x1 = codeOf(Kind::Line, "x1");
inline constexpr std::uint8_t y1 = codeOf(Kind::Line, "y1");
inline constexpr std::uint8_t x2 = codeOf(Kind::Line, "x2");
inline constexpr std::uint8_t y2 = codeOf(Kind::Line, "y2");
inline constexpr std::uint8_t visible = codeOf(Kind::Line, "visible");
inline constexpr std::uint8_t width = codeOf(Kind::Line, "width");
}  // namespace line
namespace image {
inline constexpr std::uint8_t picture = codeOf(Kind::Image, "picture");
inline constexpr std::uint8_t rect = codeOf(Kind::Image, "rect");
inline constexpr std::uint8_t visible = codeOf(Kind::Image, "visible");
inline constexpr std::uint8_t stretch = codeOf(Kind::Image, "stretch");
inline constexpr std::uint8_t extra = codeOf(Kind::Image, "extra");
}  // namespace image
}  // namespace prop

struct Property {
    std::uint8_t code = 0;
    Value value;
    bool operator==(const Property&) const = default;
};

struct Block {
    std::uint8_t index = 0;  // 0 for the window block, the control index otherwise
    std::string name;
    Kind kind = Kind::Window;
    std::vector<Property> properties;  // stored order: codes rising

    const Value* find(std::uint8_t code) const;  // nullptr: not stored, the kind's default applies
    template <class T>
    const T* get(std::uint8_t code) const {
        const Value* v = find(code);
        return v ? std::get_if<T>(v) : nullptr;
    }
    bool operator==(const Block&) const = default;
};

struct Description {
    Guid classId;
    Guid interfaceId;           // the class identifier with its first field plus 1
    std::vector<Block> blocks;  // [0] the window block, then the controls in control-index order

    const Block& window() const { return blocks.at(0); }
    std::size_t controlCount() const { return blocks.empty() ? 0 : blocks.size() - 1; }
    const Block* block(std::size_t index) const;  // 0 = window block; nullptr when out of range
    bool operator==(const Description&) const = default;
};

}  // namespace coinline::format
