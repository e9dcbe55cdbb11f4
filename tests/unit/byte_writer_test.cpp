#include "bytes/byte_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "bytes/byte_cursor.h"

namespace coinline {
namespace {

// What the writer writes, the cursor reads back: every width, low byte first, after the bytes it was given.
TEST(ByteWriter, WritesWhatTheCursorReadsAfterTheBytesGiven) {
    std::vector<std::uint8_t> bytes{0xEE};
    ByteWriter out(bytes);
    out.u8(0x12).u16(0x3456).u32(0x789ABCDE).i16(-2).i32(-3).f32(1.5f).text("ab");
    out.bytes(std::array<std::uint8_t, 2>{7, 8}).zeros(1);
    EXPECT_EQ(out.offset(), 1 + 1 + 2 + 4 + 2 + 4 + 4 + 2 + 2 + 1u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t>{0xEE, 0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78}));  // low byte first
    ByteCursor in(bytes, 1);
    EXPECT_EQ(in.u8("u8"), 0x12);
    EXPECT_EQ(in.u16("u16"), 0x3456);
    EXPECT_EQ(in.u32("u32"), 0x789ABCDEu);
    EXPECT_EQ(in.i16("i16"), -2);
    EXPECT_EQ(in.i32("i32"), -3);
    EXPECT_EQ(in.u32("f32"), 0x3FC00000u);
    EXPECT_EQ(in.text(2, "text"), "ab");
    EXPECT_EQ(in.u8("bytes"), 7);
    EXPECT_EQ(in.u8("bytes"), 8);
    EXPECT_EQ(in.u8("zeros"), 0);
    EXPECT_EQ(in.remaining(), 0u);

    // Padding counts from the first byte, and adds nothing on a multiple.
    out.padTo(4);
    EXPECT_EQ(out.offset(), 24u);
    EXPECT_EQ(bytes[23], 0);
    out.padTo(8);
    EXPECT_EQ(out.offset(), 24u);
    out.patchU32(1, 0xA1B2C3D4);
    EXPECT_EQ(ByteCursor(bytes, 1).u32("patched"), 0xA1B2C3D4u);
    EXPECT_EQ(bytes[5], 0xBC) << "the patch stays within its four bytes";
    EXPECT_NO_THROW(out.patchU32(20, 1));
    EXPECT_THROW(out.patchU32(21, 1), std::out_of_range);
}

}  // namespace
}  // namespace coinline
