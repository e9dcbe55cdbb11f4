#include "photo_metafile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "emf_record_view.h"
#include "emf/emf_constants.h"
#include "support/picture_table.h"

namespace coinline::photo {
namespace {

using namespace coinline::emf;

class PhotoMetafileTest : public ::testing::TestWithParam<test::PhotographFacts> {};

// A bitmap of the right size whose top-left pixel and bottom-right pixel are marked.
QImage markedImage(const PhotoLayout& layout) {
    QImage image(layout.bitmapWidth, layout.bitmapHeight, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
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
    ASSERT_EQ(bytes.size(), expected.picture.bytes);

    const auto split = splitRecords(bytes);
    ASSERT_TRUE(split) << split.error().message();
    const std::vector<RecordView>& records = split.value();
    ASSERT_EQ(records.size(), expected.picture.records);
    const RecordView& header = records.front();
    EXPECT_EQ(header.u32(48), expected.picture.bytes);
    EXPECT_EQ(header.u32(52), expected.picture.records);
    EXPECT_EQ(header.u32(56) & 0xFFFF, expected.picture.handles);
    EXPECT_EQ(header.i32(8), expected.picture.bounds.left);
    EXPECT_EQ(header.i32(12), expected.picture.bounds.top);
    EXPECT_EQ(header.i32(16), expected.picture.bounds.right);
    EXPECT_EQ(header.i32(20), expected.picture.bounds.bottom);
    EXPECT_EQ(header.i32(32), expected.picture.frameWidth);
    EXPECT_EQ(header.i32(36), expected.picture.frameHeight);

    std::vector<std::uint32_t> types;
    for (const RecordView& r : records) types.push_back(r.type);
    std::vector<std::uint32_t> order{EMR_HEADER, EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX, EMR_SETBKMODE,
                                     EMR_SETSTRETCHBLTMODE, EMR_STRETCHDIBITS, EMR_SETSTRETCHBLTMODE,
                                     EMR_SETVIEWPORTORGEX, EMR_EOF};
    if (!layout->setsBackgroundMode) order.erase(order.begin() + 3);
    EXPECT_EQ(types, order);

    const std::int32_t width = expected.drawnWidth(), height = expected.drawnHeight();
    EXPECT_EQ(records[2].i32(8), width);
    EXPECT_EQ(records[2].i32(12), height);

    const RecordView& dib = records[records.size() - 4];
    ASSERT_EQ(dib.type, EMR_STRETCHDIBITS);
    EXPECT_EQ(dib.i32(24), 0);                              // destination origin
    EXPECT_EQ(dib.i32(40), layout->bitmapWidth);            // source: the whole bitmap
    EXPECT_EQ(dib.i32(44), layout->bitmapHeight);
    EXPECT_EQ(dib.u32(48), 80u);                            // bitmap header area
    EXPECT_EQ(dib.u32(52), 300u);
    EXPECT_EQ(dib.u32(56), 380u);                           // pixel data
    EXPECT_EQ(dib.u32(60), dib.bytes.size() - 380);
    EXPECT_EQ(dib.u32(64), DIB_RGB_COLORS);
    EXPECT_EQ(dib.u32(68), SRCCOPY);
    EXPECT_EQ(dib.i32(72), width);
    EXPECT_EQ(dib.i32(76), height);
    EXPECT_EQ(dib.u32(80), 40u);
    EXPECT_EQ(dib.i32(84), layout->bitmapWidth);
    EXPECT_EQ(dib.i32(88), layout->bitmapHeight);          // positive: bottom-up
    EXPECT_EQ(dib.u32(92), 1u | 24u << 16);                 // planes, bits per pixel
    EXPECT_EQ(dib.u32(96), BI_RGB);
    EXPECT_EQ(dib.i32(104), layout->pixelsPerMetre);
    EXPECT_EQ(dib.i32(108), layout->pixelsPerMetre);
    EXPECT_EQ(dib.u32(112), 0u);                            // no colour table

    // The top-left pixel is the first of the last row, stored B, G, R; the bottom-right ends the first row.
    const std::size_t rowBytes = dibRowBytes(std::uint64_t(layout->bitmapWidth), 24);
    const std::size_t lastRow = 380 + rowBytes * (layout->bitmapHeight - 1);
    EXPECT_EQ(dib.bytes[lastRow], 50);
    EXPECT_EQ(dib.bytes[lastRow + 1], 100);
    EXPECT_EQ(dib.bytes[lastRow + 2], 200);
    const std::size_t lastPixel = 380 + (layout->bitmapWidth - 1) * 3;
    EXPECT_EQ(dib.bytes[lastPixel], 3);
    EXPECT_EQ(dib.bytes[lastPixel + 2], 1);

    const RecordView& eof = records.back();
    EXPECT_EQ(eof.bytes.size(), 20u);
    EXPECT_EQ(eof.u32(12), 16u);
    EXPECT_EQ(eof.u32(16), 20u);
}

INSTANTIATE_TEST_SUITE_P(AllPhotographs, PhotoMetafileTest, ::testing::ValuesIn(test::kPhotographs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoMetafile, RefusesAnImageOfAnotherSize) {
    const test::PhotographFacts& station2 = test::kPhotographs[2];
    const PhotoLayout* layout = findPhotoLayout(station2.name);
    ASSERT_NE(layout, nullptr);
    const int w = station2.bitmapWidth, h = station2.bitmapHeight;
    for (const QSize size : {QSize(w - 1, h), QSize(w, h + 1), QSize(h, w)}) {
        QImage image(size, QImage::Format_RGB888);
        image.fill(Qt::black);
        EXPECT_THROW(photoMetafile(*layout, image), std::invalid_argument) << size.width() << "x" << size.height();
    }
}

TEST(PhotoMetafile, KnowsOnlyTheFiveNames) {
    EXPECT_EQ(findPhotoLayout("station5"), nullptr);
    EXPECT_EQ(findPhotoLayout(""), nullptr);
    EXPECT_EQ(findPhotoLayout("Chooser"), nullptr);
}

}  // namespace
}  // namespace coinline::photo
