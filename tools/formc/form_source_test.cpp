/*
 * Tests the parser that turns a form's readable text into a Description. The parse helper runs
 * parseFormSource under a fixed file name with a picture loader that knows only p.emf, so every
 * message carries "F.form.txt:<line>:" and picture lookups can be checked. One test reads a source
 * that uses every kind of line and checks that properties are stored in ascending code order,
 * whatever order the source gives them in. The other feeds one faulty source per case and checks
 * that the message names the line and the fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_source.h"
#include "format/form_format.h"

using namespace coinline;
using namespace coinline::format;
using testing::HasSubstr;

namespace {

// Kept at namespace scope so the span the loader returns stays valid for the whole test, and its
// data pointer can be compared with the parsed picture's.
const std::vector<std::uint8_t> pictureBytes{1, 2, 3};

Result<Description> parse(const std::string& text) {
    return formc::parseFormSource(text, "F.form.txt",
                                  [](const std::string& name) -> Result<std::span<const std::uint8_t>> {
                                      if (name == "p.emf") return std::span<const std::uint8_t>(pictureBytes);
                                      return Error{"no such picture"};
                                  });
}

const std::string header = "window F class {01234567-89AB-CDEF-0123-456789ABCDEF}\n";

}  // namespace

TEST(FormSource, ParsesEveryEncodingIntoStoredOrder) {
    const auto parsed = parse(header +
                              "# a comment\n"
                              "client-rect 1 2 3 4\n"
                              "scale own 0 0x0 0x3F73243D 0x3F800000 closing 0x0043\n"
                              "caption \"WS #1\"\n"
                              "\n"
                              "control Label1 label   # trailing comment\n"
                              "font \"MS Sans Serif\" size 240000 weight 700 charset 0 style 0x02\n"
                              "visible false\n"
                              "tab-index 3\n"
                              "control Image1 image\n"
                              "picture p.emf\n"
                              "rect 480 960 1335 1935\n"
                              "extra 1\n");
    ASSERT_TRUE(parsed) << parsed.error().message();
    const Description& d = parsed.value();
    EXPECT_EQ(d.classId, (Guid{0x01234567, 0x89AB, 0xCDEF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}}));
    // The interface identifier is derived from the class identifier: here its first field is one
    // more, 0x01234567 becoming 0x01234568.
    EXPECT_EQ(d.interfaceId.data1, 0x01234568u);
    // One window block and two control blocks; comment lines and blank lines add none.
    ASSERT_EQ(d.blocks.size(), 3u);

    const Block& window = d.window();
    EXPECT_EQ(window.kind, Kind::Window);
    ASSERT_EQ(window.properties.size(), 3u);
    // Stored by ascending property code (0x01, 0x19, 0x35), the reverse of the source order
    // client-rect, scale, caption.
    EXPECT_EQ(window.properties[0], (Property{0x01, std::string("WS #1")}));
    EXPECT_EQ(window.properties[1], (Property{0x19, Scale{0, {0, 0, 0x3F73243D, 0x3F800000}, 0x0043}}));
    EXPECT_EQ(window.properties[2], (Property{0x35, ClientRect{1, 2, 3, 4}}));

    const Block& label = *d.block(1);
    EXPECT_EQ(label.index, 1);
    EXPECT_EQ(label.name, "Label1");
    ASSERT_EQ(label.properties.size(), 3u);
    // The label's source gives font, visible, tab-index; stored, they come out as 0x0a, 0x12,
    // 0x25.
    EXPECT_EQ(label.properties[0], (Property{0x0a, Flag{false}}));
    EXPECT_EQ(label.properties[1], (Property{0x12, std::uint16_t{3}}));
    EXPECT_EQ(label.properties[2], (Property{0x25, FontDesc{1, 0, 0x02, 700, 240000, "MS Sans Serif"}}));

    const Block& image = *d.block(2);
    EXPECT_EQ(image.kind, Kind::Image);
    ASSERT_NE(image.get<PictureData>(0x02), nullptr);
    // The same data pointer: the parsed picture refers to the bytes the loader returned, not to a
    // copy of them.
    EXPECT_EQ(image.get<PictureData>(0x02)->bytes.data(), pictureBytes.data());
    // The line "extra 1" becomes a one-byte value under code 0x0f.
    EXPECT_EQ(*image.get<std::uint8_t>(0x0f), 1);
}

TEST(FormSource, BadSourcesNameTheLineAndTheFault) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"caption \"x\"\n", "F.form.txt:1: the source must start with 'window"},
        {header + "window G class {01234567-89AB-CDEF-0123-456789ABCDEF}\n",
         "F.form.txt:2: 'window' starts the source"},
        {"window F class {0123}\n", "F.form.txt:1: '{0123}' is not a class identifier"},
        {header + "colour 0x1\n", "F.form.txt:2: 'colour' is not a property of a window"},
        {header + "caption \"a\"\ncaption \"b\"\n", "F.form.txt:3: 'caption' is given twice"},
        {header + "caption \"open\n", "F.form.txt:2: a quoted text has no closing quote"},
        {header + "caption x y\n", "F.form.txt:2: expected one \"quoted\" text"},
        {header + "all-ones 0x1FFFFFFFF\n", "F.form.txt:2: '0x1FFFFFFFF' does not fit in 32 bits"},
        {header + "control T timer\ninterval 12ms\n", "F.form.txt:3: '12ms' is not a number"},
        {header + "control T timer\nenabled maybe\n", "F.form.txt:3: 'maybe' is not true or false"},
        {header + "control T clock\n", "F.form.txt:2: unknown control kind 'clock'"},
        {header + "control F timer\n", "F.form.txt:2: the name 'F' occurs twice"},
        {header + "control B button\nrect 1 2 3\n", "F.form.txt:3: expected left top width height"},
        {header + "control B button\nrect 1 2 3 70000\n", "F.form.txt:3: '70000' does not fit in 16 bits"},
        {header + "scale own 0 0 1 1 close 0x43\n", "F.form.txt:2: expected 'closing', found 'close'"},
        {header + "control L label\nfont \"A\" size 1 weight 400 style 0 charset 0\n",
         "F.form.txt:3: expected 'charset'"},
        {header + "control I image\npicture q.emf\n", "F.form.txt:3: picture 'q.emf': no such picture"},
        {header + "control I image\npicture ../p.emf\n", "F.form.txt:3: picture '../p.emf' must name a file"},
        {header, "F.form.txt:1: the window holds no controls"},
    };
    // Each message is matched as a substring, so only the file name, line number and fault text
    // are pinned down.
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        const auto parsed = parse(source);
        ASSERT_FALSE(parsed);
        EXPECT_THAT(parsed.error().message(), HasSubstr(message));
    }
}
