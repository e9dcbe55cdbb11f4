/*
 * Checks the writer's record framing and header completion, its handle table, the byte layout of
 * the pattern brush record and the record splitter that reads the bytes back. Each test writes a
 * small metafile, calls finish() and reads the result through splitRecords(), which returns either
 * the records or an error naming an offset.
 */
#include "emf_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "emf_record_view.h"
#include "emf_records.h"

namespace coinline::emf {
namespace {

using namespace layout;

TEST(MetafileWriter, PadsRecordsAndCompletesHeaderAndEnd) {
    // An object table of 3 entries, so nHandles must read back as 3.
    MetafileWriter w({{1, 2, 3, 4}, {0, 0, 100, 200}, 3});
    // The record is 8 bytes of type and size plus 6 bytes of parameters, 14 in all, so two zero
    // bytes of padding bring it to 16.
    w.append(EMR_SAVEDC, [](ByteWriter& out) { out.u16(7).u16(8).u16(9); });  // 6 bytes, padded to 8
    const std::vector<std::uint8_t> bytes = w.finish();
    const auto split = splitRecords(bytes);
    ASSERT_TRUE(split) << split.error().message();
    const std::vector<RecordView>& records = split.value();
    // The header, the one appended record and the end record that finish() adds.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].bytes.size(), 16u);
    // Bytes 12 and 13 hold the 9; bytes 14 and 15 are the padding, the upper half of this
    // little-endian read.
    EXPECT_EQ(records[1].u32(12) >> 16, 0u);  // the padding is zero
    const RecordView& h = records[0];
    EXPECT_EQ(h.u32(header::nBytes), bytes.size());
    EXPECT_EQ(h.u32(header::nRecords), 3u);
    EXPECT_EQ(h.u32(header::nHandles), 3u);  // and the reserved half zero
    EXPECT_EQ(h.rect(header::rclBounds).left, 1);
    EXPECT_EQ(h.rect(header::rclFrame).bottom, 200);
    EXPECT_EQ(records[2].type, EMR_EOF);
    // The end record is 8 bytes of type and size plus three u32 values, 20 bytes, and its last
    // field repeats that size.
    EXPECT_EQ(records[2].u32(records[2].bytes.size() - 4), 20u);  // nSizeLast, the size again
    // finish() sets finished_, so beginRecord() refuses any further record.
    EXPECT_THROW(w.append(EMR_SAVEDC), std::logic_error);
}

TEST(MetafileWriter, HandsOutTheLowestFreeEntryWithinTheTable) {
    // With 3 entries and entry 0 held for the metafile, only 1 and 2 can be taken.
    MetafileWriter w({{0, 0, 0, 0}, {0, 0, 1, 1}, 3});
    EXPECT_EQ(w.takeHandle(), 1u);
    EXPECT_EQ(w.takeHandle(), 2u);
    EXPECT_THROW(w.takeHandle(), std::length_error);
    w.releaseHandle(1);
    // The lowest free entry is taken again once released.
    EXPECT_EQ(w.takeHandle(), 1u);
    // Entry 0 is the metafile itself and can never be released; 7 lies outside the table.
    EXPECT_THROW(w.releaseHandle(0), std::logic_error);
    EXPECT_THROW(w.releaseHandle(7), std::logic_error);
    // Records refuse entries that are not in use.
    EXPECT_THROW(deleteObject(w, 5), std::logic_error);
    EXPECT_THROW(selectObject(w, 5), std::logic_error);
    // A stock object is accepted although it never came from takeHandle().
    EXPECT_NO_THROW(selectObject(w, WHITE_BRUSH));
}

TEST(MetafileRecords, CheckerPatternBrushLayout) {
    // Two entries: 0 for the metafile and 1 for the brush.
    MetafileWriter w({{0, 0, 0, 0}, {0, 0, 1, 1}, 2});
    const std::array<std::uint8_t, 8> rows{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    createMonoPatternBrush(w, w.takeHandle(), rows);
    const std::vector<std::uint8_t> bytes = w.finish();
    const auto records = splitRecords(bytes);
    ASSERT_TRUE(records) << records.error().message();
    const RecordView r = records.value()[1];
    ASSERT_EQ(r.type, EMR_CREATEDIBPATTERNBRUSHPT);
    // 32 bytes of fixed fields, a 48-byte bitmap info and 32 bytes of bits: 32 + 48 + 32 = 112.
    EXPECT_EQ(r.bytes.size(), 112u);
    const std::size_t pieces = createDIBPatternBrushPt::bitmap;
    const std::uint32_t bmi = r.u32(pieces + bitmapPieces::offBmi), bits = r.u32(pieces + bitmapPieces::offBits);
    EXPECT_EQ(bmi, 32u);
    EXPECT_EQ(r.u32(pieces + bitmapPieces::cbBmi), 48u);  // header and two colours
    EXPECT_EQ(bits, 80u);
    EXPECT_EQ(r.u32(pieces + bitmapPieces::cbBits), 32u);  // 8 rows of 4 bytes
    EXPECT_EQ(r.u16(bmi + bitmapInfoHeader::biPlanes), 1u);
    EXPECT_EQ(r.u16(bmi + bitmapInfoHeader::biBitCount), 1u);
    const std::size_t colours = bmi + bitmapInfoHeader::size;
    EXPECT_EQ(r.u32(colours), 0x00FFFFFFu);  // entry 0 white
    EXPECT_EQ(r.u32(colours + 4), 0u);       // entry 1 black
    // Each 1-byte row is padded with zeros to 4 bytes, so the little-endian read gives the row's
    // byte alone.
    EXPECT_EQ(r.u32(bits), 0xAAu);
    EXPECT_EQ(r.u32(bits + 4), 0x55u);
}

// The record view the generators' tests read with: a bad record is a result naming where it is, and
// a field outside its record is never read.
TEST(RecordView, RefusesBadRecordsWithTheirOffset) {
    // A table of only entry 0 is enough when no objects are created.
    MetafileWriter w({{0, 0, 0, 0}, {0, 0, 1, 1}, 1});
    saveDC(w);
    const std::vector<std::uint8_t> good = w.finish();  // the header, EMR_SAVEDC, EMR_EOF
    // saved is where EMR_SAVEDC starts and end is where EMR_EOF starts, 8 bytes later.
    constexpr std::size_t saved = header::size, end = saved + record::size;
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t size;
        std::size_t offset;
        const char* mentions;
    };
    constexpr std::size_t savedSize = saved + record::nSize.offset, endSize = end + record::nSize.offset;
    // The first two cases expect the offset of the bad size field; the third expects the offset
    // where the record that overruns starts.
    for (const Case& c : {Case{"size not a multiple of 4", savedSize, 10, savedSize, "record 1: size 10"},
                          Case{"size below 8", savedSize, 4, savedSize, "record 1: size 4"},
                          Case{"size past the end", endSize, 24, end, "record 2: the record runs past"}}) {
        std::vector<std::uint8_t> bytes = good;
        // Overwrites the size field in little-endian order.
        for (int i = 0; i < 4; ++i) bytes[c.at + i] = std::uint8_t(c.size >> (8 * i));
        const auto records = splitRecords(bytes);
        ASSERT_FALSE(records) << c.name;
        EXPECT_EQ(records.error().offset, c.offset) << c.name;
        EXPECT_NE(records.error().reason.find(c.mentions), std::string::npos)
            << c.name << ": " << records.error().reason;
    }
    // Dropping the last 2 bytes leaves the end record shorter than its size field says.
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 2);
    EXPECT_FALSE(splitRecords(cut));

    const auto records = splitRecords(good);
    ASSERT_TRUE(records) << records.error().message();
    const RecordView& savedDC = records.value()[1];
    EXPECT_EQ(savedDC.u32(record::nSize), 8u);
    // A u32 at offset 6 would need bytes 6 to 9 of an 8-byte record.
    EXPECT_THROW(savedDC.u32(6), std::out_of_range);
    EXPECT_THROW(savedDC.i16(100), std::out_of_range);
}

}  // namespace
}  // namespace coinline::emf
