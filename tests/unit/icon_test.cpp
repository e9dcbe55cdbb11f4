// The application icon: three images as the resource group lists them, each drawing on a transparent
// ground, the 16-colour ones with the standard palette.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace {

std::uint32_t u32(const QByteArray& b, int at) {
    std::uint32_t v;
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}
std::uint16_t u16(const QByteArray& b, int at) {
    std::uint16_t v;
    std::memcpy(&v, b.constData() + at, 2);
    return v;
}

}  // namespace

TEST(Icon, ThreeImagesAsTabled) {
    QFile file(COINLINE_SOURCE_DIR "/assets/icon/coinline.ico");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    ASSERT_EQ(u16(ico, 2), 1);  // an icon
    ASSERT_EQ(u16(ico, 4), 3);

    struct Expected {
        int size, colours, bits, bytes;
    };
    const Expected expected[] = {{32, 2, 1, 304}, {32, 16, 4, 744}, {16, 16, 4, 296}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int entry = 6 + 16 * i;
        EXPECT_EQ(std::uint8_t(ico[entry]), expected[i].size);
        EXPECT_EQ(std::uint8_t(ico[entry + 2]), expected[i].colours);
        EXPECT_EQ(u16(ico, entry + 6), expected[i].bits);
        ASSERT_EQ(int(u32(ico, entry + 8)), expected[i].bytes);
        const int image = int(u32(ico, entry + 12));
        EXPECT_EQ(int(u32(ico, image + 8)), 2 * expected[i].size);  // colour bits and mask
        if (expected[i].colours == 16) {
            // Standard palette: entry 14 cyan, 7 silver, 8 grey (blue, green, red).
            EXPECT_EQ(u32(ico, image + 40 + 14 * 4), 0x0000ffffu);
            EXPECT_EQ(u32(ico, image + 40 + 7 * 4), 0x00c0c0c0u);
            EXPECT_EQ(u32(ico, image + 40 + 8 * 4), 0x00808080u);
        }
    }

    QImageReader reader(COINLINE_SOURCE_DIR "/assets/icon/coinline.ico");
    ASSERT_EQ(reader.imageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.width(), expected[i].size);
        // Transparent around the window, opaque white inside its body, cyan in its band (16 colours).
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
        const int s = image.width() / 32.0 * 16;
        EXPECT_EQ(image.pixel(s, s) | 0xff000000u, 0xffffffffu);
        if (expected[i].colours == 16) {
            bool cyan = false;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) cyan |= image.pixel(x, y) == 0xff00ffffu;
            EXPECT_TRUE(cyan);
        }
    }
}
