// The nine pictures the build makes, read back by the player's own parser: header values, and the
// photographs' record sequence. And the polished coin as played at its shown size.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>
#include <string_view>

#include "emf/emf_constants.h"
#include "pictures/metafile.h"
#include "pictures/picture.h"
#include "support/picture_table.h"

using namespace coinline;
using namespace coinline::emf;
using coinline::pictures::ParsedMetafile;

namespace {

struct Picture {
    QByteArray bytes;
    ParsedMetafile parsed;
};

Picture load(std::string_view name) {
    QFile file(QStringLiteral(COINLINE_BINARY_DIR "/pictures/") + QLatin1String(name.data(), qsizetype(name.size())));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    Picture p{file.readAll(), {}};
    auto parsed = pictures::parseMetafile(
        {reinterpret_cast<const std::uint8_t*>(p.bytes.constData()), std::size_t(p.bytes.size())});
    EXPECT_TRUE(parsed.ok()) << name << ": " << (parsed.ok() ? "" : parsed.error().message());
    if (parsed.ok()) p.parsed = parsed.value();
    return p;
}

// The header holds the picture's own values and those every picture shares; the records fill it.
void expectHeader(const Picture& p, const test::PictureFacts& e) {
    const pictures::MetafileHeader& h = p.parsed.header;
    EXPECT_EQ(std::size_t(p.bytes.size()), e.bytes);
    EXPECT_EQ(h.nBytes, e.bytes);
    EXPECT_EQ(h.nRecords, e.records);
    EXPECT_EQ(p.parsed.records.size(), e.records);
    EXPECT_EQ(h.nHandles, e.handles);
    EXPECT_EQ(h.signature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.version, META_VERSION);
    EXPECT_EQ(h.nDescription, 0u);
    EXPECT_EQ(h.nPalEntries, 0u);
    EXPECT_EQ(h.szlDevice.cx, test::kReferenceDevice.pixelsAcross);
    EXPECT_EQ(h.szlDevice.cy, test::kReferenceDevice.pixelsDown);
    EXPECT_EQ(h.szlMillimeters.cx, test::kReferenceDevice.millimetresAcross);
    EXPECT_EQ(h.szlMillimeters.cy, test::kReferenceDevice.millimetresDown);
    EXPECT_EQ(h.bounds.left, e.bounds.left);
    EXPECT_EQ(h.bounds.top, e.bounds.top);
    EXPECT_EQ(h.bounds.right, e.bounds.right);
    EXPECT_EQ(h.bounds.bottom, e.bounds.bottom);
    EXPECT_EQ(h.frame.left, 0);
    EXPECT_EQ(h.frame.top, 0);
    EXPECT_EQ(h.frame.right, e.frameWidth);
    EXPECT_EQ(h.frame.bottom, e.frameHeight);
    EXPECT_EQ(p.parsed.records.front().type, EMR_HEADER);
    EXPECT_EQ(p.parsed.records.back().type, EMR_EOF);
}

}  // namespace

TEST(Pictures, PhotographsAreOneBitmapInTheirRecordSequence) {
    for (const test::PhotographFacts& e : test::kPhotographs) {
        SCOPED_TRACE(e.name);
        const Picture p = load(e.picture.file);
        expectHeader(p, e.picture);
        std::vector<std::uint32_t> types;
        for (const auto& r : p.parsed.records) types.push_back(r.type);
        std::vector<std::uint32_t> expected{EMR_HEADER, EMR_SETWINDOWORGEX, EMR_SETWINDOWEXTEX};
        if (e.backgroundMode) expected.push_back(EMR_SETBKMODE);
        expected.insert(expected.end(), {EMR_SETSTRETCHBLTMODE, EMR_STRETCHDIBITS, EMR_SETSTRETCHBLTMODE,
                                         EMR_SETVIEWPORTORGEX, EMR_EOF});
        EXPECT_EQ(types, expected);
    }
}

TEST(Pictures, GoPicturesReadBackWithTheirHeaderValues) {
    // The record counts per type are the generator's own test; here the player's parser reads each
    // picture whole and finds the header values and the number of records.
    for (const test::PictureFacts& e : test::kGoPictures) {
        SCOPED_TRACE(e.file);
        expectHeader(load(e.file), e);
    }
}

TEST(Pictures, PolishedCoinShowsNoWhiteAcrossItsBust) {
    // The polished coin is shaded in warm colours only; white belongs to the lettering's highlights,
    // which keep to the motto above and the word and year at either side. Played at its shown size
    // and at four times that, the middle of the coin between them holds no white or near-white pixel.
    const Picture p = load(test::kGoPictures[3].file);
    auto made = pictures::Picture::make(
        {reinterpret_cast<const std::uint8_t*>(p.bytes.constData()), std::size_t(p.bytes.size())});
    ASSERT_TRUE(made) << made.error().message();
    for (int side : {test::kGoShown.width, 4 * test::kGoShown.width}) {
        QImage surface(side, side, QImage::Format_RGB32);
        surface.fill(qRgb(255, 224, 192));
        made.value()->draw(surface, surface.rect(), surface.rect());
        const QRect bust(QPoint(side * 33 / 100, side * 22 / 100), QPoint(side * 70 / 100, side * 85 / 100));
        int nearWhite = 0;
        QPoint first;
        for (int y = bust.top(); y <= bust.bottom(); ++y)
            for (int x = bust.left(); x <= bust.right(); ++x) {
                const QRgb c = surface.pixel(x, y);
                if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 240) continue;
                if (nearWhite++ == 0) first = {x, y};
            }
        EXPECT_EQ(nearWhite, 0) << "at " << side << " by " << side << ", the first at " << first.x() << ","
                                << first.y();
    }
}
