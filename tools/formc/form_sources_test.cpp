// The five form sources, compiled with stand-in pictures: the stored layout must not depend on what
// the pictures are, so every check here holds whatever the real pictures turn out to be.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "form_source.h"
#include "format/form_format.h"
#include "support/picture_table.h"

using namespace coinline;
using namespace coinline::format;

namespace {

// Picture bytes of a size that depends on the file name and `seed`, with 0xff bytes among them.
class StandInPictures {
public:
    // The seed changes every picture's size and contents, so loaders with different seeds give
    // different picture data for the same names.
    explicit StandInPictures(std::size_t seed) : seed_(seed) {}

    formc::PictureLoader loader() {
        // Captures this, so the returned loader is usable only while this StandInPictures object
        // lives.
        return [this](const std::string& name) -> Result<std::span<const std::uint8_t>> {
            // Entries of a std::map do not move when others are added, so spans handed out earlier
            // stay valid; a name asked for again gets the same bytes.
            auto& bytes = pictures_[name];
            if (bytes.empty()) {
                // Sizes run from 100 to 5099 bytes: 100 plus (hash of the name + seed) mod 5000.
                // Since that is never zero, a filled entry is never refilled.
                bytes.resize(100 + (std::hash<std::string>{}(name) + seed_) % 5000);
                // Byte i is (i * 37 + seed) mod 256.
                for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + seed_);
            }
            return std::span<const std::uint8_t>(bytes);
        };
    }

private:
    std::size_t seed_;
    std::map<std::string, std::vector<std::uint8_t>> pictures_;
};

// The parsed model and the bytes written from it, kept together so a test can check either one.
struct Compiled {
    Description model;
    std::vector<std::uint8_t> bytes;
};

// Reads assets/forms/Form<form>.form.txt under the source directory. A parse failure is recorded
// with ADD_FAILURE and yields an empty model and no bytes, so the test goes on and fails at its
// later checks. Once parsing succeeds, writing is taken to succeed too, since value() is called
// unchecked.
Compiled compile(int form, StandInPictures& pictures) {
    const std::string path =
        std::string(COINLINE_SOURCE_DIR) + "/assets/forms/Form" + std::to_string(form) + ".form.txt";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = formc::parseFormSource(text.str(), path, pictures.loader());
    if (!parsed) ADD_FAILURE() << parsed.error().message();
    Compiled compiled{parsed ? parsed.value() : Description{}, {}};
    if (parsed) compiled.bytes = writeDescription(compiled.model).value();
    return compiled;
}

// Sums the bytes of every PictureData value in every block, so sizes can be compared with the
// picture contents taken out.
std::size_t pictureDataSize(const Description& d) {
    std::size_t total = 0;
    for (const auto& block : d.blocks)
        for (const auto& p : block.properties)
            if (const auto* picture = std::get_if<PictureData>(&p.value)) total += picture->bytes.size();
    return total;
}

// Lays a Guid out in 16 bytes: data1, data2 and data3 low byte first, then the eight data4 bytes
// as they stand; data1 0x01234567 becomes 67 45 23 01.
std::vector<std::uint8_t> guidBytes(const Guid& g) {
    std::vector<std::uint8_t> b;
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(g.data1 >> (8 * i)));
    for (auto field : {g.data2, g.data3})
        b.insert(b.end(), {static_cast<std::uint8_t>(field), static_cast<std::uint8_t>(field >> 8)});
    b.insert(b.end(), g.data4.begin(), g.data4.end());
    return b;
}

}  // namespace

// Checks the first 0xc0 bytes and the last 8 bytes of Form3 against a fixed layout. The
// identifiers and the body length are computed from the compiled model, so the picture bytes do
// not matter.
TEST(FormSources, Form3BeginsAndEndsAsTheWorkedExample) {
    StandInPictures pictures(1);
    const auto form3 = compile(3, pictures);
    // Everything but the picture contents adds up to 931 bytes.
    ASSERT_EQ(form3.bytes.size(), 931u + pictureDataSize(form3.model));

    std::vector<std::uint8_t> expected{0xff, 0xcc, 0x31, 0x00, 0x11};
    const auto classBytes = guidBytes(form3.model.classId);
    expected.insert(expected.end(), classBytes.begin(), classBytes.end());
    const auto interfaceBytes = guidBytes(interfaceIdFor(form3.model.classId));
    expected.insert(expected.end(), interfaceBytes.begin(), interfaceBytes.end());
    expected.insert(expected.end(),
                    {0x3a, 0x4f, 0xad, 0x33, 0x99, 0x66, 0xcf, 0x11, 0xb7, 0x0c, 0x00, 0xaa, 0x00, 0x60, 0xd3, 0x93});
    // Five leading bytes, three 16-byte identifiers and 36 zeros make 89 bytes, so the 32-bit
    // length that follows sits at offset 0x59.
    expected.insert(expected.end(), 36, 0x00);
    // The length counts from its own offset to the end of the file, its own four bytes included.
    const auto body = static_cast<std::uint32_t>(form3.bytes.size() - 0x59);  // 536,794 with the real pictures
    expected.insert(expected.end(), {static_cast<std::uint8_t>(body), static_cast<std::uint8_t>(body >> 8),
                                     static_cast<std::uint8_t>(body >> 16), static_cast<std::uint8_t>(body >> 24)});
    expected.insert(
        expected.end(),
        {0x40, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x46, 0x6f, 0x72, 0x6d, 0x33, 0x00, 0x0d,  // window block "Form3"
         0x01, 0x04, 0x00, 0x57, 0x53, 0x23, 0x33, 0x00,                                      // caption "WS#3"
         0x03, 0xff, 0xe0, 0xc0, 0x00,                                                        // background colour
         0x19, 0x01, 0x00, 0x42, 0x00,                                                        // scale: twips
         0x23, 0xff, 0xff, 0xff, 0xff,                                                        //
         0x24, 0x05, 0x00, 0x46, 0x6f, 0x72, 0x6d, 0x33, 0x00,                                // "Form3"
         0x35, 0x31, 0x0b, 0x00, 0x00, 0x42, 0x09, 0x00, 0x00, 0x32, 0x19, 0x00, 0x00, 0x49, 0x11,
         0x00, 0x00, 0xff, 0x01,                                                                    // end, follow
         0x21, 0x00, 0x00, 0x00, 0x01, 0x06, 0x00, 0x54, 0x69, 0x6d, 0x65, 0x72, 0x31, 0x00, 0x0b,  // "Timer1"
         0x02, 0x00, 0x03, 0x78, 0x05, 0x00, 0x00, 0x07, 0xe0, 0x01, 0x00, 0x00, 0x08, 0x88, 0x0e,
         0x00, 0x00, 0xff, 0x03});
    // Guards the table itself: 93 bytes up to and including the length, plus the 99 listed after
    // it.
    ASSERT_EQ(expected.size(), 0xc0u);
    EXPECT_EQ(std::vector(form3.bytes.begin(), form3.bytes.begin() + 0xc0), expected);
    // The file ends in these eight bytes whatever the pictures hold.
    EXPECT_EQ(std::vector(form3.bytes.end() - 8, form3.bytes.end()),
              (std::vector<std::uint8_t>{0x07, 0x00, 0x0c, 0x08, 0x00, 0xff, 0x02, 0x04}));
}

// Compiles each form with two seeds, which give different picture sizes, and expects the same size
// once picture data is subtracted. Form k takes off kPhotographs[k] and kGoPictures[k - 1]; Form 5
// takes off every photograph.
TEST(FormSources, SizeWithoutPictureDataIsFixedByTheLayout) {
    // The stored sizes of the five descriptions with the real pictures: a station window carries its
    // photograph and its GO picture, the chooser its background and the four station photographs.
    using test::kGoPictures, test::kPhotographs;
    std::size_t allPhotographs = 0;
    for (const auto& photograph : kPhotographs) allPhotographs += photograph.picture.bytes;
    const std::array<std::size_t, 5> expected{
        540'440 - kPhotographs[1].picture.bytes - kGoPictures[0].bytes,
        565'915 - kPhotographs[2].picture.bytes - kGoPictures[1].bytes,
        536'883 - kPhotographs[3].picture.bytes - kGoPictures[2].bytes,
        752'555 - kPhotographs[4].picture.bytes - kGoPictures[3].bytes,
        3'638'405 - allPhotographs,
    };
    for (std::size_t seed : {1, 2}) {
        StandInPictures pictures(seed);
        for (int form = 1; form <= 5; ++form) {
            SCOPED_TRACE("Form" + std::to_string(form));
            const auto compiled = compile(form, pictures);
            // Picture data is summed over what reads back, so a picture the reader loses or
            // miscounts shows up as a size mismatch.
            const auto read = readDescription(compiled.bytes);
            ASSERT_TRUE(read) << read.error().message();
            EXPECT_EQ(compiled.bytes.size() - pictureDataSize(read.value()), expected[form - 1]);
        }
    }
}

// Index 0 is the window. The controls take indexes 1 to controlCount() in the order they are
// stored, and that order differs from form to form.
TEST(FormSources, ControlIndexesFollowTheStoredOrder) {
    const std::array<std::vector<std::string>, 5> order{{
        {"Command2", "Command1", "Timer5", "Timer4", "Timer3", "Timer2", "Timer1", "Image2", "Line6", "Line5", "Line4",
         "Label2", "Image1", "Line3", "Line2", "Line1", "Label1"},
        {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Command1", "Command2", "Image2", "Image1", "Label1",
         "Line1", "Line2", "Line3", "Label2", "Line4", "Line5", "Line6"},
        {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5", "Command1", "Command2", "Image1", "Image2", "Label1",
         "Line1", "Line2", "Line3", "Label2", "Line4", "Line5", "Line6"},
        {"Command2", "Command1", "Timer5", "Timer4", "Timer3", "Timer2", "Timer1", "Image1", "Image2", "Line6", "Line5",
         "Line4", "Label2", "Line3", "Line2", "Line1", "Label1"},
        {"Label5", "Label4", "Label3", "Label9", "Label8", "Label7", "Label6", "Image3", "Image4", "Image2", "Label2",
         "Image1", "Label1"},
    }};
    StandInPictures pictures(1);
    for (int form = 1; form <= 5; ++form) {
        SCOPED_TRACE("Form" + std::to_string(form));
        const auto compiled = compile(form, pictures);
        const auto read = readDescription(compiled.bytes);
        ASSERT_TRUE(read) << read.error().message();
        const auto& names = order[form - 1];
        ASSERT_EQ(read.value().controlCount(), names.size());
        EXPECT_EQ(read.value().window().name, "Form" + std::to_string(form));
        // block() counts controls from 1, hence names[index - 1].
        for (std::size_t index = 1; index <= names.size(); ++index)
            EXPECT_EQ(read.value().block(index)->name, names[index - 1]) << "control index " << index;
    }
}

// Reading the written bytes must give back the model, and writing that model again must give the
// same bytes. Seed 3 brings a third set of picture sizes. Then every pair of forms is checked for
// distinct class identifiers.
TEST(FormSources, EachRoundTripsBothWays) {
    StandInPictures pictures(3);
    std::vector<Guid> classIds;
    for (int form = 1; form <= 5; ++form) {
        SCOPED_TRACE("Form" + std::to_string(form));
        const auto compiled = compile(form, pictures);
        const auto read = readDescription(compiled.bytes);
        ASSERT_TRUE(read) << read.error().message();
        EXPECT_EQ(read.value(), compiled.model);
        EXPECT_EQ(writeDescription(read.value()).value(), compiled.bytes);
        classIds.push_back(compiled.model.classId);
    }
    for (std::size_t i = 0; i < classIds.size(); ++i)
        for (std::size_t j = i + 1; j < classIds.size(); ++j) EXPECT_NE(classIds[i], classIds[j]);
}

TEST(FormSources, WindowBlocksHoldTheirOwnValues) {
    struct Expected {
        const char* caption;
        Colour background;
        Scale scale;
        ClientRect client;
    };
    // A scale with first field 1, a zeroed middle and 0x0042, shared by Forms 1, 3 and 5; Forms 2
    // and 4 give their scale values in full.
    const Scale twips{1, {}, 0x0042};
    const std::array<Expected, 5> expected{{
        {"WS #1", {0x00C0E0FF}, twips, {2610, 2370, 6600, 4425}},
        {"WS#2", {0x00C0E0FF}, {0, {0, 0, 0x3F800000, 0x3F800000}, 0x0043}, {2865, 2370, 6450, 4425}},
        {"WS#3", {0x00C0E0FF}, twips, {2865, 2370, 6450, 4425}},
        {"WS#4", {0x00C0E0FF}, {0, {0, 0, 0x3F73243D, 0x3F800000}, 0x0043}, {2865, 2370, 6240, 4425}},
        {"Welcome to: Quorzak (QZK)", {0x00C0FFC0}, twips, {1335, 1380, 9285, 6315}},
    }};
    StandInPictures pictures(1);
    for (int form = 1; form <= 5; ++form) {
        SCOPED_TRACE("Form" + std::to_string(form));
        const auto compiled = compile(form, pictures);
        const Block& window = compiled.model.window();
        const auto& e = expected[form - 1];
        ASSERT_NE(window.get<std::string>(prop::window::caption), nullptr);
        EXPECT_EQ(*window.get<std::string>(prop::window::caption), e.caption);
        EXPECT_EQ(*window.get<Colour>(prop::window::backColour), e.background);
        EXPECT_EQ(*window.get<Scale>(prop::window::scale), e.scale);
        EXPECT_EQ(*window.get<ClientRect>(prop::window::clientRect), e.client);
        // Every window stores this property as all ones.
        EXPECT_EQ(*window.get<std::uint32_t>(prop::window::allOnes), 0xFFFFFFFFu);
        EXPECT_EQ(*window.get<std::string>(prop::window::ownName), window.name);
        // Only Form 5, the chooser, carries a window picture.
        EXPECT_EQ(window.find(prop::window::picture) != nullptr, form == 5);
    }
}

// Covers only the four station forms, which share the same control names. Controls are looked up
// by name, so the checks do not depend on stored order.
TEST(FormSources, StationWindowsHoldTheirOwnControlValues) {
    struct Expected {
        std::uint32_t interval;
        const char* title;
        std::uint32_t textColour, lineColour;
        Rect16 image1, image2;
        std::array<std::uint16_t, 4> tabIndexes;  // Label1, Label2, Command1, Command2
    };
    const std::array<Expected, 4> expected{{
        {1000, "Work Station 1", 0x00004080, 0x00004080, {480, 960, 1335, 1935}, {4800, 1200, 855, 855}, {0, 1, 2, 3}},
        {1200, "Work Station 2", 0x00004080, 0x00404080, {480, 1080, 1335, 1935}, {4920, 1200, 855, 855}, {3, 2, 1, 0}},
        {1400, "Work Station 3", 0x00004080, 0x00404080, {360, 840, 1335, 1935}, {4920, 1200, 855, 855}, {3, 2, 1, 0}},
        {4000, "Work Station 4", 0x00404080, 0x00404080, {480, 960, 1335, 1935}, {4920, 1200, 855, 855}, {2, 3, 0, 1}},
    }};
    StandInPictures pictures(1);
    for (int form = 1; form <= 4; ++form) {
        SCOPED_TRACE("Form" + std::to_string(form));
        const auto compiled = compile(form, pictures);
        const auto& e = expected[form - 1];
        std::map<std::string, const Block*> byName;
        // The window block goes in too, under its own name; at() throws, failing the test, if a
        // named control is missing.
        for (const auto& block : compiled.model.blocks) byName[block.name] = &block;
        for (const char* timer : {"Timer1", "Timer2", "Timer3", "Timer4", "Timer5"})
            EXPECT_EQ(*byName.at(timer)->get<std::uint32_t>(prop::timer::interval), e.interval) << timer;
        EXPECT_EQ(*byName.at("Label2")->get<std::string>(prop::label::caption), e.title);
        for (const char* label : {"Label1", "Label2"})
            EXPECT_EQ(byName.at(label)->get<Colour>(prop::label::textColour)->value, e.textColour) << label;
        for (const char* line : {"Line1", "Line2", "Line3", "Line4", "Line5", "Line6"})
            EXPECT_EQ(byName.at(line)->get<Colour>(prop::line::colour)->value, e.lineColour) << line;
        EXPECT_EQ(*byName.at("Image1")->get<Rect16>(prop::image::rect), e.image1);
        EXPECT_EQ(*byName.at("Image2")->get<Rect16>(prop::image::rect), e.image2);
        EXPECT_EQ(*byName.at("Label1")->get<std::uint16_t>(prop::label::tabIndex), e.tabIndexes[0]);
        EXPECT_EQ(*byName.at("Label2")->get<std::uint16_t>(prop::label::tabIndex), e.tabIndexes[1]);
        EXPECT_EQ(*byName.at("Command1")->get<std::uint16_t>(prop::button::tabIndex), e.tabIndexes[2]);
        EXPECT_EQ(*byName.at("Command2")->get<std::uint16_t>(prop::button::tabIndex), e.tabIndexes[3]);
    }
}
