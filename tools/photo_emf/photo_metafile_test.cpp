#include "photo_metafile.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "emf_record_view.h"
#include "emf/emf_constants.h"

namespace coinline::photo {
namespace {

using namespace coinline::emf;

struct Expected {
    const char* name;
    std::uint32_t bytes, records;
};
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

class PhotoMetafileTest : public ::testing::TestWithParam<Expected> {};

// A bitmap of the right size whose top-left pixel and bottom-right pixel are marked.
QImage markedImage(const PhotoLayout& layout) {
    QImage image(layout.bitmapWidth, layout.bitmapHeight, QImage::Format_RGB888);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(0, 0, QColor(200, 100, 50));
    image.setPixelColor(layout.bitmapWidth - 1, layout.bitmapHeight - 1, QColor(1, 2, 3));
    return image;
}

TEST_P(PhotoMetafileTest, RecordsSizesAndBitmapLayout) {
    const Expected& expected = GetParam();
    const PhotoLayout* layout = findPhotoLayout(expected.name);
    ASSERT_NE(layout, nullptr);
    const std::vector<std::uint8_t> bytes = photoMetafile(*layout, markedImage(*layout));
    ASSERT_EQ(bytes.size(), expected.bytes);

    const std::vector<RecordView> records = splitRecords(bytes);
    ASSERT_EQ(records.size(), expected.records);
    const RecordView& header = records.front();
    EXPECT_EQ(header.u32(48), expected.bytes);
    EXPECT_EQ(header.u32(52), expected.records);
    EXPECT_EQ(header.u32(56) & 0xFFFF, 1u);
    EXPECT_EQ(header.i32(16), layout->bounds.right);
    EXPECT_EQ(header.i32(32), layout->frame.right);

    std::vector<std::uint32_t> types;
    for (const RecordView& r : records) types.push_back(r.type);
    std::vector<std::uint32_t> order{EMR_HEADER, EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX, EMR_SETBKMODE,
                                     EMR_SETSTRETCHBLTMODE, EMR_STRETCHDIBITS, EMR_SETSTRETCHBLTMODE,
                                     EMR_SETVIEWPORTORGEX, EMR_EOF};
    if (!layout->setsBackgroundMode) order.erase(order.begin() + 3);
    EXPECT_EQ(types, order);

    const std::int32_t width = layout->bounds.right + 1, height = layout->bounds.bottom + 1;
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
    const std::size_t rowBytes = (layout->bitmapWidth * 3 + 3) / 4 * 4;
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

INSTANTIATE_TEST_SUITE_P(AllPhotographs, PhotoMetafileTest,
                         ::testing::Values(Expected{"chooser", 1'561'172, 9}, Expected{"station1", 518'720, 8},
                                           Expected{"station2", 522'984, 9}, Expected{"station3", 515'672, 9},
                                           Expected{"station4", 518'732, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PhotoMetafile, RefusesAnImageOfAnotherSize) {
    const PhotoLayout* layout = findPhotoLayout("station2");
    ASSERT_NE(layout, nullptr);
    for (const QSize size : {QSize(509, 341), QSize(510, 342), QSize(341, 510)}) {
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
