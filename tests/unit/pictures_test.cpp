// The nine pictures the build makes, read back by the player's own parser: header values, the
// photographs' record sequence and the GO pictures' record counts.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "ui/emf_constants.h"
#include "ui/metafile.h"

using namespace coinline;
using namespace coinline::emf;
using coinline::ui::ParsedMetafile;

namespace {

struct Picture {
    QByteArray bytes;
    ParsedMetafile parsed;
};

Picture load(const char* name) {
    QFile file(QStringLiteral(COINLINE_BINARY_DIR "/pictures/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    Picture p{file.readAll(), {}};
    auto parsed = ui::parseMetafile({reinterpret_cast<const std::uint8_t*>(p.bytes.constData()), std::size_t(p.bytes.size())});
    EXPECT_TRUE(parsed.ok()) << name << ": " << (parsed.ok() ? "" : parsed.error().message);
    if (parsed.ok()) p.parsed = parsed.value();
    return p;
}

void expectCommonHeader(const ui::MetafileHeader& h, std::size_t size) {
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

TEST(Pictures, GoPicturesHaveTheirRecordCounts) {
    // Counts per record type for stations 1 to 4.
    const std::map<std::uint32_t, std::array<int, 4>> counts{
        {EMR_HEADER, {1, 1, 1, 1}},           {EMR_SETWINDOWORGEX, {3, 3, 3, 3}},
        {EMR_SETWINDOWEXTEX, {3, 3, 3, 3}},   {EMR_SETVIEWPORTORGEX, {2, 2, 2, 2}},
        {EMR_SETVIEWPORTEXTEX, {1, 1, 1, 1}}, {EMR_SETMAPMODE, {1, 1, 1, 1}},
        {EMR_SAVEDC, {1, 1, 1, 1}},           {EMR_RESTOREDC, {1, 1, 1, 1}},
        {EMR_INTERSECTCLIPRECT, {1, 1, 1, 1}}, {EMR_EXTSELECTCLIPRGN, {1, 1, 1, 1}},
        {EMR_SETBKMODE, {1, 1, 1, 1}},        {EMR_SETSTRETCHBLTMODE, {0, 72, 4, 78}},
        {EMR_SETROP2, {0, 180, 10, 195}},     {EMR_SELECTPALETTE, {1, 1, 1, 1}},
        {EMR_CREATEPEN, {7, 8, 8, 8}},        {EMR_CREATEBRUSHINDIRECT, {86, 120, 84, 1948}},
        {EMR_CREATEDIBPATTERNBRUSHPT, {0, 36, 2, 0}}, {EMR_EXTCREATEFONTINDIRECTW, {0, 0, 1, 0}},
        {EMR_SELECTOBJECT, {313, 527, 318, 4165}},   {EMR_DELETEOBJECT, {93, 163, 94, 1955}},
        {EMR_POLYGON16, {99, 207, 102, 2140}},       {EMR_POLYLINE16, {3, 3, 3, 3}},
        {EMR_ELLIPSE, {3, 3, 4, 5}},                 {EMR_STRETCHBLT, {6, 6, 6, 6}},
        {EMR_EOF, {1, 1, 1, 1}},
    };
    const std::array<std::size_t, 4> bytes{20788, 41984, 20280, 232876};
    const std::array<int, 4> handles{5, 8, 8, 8};
    for (int station = 1; station <= 4; ++station) {
        SCOPED_TRACE(station);
        const std::string name = "go" + std::to_string(station) + ".emf";
        const Picture p = load(name.c_str());
        expectCommonHeader(p.parsed.header, bytes[station - 1]);
        EXPECT_EQ(p.parsed.header.nHandles, handles[station - 1]);
        EXPECT_EQ(p.parsed.header.frame.right, 2002);
        EXPECT_EQ(p.parsed.header.frame.bottom, 1993);
        std::map<std::uint32_t, int> seen;
        for (const auto& r : p.parsed.records) ++seen[r.type];
        for (const auto& [type, perStation] : counts) EXPECT_EQ(seen[type], perStation[station - 1]) << "type " << type;
        EXPECT_EQ(p.parsed.records.size(), std::size_t(p.parsed.header.nRecords));
    }
}
