#pragma once
// The in-memory form of a stored form description: the window block and the control records in stored
// order, each with its index, name, kind and stored properties as (property code, typed value) pairs.
// The reader fills it from bytes, the writer turns it into bytes, and windows are created from it.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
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
    std::uint16_t mode = 1;                   // 1 = twips, 0 = a scale of the window's own; no other
    std::array<std::uint32_t, 4> ownBits{};   // left, top, width, height as f32 bit patterns (mode 0 only)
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

using Value = std::variant<std::string, Flag, std::uint8_t, std::uint16_t, std::uint32_t, Colour, Rect16,
                           ClientRect, PictureData, FontDesc, Scale>;

inline Encoding encodingOf(const Value& value) { return static_cast<Encoding>(value.index()); }

// The encoding of a property code within a kind, or nothing when the code is not listed for the kind.
std::optional<Encoding> encodingOf(Kind kind, std::uint8_t code);

// Property codes, by kind.
namespace prop {
namespace window {
inline constexpr std::uint8_t caption = 0x01, backColour = 0x03, scale = 0x19, picture = 0x21,
                              allOnes = 0x23, ownName = 0x24, clientRect = 0x35;
}
namespace label {
inline constexpr std::uint8_t caption = 0x01, backColour = 0x03, textColour = 0x04, rect = 0x05,
                              visible = 0x0a, tabIndex = 0x12, alignment = 0x14, backStyle = 0x1f,
                              font = 0x25;
}
namespace button {
inline constexpr std::uint8_t caption = 0x01, rect = 0x04, visible = 0x09, tabIndex = 0x11;
}
namespace timer {
inline constexpr std::uint8_t enabled = 0x02, interval = 0x03, designLeft = 0x07, designTop = 0x08;
}
namespace line {
inline constexpr std::uint8_t colour = 0x02, x1 = 0x03, y1 = 0x04, x2 = 0x05, y2 = 0x06, visible = 0x07,
                              width = 0x0c;
}
namespace image {
inline constexpr std::uint8_t picture = 0x02, rect = 0x03, visible = 0x08, stretch = 0x0a, extra = 0x0f;
}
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
