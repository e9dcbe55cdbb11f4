/*
 * Wraps a MetafileWriter with object bookkeeping: each create takes a free entry from the writer,
 * emits its create record and records the object's kind in kinds_. select records the current
 * object per kind in selected_, and destroy refuses unknown or currently selected objects before
 * the writer releases the entry. The same rules are what the tests check on the finished record
 * stream.
 */
#include "painter.h"

#include <array>
#include <stdexcept>

#include "emf/emf_constants.h"

namespace coinline::coins {

// Records the kind so that select and destroy can find the right slot in selected_; the handle is
// returned so that callers get it back.
std::uint32_t Painter::remember(std::uint32_t handle, Kind kind) {
    kinds_[handle] = kind;
    return handle;
}

// Only these six stock objects are known; selecting any other stock value throws before a record
// is written.
Painter::Kind Painter::stockKind(std::uint32_t stock) {
    switch (stock) {
    case emf::WHITE_BRUSH:
    case emf::BLACK_BRUSH:
    case emf::NULL_BRUSH: return Kind::Brush;
    case emf::BLACK_PEN:
    case emf::NULL_PEN: return Kind::Pen;
    case emf::DEVICE_DEFAULT_FONT: return Kind::Font;
    default: throw std::invalid_argument("unknown stock object");
    }
}

std::uint32_t Painter::createPen(std::uint32_t style, std::int32_t width, std::uint32_t colour) {
    const std::uint32_t h = w_.takeHandle();
    emf::createPen(w_, h, style, width, colour);
    return remember(h, Kind::Pen);
}

std::uint32_t Painter::createSolidBrush(std::uint32_t colour) {
    const std::uint32_t h = w_.takeHandle();
    emf::createBrush(w_, h, emf::BS_SOLID, colour);
    return remember(h, Kind::Brush);
}

std::uint32_t Painter::createHollowBrush() {
    const std::uint32_t h = w_.takeHandle();
    emf::createBrush(w_, h, emf::BS_NULL, 0);
    return remember(h, Kind::Brush);
}

std::uint32_t Painter::createCheckerBrush() {
    // Eight rows of one byte each, written bottom-up into the pattern bitmap.
    static constexpr std::array<std::uint8_t, 8> kCheckerRows{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    const std::uint32_t h = w_.takeHandle();
    emf::createMonoPatternBrush(w_, h, kCheckerRows);
    return remember(h, Kind::Brush);
}

std::uint32_t Painter::createFont(std::int32_t height) {
    constexpr std::int32_t kRegular = 400;
    constexpr std::uint8_t kVariablePitchRoman = 0x12;
    const std::uint32_t h = w_.takeHandle();
    emf::createFont(w_, h, height, kRegular, kVariablePitchRoman, u"Times New Roman");
    return remember(h, Kind::Font);
}

void Painter::select(std::uint32_t object) {
    // Stock objects carry the STOCK_OBJECT bit and need no entry in kinds_.
    const bool stock = object & emf::STOCK_OBJECT;
    if (!stock && !kinds_.contains(object)) throw std::logic_error("selecting an object that does not exist");
    // Keyed by kind, so selecting a new brush displaces the previous brush but leaves the pen
    // selected.
    selected_[stock ? stockKind(object) : kinds_.at(object)] = object;
    emf::selectObject(w_, object);
}

void Painter::destroy(std::uint32_t object) {
    const auto found = kinds_.find(object);
    if (found == kinds_.end()) throw std::logic_error("deleting an object that does not exist");
    // Indexing selected_ inserts 0 for a kind never selected, and 0 is not compared equal to an
    // object here unless the writer handed out entry 0.
    if (selected_[found->second] == object) throw std::logic_error("deleting a selected object");
    // The bookkeeping is cleared before deleteObject returns the entry to the writer, which may
    // then reuse it for a later create.
    kinds_.erase(found);
    emf::deleteObject(w_, object);
}

}  // namespace coinline::coins
