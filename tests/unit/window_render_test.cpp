// Drawing a client area: background, stacking by stored order, twips to pixels at 96 and 120 dpi,
// lines that stay 8 pixels wide, labels that paint only their characters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "test_support.h"
#include "runtime/units.h"
#include "runtime/window_render.h"

using namespace coinline;
using namespace coinline::format;
using namespace coinline::runtime;
using test::DescriptionBuilder;

namespace {

std::unique_ptr<Window> build(const DescriptionBuilder& b) {
    auto w = buildWindow(b.description());
    EXPECT_TRUE(w.ok());
    return std::move(w.value());
}

constexpr QRgb kPeach = 0xffffe0c0;  // stored 0x00C0E0FF
constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff;

}  // namespace

TEST(WindowRender, EarlierControlsAreDrawnAboveLaterOnes) {
    test::testApp();
    DescriptionBuilder b("W", 3000, 3000);
    b.line("Across", 300, 1500, 2700, 1500, 0x000000FF)  // red, index 1: above
        .line("Down", 1500, 300, 1500, 2700, 0x00FF0000);  // blue, index 2: below
    const QImage image = renderClientArea(*build(b), 96);
    EXPECT_EQ(image.size(), QSize(200, 200));
    EXPECT_EQ(image.pixel(100, 100), kRed);
    EXPECT_EQ(image.pixel(100, 60), kBlue);
    EXPECT_EQ(image.pixel(5, 5), kPeach);
}

TEST(WindowRender, LinesStayEightPixelsWideAtEveryResolution) {
    test::testApp();
    DescriptionBuilder b("W", 6450, 4425);
    b.line("Dash", 480, 3360, 1080, 3360);
    for (double dpi : {96.0, 120.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = renderClientArea(*build(b), dpi);
        EXPECT_EQ(image.size(), QSize(twipsToPixels(6450, dpi), twipsToPixels(4425, dpi)));
        const int x = twipsToPixels(780, dpi);
        int rows = 0;
        for (int y = 0; y < image.height(); ++y) rows += image.pixel(x, y) != kPeach;
        EXPECT_EQ(rows, 8);
        const int y = twipsToPixels(3360, dpi);
        EXPECT_NE(image.pixel(twipsToPixels(500, dpi), y), kPeach);
        EXPECT_EQ(image.pixel(twipsToPixels(1200, dpi), y), kPeach);
    }
    EXPECT_EQ(twipsToPixels(6450, 96), 430);
    EXPECT_EQ(twipsToPixels(6450, 120), 538);
}

TEST(WindowRender, LabelsPaintOnlyTheirCharacters) {
    test::testApp();
    DescriptionBuilder b("W", 6450, 4425);
    b.label("Title", "GO", {360, 240, 3375, 615}, 0, 0x00004080);  // background stored white: never painted
    const QImage image = renderClientArea(*build(b), 96);
    const QRect rect = twipsToPixels(Rect16{360, 240, 3375, 615}, 96);
    int ink = 0, white = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ink += image.pixel(x, y) == 0xff804000;
            white += image.pixel(x, y) == 0xffffffff;
        }
    EXPECT_GT(ink, 20);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(image.pixel(rect.left() + 2, rect.bottom() - 1), kPeach);
}

TEST(WindowRender, FontSizesArePointsAtTheResolution) {
    test::testApp();
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 400, 97500, "MS Sans Serif"}, 96).pixelSize(), 13);
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 700, 360000, "MS Sans Serif"}, 96).pixelSize(), 48);
    EXPECT_EQ(labelFont(FontDesc{1, 0, 0, 400, 240000, "MS Sans Serif"}, 120).pixelSize(), 40);
    const QFont styled = labelFont(FontDesc{1, 0, FontDesc::kItalic | FontDesc::kStrikeOut, 700, 240000, "MS Sans Serif"}, 96);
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
                                     QPalette::ButtonText, QPalette::Dark, QPalette::Highlight})
        {
        scheme.setColor(role, QColor(10 + 30 * n, 200 - 20 * n, 40 + 25 * (n % 3)));
        ++n;
    }
    QApplication::setPalette(scheme);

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
    b.line("Dash", 300, 300, 1500, 300, 0x80000010)
        .label("Text", "MMMM", {300, 1200, 2400, 600}, 0, 0x80000012);
    const QImage image = renderClientArea(*build(b), 96);
    EXPECT_EQ(image.pixelColor(150, 150), scheme.color(QPalette::Button));
    EXPECT_EQ(image.pixelColor(60, 20), scheme.color(QPalette::Dark));
    bool textInScheme = false;
    for (int y = 80; y < 120 && !textInScheme; ++y)
        for (int x = 20; x < 180; ++x) textInScheme |= image.pixelColor(x, y) == scheme.color(QPalette::ButtonText);
    EXPECT_TRUE(textInScheme);
    QApplication::setPalette(saved);
}
