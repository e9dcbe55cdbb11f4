// Playing pictures at the sizes the windows draw them: a synthetic GO picture, a photograph,
// and the real picture files when COINLINE_PICTURES_DIR names their directory.
#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "pictures/metafile.h"
#include "pictures/picture.h"
#include "support/emf_builder.h"
#include "support/picture_table.h"

namespace {
using namespace coinline::emf;
using namespace coinline::test;

// About 10,500 records like the station 4 GO picture: gradient fills of XORed bands around black
// shapes, embossed lettering polygons, the rim and shadow ellipses.
Bytes goLikePicture() {
    EmfBuilder b = goPictureStart();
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
            b.polygon({{std::int16_t(30 + fill), std::int16_t(top)},
                       {200, std::int16_t(top + 10)},
                       {std::int16_t(180 - fill), std::int16_t(top + 50)},
                       {40, std::int16_t(top + 45)},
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
        b.polygon({{x, y},
                   {std::int16_t(x + 6), y},
                   {std::int16_t(x + 6), std::int16_t(y + 3)},
                   {std::int16_t(x + 3), std::int16_t(y + 3)},
                   {std::int16_t(x + 3), std::int16_t(y + 12)},
                   {x, std::int16_t(y + 12)}});
    }
    b.select(NULL_BRUSH).select(1).ellipse(6, 6, 230, 230);
    return goPictureEnd(b).bytes();
}

// The station 1 photograph's bitmap, its size and where it is drawn.
Bytes photograph() {
    const PhotographFacts& station1 = kPhotographs[1];
    QImage bitmap(station1.bitmapWidth, station1.bitmapHeight, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x ^ y) & 0xFF));
    EmfBuilder b(station1.picture.frameWidth, station1.picture.frameHeight, station1.picture.handles);
    b.referenceDevice(kReferenceDevice).record(EMR_SETSTRETCHBLTMODE, {HALFTONE});
    return b.photo(bitmap, 0, 0, station1.drawnWidth(), station1.drawnHeight()).bytes();
}

QSize sizeOf(ShownSize shown) { return {shown.width, shown.height}; }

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

void registerFile(const std::string& dir, std::string_view fileName, QSize size) {
    const std::string name(fileName);
    QFile file(QString::fromStdString(dir + "/" + name));
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray data = file.readAll();
    auto bytes = std::make_shared<Bytes>(data.begin(), data.end());
    std::string label = name + "/" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    benchmark::RegisterBenchmark(label.c_str(), [bytes, size](benchmark::State& s) {
        playInto(s, *bytes, size);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((label + "/again").c_str(), [bytes, size](benchmark::State& s) {
        playInto(s, *bytes, size, true);
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
    static const Bytes go = goLikePicture();
    static const Bytes photo = photograph();
    benchmark::RegisterBenchmark("GoLike/57x57", [](benchmark::State& s) {
        playInto(s, go, sizeOf(kGoShown));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Photograph/89x129", [](benchmark::State& s) {
        playInto(s, photo, sizeOf(kStationPhotoShown));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Photograph/147x267", [](benchmark::State& s) {
        playInto(s, photo, sizeOf(kChooserPhotoShown));
    })->Unit(benchmark::kMicrosecond);
    if (const char* dir = std::getenv("COINLINE_PICTURES_DIR")) {
        // Each picture at the size it is shown at 96 dpi, and at four times that size.
        for (int times : {1, 4}) {
            for (const PictureFacts& go : kGoPictures) registerFile(dir, go.file, sizeOf(kGoShown) * times);
            registerFile(dir, kChooserBackground.picture.file, sizeOf(kChooserBackgroundShown) * times);
            for (const PhotographFacts& station : std::span(kPhotographs).subspan(1)) {
                registerFile(dir, station.picture.file, sizeOf(kStationPhotoShown) * times);
                registerFile(dir, station.picture.file, sizeOf(kChooserPhotoShown) * times);
            }
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
