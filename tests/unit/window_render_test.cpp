// Drawing a client area: background, stacking by stored order, twips to pixels at 96 and 120 dpi,
// lines that stay 8 pixels wide, labels that paint only their characters.
#include <gtest/gtest.h>

#include "test_support.h"
#include "ui/units.h"
#include "ui/window_render.h"

using namespace coinline;
using namespace coinline::ui;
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
    EXPECT_TRUE(labelFont(FontDesc{1, 0, 2, 700, 240000, "MS Sans Serif"}, 96).italic());
}
