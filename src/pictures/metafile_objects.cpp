// Object records: pens, brushes (the pattern brush too) and fonts put into the object table, selected
// into the drawing state and deleted again; and the stock objects, selected by number.
#include <algorithm>
#include <string>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

using namespace coinline::emf;

namespace {

// A table entry that a create names: 1 .. handles-1 (entry 0 is the metafile itself).
void expectTableEntry(RecordFields& r, const Field& index, std::uint16_t handles) {
    const std::uint32_t entry = r.u32(index);
    if (entry < 1 || entry >= handles)
        r.fail(index, "object index " + std::to_string(entry) + " is outside the object table of " +
                          std::to_string(handles) + " entries");
}

// Selected and deleted objects may also be stock objects, named with the high bit.
void expectSelectable(RecordFields& r, const Field& index, std::uint16_t handles) {
    if (!(r.u32(index) & STOCK_OBJECT)) expectTableEntry(r, index, handles);
}

}  // namespace

void checkObjectRecord(RecordFields& r, std::uint16_t handles) {
    switch (r.type()) {
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE:
    case EMR_DELETEOBJECT:  // deleting a stock object is allowed and does nothing
        r.expectSize(layout::objectIndex::size);
        return expectSelectable(r, layout::objectIndex::ihObject, handles);
    case EMR_CREATEPEN:
        r.expectSize(layout::createPen::size);
        return expectTableEntry(r, layout::createPen::ihPen, handles);
    case EMR_CREATEBRUSHINDIRECT:
        r.expectSize(layout::createBrushIndirect::size);
        return expectTableEntry(r, layout::createBrushIndirect::ihBrush, handles);
    case EMR_EXTCREATEFONTINDIRECTW:
        r.expectSizeAtLeast(layout::extCreateFontIndirectW::minimumSize);
        return expectTableEntry(r, layout::extCreateFontIndirectW::ihFont, handles);
    case EMR_CREATEDIBPATTERNBRUSHPT:
        r.expectSizeAtLeast(layout::createDIBPatternBrushPt::minimumSize);
        expectTableEntry(r, layout::createDIBPatternBrushPt::ihBrush, handles);
        return checkBitmap(r, layout::createDIBPatternBrushPt::bitmap);
    default: return;
    }
}

namespace {

// 0x00BBGGRR, whatever its high byte says (palette-relative references stand for their RGB).
QRgb rgbOf(std::uint32_t colourRef) {
    return qRgb(int(colourRef & 0xFF), int(colourRef >> 8 & 0xFF), int(colourRef >> 16 & 0xFF)) & 0xFFFFFF;
}

Pen penOf(RecordFields& r) {
    namespace pen = layout::createPen;
    return {(r.u32(pen::lopnStyle) & PS_STYLE_MASK) == PS_NULL, std::max(0, r.i32(pen::lopnWidth)),
            rgbOf(r.u32(pen::lopnColor))};
}

Brush brushOf(RecordFields& r) {
    namespace brush = layout::createBrushIndirect;
    if (r.u32(brush::lbStyle) == BS_NULL) return {};
    return solidBrush(rgbOf(r.u32(brush::lbColor)));
}

}  // namespace

void Playback::playObject(RecordFields& r) {
    switch (r.type()) {
    case EMR_CREATEPEN: return create(r, layout::createPen::ihPen, penOf(r));
    case EMR_CREATEBRUSHINDIRECT: return create(r, layout::createBrushIndirect::ihBrush, brushOf(r));
    case EMR_CREATEDIBPATTERNBRUSHPT:  // hollow, unless the pattern is one we draw
        return create(r, layout::createDIBPatternBrushPt::ihBrush, Brush{patternOf(r)});
    case EMR_EXTCREATEFONTINDIRECTW: return create(r, layout::extCreateFontIndirectW::ihFont, Font{});
    case EMR_SELECTOBJECT:
    case EMR_SELECTPALETTE: return select(r, layout::objectIndex::ihObject);
    case EMR_DELETEOBJECT: return remove(r, layout::objectIndex::ihObject);
    default: return;
    }
}

void Playback::create(RecordFields& r, const Field& index, Object object) {
    const std::uint32_t entry = r.u32(index);
    if (entry == 0 || entry >= objects_.size()) r.fail(index, "creates an object outside the object table");
    objects_[entry] = std::move(object);
}

void Playback::select(RecordFields& r, const Field& index) {
    const std::uint32_t entry = r.u32(index);
    if (entry & STOCK_OBJECT) {
        switch (entry) {
        case WHITE_BRUSH: state_.brush = solidBrush(0xFFFFFF); break;
        case BLACK_BRUSH: state_.brush = solidBrush(0x000000); break;
        case NULL_BRUSH: state_.brush = {}; break;
        case BLACK_PEN: state_.pen = Pen{}; break;
        case NULL_PEN: state_.pen = Pen{true}; break;
        default: break;  // fonts and the palette change nothing we draw
        }
        return;
    }
    if (entry >= objects_.size()) r.fail(index, "selects an object outside the object table");
    const Object& o = objects_[entry];
    if (const Pen* pen = std::get_if<Pen>(&o))
        state_.pen = *pen;
    else if (const Brush* brush = std::get_if<Brush>(&o))
        state_.brush = *brush;
    else if (std::holds_alternative<std::monostate>(o))
        r.fail(index, "selects an empty entry of the object table");
}

void Playback::remove(RecordFields& r, const Field& index) {
    const std::uint32_t entry = r.u32(index);
    if (entry & STOCK_OBJECT) return;
    if (entry == 0 || entry >= objects_.size()) r.fail(index, "deletes an object outside the object table");
    objects_[entry] = {};
}

}  // namespace coinline::pictures
