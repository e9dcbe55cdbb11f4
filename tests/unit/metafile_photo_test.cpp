// Drawing photographs: one 24-bit bitmap stretched, smoothly, onto exactly its destination.
#include <gtest/gtest.h>

#include "pictures/picture.h"
#include "support/emf_builder.h"
#include "support/picture_table.h"

namespace coinline::test {
namespace {
using namespace coinline::emf;

QSize bitmapSize(const PhotographFacts& p) { return {p.bitmapWidth, p.bitmapHeight}; }
QRect shownAt(int x, int y, ShownSize size) { return {x, y, size.width, size.height}; }

// Serialises the builder, parses the bytes as a Picture and draws onto the surface passed by
// value, so the caller's image stays as it was; a null clip means the whole surface. If parsing
// fails, the failure is recorded and the surface comes back unchanged.
QImage drawnOn(const EmfBuilder& b, const QRect& dest, QImage surface, QRect clip = {}) {
    Bytes bytes = b.bytes();
    auto picture = pictures::Picture::make(bytes);
    EXPECT_TRUE(picture) << picture.error().message();
    if (picture) picture.value()->draw(surface, dest, clip.isNull() ? surface.rect() : clip);
    return surface;
}

// RGB32 keeps alpha at 255, so pixel() values compare equal to the qRgb() colours used in the
// checks.
QImage filled(QSize size, QRgb colour) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Which pixels of `after` differ from `before`, as the box around them and their count.
std::pair<QRect, int> changed(const QImage& before, const QImage& after) {
    // Starts null and stays null when no pixel differs; both images must have the same size, since
    // only before's bounds are walked.
    QRect box;
    int count = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) box |= QRect(x, y, 1, 1), ++count;
    return {box, count};
}

// A one-colour magenta bitmap is drawn over grey. The changed box must equal the destination and
// every pixel inside must be pure magenta, so an edge smoothed into grey fails just as spill or a
// gap does.
TEST(MetafilePhoto, FillsItsDestinationExactlyAtEverySize) {
    // The frames are a fraction of a reference pixel wider and narrower than the bitmaps: once the
    // destination is a few hundred pixels wide that fraction is more than half a pixel.
    // At 96 and 120 dots per inch, then at 2, 3 and 4 times that, and at odd sizes between.
    const std::vector<QRect> chooser = {shownAt(0, 0, kChooserBackgroundShown),
                                        QRect(0, 0, 360, 231),
                                        QRect(0, 0, 576, 370),
                                        QRect(0, 0, 864, 555),
                                        QRect(3, 1, 509, 327),
                                        QRect(0, 0, 1153, 741)};
    const std::vector<QRect> station = {shownAt(3, 2, kStationPhotoShown),
                                        shownAt(1, 4, kChooserPhotoShown),
                                        QRect(0, 0, 111, 161),
                                        QRect(2, 2, 184, 334),
                                        QRect(0, 0, 356, 516),
                                        QRect(1, 1, 588, 1068),
                                        QRect(2, 3, 317, 459),
                                        QRect(0, 0, 733, 1001)};
    const QRgb magenta = qRgb(255, 0, 255), grey = qRgb(90, 90, 90);
    for (const PhotographFacts& p : kPhotographs) {
        EmfBuilder b = photograph(filled(bitmapSize(p), magenta), p);
        // The chooser background is told apart by its address within kPhotographs and gets the
        // chooser sizes; every other photograph gets the station sizes.
        for (QRect dest : &p == &kChooserBackground ? chooser : station) {
            SCOPED_TRACE(testing::Message() << p.name << " into " << dest.width() << "x" << dest.height());
            // Surface width is right() + 4, which leaves three grey columns to the right of the
            // destination and three rows below it, so spill there shows in the changed box.
            QImage before = filled({dest.right() + 4, dest.bottom() + 4}, grey);
            QImage after = drawnOn(b, dest, before);
            EXPECT_EQ(changed(before, after).first, dest);  // nothing outside it
            int fromBitmap = 0;
            for (int y = dest.top(); y <= dest.bottom(); ++y)
                for (int x = dest.left(); x <= dest.right(); ++x) fromBitmap += after.pixel(x, y) == magenta;
            EXPECT_EQ(fromBitmap, dest.width() * dest.height());
        }
    }
}

TEST(MetafilePhoto, ALandscapeBitmapIsSqueezedNotCropped) {
    // Station 2's: red left half, blue right half, a green top row.
    const PhotographFacts& station2 = kPhotographs[2];
    const int width = station2.bitmapWidth, height = station2.bitmapHeight;
    QImage bitmap = filled(bitmapSize(station2), qRgb(255, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x) bitmap.setPixel(x, y, qRgb(0, 0, 255));
    for (int x = 0; x < width; ++x) bitmap.setPixel(x, 0, qRgb(0, 255, 0));
    // Rows from 2 skip the green top row and its smoothed neighbour. Columns middle - 2 and middle
    // + 2 stay clear of the red-blue blend at the centre, while columns 0 and width - 1 show that
    // both halves reach the edges.
    for (QRect dest : {shownAt(0, 0, kStationPhotoShown), shownAt(0, 0, kChooserPhotoShown)}) {
        QImage after = drawnOn(photograph(bitmap, station2), dest, filled({150, 270}, qRgb(9, 9, 9)));
        int middle = dest.width() / 2;
        for (int y = 2; y < dest.height(); ++y) {
            ASSERT_EQ(after.pixel(0, y), qRgb(255, 0, 0)) << y;
            ASSERT_EQ(after.pixel(middle - 2, y), qRgb(255, 0, 0)) << y;
            ASSERT_EQ(after.pixel(middle + 2, y), qRgb(0, 0, 255)) << y;
            ASSERT_EQ(after.pixel(dest.width() - 1, y), qRgb(0, 0, 255)) << y;
        }
        EXPECT_GT(qGreen(after.pixel(middle, 0)), 0);  // the top row is still there, averaged in
    }
}

TEST(MetafilePhoto, HalftoneAveragesTheSourcePixelsEachPixelCovers) {
    QImage stripes(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EmfBuilder b(4, 2, 1);
    b.record(EMR_SETSTRETCHBLTMODE, {HALFTONE}).photo(stripes, 0, 0, 4, 2);
    QImage after = drawnOn(b, QRect(0, 0, 2, 1), filled({2, 1}, qRgb(1, 2, 3)));
    EXPECT_EQ(after.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(after.pixel(1, 0), qRgb(128, 128, 128));
}

// The same bitmap with and without a SETBKMODE record, 8 and 9 records, must draw identical
// images.
TEST(MetafilePhoto, WithoutTheBackgroundModeRecordItDrawsTheSame) {
    PhotographFacts station1 = kPhotographs[1];
    QImage bitmap(bitmapSize(station1), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    EmfBuilder eight = photograph(bitmap, station1);
    station1.backgroundMode = true;
    EmfBuilder nine = photograph(bitmap, station1);
    EXPECT_EQ(eight.recordCount(), 8u);
    EXPECT_EQ(nine.recordCount(), 9u);
    for (QRect dest : {shownAt(0, 0, kStationPhotoShown), shownAt(2, 1, kChooserPhotoShown)}) {
        QImage surface = filled({150, 270}, qRgb(20, 40, 60));
        EXPECT_EQ(drawnOn(eight, dest, surface), drawnOn(nine, dest, surface));
    }
}

// The destination starts off the surface at (-10, -5) and the clip is 100 by 10 at (20, 30). The
// changed box is their overlap: left, top and height come from the clip, and the right edge is
// where the destination ends. 59 columns by 10 rows gives 590, so every overlapping pixel turned
// yellow.
TEST(MetafilePhoto, RespectsTheClip) {
    EmfBuilder b = photograph(filled(bitmapSize(kPhotographs[1]), qRgb(255, 255, 0)), kPhotographs[1]);
    QImage before = filled({100, 140}, qRgb(0, 0, 0));
    QImage after = drawnOn(b, shownAt(-10, -5, kStationPhotoShown), before, QRect(20, 30, 100, 10));
    auto [box, count] = changed(before, after);
    EXPECT_EQ(box, QRect(20, 30, 59, 10));
    EXPECT_EQ(count, 590);
}

}  // namespace
}  // namespace coinline::test
