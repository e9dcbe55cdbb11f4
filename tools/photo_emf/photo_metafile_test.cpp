/*
 * Checks photoMetafile output for each of the five photographs against the expected facts in the
 * picture table. These cover the layout fields, total size, record count and order, and the header
 * values. They also cover the fields of the stretched-bitmap record, the placement of two marked
 * pixels and the end-of-file record. The bytes are read back through splitRecords, so a failure
 * may come from the reader as well as the writer. Two further tests check that images of the wrong
 * size throw and that unknown names give nullptr.
 */
#include "photo_metafile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "emf/emf_constants.h"
#include "emf/emf_layout.h"
#include "emf_record_view.h"
#include "support/picture_table.h"

namespace coinline::photo {
namespace {

using namespace coinline::emf;
using namespace coinline::emf::layout;

// One instance runs for each entry of kPhotographs.
class PhotoMetafileTest : public ::testing::TestWithParam<test::PhotographFacts> {};

// A bitmap of the right size whose top-left pixel and bottom-right pixel are marked.
QImage markedImage(const PhotoLayout& layout) {
    QImage image(layout.bitmapWidth, layout.bitmapHeight, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    // Distinct channel values make the byte swap visible: 200, 100, 50 must come out stored as 50,
    // 100, 200.
    image.setPixelColor(0, 0, QColor(200, 100, 50));
    image.setPixelColor(layout.bitmapWidth - 1, layout.bitmapHeight - 1, QColor(1, 2, 3));
    return image;
}

TEST_P(PhotoMetafileTest, RecordsSizesAndBitmapLayout) {
    const test::PhotographFacts& expected = GetParam();
    const PhotoLayout* layout = findPhotoLayout(expected.name);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->bitmapWidth, expected.bitmapWidth);
    EXPECT_EQ(layout->bitmapHeight, expected.bitmapHeight);
    EXPECT_EQ(layout->pixelsPerMetre, expected.pixelsPerMetre);
    EXPECT_EQ(layout->setsBackgroundMode, expected.backgroundMode);
    const std::vector<std::uint8_t> bytes = photoMetafile(*layout, markedImage(*layout));
    // ASSERT rather than EXPECT, so record parsing and indexing never run on output of the wrong
    // size.
    ASSERT_EQ(bytes.size(), expected.picture.bytes);

    const auto split = splitRecords(bytes);
    ASSERT_TRUE(split) << split.error().message();
    const std::vector<RecordView>& records = split.value();
    ASSERT_EQ(records.size(), expected.picture.records);
    // The header is always the first record.
    const RecordView& h = records.front();
    EXPECT_EQ(h.u32(header::nBytes), expected.picture.bytes);
    EXPECT_EQ(h.u32(header::nRecords), expected.picture.records);
    EXPECT_EQ(h.u16(header::nHandles), expected.picture.handles);
    const Rect bounds = h.rect(header::rclBounds), frame = h.rect(header::rclFrame);
    EXPECT_EQ(bounds.left, expected.picture.bounds.left);
    EXPECT_EQ(bounds.top, expected.picture.bounds.top);
    EXPECT_EQ(bounds.right, expected.picture.bounds.right);
    EXPECT_EQ(bounds.bottom, expected.picture.bounds.bottom);
    // Only the right and bottom edges of the frame are checked.
    EXPECT_EQ(frame.right, expected.picture.frameWidth);
    EXPECT_EQ(frame.bottom, expected.picture.frameHeight);

    std::vector<std::uint32_t> types;
    for (const RecordView& r : records) types.push_back(r.type);
    std::vector<std::uint32_t> order{
        EMR_HEADER,        EMR_SETWINDOWORGEX,    EMR_SETWINDOWEXTEX,   EMR_SETBKMODE, EMR_SETSTRETCHBLTMODE,
        EMR_STRETCHDIBITS, EMR_SETSTRETCHBLTMODE, EMR_SETVIEWPORTORGEX, EMR_EOF};
    // Index 3 is EMR_SETBKMODE; station1 omits it, which shifts every later record down by one.
    if (!layout->setsBackgroundMode) order.erase(order.begin() + 3);
    EXPECT_EQ(types, order);

    const std::int32_t width = expected.drawnWidth(), height = expected.drawnHeight();
    // records[2] is the window-extent record in both orders because the optional record comes
    // after it; its point holds the drawn width and height.
    EXPECT_EQ(records[2].i32(setPoint::x), width);
    EXPECT_EQ(records[2].i32(setPoint::y), height);

    // Counted from the end, because the bitmap record is fourth from last whether or not the
    // background mode record is present.
    const RecordView& dib = records[records.size() - 4];
    ASSERT_EQ(dib.type, EMR_STRETCHDIBITS);
    EXPECT_EQ(dib.i32(stretchDIBits::xDest), 0);                    // destination origin
    EXPECT_EQ(dib.i32(stretchDIBits::cxSrc), layout->bitmapWidth);  // source: the whole bitmap
    EXPECT_EQ(dib.i32(stretchDIBits::cySrc), layout->bitmapHeight);
    const std::size_t pieces = stretchDIBits::bitmap;
    const std::uint32_t bmi = dib.u32(pieces + bitmapPieces::offBmi), bits = dib.u32(pieces + bitmapPieces::offBits);
    EXPECT_EQ(bmi, 80u);  // bitmap header area
    EXPECT_EQ(dib.u32(pieces + bitmapPieces::cbBmi), 300u);
    // Offsets are relative to the record start: the bits begin at 380 = 80 + 300, right after the
    // bitmap info area, and cbBits runs to the record's end.
    EXPECT_EQ(bits, 380u);  // pixel data
    EXPECT_EQ(dib.u32(pieces + bitmapPieces::cbBits), dib.bytes.size() - bits);
    EXPECT_EQ(dib.u32(stretchDIBits::iUsageSrc), DIB_RGB_COLORS);
    EXPECT_EQ(dib.u32(stretchDIBits::dwRop), SRCCOPY);
    EXPECT_EQ(dib.i32(stretchDIBits::cxDest), width);
    EXPECT_EQ(dib.i32(stretchDIBits::cyDest), height);
    EXPECT_EQ(dib.u32(bmi + bitmapInfoHeader::biSize), 40u);
    EXPECT_EQ(dib.i32(bmi + bitmapInfoHeader::biWidth), layout->bitmapWidth);
    EXPECT_EQ(dib.i32(bmi + bitmapInfoHeader::biHeight), layout->bitmapHeight);  // positive: bottom-up
    EXPECT_EQ(dib.u16(bmi + bitmapInfoHeader::biPlanes), 1u);
    EXPECT_EQ(dib.u16(bmi + bitmapInfoHeader::biBitCount), 24u);
    EXPECT_EQ(dib.u32(bmi + bitmapInfoHeader::biCompression), BI_RGB);
    EXPECT_EQ(dib.i32(bmi + bitmapInfoHeader::biXPelsPerMeter), layout->pixelsPerMetre);
    EXPECT_EQ(dib.i32(bmi + bitmapInfoHeader::biYPelsPerMeter), layout->pixelsPerMetre);
    EXPECT_EQ(dib.u32(bmi + bitmapInfoHeader::biClrUsed), 0u);  // no colour table

    // The top-left pixel is the first of the last row, stored B, G, R; the bottom-right ends the first row.
    const std::size_t rowBytes = dibRowBytes(std::uint64_t(layout->bitmapWidth), 24);
    // The last stored row starts rowBytes times (height - 1) past the bits, e.g. 1532 × 340 bytes
    // in for station2.
    const std::size_t lastRow = bits + rowBytes * (layout->bitmapHeight - 1);
    EXPECT_EQ(dib.bytes[lastRow], 50);
    EXPECT_EQ(dib.bytes[lastRow + 1], 100);
    EXPECT_EQ(dib.bytes[lastRow + 2], 200);
    // The bottom-right pixel is the final pixel of row 0, at byte (width - 1) × 3; only its blue
    // and red bytes are checked.
    const std::size_t lastPixel = bits + (layout->bitmapWidth - 1) * 3;
    EXPECT_EQ(dib.bytes[lastPixel], 3);
    EXPECT_EQ(dib.bytes[lastPixel + 2], 1);

    const RecordView& end = records.back();
    // The end-of-file record has its minimum size, a palette offset of 16, and its final field
    // repeats the record size, 20.
    EXPECT_EQ(end.bytes.size(), eof::minimumSize);
    EXPECT_EQ(end.u32(eof::offPalEntries), 16u);
    EXPECT_EQ(end.u32(end.bytes.size() - 4), 20u);  // nSizeLast, the size again
}

INSTANTIATE_TEST_SUITE_P(AllPhotographs, PhotoMetafileTest, ::testing::ValuesIn(test::kPhotographs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoMetafile, RefusesAnImageOfAnotherSize) {
    // The third table entry is used as station2.
    const test::PhotographFacts& station2 = test::kPhotographs[2];
    const PhotoLayout* layout = findPhotoLayout(station2.name);
    ASSERT_NE(layout, nullptr);
    const int w = station2.bitmapWidth, h = station2.bitmapHeight;
    // One column fewer, one row more, and the transposed size, which has the same pixel count but
    // must still throw.
    for (const QSize size : {QSize(w - 1, h), QSize(w, h + 1), QSize(h, w)}) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::black);
        EXPECT_THROW(photoMetafile(*layout, image), std::invalid_argument) << size.width() << "x" << size.height();
    }
}

TEST(PhotoMetafile, KnowsOnlyTheFiveNames) {
    // Lookup is exact and case-sensitive, so a capitalised name and the empty string both fail.
    EXPECT_EQ(findPhotoLayout("station5"), nullptr);
    EXPECT_EQ(findPhotoLayout(""), nullptr);
    EXPECT_EQ(findPhotoLayout("Chooser"), nullptr);
}

}  // namespace
}  // namespace coinline::photo
