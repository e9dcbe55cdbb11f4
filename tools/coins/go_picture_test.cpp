/*
 * Renders each station's GO picture, splits it into records and checks the result against fixed
 * expectations: record counts per type, header and end-of-file fields from the picture table, the
 * save, clip and restore framing, the use of the object table, the five-step raster-operation
 * sequences, polygon limits, and that output is repeatable. GoPictureTest is parameterised by one
 * Expected entry per station, and its SetUp builds the bytes and record views that every TEST_P
 * reads. The plain TESTs at the end call goPicture themselves, because they loop over stations or
 * compare two runs.
 */
#include "go_picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "emf_record_view.h"
#include "emf_writer.h"
#include "support/picture_table.h"

namespace coinline::coins {
namespace {

using namespace coinline::emf;
using namespace coinline::emf::layout;

// One test parameter per station; picture refers into test::kGoPictures, and counts holds only the
// record types that occur at least once.
struct Expected {
    int station;
    const test::PictureFacts& picture;
    std::map<std::uint32_t, int> counts;
};
// Lets gtest name a failing parameter by its station instead of dumping the whole struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << "station " << e.station; }

// Builds the table once, on first use, because INSTANTIATE_TEST_SUITE_P reads it while the tests
// are registered.
const std::vector<Expected>& expectations() {
    // Record counts per type, station by station.
    static const std::vector<Expected> table = [] {
        // Each row gives one record type's count for stations 1 to 4; for example EMR_SETROP2 {0,
        // 180, 10, 195} is five per raster sequence, so 0, 36, 2 and 39 sequences.
        const std::vector<std::pair<std::uint32_t, std::array<int, 4>>> rows{
            {EMR_HEADER, {1, 1, 1, 1}},
            {EMR_SETWINDOWORGEX, {3, 3, 3, 3}},
            {EMR_SETWINDOWEXTEX, {3, 3, 3, 3}},
            {EMR_SETVIEWPORTORGEX, {2, 2, 2, 2}},
            {EMR_SETVIEWPORTEXTEX, {1, 1, 1, 1}},
            {EMR_SETMAPMODE, {1, 1, 1, 1}},
            {EMR_SAVEDC, {1, 1, 1, 1}},
            {EMR_RESTOREDC, {1, 1, 1, 1}},
            {EMR_INTERSECTCLIPRECT, {1, 1, 1, 1}},
            {EMR_EXTSELECTCLIPRGN, {1, 1, 1, 1}},
            {EMR_SETBKMODE, {1, 1, 1, 1}},
            {EMR_SETSTRETCHBLTMODE, {0, 72, 4, 78}},
            {EMR_SETROP2, {0, 180, 10, 195}},
            {EMR_SELECTPALETTE, {1, 1, 1, 1}},
            {EMR_CREATEPEN, {7, 8, 8, 8}},
            {EMR_CREATEBRUSHINDIRECT, {86, 120, 84, 1948}},
            {EMR_CREATEDIBPATTERNBRUSHPT, {0, 36, 2, 0}},
            {EMR_EXTCREATEFONTINDIRECTW, {0, 0, 1, 0}},
            {EMR_SELECTOBJECT, {313, 527, 318, 4165}},
            {EMR_DELETEOBJECT, {93, 163, 94, 1955}},
            {EMR_POLYGON16, {99, 207, 102, 2140}},
            {EMR_POLYLINE16, {3, 3, 3, 3}},
            {EMR_ELLIPSE, {3, 3, 4, 5}},
            {EMR_STRETCHBLT, {6, 6, 6, 6}},
            {EMR_EOF, {1, 1, 1, 1}},
        };
        std::vector<Expected> t;
        // Entry s describes station s + 1, paired with kGoPictures[s].
        for (int s = 0; s < 4; ++s) t.push_back({s + 1, test::kGoPictures[s], {}});
        for (const auto& [type, perStation] : rows)
            for (int s = 0; s < 4; ++s)
                if (perStation[s]) t[s].counts[type] = perStation[s];
        return t;
    }();
    return table;
}

class GoPictureTest : public ::testing::TestWithParam<Expected> {
protected:
    void SetUp() override {
        // The record views span bytes_, which must stay unchanged for the rest of the test.
        bytes_ = goPicture(GetParam().station);
        auto records = splitRecords(bytes_);
        // Failing here stops the test before any record is read, so later tests may index records_
        // freely.
        ASSERT_TRUE(records) << records.error().message();
        records_ = std::move(records.value());
    }
    std::vector<std::uint8_t> bytes_;
    std::vector<RecordView> records_;
};

TEST_P(GoPictureTest, HeaderAndRecordCountsPerType) {
    const test::PictureFacts& e = GetParam().picture;
    // Checks the total size and record count first, then that the per-type tally equals the
    // expected map exactly, with no type missing and none extra.
    EXPECT_EQ(bytes_.size(), e.bytes);
    EXPECT_EQ(records_.size(), e.records);
    std::map<std::uint32_t, int> counts;
    for (const RecordView& r : records_) ++counts[r.type];
    EXPECT_EQ(counts, GetParam().counts);

    // The first record must be the header, at its full fixed size; each field is then read by its
    // layout name.
    const RecordView& h = records_.front();
    ASSERT_EQ(h.bytes.size(), header::size);
    const Rect bounds = h.rect(header::rclBounds), frame = h.rect(header::rclFrame);
    EXPECT_EQ(bounds.left, e.bounds.left);
    EXPECT_EQ(bounds.right, e.bounds.right);
    EXPECT_EQ(bounds.top, e.bounds.top);
    EXPECT_EQ(bounds.bottom, e.bounds.bottom);
    // The frame always starts at the origin, so only its far corner varies by station.
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.right, e.frameWidth);
    EXPECT_EQ(frame.bottom, e.frameHeight);
    EXPECT_EQ(h.u32(header::dSignature), ENHMETA_SIGNATURE);
    EXPECT_EQ(h.u32(header::nVersion), META_VERSION);
    EXPECT_EQ(h.u32(header::nBytes), e.bytes);
    EXPECT_EQ(h.u32(header::nRecords), e.records);
    EXPECT_EQ(h.u32(header::nHandles), e.handles);  // and the reserved half 0
    for (Field none : {header::nDescription, header::offDescription, header::nPalEntries})
        EXPECT_EQ(h.u32(none), 0u) << none.name;
    const Extent pixels = h.extent(header::szlDevice), millimetres = h.extent(header::szlMillimeters);
    EXPECT_EQ(pixels.cx, test::kReferenceDevice.pixelsAcross);
    EXPECT_EQ(pixels.cy, test::kReferenceDevice.pixelsDown);
    EXPECT_EQ(millimetres.cx, test::kReferenceDevice.millimetresAcross);
    EXPECT_EQ(millimetres.cy, test::kReferenceDevice.millimetresDown);

    // The last record is the 20-byte end-of-file record; with no palette entries, offPalEntries of
    // 16 points at nSizeLast itself, the final four bytes.
    const RecordView& end = records_.back();
    EXPECT_EQ(end.bytes.size(), eof::minimumSize);
    EXPECT_EQ(end.u32(eof::nPalEntries), 0u);
    EXPECT_EQ(end.u32(eof::offPalEntries), 16u);
    EXPECT_EQ(end.u32(end.bytes.size() - 4), 20u);  // nSizeLast, the size again
}

TEST_P(GoPictureTest, StateIsSavedMappedAndRestored) {
    // Station 3 alone has a 236-unit viewport; the others use 237.
    const bool washed = GetParam().station == 3;
    EXPECT_EQ(records_[1].type, EMR_SAVEDC);
    ASSERT_EQ(records_[2].type, EMR_INTERSECTCLIPRECT);
    std::vector<std::uint32_t> tail;
    // Collects the last four record types, which must close the picture in a fixed order.
    for (std::size_t i = records_.size() - 4; i < records_.size(); ++i) tail.push_back(records_[i].type);
    EXPECT_EQ(tail, (std::vector<std::uint32_t>{EMR_EXTSELECTCLIPRGN, EMR_SELECTPALETTE, EMR_RESTOREDC, EMR_EOF}));
    const RecordView& region = records_[records_.size() - 4];
    EXPECT_EQ(region.u32(extSelectClipRgn::iMode), RGN_COPY);
    // The final clip region holds a single rectangle, read right after the region header.
    EXPECT_EQ(region.u32(extSelectClipRgn::rgnData + rgnDataHeader::nCount), 1u);  // one rectangle
    // Per station, the first clip rectangle and the final one; for example station 4 starts at
    // {-1, 1, 236, 236} and ends at {0, 1, 236, 236}.
    const std::array<std::array<int, 4>, 4> startClips{
        {{-1, 0, 236, 235}, {-1, 0, 236, 235}, {0, 0, 236, 236}, {-1, 1, 236, 236}}};
    const std::array<std::array<int, 4>, 4> endClips{
        {{0, 0, 236, 235}, {0, 0, 236, 235}, {0, 0, 236, 236}, {0, 1, 236, 236}}};
    const int s = GetParam().station - 1;
    const Rect start = records_[2].rect(rectRecord::box), end = region.rect(extSelectClipRgn::rectangles);
    EXPECT_EQ((std::array<int, 4>{start.left, start.top, start.right, start.bottom}), startClips[s]);
    EXPECT_EQ((std::array<int, 4>{end.left, end.top, end.right, end.bottom}), endClips[s]);
    EXPECT_EQ(records_[records_.size() - 3].u32(objectIndex::ihObject), DEFAULT_PALETTE);
    // RestoreDC with -1 undoes the single SaveDC at record 1.
    EXPECT_EQ(records_[records_.size() - 2].i32(restoreDC::iRelative), -1);
    for (const RecordView& r : records_) {
        if (r.type == EMR_SETMAPMODE) {
            EXPECT_EQ(r.u32(setMode::iMode), MM_ANISOTROPIC);
        }
        if (r.type == EMR_SETVIEWPORTEXTEX) {
            EXPECT_EQ(r.i32(setPoint::x), washed ? 236 : 237);
        }
    }
}

// Every create puts its object into a free entry of the table; only live or stock objects are
// selected; an object is deleted only when live and not selected; at most one is left at the end.
TEST_P(GoPictureTest, ObjectTableIsUsedSoundly) {
    // The header's handle count bounds every entry; entry 0 is never handed out, hence the check
    // that h > 0.
    const std::uint32_t tableSize = GetParam().picture.handles;
    std::map<std::uint32_t, std::uint32_t> live;      // handle -> create record type
    std::map<std::uint32_t, std::uint32_t> selected;  // kind -> handle
    // Maps a handle to the create type of its kind, so that a pattern brush and a solid brush
    // share one selected slot; only the four listed stock objects are known, and any other handle
    // must be live.
    auto kindOf = [&](std::uint32_t h) -> std::uint32_t {
        if (h == WHITE_BRUSH || h == BLACK_BRUSH) return EMR_CREATEBRUSHINDIRECT;
        if (h == BLACK_PEN) return EMR_CREATEPEN;
        if (h == DEVICE_DEFAULT_FONT) return EMR_EXTCREATEFONTINDIRECTW;
        const std::uint32_t type = live.at(h);
        return type == EMR_CREATEDIBPATTERNBRUSHPT ? EMR_CREATEBRUSHINDIRECT : type;
    };
    std::uint32_t highest = 0;
    for (const RecordView& r : records_) {
        // A create names the entry it fills (ihPen, ihBrush, ihFont) where a select or delete names its own.
        const std::uint32_t h = r.bytes.size() >= objectIndex::size ? r.u32(objectIndex::ihObject) : 0;
        // Replays the records against a model of the table: creates fill free entries, selects
        // record the current object per kind, and deletes free entries.
        switch (r.type) {
        case EMR_CREATEPEN:
        case EMR_CREATEBRUSHINDIRECT:
        case EMR_CREATEDIBPATTERNBRUSHPT:
        case EMR_EXTCREATEFONTINDIRECTW:
            ASSERT_GT(h, 0u);
            ASSERT_LT(h, tableSize);
            ASSERT_FALSE(live.contains(h)) << "entry " << h << " overwritten";
            live[h] = r.type;
            highest = std::max(highest, h);
            break;
        case EMR_SELECTOBJECT:
            ASSERT_TRUE((h & STOCK_OBJECT) || live.contains(h)) << "selecting free entry " << h;
            // A later select of the same kind replaces the earlier one, as it does on the device.
            selected[kindOf(h)] = h;
            break;
        case EMR_DELETEOBJECT:
            ASSERT_TRUE(live.contains(h)) << "deleting free entry " << h;
            // When nothing of this kind has been selected, selected[] yields 0, which never equals
            // a live handle because creates need h > 0.
            ASSERT_NE(selected[kindOf(h)], h) << "deleting selected entry " << h;
            live.erase(h);
            break;
        default: break;
        }
    }
    EXPECT_LT(highest, tableSize);
    // Everything created must be deleted by the end except at most one object.
    EXPECT_LE(live.size(), 1u);
}

// The transparent pattern fills and clipped gradient fills run their five steps in order; the
// XOR passes before and after the middle steps draw the same shapes in the same colours, so that
// outside the shape they cancel.
TEST_P(GoPictureTest, RasterOperationSequencesAreWellFormed) {
    struct Draw {
        std::vector<std::uint8_t> bytes;
        std::uint32_t brush;  // colour or stock object
    };
    // Tracks the current brush as a colour, a stock handle or kPattern, so that draws can be
    // compared by what they paint.
    std::map<std::uint32_t, std::uint32_t> brushes;  // handle -> colour, or a marker for the pattern
    constexpr std::uint32_t kPattern = 0xFF000001;
    // Starts from the device defaults: white brush and copy mode.
    std::uint32_t brush = WHITE_BRUSH, rop = R2_COPYPEN;
    std::vector<std::uint32_t> rops;
    // segments[0] holds draws before the first SETROP2; each SETROP2 opens a new segment, so
    // segments[k + 1] holds the draws made under rops[k].
    std::vector<std::vector<Draw>> segments(1);
    for (const RecordView& r : records_) {
        if (r.type == EMR_CREATEBRUSHINDIRECT)
            brushes[r.u32(createBrushIndirect::ihBrush)] = r.u32(createBrushIndirect::lbColor);
        if (r.type == EMR_CREATEDIBPATTERNBRUSHPT) brushes[r.u32(createDIBPatternBrushPt::ihBrush)] = kPattern;
        if (r.type == EMR_SELECTOBJECT) {
            const std::uint32_t selected = r.u32(objectIndex::ihObject);
            if (brushes.contains(selected)) brush = brushes[selected];
            if (selected == WHITE_BRUSH || selected == BLACK_BRUSH) brush = selected;
        }
        if (r.type == EMR_SETROP2) {
            rop = r.u32(setMode::iMode);
            rops.push_back(rop);
            segments.emplace_back();
        }
        if (r.type == EMR_POLYGON16 || r.type == EMR_ELLIPSE || r.type == EMR_POLYLINE16 || r.type == EMR_STRETCHBLT)
            segments.back().push_back({{r.bytes.begin(), r.bytes.end()}, brush});
    }
    // Every raster operation belongs to a five-step sequence, so any leftover mode fails here.
    ASSERT_EQ(rops.size() % 5, 0u);
    int sequences = 0;
    for (std::size_t i = 0; i < rops.size(); i += 5, ++sequences) {
        // The middle step tells the two kinds apart: R2_MASKPEN paints the pattern brush, and
        // R2_COPYPEN paints the black brush.
        const bool pattern = rops[i + 2] == R2_MASKPEN;
        ASSERT_EQ(rops[i], R2_XORPEN);
        ASSERT_EQ(rops[i + 1], R2_NOP);
        ASSERT_TRUE(pattern || rops[i + 2] == R2_COPYPEN);
        ASSERT_EQ(rops[i + 3], R2_XORPEN);
        ASSERT_EQ(rops[i + 4], R2_COPYPEN);
        // For the sequence starting at rops[i]: the first XOR pass, the R2_NOP outline, the middle
        // fill and the second XOR pass; draws after the closing R2_COPYPEN are not checked.
        const auto& first = segments[i + 1];
        const auto& outline = segments[i + 2];
        const auto& middle = segments[i + 3];
        const auto& second = segments[i + 4];
        ASSERT_FALSE(first.empty());
        // The two XOR passes must match band for band in bytes and brush, so that XOR twice leaves
        // pixels outside the shape unchanged.
        ASSERT_EQ(first.size(), second.size());
        for (std::size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(first[k].bytes, second[k].bytes) << "sequence " << sequences << " band " << k;
            EXPECT_EQ(first[k].brush, second[k].brush) << "sequence " << sequences << " band " << k;
            EXPECT_EQ(RecordView({EMR_POLYGON16, first[k].bytes}).u32(poly16::cpts), 4u);  // a 4-point polygon
        }
        ASSERT_EQ(outline.size(), 1u);
        ASSERT_EQ(middle.size(), 1u);
        EXPECT_EQ(middle[0].brush, pattern ? kPattern : BLACK_BRUSH);
    }
    // The number of five-step sequences per station; it equals that station's SETROP2 count
    // divided by 5.
    const int expected[] = {0, 36, 2, 39};
    EXPECT_EQ(sequences, expected[GetParam().station - 1]);
}

INSTANTIATE_TEST_SUITE_P(AllStations, GoPictureTest, ::testing::ValuesIn(expectations()),
                         [](const auto& info) { return "station" + std::to_string(info.param.station); });

// Checks the polished coin: distinct solid brush colours, and polygons drawn while XOR is in
// force.
TEST(GoPicture, PolishedCoinHas278ColoursAnd1001BandsDrawnTwice) {
    const std::vector<std::uint8_t> bytes = goPicture(4);
    const auto records = splitRecords(bytes);
    ASSERT_TRUE(records) << records.error().message();
    std::set<std::uint32_t> colours;
    int bands = 0;
    std::uint32_t rop = R2_COPYPEN;
    for (const RecordView& r : records.value()) {
        // Only solid brushes are counted, so the hollow brush's colour of 0 adds nothing.
        if (r.type == EMR_CREATEBRUSHINDIRECT && r.u32(createBrushIndirect::lbStyle) == BS_SOLID)
            colours.insert(r.u32(createBrushIndirect::lbColor));
        if (r.type == EMR_SETROP2) rop = r.u32(setMode::iMode);
        if (r.type == EMR_POLYGON16 && rop == R2_XORPEN) ++bands;
    }
    EXPECT_EQ(colours.size(), 278u);
    // Each of the 1001 bands is drawn once in each XOR pass.
    EXPECT_EQ(bands, 2 * 1001);
}

// Polygons keep to the format's limit, and whatever is drawn outright (not through the XOR passes
// that cancel) lies on the coin: the corners of the square stay untouched.
TEST(GoPicture, PolygonsStayWithinTheRecordLimitAndTheCoin) {
    constexpr double kCentre = 116.5, kReach = 111;  // the face's radius and half the rim
    for (int station = 1; station <= 4; ++station) {
        // Recomputed from each window extent; for example an extent of 948 gives 948 / 237 = 4
        // logical units per coin unit.
        double unit = 1;  // logical units per coin unit: the lettering uses quarter units
        std::uint32_t rop = R2_COPYPEN;
        const std::vector<std::uint8_t> bytes = goPicture(station);
        const auto records = splitRecords(bytes);
        ASSERT_TRUE(records) << records.error().message();
        for (const RecordView& r : records.value()) {
            if (r.type == EMR_SETWINDOWEXTEX) unit = r.i32(setPoint::x) / 237.0;
            if (r.type == EMR_SETROP2) rop = r.u32(setMode::iMode);
            if (r.type != EMR_POLYGON16 && r.type != EMR_POLYLINE16) continue;
            const std::uint32_t count = r.u32(poly16::cpts);
            // 208 points is the most any polygon or polyline may carry.
            EXPECT_LE(count, 208u) << "station " << station;
            // The record must hold the fixed part plus exactly one 16-bit x, y pair per point.
            EXPECT_EQ(r.bytes.size(), poly16::fixedSize + poly16::pointBytes * count);
            // XOR draws are skipped because the second pass cancels them outside the shape.
            if (rop == R2_XORPEN) continue;
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::size_t point = poly16::apts.offset + poly16::pointBytes * i;
                const double x = r.i16(point) / unit, y = r.i16(point + 2) / unit;
                EXPECT_LE(std::hypot(x - kCentre, y - kCentre), kReach)
                    << "station " << station << " at " << x << "," << y;
            }
        }
    }
}

TEST(GoPicture, IsDeterministicAndRefusesOtherStations) {
    // Two calls for the same station must give identical bytes, and numbers outside 1 to 4 must
    // throw.
    EXPECT_EQ(goPicture(2), goPicture(2));
    EXPECT_THROW(goPicture(0), std::invalid_argument);
    EXPECT_THROW(goPicture(5), std::invalid_argument);
}

}  // namespace
}  // namespace coinline::coins
