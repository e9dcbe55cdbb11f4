#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "format/form_format.h"

using namespace coinline::format;
using testing::HasSubstr;

namespace {

// Picture data full of 0xff bytes, as real metafiles are: the reader must step over them by size.
const std::vector<std::uint8_t> pictureBytes{0xff, 0x00, 0xff, 0xff};

// A small description whose layout is easy to follow by offset:
//   0x5d window block "F" (37 bytes): caption "W", an own scale (mode 0)        0x82 follow 0x01
//   0x83 timer "T1" (19 bytes): enabled false, interval 1400                    0x96 follow 0x03
//   0x97 image "I2" (31 bytes): a 4-byte picture (at 0xa2), stretch set         0xb6 follow 0x03
//   0xb7 label "L" (36 bytes): a font (version byte at 0xc2), its 0xff at 0xda  0xdb follow 0x02
//   0xdc end byte; size 0xdd
Description smallDescription() {
    Description d;
    d.classId = Guid{0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    d.interfaceId = interfaceIdFor(d.classId);
    Scale own{0, {0, 0, 0x3F73243D, 0x3F800000}, 0x0043};
    d.blocks.push_back(
        Block{0, "F", Kind::Window, {{prop::window::caption, std::string("W")}, {prop::window::scale, own}}});
    d.blocks.push_back(Block{
        1, "T1", Kind::Timer, {{prop::timer::enabled, Flag{false}}, {prop::timer::interval, std::uint32_t{1400}}}});
    d.blocks.push_back(Block{
        2, "I2", Kind::Image, {{prop::image::picture, PictureData{pictureBytes}}, {prop::image::stretch, Flag{true}}}});
    d.blocks.push_back(
        Block{3, "L", Kind::Label, {{prop::label::font, FontDesc{1, 0, 0, 700, 360000, "MS Sans Serif"}}}});
    return d;
}

void setBodyLength(std::vector<std::uint8_t>& bytes) {
    const auto body = static_cast<std::uint32_t>(bytes.size() - 0x59);
    for (int i = 0; i < 4; ++i) bytes[0x59 + i] = static_cast<std::uint8_t>(body >> (8 * i));
}

}  // namespace

TEST(FormFormat, SmallDescriptionHasTheExpectedLayout) {
    const auto bytes = writeDescription(smallDescription()).value();
    ASSERT_EQ(bytes.size(), 0xddu);
    EXPECT_EQ(bytes[0x04], 3);     // control count
    EXPECT_EQ(bytes[0x15], 0x79);  // interface identifier: first field + 1
    EXPECT_EQ(std::vector(bytes.begin() + 0x6c, bytes.begin() + 0x6f), (std::vector<std::uint8_t>{0x19, 0, 0}));
    EXPECT_EQ(std::vector(bytes.begin() + 0x7f, bytes.begin() + 0x83),  // closing word, 0xff, follow code
              (std::vector<std::uint8_t>{0x43, 0x00, 0xff, 0x01}));
    EXPECT_EQ(std::vector(bytes.begin() + 0xa3, bytes.begin() + 0xb3),  // s + 8, tag, s, data
              (std::vector<std::uint8_t>{12, 0, 0, 0, 0x6c, 0x74, 0, 0, 4, 0, 0, 0, 0xff, 0x00, 0xff, 0xff}));
    EXPECT_EQ(bytes[0xb6], 0x03);
    // The font: code, version, character set, style, weight, size, face length.
    EXPECT_EQ(std::vector(bytes.begin() + 0xc1, bytes.begin() + 0xcd),
              (std::vector<std::uint8_t>{0x25, 1, 0, 0, 0, 0xbc, 0x02, 0x40, 0x7e, 0x05, 0x00, 13}));
    EXPECT_EQ(std::vector(bytes.end() - 3, bytes.end()), (std::vector<std::uint8_t>{0xff, 0x02, 0x04}));
}

TEST(FormFormat, RoundTripsBothWaysAndPicturesViewTheInput) {
    const Description model = smallDescription();
    const auto bytes = writeDescription(model).value();
    const auto read = readDescription(bytes);
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read.value(), model);
    EXPECT_EQ(writeDescription(read.value()).value(), bytes);

    const auto* picture = read.value().block(2)->get<PictureData>(prop::image::picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bytes.data(), bytes.data() + 0xaf);  // a view, no copy
    EXPECT_EQ(picture->bytes.size(), 4u);
}

TEST(FormFormat, MalformedDescriptionsFailWithOffsetAndReason) {
    struct Case {
        const char* fault;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* where;   // offset and block
        const char* phrase;  // what was expected
    };
    using Bytes = std::vector<std::uint8_t>;
    const std::vector<Case> cases{
        {"bad magic", [](Bytes& b) { b[1] = 0; }, "offset 0x0: header", "magic"},
        {"bad last magic byte", [](Bytes& b) { b[3] = 1; }, "offset 0x0: header", "magic"},
        {"interface id", [](Bytes& b) { b[0x15] ^= 1; }, "offset 0x15: header", "interface identifier"},
        {"window class", [](Bytes& b) { b[0x34] ^= 1; }, "offset 0x25: header", "window class"},
        {"reserved byte", [](Bytes& b) { b[0x40] = 1; }, "offset 0x40: header", "reserved byte is not zero"},
        {"last reserved byte", [](Bytes& b) { b[0x58] = 1; }, "offset 0x58: header", "reserved byte is not zero"},
        {"wrong body length", [](Bytes& b) { b[0x59]++; }, "offset 0x59: header", "body length 133 does not match"},
        {"block length past end", [](Bytes& b) { b[0x83] = 0xa0, b[0x84] = 0x0f; }, "offset 0x83: control record 1",
         "block length 4000 runs past the end byte"},
        {"block length not on 0xff", [](Bytes& b) { b[0x83] = 18; }, "offset 0x94: control record 1",
         "does not end on the end-of-properties byte"},
        {"end-of-properties byte not 0xff", [](Bytes& b) { b[0x95] = 0xfe; }, "offset 0x95: control record 1",
         "block length 19 does not end on the end-of-properties byte"},
        {"block length below minimum", [](Bytes& b) { b[0x83] = 9; }, "offset 0x83: control record 1", "shorter"},
        {"name without its zero", [](Bytes& b) { b[0x65] = 'x'; }, "offset 0x65: window block", "zero after the name"},
        {"string without its zero", [](Bytes& b) { b[0x6b] = 'x'; }, "offset 0x6b: window block",
         "zero after the string"},
        {"window block index", [](Bytes& b) { b[0x61] = 1; }, "offset 0x61: window block",
         "index 1 out of order, expected 0"},
        {"scale mode word", [](Bytes& b) { b[0x6d] = 2; }, "offset 0x6d: window block",
         "scale mode word 2 is neither 0 nor 1"},
        {"window kind", [](Bytes& b) { b[0x66] = 0x01; }, "offset 0x66: window block", "not the window kind"},
        {"control kind", [](Bytes& b) { b[0xa1] = 0x0d; }, "offset 0xa1: control record 2 'I2'", "not a control kind"},
        {"unlisted code", [](Bytes& b) { b[0x8e] = 0x01; }, "offset 0x8e: control record 1 'T1'",
         "property code 0x1 is not listed for a timer"},
        {"falling codes", [](Bytes& b) { b[0x90] = 0x01; }, "offset 0x90: control record 1 'T1'", "does not rise"},
        {"equal codes", [](Bytes& b) { b[0x90] = 0x02; }, "offset 0x90: control record 1 'T1'",
         "property code 0x2 does not rise above 0x2"},
        {"flag byte", [](Bytes& b) { b[0x8f] = 0x01; }, "offset 0x8f: control record 1 'T1'", "neither 0x00 nor 0xff"},
        {"picture total not s+8", [](Bytes& b) { b[0xa3] = 13; }, "offset 0xa3: control record 2 'I2'",
         "picture total 13 is not the data size 4 plus 8"},
        {"picture total s+7", [](Bytes& b) { b[0xa3] = 11; }, "offset 0xa3: control record 2 'I2'",
         "picture total 11 is not the data size 4 plus 8"},
        {"picture tag", [](Bytes& b) { b[0xa7] = 0; }, "offset 0xa7: control record 2 'I2'", "picture tag"},
        {"picture size past block", [](Bytes& b) { b[0xa4] = 4, b[0xac] = 4; }, "offset 0xaf: control record 2 'I2'",
         "picture data of 1028 bytes runs past the block's end-of-properties byte"},
        // A code that rises and is listed, one byte before the 0xff: only the block's end can refuse it.
        {"stray byte before the 0xff", [](Bytes& b) { b.insert(b.begin() + 0xb5, 0x0f), b[0x97]++, setBodyLength(b); },
         "offset 0xb6: control record 2 'I2'", "byte value runs past the block's end-of-properties byte"},
        {"font version", [](Bytes& b) { b[0xc2] = 2; }, "offset 0xc2: control record 3 'L'",
         "expected font version 0x1, found 0x2"},
        {"window follow code", [](Bytes& b) { b[0x82] = 0x03; }, "offset 0x82: window block", "follow code 0x1"},
        {"follow code 0x05", [](Bytes& b) { b[0x96] = 0x05; }, "offset 0x96: control record 1 'T1'",
         "follow code 0x5 is neither 0x02 nor 0x03"},
        {"follow code 0x01", [](Bytes& b) { b[0x96] = 0x01; }, "offset 0x96: control record 1 'T1'",
         "follow code 0x1 is neither 0x02 nor 0x03"},
        {"end byte missing", [](Bytes& b) { b[0xdc] = 0x00; }, "offset 0xdc: end", "expected end byte 0x4"},
        {"bytes after the end byte", [](Bytes& b) { b.push_back(0x04), setBodyLength(b); }, "offset 0xdc: end",
         "1 bytes follow the end byte"},
        {"last follow code early", [](Bytes& b) { b[0x96] = 0x02; }, "offset 0x97: end", "expected end byte 0x4"},
        {"duplicate name", [](Bytes& b) { b[0x9e] = 'T', b[0x9f] = '1'; }, "offset 0x9e: control record 2",
         "name 'T1' occurs twice"},
        {"control named like its window", [](Bytes& b) { b[0xbe] = 'F'; }, "offset 0xbe: control record 3",
         "name 'F' occurs twice"},
        {"index out of order", [](Bytes& b) { b[0x9b] = 3; }, "offset 0x9b: control record 2",
         "index 3 out of order, expected 2"},
        {"control count", [](Bytes& b) { b[0x04] = 4; }, "offset 0x4: header", "control count 4 but 3 control records"},
    };
    const auto good = writeDescription(smallDescription()).value();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        auto bytes = good;
        c.damage(bytes);
        const auto read = readDescription(bytes);
        ASSERT_FALSE(read);
        EXPECT_THAT(read.error().message(), HasSubstr(c.where));
        EXPECT_THAT(read.error().message(), HasSubstr(c.phrase));
    }
}

TEST(FormFormat, TruncatedAtEveryOffsetFails) {
    const auto good = writeDescription(smallDescription()).value();
    for (std::size_t size = 0; size < good.size(); ++size) {
        SCOPED_TRACE(size);
        // A copy of exactly `size` bytes, so that a read past them is caught by the sanitizers.
        std::vector<std::uint8_t> cut(good.begin(), good.begin() + size);
        const auto read = readDescription(cut);
        ASSERT_FALSE(read);
        EXPECT_THAT(read.error().message(), HasSubstr("offset 0x"));
        // With the body length made to agree, the truncation is met inside the blocks.
        if (size >= 0x5d) {
            setBodyLength(cut);
            const auto patched = readDescription(cut);
            ASSERT_FALSE(patched);
            EXPECT_THAT(patched.error().message(), HasSubstr("offset 0x"));
        }
    }
}

TEST(FormFormat, WriterRefusesModelsItCannotStore) {
    const auto refused = [](auto change, const char* phrase = "") {
        Description d = smallDescription();
        change(d);
        const auto written = writeDescription(d);
        ASSERT_FALSE(written);
        EXPECT_THAT(written.error().message(), HasSubstr("cannot write"));
        EXPECT_THAT(written.error().message(), HasSubstr(phrase));
    };
    refused([](Description& d) { std::swap(d.blocks[1].properties[0], d.blocks[1].properties[1]); });  // falling codes
    refused([](Description& d) { d.blocks[1].properties[1].value = Colour{1}; });                      // wrong encoding
    refused([](Description& d) { d.blocks[1].properties.push_back({0x01, std::string("x")}); });       // unlisted code
    refused([](Description& d) { d.blocks[2].name = "T1"; });                                          // name twice
    refused([](Description& d) { d.blocks.resize(1); });                                               // no controls
    refused([](Description& d) { d.blocks[1].kind = Kind::Window; });                                  // not a control
    // The control count is one byte: 255 controls are the most a description holds.
    const auto addTimers = [](Description& d, std::size_t count) {
        while (d.controlCount() < count) {
            Block timer = d.blocks[1];
            timer.name = "T";  // then the number: GCC 12 warns falsely of "T" + std::to_string
            timer.name += std::to_string(d.blocks.size());
            d.blocks.push_back(timer);
        }
    };
    refused([&](Description& d) { addTimers(d, 256); }, "it needs 1 to 255 controls, it has 256");
    Description most = smallDescription();
    addTimers(most, 255);
    EXPECT_TRUE(writeDescription(most));
    // Values the reader would refuse, or read back as something else.
    refused([](Description& d) { std::get<Scale>(d.blocks[0].properties[1].value).mode = 2; },
            "block 'F': scale mode word 2 is neither 0 nor 1");
    refused([](Description& d) { std::get<FontDesc>(d.blocks[3].properties[0].value).version = 2; },
            "block 'L': font version 2 is not the stored version 1");
}
