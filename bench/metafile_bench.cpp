// Playing pictures at the sizes the windows draw them: a synthetic GO picture, a photograph,
// and the real picture files when COINLINE_PICTURES_DIR names their directory.
#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdlib>
#include <string>

#include "support/emf_builder.h"
#include "pictures/metafile.h"
#include "pictures/picture.h"

namespace {
using namespace coinline::emf;
using coinline::test::Bytes;
using coinline::test::colourRef;
using coinline::test::EmfBuilder;

// About 10,500 records like the station 4 GO picture: gradient fills of XORed bands around black
// shapes, embossed lettering polygons, the rim and shadow ellipses.
Bytes goLikePicture() {
    EmfBuilder b(2002, 1993, 8);
    b.referenceDevice(2400, 3162, 203, 268);
    b.record(EMR_SAVEDC, {}).intersectClip(-1, 0, 236, 235).record(EMR_SETMAPMODE, {MM_ANISOTROPIC});
    b.record(EMR_SETWINDOWEXTEX, {237, 235}).record(EMR_SETVIEWPORTEXTEX, {237, 235});
    b.record(EMR_SETVIEWPORTORGEX, {std::uint32_t(-1), 0});
    b.pen(1, PS_SOLID, 5, colourRef(159, 127, 95)).pen(2, PS_SOLID, 0, colourRef(127, 95, 63));
    b.select(NULL_PEN).solid(3, colourRef(102, 0, 51)).ellipse(6, 6, 230, 230);
    auto bandsOver = [&](int top, int count) {
        for (int k = 0; k < count; ++k) {
            b.brush(4, colourRef(204 + k % 50, 102 + k % 100, 4 + k)).select(4);
            b.box(20, top + 2 * k, 220, top + 2 * k + 2).select(WHITE_BRUSH).remove(4);
        }
    };
    for (int fill = 0; fill < 40; ++fill) {
        int top = 10 + (fill * 5) % 150;
        auto shape = [&] {
            b.polygon({{std::int16_t(30 + fill), std::int16_t(top)}, {200, std::int16_t(top + 10)},
                       {std::int16_t(180 - fill), std::int16_t(top + 50)}, {40, std::int16_t(top + 45)},
                       {25, std::int16_t(top + 20)}});
        };
        b.rop(R2_XORPEN).select(NULL_PEN);
        bandsOver(top, 25);
        b.rop(R2_NOP).select(2);
        shape();
        b.rop(R2_COPYPEN).select(BLACK_BRUSH).select(NULL_PEN);
        shape();
        b.rop(R2_XORPEN);
        bandsOver(top, 25);
        b.rop(R2_COPYPEN);
    }
    for (int letter = 0; letter < 23 * 3 * 4; ++letter) {  // lettering: three layers of a few polygons each
        std::int16_t x = std::int16_t(20 + (letter * 7) % 190), y = std::int16_t(20 + (letter * 13) % 60);
        b.select(WHITE_BRUSH).remove(5).solid(5, colourRef(letter % 3 ? 127 : 63, 95, 63));
        b.polygon({{x, y}, {std::int16_t(x + 6), y}, {std::int16_t(x + 6), std::int16_t(y + 3)},
                   {std::int16_t(x + 3), std::int16_t(y + 3)}, {std::int16_t(x + 3), std::int16_t(y + 12)},
                   {x, std::int16_t(y + 12)}});
    }
    b.select(NULL_BRUSH).select(1).ellipse(6, 6, 230, 230);
    b.clipRegion(0, 0, 236, 235).record(EMR_RESTOREDC, {std::uint32_t(-1)});
    return b.bytes();
}

Bytes photograph() {
    QImage bitmap(340, 508, QImage::Format_RGB32);
    for (int y = 0; y < 508; ++y)
        for (int x = 0; x < 340; ++x) bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 0xFF));
    EmfBuilder b(3166, 4736, 1);
    b.referenceDevice(2400, 3162, 203, 268).record(EMR_SETSTRETCHBLTMODE, {HALFTONE}).photo(bitmap, 0, 0, 374, 559);
    return b.bytes();
}

// Plays the picture over fresh pixels each time (a ground that alternates, so that no earlier result
// can be reused), or, with `again`, over the same pixels as a window's redraw does.
void playInto(benchmark::State& state, const Bytes& bytes, QSize size, bool again = false) {
    auto picture = coinline::pictures::Picture::make(bytes);
    if (!picture) {
        state.SkipWithError(picture.error().message().c_str());
        return;
    }
    QImage surface(size.width() + 10, size.height() + 10, QImage::Format_RGB32);
    const QRect dest(5, 5, size.width(), size.height());
    bool odd = false;
    for (auto _ : state) {
        surface.fill(again || (odd = !odd) ? 0xFFC0C0C0 : 0xFFC0C0C1);
        picture.value()->draw(surface, dest, surface.rect());
        benchmark::DoNotOptimize(surface.constBits());
    }
    state.counters["records"] = double(coinline::pictures::parseMetafile(bytes).value().records.size());
}

void registerFile(const std::string& dir, const std::string& name, QSize size) {
    QFile file(QString::fromStdString(dir + "/" + name));
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray data = file.readAll();
    auto bytes = std::make_shared<Bytes>(data.begin(), data.end());
    std::string label = name + "/" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    benchmark::RegisterBenchmark(label.c_str(), [bytes, size](benchmark::State& s) { playInto(s, *bytes, size); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((label + "/again").c_str(),
                                 [bytes, size](benchmark::State& s) { playInto(s, *bytes, size, true); })
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    static const Bytes go = goLikePicture();
    static const Bytes photo = photograph();
    benchmark::RegisterBenchmark("GoLike/57x57", [](benchmark::State& s) { playInto(s, go, {57, 57}); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Photograph/89x129", [](benchmark::State& s) { playInto(s, photo, {89, 129}); })
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Photograph/147x267", [](benchmark::State& s) { playInto(s, photo, {147, 267}); })
        ->Unit(benchmark::kMicrosecond);
    if (const char* dir = std::getenv("COINLINE_PICTURES_DIR")) {
        // Each picture at the size it is shown at 96 dpi, and at four times that size.
        for (int times : {1, 4}) {
            for (const char* go : {"go1.emf", "go2.emf", "go3.emf", "go4.emf"})
                registerFile(dir, go, QSize(57, 57) * times);
            registerFile(dir, "chooser.emf", QSize(288, 185) * times);
            for (const char* s : {"station1.emf", "station2.emf", "station3.emf", "station4.emf"}) {
                registerFile(dir, s, QSize(89, 129) * times);
                registerFile(dir, s, QSize(147, 267) * times);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
