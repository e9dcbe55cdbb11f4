// Reading metafiles: the header's fields, the records, and every way a payload is refused.
#include <gtest/gtest.h>

#include <functional>

#include "pictures/metafile.h"
#include "pictures/picture.h"
#include "runtime/units.h"
#include "support/emf_builder.h"
#include "support/picture_table.h"

namespace coinline::test {
namespace {
using namespace coinline::emf;
using pictures::parseMetafile;

// Header (88), SETROP2 (12) at 88, CREATEPEN (28) at 100, SELECTOBJECT (12) at 128, POLYGON16 at 140, EOF.
Bytes smallFile() {
    // The builder's three arguments become frame width, frame height and handle count, as the
    // header test reads back. The pen is created into handle entry 1 and selected from it.
    return EmfBuilder(16, 16, 3).rop(R2_XORPEN).pen(1, PS_SOLID, 0, 0).select(1).box(1, 1, 5, 5).bytes();
}

// Records come back in file order with their offsets. POLYGON16 at 100 holds 8 bytes of type and
// size, 16 of bounds, 4 of count and 4 points of 4 bytes, 44 in all, so EOF starts at 144.
TEST(MetafileParse, ReadsHeaderFieldsAndRecordsInOrder) {
    const ReferenceDevice& d = kReferenceDevice;
    Bytes b = EmfBuilder(7620, 4895, 5).referenceDevice(d).rop(R2_NOP).box(0, 0, 3, 3).bytes();
    auto parsed = parseMetafile(b);
    ASSERT_TRUE(parsed) << parsed.error().message();
    const pictures::MetafileHeader& h = parsed.value().header;
    EXPECT_EQ(h.frame.right, 7620);
    EXPECT_EQ(h.frame.bottom, 4895);
    EXPECT_EQ(h.bounds.right, 7619);
    EXPECT_EQ(h.signature, ENHMETA_SIGNATURE);
    EXPECT_EQ(h.version, META_VERSION);
    EXPECT_EQ(h.nBytes, b.size());
    EXPECT_EQ(h.nRecords, 4u);
    EXPECT_EQ(h.nHandles, 5);
    EXPECT_EQ(h.szlDevice.cx, d.pixelsAcross);
    EXPECT_EQ(h.szlMillimeters.cy, d.millimetresDown);
    const auto& records = parsed.value().records;
    ASSERT_EQ(records.size(), 4u);
    std::vector<std::uint32_t> types, offsets;
    for (const auto& r : records) types.push_back(r.type), offsets.push_back(std::uint32_t(r.offset));
    EXPECT_EQ(types, (std::vector<std::uint32_t>{EMR_HEADER, EMR_SETROP2, EMR_POLYGON16, EMR_EOF}));
    EXPECT_EQ(offsets, (std::vector<std::uint32_t>{0, 88, 100, 144}));
    EXPECT_EQ(records[2].bytes.size(), 44u);
    // A record's bytes point into the input buffer rather than into a copy, so b must outlive the
    // parse result.
    EXPECT_EQ(records[2].bytes.data(), b.data() + 100);
}

// Every prefix, from 0 bytes up to one short of the whole file, is refused.
TEST(MetafileParse, RefusesEveryTruncation) {
    const Bytes full = smallFile();
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(parseMetafile(cut)) << "cut at " << n;
        // Even with the size field agreeing, the records cannot be complete.
        if (n >= 88) {
            // Once the 88-byte header is present, nBytes at offset 48 is set to the cut length, so
            // the refusal must come from an incomplete record rather than from a size mismatch.
            set32(cut, 48, std::uint32_t(n));
            EXPECT_FALSE(parseMetafile(cut)) << "cut at " << n << " with nBytes adjusted";
        }
    }
}

// One malformed file: how to build it, the byte offset the error must report, and a fragment its
// reason must contain.
struct BadCase {
    const char* name;
    std::function<Bytes()> make;
    std::size_t offset;    // the first byte found wrong
    const char* mentions;  // a part of the reason
};

// The default argument is evaluated at each call, so every case patches a fresh smallFile().
Bytes patched(std::function<void(Bytes&)> change, Bytes b = smallFile()) {
    change(b);
    return b;
}

// A 4 by 4 bitmap at 88: its bitmap header at 88 + 80, its bits (48 bytes) at 88 + 120.
Bytes photo() { return EmfBuilder().photo(QImage(4, 4, QImage::Format_RGB32), 0, 0, 4, 4).bytes(); }

// Offsets follow the layout above, counting records from 0. A record count of 5 makes the EOF
// record at 184, which is record 5, one record too many, and it is reported there. A count of 7 is
// reported at the count field itself, 52. The point count sits 24 bytes into POLYGON16, at 164.
TEST(MetafileParse, RefusesMalformedFilesNamingWhere) {
    // smallFile(): header (88), SETROP2 (12) at 88, CREATEPEN (28) at 100, SELECTOBJECT (12) at 128,
    // POLYGON16 (44) at 140, EOF (20) at 184.
    const std::vector<BadCase> cases = {
        {"header type", [] { return patched([](Bytes& b) { set32(b, 0, 2); }); }, 0, "not a header"},
        {"header size", [] { return patched([](Bytes& b) { set32(b, 4, 80); }); }, 4, "header size 80"},
        {"signature", [] { return patched([](Bytes& b) { set32(b, 40, 0x20464D45); }); }, 40, "signature"},
        {"nBytes larger", [] { return patched([](Bytes& b) { set32(b, 48, 208); }); }, 48, "208 bytes"},
        {"nBytes smaller", [] { return patched([](Bytes& b) { set32(b, 48, 184); }); }, 48, "184 bytes"},
        {"too few records counted", [] { return patched([](Bytes& b) { set32(b, 52, 5); }); }, 184,
         "record 5 (type 14): more records"},
        {"too many records counted", [] { return patched([](Bytes& b) { set32(b, 52, 7); }); }, 52, "counts 7"},
        {"absurd record count", [] { return patched([](Bytes& b) { set32(b, 52, 0xFFFFFFFF); }); }, 52, "record count"},
        {"no handles", [] { return patched([](Bytes& b) { set32(b, 56, 0); }); }, 56, "handle count 0"},
        {"no millimetres", [] { return patched([](Bytes& b) { set32(b, 80, 0); }); }, 80, "millimetres"},
        {"record past the end", [] { return patched([](Bytes& b) { set32(b, 92, 4096); }); }, 92,
         "record 1 (type 20): size 4096 runs past"},
        {"size not a multiple of 4", [] { return patched([](Bytes& b) { set32(b, 92, 14); }); }, 92, "multiple of 4"},
        {"size below 8", [] { return patched([](Bytes& b) { set32(b, 92, 4); }); }, 92, "multiple of 4"},
        {"fixed record too long", [] { return patched([](Bytes& b) { set32(b, 92, 16); }); }, 92,
         "record 1 (type 20): size 16 where"},
        {"point count too large", [] { return patched([](Bytes& b) { set32(b, 140 + 24, 5); }); }, 164,
         "record 4 (type 86): point count 5"},
        {"last record not EOF", [] { return patched([](Bytes& b) { set32(b, 184, 70); }); }, 184, "end-of-file"},
        {"palette past the EOF record", [] { return patched([](Bytes& b) { set32(b, 184 + 8, 2); }); }, 192, "palette"},
        {"selected index past the table", [] { return EmfBuilder(16, 16, 3).select(3).bytes(); }, 96, "object index 3"},
        {"created into entry 0", [] { return EmfBuilder(16, 16, 3).brush(0, 0).bytes(); }, 96, "object index 0"},
        {"deleted index past the table", [] { return EmfBuilder(16, 16, 3).remove(9).bytes(); }, 96, "object index 9"},
        {"second header",
         [] {
             // A second header record right after the real one; the refusal points at 88, where it
             // starts.
             return EmfBuilder().record(EMR_HEADER, {0, 0}).bytes();
         },
         88, "only first"},
        {"EOF before the end",
         [] {
             // An EOF record at 88 with the builder's own EOF after it, so the first EOF is not
             // the last record.
             return EmfBuilder().record(EMR_EOF, {0, 16, 20}).bytes();
         },
         88, "before the end"},
        {"pattern bits outside the record",
         [] { return patched([](Bytes& b) { set32(b, 88 + 28, 64); }, EmfBuilder().checkerboardBrush(1).bytes()); },
         88 + 24, "bits run outside the record"},  // cbBits, and offBits is where the bits lie
        {"photograph header too short", [] { return patched([](Bytes& b) { set32(b, 88 + 52, 20); }, photo()); },
         88 + 52, "header of 20 bytes"},  // cbBmiSrc
        {"photograph bits too few", [] { return patched([](Bytes& b) { set32(b, 88 + 80 + 8, 5); }, photo()); },
         88 + 60, "bytes of bits"},  // biHeight: 5 rows of 12 bytes do not fit in cbBitsSrc, 48
        {"clip region without its header",
         [] { return patched([](Bytes& b) { set32(b, 88 + 16, 16); }, EmfBuilder().clipRegion(0, 0, 4, 4).bytes()); },
         88 + 8, "32-byte header"},  // dwSize
        {"clip region past its data",
         [] { return patched([](Bytes& b) { set32(b, 88 + 24, 2); }, EmfBuilder().clipRegion(0, 0, 4, 4).bytes()); },
         88 + 24, "2 rectangles"},  // nCount
        {"clip region in no known mode",
         [] { return patched([](Bytes& b) { set32(b, 88 + 12, 6); }, EmfBuilder().clipRegion(0, 0, 4, 4).bytes()); },
         88 + 12, "region mode 6"},  // iMode
        {"combining mode without a region",
         [] {
             // cbRgnData 0 with RGN_AND: combining needs region data, so the size field at 88 + 8
             // is named.
             return EmfBuilder().record(EMR_EXTSELECTCLIPRGN, {0, RGN_AND}).bytes();
         },
         88 + 8, "no region to combine"},  // cbRgnData
    };
    for (const BadCase& c : cases) {
        Bytes b = c.make();
        auto parsed = parseMetafile(b);
        ASSERT_FALSE(parsed) << c.name;
        // The reported offset must be the first wrong byte exactly; several cases point inside a
        // record rather than at its start.
        EXPECT_EQ(parsed.error().offset, c.offset) << c.name << ": " << parsed.error().message();
        EXPECT_NE(parsed.error().reason.find(c.mentions), std::string::npos)
            << c.name << ": " << parsed.error().message();
        // Picture::make must refuse every case as well, so no picture is built from a file the
        // parser rejects.
        EXPECT_FALSE(pictures::Picture::make(b)) << c.name;
    }
}

TEST(MetafileParse, SkipsRecordTypesItDoesNotPlay) {
    // Record type 70 and a SETBKMODE record are both accepted; types that are not played are
    // passed over rather than refused.
    Bytes b = EmfBuilder().record(70, {1, 2, 3}).record(EMR_SETBKMODE, {TRANSPARENT}).bytes();  // a comment
    EXPECT_TRUE(parseMetafile(b));
}

// For each go picture and photograph, a file holding only the frame must give the tabled size in
// twips.
TEST(PictureNaturalSize, FromTheFrameInTwips) {
    std::vector<PictureFacts> all(kGoPictures.begin(), kGoPictures.end());
    for (const PhotographFacts& p : kPhotographs) all.push_back(p.picture);
    for (const PictureFacts& p : all) {
        Bytes b = EmfBuilder(p.frameWidth, p.frameHeight).bytes();
        auto picture = pictures::Picture::make(b);
        ASSERT_TRUE(picture) << picture.error().message();
        EXPECT_EQ(picture.value()->naturalSizeTwips(), QSize(p.twipsWidth, p.twipsHeight)) << p.file;
    }
    // The chooser background in pixels, through the run time's conversion of twips.
    Bytes b = EmfBuilder(kChooserBackground.picture.frameWidth, kChooserBackground.picture.frameHeight).bytes();
    QSize twips = pictures::Picture::make(b).value()->naturalSizeTwips();
    const ShownSize shown = kChooserBackgroundShown;
    // Converts the twips size at a given dots per inch through the run time's own function. 96
    // must give the shown size, and 120 gives 360 by 231, the second chooser destination in the
    // photo test.
    auto pixels = [&twips](double dpi) {
        return QSize(runtime::twipsToPixels(twips.width(), dpi), runtime::twipsToPixels(twips.height(), dpi));
    };
    EXPECT_EQ(pixels(96), QSize(shown.width, shown.height));
    EXPECT_EQ(pixels(120), QSize(360, 231));
}

}  // namespace
}  // namespace coinline::test
