// Drawing a client area: background, stacking by stored order, twips to pixels at 96 and 120 dpi,
// lines that stay 8 pixels wide, labels that paint only their characters, aligned and weighted as stored.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "runtime/units.h"
#include "runtime/window_render.h"
#include "support/emf_builder.h"
#include "test_support.h"

using namespace coinline;
using namespace coinline::format;
using namespace coinline::runtime;
using test::DescriptionBuilder;

namespace {

std::unique_ptr<Window> build(const format::Description& d) {
    auto w = buildWindow(d);
    EXPECT_TRUE(w.ok());
    return std::move(w.value());
}
std::unique_ptr<Window> build(const DescriptionBuilder& b) { return build(b.description()); }

// Stored colours read as 0x00BBGGRR and QRgb as 0xAARRGGBB with full alpha, so stored 0x00C0E0FF
// gives red FF, green E0 and blue C0. The tests expect it wherever nothing else is drawn.
constexpr QRgb kPeach = 0xffffe0c0;  // stored 0x00C0E0FF
constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00;
// Stored 0x00004080 is red 80, green 40, blue 00 by the same byte order.
constexpr QRgb kInk = 0xff804000;  // the labels' text colour, stored 0x00004080

// Pixels of the label's text colour in a rectangle.
int inkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    // Both edges are inclusive because QRect's right() and bottom() are left + width - 1 and top +
    // height - 1.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) ink += image.pixel(x, y) == kInk;
    return ink;
}

}  // namespace

TEST(WindowRender, EarlierControlsAreDrawnAboveLaterOnes) {
    test::testApp();
    // A null pen and a solid green brush fill the whole 16 by 16 box, so every pixel the image
    // covers is green.
    test::EmfBuilder picture;  // green all over
    picture.select(emf::NULL_PEN).solid(1, test::colourRef(0, 255, 0)).box(0, 0, 16, 16);
    const test::Bytes green = picture.bytes();
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 3000 twips give 200 pixels, and the lines at
    // 1500 twips sit at pixel 100.
    DescriptionBuilder b("W", 3000, 3000);
    b.line("Across", 300, 1500, 2700, 1500, 0x000000FF)       // red, index 1: above
        .line("Down", 1500, 300, 1500, 2700, 0x00FF0000)      // blue, index 2: below
        .label("Caption", "MMMM", {1650, 1650, 900, 600}, 0)  // index 3, on the picture: 110 to 169
        .image("Picture", green, {1200, 1200, 1500, 1500});   // index 4, under them all: pixels 80 to 179
    const QImage image = renderClientArea(*build(b), 96);
    EXPECT_EQ(image.size(), QSize(200, 200));
    // Both lines cross at (100, 100); red there shows index 1 is drawn above index 2.
    EXPECT_EQ(image.pixel(100, 100), kRed);
    EXPECT_EQ(image.pixel(100, 60), kBlue);
    EXPECT_EQ(image.pixel(5, 5), kPeach);
    // Pixel 150 is 2250 twips, inside the picture's 1200 to 2700, so blue here shows the line is
    // drawn over the picture.
    EXPECT_EQ(image.pixel(100, 150), kBlue);  // the line over the picture
    // Column 90 is off both lines and left of the caption, which starts at 1650 / 15 = 110, so
    // only the picture shows.
    EXPECT_EQ(image.pixel(90, 170), kGreen);
    EXPECT_GT(inkIn(image, QRect(110, 110, 60, 40)), 20);  // the caption over the picture
}

TEST(WindowRender, LinesStayEightPixelsWideAtEveryResolution) {
    test::testApp();
    DescriptionBuilder b("W", 6450, 4425);
    // A horizontal line from 480 to 1080 twips at height 3360, drawn in its default colour.
    b.line("Dash", 480, 3360, 1080, 3360);
    for (double dpi : {96.0, 120.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = renderClientArea(*build(b), dpi);
        EXPECT_EQ(image.size(), QSize(twipsToPixels(6450, dpi), twipsToPixels(4425, dpi)));
        // 780 twips is the middle of the line's length. Exactly 8 non-background rows in that
        // column means the line is 8 pixels thick at either dpi and nothing else is drawn there.
        const int x = twipsToPixels(780, dpi);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) rows += image.pixel(x, y) != kPeach;
        EXPECT_EQ(rows, 8);
        const int y = twipsToPixels(3360, dpi);
        EXPECT_NE(image.pixel(twipsToPixels(500, dpi), y), kPeach);
        // 1200 twips lies past the line's end at 1080, so the background shows.
        EXPECT_EQ(image.pixel(twipsToPixels(1200, dpi), y), kPeach);
    }
    EXPECT_EQ(twipsToPixels(6450, 96), 430);
    // At 120 dpi a pixel is 12 twips: 6450 / 12 = 537.5, which rounds to 538.
    EXPECT_EQ(twipsToPixels(6450, 120), 538);
}

TEST(WindowRender, LabelsPaintOnlyTheirCharactersAlignedAndWeightedAsStored) {
    test::testApp();
    struct Row {
        const char* name;
        bool centred;  // alignment 2 stored; none starts the caption at the left edge
        std::uint16_t weight;
        int ink = 0, firstInkColumn = -1;  // measured: from the rectangle's left edge
    };
    Row rows[] = {{"Centred", true, 400}, {"Left", false, 400}, {"Bold", true, 700}};
    DescriptionBuilder b("W", 6450, 4425);
    // Each rectangle is 3375 by 615 twips, 225 by 41 pixels at 96 dpi, stacked 900 twips apart
    // from 240 down.
    auto rectOf = [](int i) { return Rect16{360, std::uint16_t(240 + 900 * i), 3375, 615}; };
    // Each label's background is stored white: it is never painted.
    for (int i = 0; i < 3; ++i) b.label(rows[i].name, "GO", rectOf(i), std::uint16_t(i));
    format::Description d = b.description();
    for (int i = 0; i < 3; ++i) {
        // The labels' blocks follow the first block, so label i is block i + 1.
        std::vector<Property>& stored = d.blocks[std::size_t(i) + 1].properties;
        // With the alignment property gone, the label falls back to starting its text at the left
        // edge.
        if (!rows[i].centred) std::erase_if(stored, [](const Property& p) { return p.code == prop::label::alignment; });
        for (Property& p : stored)
            if (p.code == prop::label::font) std::get<FontDesc>(p.value).weight = rows[i].weight;
    }
    const QImage image = renderClientArea(*build(d), 96);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        const QRect rect = twipsToPixels(rectOf(i), 96);
        int white = 0;
        // Columns run in the outer loop, so the first ink pixel met is in the leftmost column that
        // has any.
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                white += image.pixel(x, y) == 0xffffffff;
                if (image.pixel(x, y) == kInk && rows[i].firstInkColumn < 0) rows[i].firstInkColumn = x - rect.left();
            }
        rows[i].ink = inkIn(image, rect);
        EXPECT_GT(rows[i].ink, 20);
        EXPECT_EQ(white, 0);
        // A point just inside the bottom-left corner lies below the glyphs, so it shows the window
        // background only if the label paints nothing but its characters.
        EXPECT_EQ(image.pixel(rect.left() + 2, rect.bottom() - 1), kPeach);
    }
    // "GO" is about 45 pixels wide in its 225-pixel rectangle.
    EXPECT_GT(rows[0].firstInkColumn, 70);
    EXPECT_LT(rows[1].firstInkColumn, 5);
    // Weight 700 must leave at least a quarter more ink than the same centred text at 400.
    EXPECT_GT(rows[2].ink, rows[0].ink * 5 / 4);
}

TEST(WindowRender, FontSizesArePointsAtTheResolution) {
    test::testApp();
    // The size field counts ten-thousandths of a point: 97500 is 9.75 points, and 9.75 × 96 / 72 =
    // 13 pixels. Likewise 36 points give 48 at 96 dpi, and 24 points give 40 at 120 dpi.
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 400, 97500, "MS Sans Serif"}, 96).pixelSize(), 13);
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 700, 360000, "MS Sans Serif"}, 96).pixelSize(), 48);
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 400, 240000, "MS Sans Serif"}, 120).pixelSize(), 40);
    const QFont styled =
        labelFont(FontDesc{1, 0, FontDesc::kItalic | FontDesc::kStrikeOut, 700, 240000, "MS Sans Serif"}, 96);
    EXPECT_TRUE(styled.italic());
    EXPECT_FALSE(styled.underline());
    EXPECT_TRUE(styled.strikeOut());
}

TEST(WindowRender, SystemColoursComeFromTheDesktopsSchemeByIndex) {
    test::testApp();
    const QPalette saved = QApplication::palette();
    QPalette scheme;
    int n = 0;
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Text, QPalette::HighlightedText,
                                     QPalette::ButtonText, QPalette::Dark, QPalette::Highlight}) {
        // Each role gets a colour with a different red (10, 40, 70 ...), so a wrong role mapping
        // cannot match by chance.
        scheme.setColor(role, QColor(10 + 30 * n, 200 - 20 * n, 40 + 25 * (n % 3)));
        ++n;
    }
    // The palette is set application-wide; the saved one is put back at the end so later tests see
    // the usual scheme.
    QApplication::setPalette(scheme);

    // A value with the top bit set is a scheme index in its low byte; an index with no role gives
    // black, and a value without the bit is a plain 0x00BBGGRR colour.
    const std::pair<std::uint32_t, QColor> table[] = {
        {0x8000000F, scheme.color(QPalette::Button)},           // button face
        {0x80000005, scheme.color(QPalette::Base)},             // window background
        {0x80000008, scheme.color(QPalette::Text)},             // window text
        {0x8000000E, scheme.color(QPalette::HighlightedText)},  // highlighted text
        {0x80000012, scheme.color(QPalette::ButtonText)},       // button text
        {0x80000010, scheme.color(QPalette::Dark)},             // button shadow
        {0x8000000D, scheme.color(QPalette::Highlight)},        // highlight
        {0x800000FF, QColor(Qt::black)},                        // no such index
        {0x000000FF, QColor(255, 0, 0)},                        // plain red
    };
    for (auto [value, colour] : table) EXPECT_EQ(toQColor(Colour{value}), colour) << std::hex << value;

    // Backgrounds, lines and label text alike.
    DescriptionBuilder b("W", 3000, 3000, 0x8000000F);
    b.line("Dash", 300, 300, 1500, 300, 0x80000010).label("Text", "MMMM", {300, 1200, 2400, 600}, 0, 0x80000012);
    const QImage image = renderClientArea(*build(b), 96);
    // (150, 150) lies below the line at row 20 and below the label's rows 80 to 120, so only the
    // background shows.
    EXPECT_EQ(image.pixelColor(150, 150), scheme.color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(60, 20), scheme.color(QPalette::Dark));
    bool textInScheme = false;
    // Searches the label's rectangle, 20 to 180 by 80 to 120 pixels, for any pixel in the
    // button-text colour; the outer test stops once one is found.
    for (int y = 80; y < 120 && !textInScheme; ++y)
        for (int x = 20; x < 180; ++x) textInScheme |= image.pixelColor(x, y) == scheme.color(QPalette::ButtonText);
    EXPECT_TRUE(textInScheme);
    QApplication::setPalette(saved);
}
