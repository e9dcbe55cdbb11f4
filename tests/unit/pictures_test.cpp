// The nine pictures the build makes, read back by the player's own parser: header values, and the
// photographs' record sequence. And the polished coin as played at its shown size.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>

#include "emf/emf_constants.h"
#include "pictures/metafile.h"
#include "pictures/picture.h"

using namespace coinline;
using namespace coinline::emf;
using coinline::pictures::ParsedMetafile;

namespace {

struct Picture {
    QByteArray bytes;
    ParsedMetafile parsed;
};

Picture load(const char* name) {
    QFile file(QStringLiteral(COINLINE_BINARY_DIR "/pictures/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    Picture p{file.readAll(), {}};
    auto parsed = pictures::parseMetafile({reinterpret_cast<const std::uint8_t*>(p.bytes.constData()), std::size_t(p.bytes.size())});
    EXPECT_TRUE(parsed.ok()) << name << ": " << (parsed.ok() ? "" : parsed.error().message());
    if (parsed.ok()) p.parsed = parsed.value();
    return p;
}

void expectCommonHeader(const pictures::MetafileHeader& h, std::size_t size) {
    EXPECT_EQ(h.signature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.version, META_VERSION);
    EXPECT_EQ(h.nBytes, size);
    EXPECT_EQ(h.nDescription, 0u);
    EXPECT_EQ(h.nPalEntries, 0u);
    EXPECT_EQ(h.szlDevice.cx, 2400);
    EXPECT_EQ(h.szlDevice.cy, 3162);
    EXPECT_EQ(h.szlMillimeters.cx, 203);
    EXPECT_EQ(h.szlMillimeters.cy, 268);
    EXPECT_EQ(h.frame.left, 0);
    EXPECT_EQ(h.frame.top, 0);
}

}  // namespace

TEST(Pictures, PhotographsAreOneBitmapInTheirRecordSequence) {
    struct Expected {
        const char* name;
        std::size_t bytes;
        int boundsRight, boundsBottom, frameRight, frameBottom;
        bool backgroundMode;
    };
    const Expected photos[] = {
        {"chooser.emf", 1561172, 899, 577, 7620, 4895, true},  {"station1.emf", 518720, 373, 558, 3166, 4736, false},
        {"station2.emf", 522984, 549, 401, 4657, 3404, true},  {"station3.emf", 515672, 397, 590, 3369, 5009, true},
        {"station4.emf", 518732, 353, 651, 2999, 5521, true},
    };
    for (const Expected& e : photos) {
        SCOPED_TRACE(e.name);
        const Picture p = load(e.name);
        const auto& h = p.parsed.header;
        expectCommonHeader(h, e.bytes);
        EXPECT_EQ(std::size_t(p.bytes.size()), e.bytes);
        EXPECT_EQ(h.nHandles, 1);
        EXPECT_EQ(h.bounds.right, e.boundsRight);
        EXPECT_EQ(h.bounds.bottom, e.boundsBottom);
        EXPECT_EQ(h.frame.right, e.frameRight);
        EXPECT_EQ(h.frame.bottom, e.frameBottom);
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
    struct Expected {
        std::size_t bytes, records;
        std::uint16_t handles;
        pictures::MetafileRect bounds;
    };
    const Expected go[] = {{20788, 628, 5, {4, 5, 230, 230}},
                           {41984, 1343, 8, {4, 5, 230, 230}},
                           {20280, 654, 8, {3, 6, 229, 234}},
                           {232876, 10521, 8, {4, 6, 232, 233}}};
    for (int station = 1; station <= 4; ++station) {
        SCOPED_TRACE(station);
        const Expected& e = go[station - 1];
        const std::string name = "go" + std::to_string(station) + ".emf";
        const Picture p = load(name.c_str());
        const auto& h = p.parsed.header;
        expectCommonHeader(h, e.bytes);
        EXPECT_EQ(h.nHandles, e.handles);
        EXPECT_EQ(h.frame.right, 2002);
        EXPECT_EQ(h.frame.bottom, 1993);
        EXPECT_EQ(h.bounds.left, e.bounds.left);
        EXPECT_EQ(h.bounds.top, e.bounds.top);
        EXPECT_EQ(h.bounds.right, e.bounds.right);
        EXPECT_EQ(h.bounds.bottom, e.bounds.bottom);
        EXPECT_EQ(p.parsed.records.size(), e.records);
        EXPECT_EQ(p.parsed.records.front().type, EMR_HEADER);
        EXPECT_EQ(p.parsed.records.back().type, EMR_EOF);
    }
}

TEST(Pictures, PolishedCoinShowsNoWhiteAcrossItsBust) {
    // The polished coin is shaded in warm colours only; white belongs to the lettering's highlights,
    // which keep to the motto above and the word and year at either side. Played at its shown size
    // and at four times that, the middle of the coin between them holds no white or near-white pixel.
    const Picture p = load("go4.emf");
    auto made = pictures::Picture::make({reinterpret_cast<const std::uint8_t*>(p.bytes.constData()), std::size_t(p.bytes.size())});
    ASSERT_TRUE(made) << made.error().message();
    for (int side : {57, 228}) {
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
        EXPECT_EQ(nearWhite, 0) << "at " << side << " by " << side << ", the first at " << first.x() << "," << first.y();
    }
}
