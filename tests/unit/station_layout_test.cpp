// The five windows as the program carries them: every property that each window and each of its controls
// stores, read back from the built descriptions. Most values are the same in all four station windows; the
// few that differ stand in one row per window, beside the stations' own facts (window, captions, phase
// interval, pictures). The chooser's values stand in a table of their own.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/stored_forms.h"
#include "format/form_format.h"
#include "stations/station_controls.h"
#include "support/station_table.h"

using namespace coinline;
using namespace coinline::format;
using stations::StationControls;
using test::ChooserControl;
using test::kStations;
using test::StationFacts;

namespace {

// What else differs from one station window to the next.
struct StationRow {
    // Rows 2 and 3 share 2865, 2370, 6450, 4425; row 1 differs in the first and third values, and
    // row 4 in the third.
    ClientRect client;
    // Rows 1 and 3 use kTwips, while rows 2 and 4 spell out a Scale of their own.
    Scale scale;
    // textColour goes to both labels and lineColour to all six lines. The text colour differs only
    // in station 4, the line colour only in station 1.
    std::uint32_t textColour, lineColour;
    // image1 is the photograph's rectangle and image2 the GO picture's; image2 is the same in
    // stations 2 to 4.
    Rect16 image1, image2;
    // Tab indexes of Label1, Label2, Command1 and Command2, in that order; each row holds 0 to 3
    // once.
    std::uint16_t tabLabel1, tabLabel2, tabEnd, tabStart;
};

// Used by station rows 1 and 3 and by the chooser window.
const Scale kTwips{1, {}, 0x0042};
// A row a station, its values in the order of the fields.
// clang-format off
const StationRow kStationRows[] = {
    {{2610, 2370, 6600, 4425}, kTwips, 0x00004080, 0x00004080, {480, 960, 1335, 1935}, {4800, 1200, 855, 855},
     0, 1, 2, 3},
    {{2865, 2370, 6450, 4425}, {0, {0, 0, 0x3F800000, 0x3F800000}, 0x0043}, 0x00004080, 0x00404080,
     {480, 1080, 1335, 1935}, {4920, 1200, 855, 855}, 3, 2, 1, 0},
    {{2865, 2370, 6450, 4425}, kTwips, 0x00004080, 0x00404080, {360, 840, 1335, 1935}, {4920, 1200, 855, 855},
     3, 2, 1, 0},
    {{2865, 2370, 6240, 4425}, {0, {0, 0, 0x3F73243D, 0x3F800000}, 0x0043}, 0x00404080, 0x00404080,
     {480, 960, 1335, 1935}, {4920, 1200, 855, 855}, 2, 3, 0, 1},
};
// clang-format on

struct Control {
    // The test finds the stored block by this index, taken from kStationControls or the
    // ChooserControl. The block's own first field is left 0 here and is never compared.
    int index;
    Block block;  // what the control stores: name, kind and every property in stored order
};

// What a window stores: its own properties and each of its controls.
struct Layout {
    // Compared as one text list with the stored window properties, so their order and their count
    // both count.
    std::vector<Property> window;
    // The test looks up each control by its index and checks only how many there are, so their
    // order in this vector does not affect the result.
    std::vector<Control> controls;
};

// A picture as the build made it; the bytes stay loaded for the whole test run.
PictureData builtPicture(std::string_view file) {
    const std::string name(file);
    // Bytes keyed by file name: each file is read from disk only on its first request, and every
    // later call for that name gets the same vector.
    static std::map<std::string, std::vector<std::uint8_t>> loaded;
    // first is true only when the name was new, and try_emplace has then inserted an empty vector
    // to fill.
    auto [it, first] = loaded.try_emplace(name);
    if (first) {
        // The path is the build tree's pictures directory, fixed at compile time by
        // COINLINE_BINARY_DIR.
        std::ifstream in(COINLINE_BINARY_DIR "/pictures/" + name, std::ios::binary);
        // A file that cannot be opened fails the test but does not stop it. Its entry stays empty,
        // and later calls return that empty entry without reading again.
        EXPECT_TRUE(in) << name;
        // Reads every byte up to the end of the file; the empty braces are the end-of-stream
        // iterator.
        it->second.assign(std::istreambuf_iterator<char>(in), {});
    }
    return PictureData{it->second};
}

// Station window n with all that it stores: the common values written out here, the per-window ones
// taken from its row and its station's facts, the pictures from the files the build made them from.
Layout stationLayout(int n) {
    // n counts from 1, so station 1 takes element 0 of all three tables.
    const StationFacts& station = kStations[n - 1];
    const StationRow& s = kStationRows[n - 1];
    const StationControls& at = stations::kStationControls[n - 1];
    // The photograph shows in Image1 and the GO picture in Image2; both come from the files the
    // build used.
    const PictureData photo = builtPicture(station.photograph.picture.file);
    const PictureData coin = builtPicture(station.goPicture.file);
    // All five timers store this same interval, the station's phase interval.
    const std::uint32_t interval = station.phaseIntervalMs;
    // The title font goes to Label2 and the GO font to Label1; the two differ only in their fourth
    // and fifth values.
    const FontDesc titleFont{1, 0, 0, 400, 240000, "MS Sans Serif"};
    const FontDesc goFont{1, 0, 0, 700, 360000, "MS Sans Serif"};
    // All six lines share the row's line colour, are stored hidden and have width 8; only the
    // name, index and endpoints vary.
    const auto line = [&](const char* name, int index, std::uint32_t x1, std::uint32_t y1, std::uint32_t x2,
                          std::uint32_t y2) {
        namespace p = prop::line;
        return Control{index,
                       {0,
                        name,
                        Kind::Line,
                        {{p::colour, Colour{s.lineColour}},
                         {p::x1, x1},
                         {p::y1, y1},
                         {p::x2, x2},
                         {p::y2, y2},
                         {p::visible, Flag{false}},
                         {p::width, std::uint16_t{8}}}}};
    };
    // Each timer is stored disabled with the station's interval, and only the design position
    // varies; Timer5 is the one at top 3600 rather than 3720.
    const auto timer = [&](const char* name, int index, std::uint32_t left, std::uint32_t top) {
        namespace p = prop::timer;
        return Control{
            index,
            {0,
             name,
             Kind::Timer,
             {{p::enabled, Flag{false}}, {p::interval, interval}, {p::designLeft, left}, {p::designTop, top}}}};
    };
    namespace window = prop::window;
    namespace button = prop::button;
    namespace label = prop::label;
    namespace image = prop::image;
    // The caption and own name come from the station's facts and the scale and client rectangle
    // from its row, while the background and allOnes are the same in all four windows. Of the
    // controls, only Command2, Label2 and Image1 store no visible flag. End, GO, the coin picture
    // and every line are stored hidden.
    return {{{window::caption, std::string(station.caption)},
             {window::backColour, Colour{0x00C0E0FF}},
             {window::scale, s.scale},
             {window::allOnes, std::uint32_t{0xFFFFFFFF}},
             {window::ownName, std::string(station.window)},
             {window::clientRect, s.client}},
            {
                {at.Command2,
                 {0,
                  "Command2",
                  Kind::PushButton,
                  {{button::caption, std::string("Start")},
                   {button::rect, Rect16{4800, 480, 1095, 495}},
                   {button::tabIndex, s.tabStart}}}},
                {at.Command1,
                 {0,
                  "Command1",
                  Kind::PushButton,
                  {{button::caption, std::string("End")},
                   {button::rect, Rect16{4800, 3960, 1095, 375}},
                   {button::visible, Flag{false}},
                   {button::tabIndex, s.tabEnd}}}},
                {at.Label2,
                 {0,
                  "Label2",
                  Kind::Label,
                  {{label::caption, std::string(station.title)},
                   {label::backColour, Colour{0x8000000E}},
                   {label::textColour, Colour{s.textColour}},
                   {label::rect, Rect16{360, 240, 3375, 615}},
                   {label::tabIndex, s.tabLabel2},
                   {label::alignment, std::uint8_t{2}},
                   {label::backStyle, std::uint8_t{0}},
                   {label::font, titleFont}}}},
                {at.Label1,
                 {0,
                  "Label1",
                  Kind::Label,
                  {{label::caption, std::string("GO")},
                   {label::backColour, Colour{0x00FFFFFF}},
                   {label::textColour, Colour{s.textColour}},
                   {label::rect, Rect16{4440, 2040, 1575, 855}},
                   {label::visible, Flag{false}},
                   {label::tabIndex, s.tabLabel1},
                   {label::alignment, std::uint8_t{2}},
                   {label::backStyle, std::uint8_t{0}},
                   {label::font, goFont}}}},
                {at.Image1,
                 {0,
                  "Image1",
                  Kind::Image,
                  {{image::picture, photo}, {image::rect, s.image1}, {image::stretch, Flag{true}}}}},
                {at.Image2,
                 {0,
                  "Image2",
                  Kind::Image,
                  {{image::picture, coin},
                   {image::rect, s.image2},
                   {image::visible, Flag{false}},
                   {image::stretch, Flag{true}}}}},
                line("Line1", at.Line1, 4800, 3360, 5400, 3360),
                line("Line2", at.Line2, 5160, 3120, 5520, 3360),
                line("Line3", at.Line3, 5160, 3600, 5520, 3360),
                line("Line4", at.Line4, 480, 3360, 1080, 3360),
                line("Line5", at.Line5, 1800, 3360, 2400, 3360),
                line("Line6", at.Line6, 3240, 3360, 3840, 3360),
                timer("Timer1", at.Timer1, 480, 3720),
                timer("Timer2", at.Timer2, 960, 3720),
                timer("Timer3", at.Timer3, 2160, 3720),
                timer("Timer4", at.Timer4, 3120, 3720),
                timer("Timer5", at.Timer5, 4080, 3600),
            }};
}

// The chooser: light peach letters on the photographs, which every label names as its background too.
Layout chooserLayout() {
    // The same value as the station windows' background. Every chooser label uses it for both its
    // back colour and its text colour.
    constexpr Colour kPeach{0x00C0E0FF};
    // The caption and cycle-time fonts differ only in their fifth value. The prompt font is the
    // only one carrying kItalic.
    const FontDesc caption{1, 0, 0, 400, 135000, "MS Sans Serif"};
    const FontDesc cycleTime{1, 0, 0, 400, 97500, "MS Sans Serif"};
    const FontDesc prompt{1, 0, FontDesc::kItalic, 700, 240000, "MS Sans Serif"};
    // The name, index and caption come from the ChooserControl. Every label stores the same eight
    // properties in the same order, and only the rectangle, tab index and font vary.
    const auto label = [&](const ChooserControl& c, Rect16 rect, std::uint16_t tab, const FontDesc& font) {
        namespace p = prop::label;
        std::vector<Property> stored{{p::caption, std::string(c.caption)},
                                     {p::backColour, kPeach},
                                     {p::textColour, kPeach},
                                     {p::rect, rect},
                                     {p::tabIndex, tab},
                                     {p::alignment, std::uint8_t{2}},
                                     {p::backStyle, std::uint8_t{0}},
                                     {p::font, font}};
        return Control{c.index, {0, std::string(c.name), Kind::Label, std::move(stored)}};
    };
    // The prompt is the one label that stores no alignment.
    Control promptLabel = label({"Label1", 13, "To start choose your position"}, {240, 960, 7935, 615}, 0, prompt);
    // Removing the property after building leaves the other seven in the same order as in every
    // other label.
    std::erase_if(promptLabel.block.properties, [](const Property& p) { return p.code == prop::label::alignment; });
    // The chooser shows each station's photograph from the same built file as its station window.
    // Here it also stores the extra property as 1, which the station images do not store.
    const auto photograph = [](const StationFacts& station, Rect16 rect) {
        namespace p = prop::image;
        const ChooserControl& c = station.picture;
        return Control{c.index,
                       {0,
                        std::string(c.name),
                        Kind::Image,
                        {{p::picture, builtPicture(station.photograph.picture.file)},
                         {p::rect, rect},
                         {p::stretch, Flag{true}},
                         {p::extra, std::uint8_t{1}}}}};
    };
    // A structured binding over kStations, which compiles only if the array has exactly four
    // elements.
    const auto& [station1, station2, station3, station4] = kStations;
    namespace window = prop::window;
    // The chooser also stores a background picture, between scale and allOnes. It uses kTwips and
    // a fixed client rectangle, and its back colour is not the peach of the station windows.
    return {{{window::caption, std::string(test::kChooser.caption)},
             {window::backColour, Colour{0x00C0FFC0}},
             {window::scale, kTwips},
             {window::picture, builtPicture(test::kChooserBackground.picture.file)},
             {window::allOnes, std::uint32_t{0xFFFFFFFF}},
             {window::ownName, std::string(test::kChooser.window)},
             {window::clientRect, ClientRect{1335, 1380, 9285, 6315}}},
            {
                // in stored order
                label(station4.captionLabel, {6960, 1800, 2175, 375}, 8, caption),
                label(station3.captionLabel, {4680, 1800, 2175, 375}, 7, caption),
                label(station2.captionLabel, {2400, 1800, 2175, 375}, 6, caption),
                label(station4.cycleTimeLabel, {7320, 2160, 1215, 375}, 5, cycleTime),
                label(station3.cycleTimeLabel, {5040, 2160, 1215, 375}, 4, cycleTime),
                label(station2.cycleTimeLabel, {2760, 2160, 1095, 375}, 3, cycleTime),
                label(station1.cycleTimeLabel, {600, 2160, 975, 375}, 2, cycleTime),
                photograph(station3, {4680, 1800, 2205, 4005}),
                photograph(station4, {6960, 1800, 2205, 4005}),
                photograph(station2, {2400, 1800, 2205, 4005}),
                label(station1.captionLabel, {120, 1800, 2175, 375}, 1, caption),
                photograph(station1, {120, 1800, 2205, 4005}),
                std::move(promptLabel),
            }};
}

// A block's properties as text, one line each, so that a mismatch shows values rather than bytes.
std::vector<std::string> text(const std::vector<Property>& properties) {
    // Each property becomes "code 0x..: value", so a failed EXPECT_EQ on two such vectors lists
    // readable values line by line.
    std::vector<std::string> lines;
    for (const auto& [code, value] : properties) {
        std::ostringstream out;
        out << "code 0x" << std::hex << int{code} << std::dec << ": ";
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // Strings are quoted. Unary plus makes one-byte integers print as numbers rather
                // than characters. A picture prints as its size and a hash of its bytes, not the
                // bytes themselves.
                if constexpr (std::is_same_v<T, std::string>)
                    out << '"' << v << '"';
                else if constexpr (std::is_same_v<T, Flag>)
                    out << (v.value ? "true" : "false");
                else if constexpr (std::is_integral_v<T>)
                    out << +v;
                else if constexpr (std::is_same_v<T, Colour>)
                    out << "colour 0x" << std::hex << v.value;
                else if constexpr (std::is_same_v<T, Rect16> || std::is_same_v<T, ClientRect>)
                    out << v.left << ", " << v.top << ", " << v.width << ", " << v.height;
                else if constexpr (std::is_same_v<T, PictureData>)
                    out << "picture of " << v.bytes.size() << " bytes, hash "
                        << std::hash<std::string_view>{}(
                               {reinterpret_cast<const char*>(v.bytes.data()), v.bytes.size()});
                else if constexpr (std::is_same_v<T, FontDesc>)
                    out << "font version " << +v.version << " \"" << v.face << "\" " << v.size << "/10000 pt weight "
                        << v.weight << " charset " << v.charset << " style " << +v.style;
                else if constexpr (std::is_same_v<T, Scale>)
                    out << "scale mode " << v.mode << std::hex << " own 0x" << v.ownBits[0] << " 0x" << v.ownBits[1]
                        << " 0x" << v.ownBits[2] << " 0x" << v.ownBits[3] << " closing 0x" << v.closing;
            },
            value);
        lines.push_back(out.str());
    }
    return lines;
}

}  // namespace

// Windows 1 to 4 are the station windows and 5 is the chooser; storedForm uses the same numbering.
TEST(StationLayout, EachWindowStoresTheSharedAndItsOwnValues) {
    for (int n = 1; n <= 5; ++n) {
        const std::string_view name = n < 5 ? kStations[n - 1].window : test::kChooser.window;
        SCOPED_TRACE(name);
        const Layout expected = n < 5 ? stationLayout(n) : chooserLayout();
        // The bytes the program carries for window n, parsed as the run time would read them.
        const auto read = readDescription(app::storedForm(n));
        // ASSERT returns from the whole test, so a window that fails to parse also leaves the
        // windows after it unchecked.
        ASSERT_TRUE(read) << read.error().message();
        const Description& d = read.value();
        EXPECT_EQ(d.window().name, name);
        EXPECT_EQ(text(d.window().properties), text(expected.window));

        // A different number of controls ends the test here, before any control is compared.
        ASSERT_EQ(d.controlCount(), expected.controls.size());
        for (const auto& [index, block] : expected.controls) {
            // Null means no stored block has this index; the ASSERT then ends the test before the
            // pointer is used.
            const Block* stored = d.block(index);
            ASSERT_NE(stored, nullptr) << block.name;
            EXPECT_EQ(stored->name, block.name);
            EXPECT_EQ(stored->kind, block.kind) << block.name;
            // Comparing the lists as text reports a missing, extra or reordered property as well
            // as a wrong value.
            EXPECT_EQ(text(stored->properties), text(block.properties)) << block.name;
        }
    }
}
