#include "format/form_model.h"

#include <algorithm>
#include <cstdio>

namespace coinline::format {

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Label: return "label";
        case Kind::PushButton: return "push button";
        case Kind::Timer: return "timer";
        case Kind::Window: return "window";
        case Kind::Line: return "line";
        case Kind::Image: return "image";
    }
    return "unknown kind";
}

bool isControlKind(std::uint8_t kindByte) {
    switch (static_cast<Kind>(kindByte)) {
        case Kind::Label:
        case Kind::PushButton:
        case Kind::Timer:
        case Kind::Line:
        case Kind::Image: return true;
        case Kind::Window: return false;
    }
    return false;
}

std::string toString(const Guid& g) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

bool PictureData::operator==(const PictureData& other) const { return std::ranges::equal(bytes, other.bytes); }

std::optional<Encoding> encodingOf(Kind kind, std::uint8_t code) {
    using E = Encoding;
    switch (kind) {
        case Kind::Window:
            switch (code) {
                case prop::window::caption: return E::CountedString;
                case prop::window::backColour: return E::ColourValue;
                case prop::window::scale: return E::ScaleSetting;
                case prop::window::picture: return E::Picture;
                case prop::window::allOnes: return E::U32;
                case prop::window::ownName: return E::CountedString;
                case prop::window::clientRect: return E::ClientRectangle;
            }
            break;
        case Kind::Label:
            switch (code) {
                case prop::label::caption: return E::CountedString;
                case prop::label::backColour: return E::ColourValue;
                case prop::label::textColour: return E::ColourValue;
                case prop::label::rect: return E::Rectangle;
                case prop::label::visible: return E::FlagByte;
                case prop::label::tabIndex: return E::U16;
                case prop::label::alignment: return E::Byte;
                case prop::label::backStyle: return E::Byte;
                case prop::label::font: return E::Font;
            }
            break;
        case Kind::PushButton:
            switch (code) {
                case prop::button::caption: return E::CountedString;
                case prop::button::rect: return E::Rectangle;
                case prop::button::visible: return E::FlagByte;
                case prop::button::tabIndex: return E::U16;
            }
            break;
        case Kind::Timer:
            switch (code) {
                case prop::timer::enabled: return E::FlagByte;
                case prop::timer::interval: return E::U32;
                case prop::timer::designLeft: return E::U32;
                case prop::timer::designTop: return E::U32;
            }
            break;
        case Kind::Line:
            switch (code) {
                case prop::line::colour: return E::ColourValue;
                case prop::line::x1:
                case prop::line::y1:
                case prop::line::x2:
                case prop::line::y2: return E::U32;
                case prop::line::visible: return E::FlagByte;
                case prop::line::width: return E::U16;
            }
            break;
        case Kind::Image:
            switch (code) {
                case prop::image::picture: return E::Picture;
                case prop::image::rect: return E::Rectangle;
                case prop::image::visible: return E::FlagByte;
                case prop::image::stretch: return E::FlagByte;
                case prop::image::extra: return E::Byte;
            }
            break;
    }
    return std::nullopt;
}

const Value* Block::find(std::uint8_t code) const {
    for (const auto& p : properties)
        if (p.code == code) return &p.value;
    return nullptr;
}

const Block* Description::block(std::size_t index) const {
    return index < blocks.size() ? &blocks[index] : nullptr;
}

}  // namespace coinline::format
