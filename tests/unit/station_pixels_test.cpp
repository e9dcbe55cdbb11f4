// Station windows as drawn, at 96 and at 120 dpi, in the GO signal: the background, the title's colour,
// the 8-pixel dashes and arrow at their places, the coin leaving its corners alone, no photograph.
// And at rest: the photograph fills its rectangle.
#include <gtest/gtest.h>

#include "runtime/units.h"
#include "runtime/window_render.h"
#include "station_fixture.h"

using namespace coinline;
using namespace coinline::runtime;
using test::kStations;

namespace {

constexpr QRgb kPeach = 0xffffe0c0;

QRgb stored(std::uint32_t bgr) { return 0xff000000 | (bgr & 0xff) << 16 | (bgr & 0xff00) | (bgr >> 16 & 0xff); }

int countColour(const QImage& image, const QRect& rect, QRgb colour) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

class StationPixels : public ::testing::TestWithParam<std::tuple<int, double>> {};

}  // namespace

TEST_P(StationPixels, GoSignalAsDrawn) {
    const auto [station, dpi] = GetParam();
    const auto& at = stations::kStationControls[station - 1];
    const QRgb lines = stored(station == 1 ? 0x00004080 : 0x00404080);
    const QRgb text = stored(station == 4 ? 0x00404080 : 0x00004080);
    test::ProgramRun run;
    Window& w = run.openStation(station);
    run.forms.click(w, at.Command2);
    run.clock.advanceMs(5.5 * kStations[station - 1].phaseIntervalMs);
    const QImage image = renderClientArea(w, dpi);
    auto px = [dpi = dpi](double twips) { return twipsToPixels(twips, dpi); };

    EXPECT_EQ(image.pixel(2, image.height() - 2), kPeach);
    EXPECT_GT(countColour(image, twipsToPixels(w.control(at.Label2)->label().rect, dpi), text), 50);   // title
    EXPECT_GT(countColour(image, twipsToPixels(w.control(at.Label1)->label().rect, dpi), text), 200);  // "GO"

    // Dashes and the arrow's shaft: 8 pixels thick on y = 3360, in the lines' colour.
    for (int x : {780, 2100, 3540, 4950}) {
        int thick = 0;
        for (int y = px(3360) - 20; y <= px(3360) + 20; ++y) thick += image.pixel(px(x), y) == lines;
        EXPECT_EQ(thick, 8) << "at x " << x;
        EXPECT_EQ(image.pixel(px(x), px(3360)), lines);
    }
    EXPECT_EQ(image.pixel(px(5480), px(3360)), lines);  // the tip, where the barbs meet

    // The coin leaves the corners of its square alone.
    const QRect coin = twipsToPixels(w.control(at.Image2)->image().rect, dpi);
    for (QPoint corner : {coin.topLeft(), coin.topRight(), coin.bottomLeft(), coin.bottomRight()})
        EXPECT_EQ(image.pixel(corner), kPeach);
    EXPECT_NE(image.pixel(coin.center()), kPeach);

    // The photograph is hidden during the signal.
    const QRect photo = twipsToPixels(w.control(at.Image1)->image().rect, dpi);
    EXPECT_EQ(countColour(image, photo.adjusted(0, 2, 0, 0), kPeach), (photo.width()) * (photo.height() - 2));
}

TEST_P(StationPixels, AtRestThePhotographFillsItsRectangle) {
    const auto [station, dpi] = GetParam();
    const auto& at = stations::kStationControls[station - 1];
    test::ProgramRun run;
    Window& w = run.openStation(station);
    const QImage image = renderClientArea(w, dpi);
    const QRect photo = twipsToPixels(w.control(at.Image1)->image().rect, dpi);
    EXPECT_EQ(countColour(image, photo, kPeach), 0);
    EXPECT_EQ(image.pixel(photo.left() - 1, photo.center().y()), kPeach);
    EXPECT_EQ(image.pixel(photo.right() + 1, photo.center().y()), kPeach);
    EXPECT_EQ(image.pixel(photo.center().x(), photo.bottom() + 1), kPeach);
    // Nothing of the signal shows.
    EXPECT_EQ(image.pixel(twipsToPixels(780, dpi), twipsToPixels(3360, dpi)), kPeach);
    const QRect coin = twipsToPixels(w.control(at.Image2)->image().rect, dpi);
    EXPECT_EQ(countColour(image, coin, kPeach), coin.width() * coin.height());
}

INSTANTIATE_TEST_SUITE_P(Stations, StationPixels,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Values(96.0, 120.0)),
                         [](const auto& info) {
                             return std::string(kStations[std::get<0>(info.param) - 1].window) + "_" +
                                    std::to_string(int(std::get<1>(info.param))) + "dpi";
                         });
