/*
 * Gives the format's kinds their display names and class identifiers their braced text, compares
 * picture data by content, checks at compile time that the property table names each code and
 * source name once per kind, and finds a block's stored value by property code or a description's
 * block by index.
 */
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
    // Reached for a value cast to Kind that matches no enumerator.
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
    // Thirty-two hex digits, four dashes and two braces make 38 characters, plus the terminator.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2, g.data3,
                  g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
    return text;
}

// Equal when the viewed bytes match, even if the two spans view different memory.
bool PictureData::operator==(const PictureData& other) const { return std::ranges::equal(bytes, other.bytes); }

// Within a kind, a code and a source name each name one property.
consteval bool eachKindListsCodesAndNamesOnce() {
    for (std::size_t i = 0; i < propertyTable.size(); ++i)
        for (std::size_t j = i + 1; j < propertyTable.size(); ++j) {
            const PropertyRow& a = propertyTable[i];
            const PropertyRow& b = propertyTable[j];
            if (a.kind == b.kind && (a.code == b.code || a.name == b.name)) return false;
        }
    return true;
}
static_assert(eachKindListsCodesAndNamesOnce());

const Value* Block::find(std::uint8_t code) const {
    for (const auto& p : properties)
        if (p.code == code) return &p.value;
    return nullptr;
}

const Block* Description::block(std::size_t index) const { return index < blocks.size() ? &blocks[index] : nullptr; }

}  // namespace coinline::format
