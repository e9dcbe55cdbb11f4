// A picture drawn again at the same place reuses its last result only when the pixels beneath are the
// same; over other pixels it plays again.
#include <gtest/gtest.h>

#include <QFile>

#include "pictures/picture.h"
#include "support/picture_table.h"

using namespace coinline::pictures;

TEST(MetafileCache, ReusesTheLastResultOnlyOverTheSamePixels) {
    const std::string_view name = coinline::test::kGoPictures[1].file;
    QFile file(QStringLiteral(COINLINE_BINARY_DIR "/pictures/") + QLatin1String(name.data(), qsizetype(name.size())));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    auto picture = Picture::make({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    ASSERT_TRUE(picture.ok()) << picture.error().message();
    const QRect dest(5, 7, coinline::test::kGoShown.width, coinline::test::kGoShown.height);

    auto drawnOver = [&](QColor ground) {
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(ground);
        picture.value()->draw(image, dest, image.rect());
        return image;
    };
    const QImage peach = drawnOver(QColor(255, 224, 192));
    const QImage white = drawnOver(Qt::white);
    EXPECT_NE(peach, white);
    EXPECT_EQ(drawnOver(QColor(255, 224, 192)), peach);  // again over the same pixels: the same result
    EXPECT_EQ(drawnOver(Qt::white), white);

    // Over its own result the picture plays again, and the raster operations leave it unchanged.
    QImage twice = peach;
    picture.value()->draw(twice, dest, twice.rect());
    EXPECT_EQ(twice, peach);
}
