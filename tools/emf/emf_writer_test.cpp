#include "emf_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "emf_record_view.h"
#include "emf_records.h"
#include "emf/emf_constants.h"

namespace coinline::emf {
namespace {

TEST(MetafileWriter, PadsRecordsAndCompletesHeaderAndEnd) {
    MetafileWriter w({{1, 2, 3, 4}, {0, 0, 100, 200}, 3});
    w.append(EMR_SAVEDC, RecordBody().u16(7).u16(8).u16(9));  // 6 bytes, padded to 8
    const std::vector<std::uint8_t> bytes = w.finish();
    const std::vector<RecordView> records = splitRecords(bytes);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].bytes.size(), 16u);
    EXPECT_EQ(records[1].u32(12) >> 16, 0u);  // the padding is zero
    const RecordView& h = records[0];
    EXPECT_EQ(h.u32(48), bytes.size());
    EXPECT_EQ(h.u32(52), 3u);
    EXPECT_EQ(h.u32(56), 3u);
    EXPECT_EQ(h.i32(8), 1);
    EXPECT_EQ(h.i32(36), 200);
    EXPECT_EQ(records[2].type, EMR_EOF);
    EXPECT_EQ(records[2].u32(16), 20u);
    EXPECT_THROW(w.append(EMR_SAVEDC), std::logic_error);
}

TEST(MetafileWriter, HandsOutTheLowestFreeEntryWithinTheTable) {
    MetafileWriter w({{0, 0, 0, 0}, {0, 0, 1, 1}, 3});
    EXPECT_EQ(w.takeHandle(), 1u);
    EXPECT_EQ(w.takeHandle(), 2u);
    EXPECT_THROW(w.takeHandle(), std::length_error);
    w.releaseHandle(1);
    EXPECT_EQ(w.takeHandle(), 1u);
    EXPECT_THROW(w.releaseHandle(0), std::logic_error);
    EXPECT_THROW(w.releaseHandle(7), std::logic_error);
    // Records refuse entries that are not in use.
    EXPECT_THROW(deleteObject(w, 5), std::logic_error);
    EXPECT_THROW(selectObject(w, 5), std::logic_error);
    EXPECT_NO_THROW(selectObject(w, WHITE_BRUSH));
}

TEST(MetafileRecords, CheckerPatternBrushLayout) {
    MetafileWriter w({{0, 0, 0, 0}, {0, 0, 1, 1}, 2});
    const std::array<std::uint8_t, 8> rows{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    createMonoPatternBrush(w, w.takeHandle(), rows);
    const std::vector<std::uint8_t> bytes = w.finish();
    const RecordView r = splitRecords(bytes)[1];
    ASSERT_EQ(r.type, EMR_CREATEDIBPATTERNBRUSHPT);
    EXPECT_EQ(r.bytes.size(), 112u);
    EXPECT_EQ(r.u32(16), 32u);                // offBmi
    EXPECT_EQ(r.u32(20), 48u);                // cbBmi: header and two colours
    EXPECT_EQ(r.u32(24), 80u);                // offBits
    EXPECT_EQ(r.u32(28), 32u);                // cbBits: 8 rows of 4 bytes
    EXPECT_EQ(r.u32(32 + 12), 1u | 1u << 16); // planes, 1 bit per pixel
    EXPECT_EQ(r.u32(72), 0x00FFFFFFu);        // entry 0 white
    EXPECT_EQ(r.u32(76), 0u);                 // entry 1 black
    EXPECT_EQ(r.u32(80), 0xAAu);
    EXPECT_EQ(r.u32(84), 0x55u);
}

}  // namespace
}  // namespace coinline::emf
