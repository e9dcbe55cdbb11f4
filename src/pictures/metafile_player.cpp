// Playing a metafile's records onto a surface, over what the surface already holds.
#include "pictures/metafile_player.h"

#include <cstring>

#include "bytes/byte_cursor.h"
#include "pictures/metafile_playback.h"
#include "pictures/metafile_records.h"

namespace coinline::pictures {

namespace {

// A picture's frame is measured in hundredths of a millimetre, its natural size in twips.
constexpr double kHundredthsPerMillimetre = 100;
// Hundredths of a millimetre and twips per inch, so a frame extent in twips is hundredths × 1440 /
// 2540.
constexpr std::int64_t kHundredthsPerInch = 2540;
constexpr std::int64_t kTwipsPerInch = 1440;

}  // namespace

// The object table gets one entry per handle the header declares, and create, select and remove
// check indices against that size.
Playback::Playback(const ParsedMetafile& m, QImage& surface, const QRect& dest, const raster::PixelBox& clip)
    : m_(m), surface_(surface), objects_(m.header.nHandles) {
    const MetafileHeader& h = m.header;
    // The frame in reference pixels, mapped onto the destination one axis at a time.
    double pxPerHmmX = double(h.szlDevice.cx) / (h.szlMillimeters.cx * kHundredthsPerMillimetre);
    // Example: a device of 1920 pixels over 480 mm gives 0.04 pixels per hundredth, so a frame
    // 10000 hundredths wide spans 400 reference pixels, and a 200-pixel destination gives scaleX
    // 0.5.
    double pxPerHmmY = double(h.szlDevice.cy) / (h.szlMillimeters.cy * kHundredthsPerMillimetre);
    scaleX_ = dest.width() / ((h.frame.right - double(h.frame.left)) * pxPerHmmX);
    scaleY_ = dest.height() / ((h.frame.bottom - double(h.frame.top)) * pxPerHmmY);
    // Chosen so the frame's left edge maps to dest.x through fromDevice.
    offsetX_ = dest.x() - h.frame.left * pxPerHmmX * scaleX_;
    offsetY_ = dest.y() - h.frame.top * pxPerHmmY * scaleY_;
    frame_ = QRectF(dest);
    // PixelBox holds x0, y0, x1, y1 with exclusive ends; a region record with no data sets the
    // clip back to this base.
    baseClip_ = clip.intersected({dest.x(), dest.y(), dest.x() + dest.width(), dest.y() + dest.height()});
    state_.clip = baseClip_.rect();
}

void Playback::run() {
    try {
        // A ByteCursor::Failure from any record stops the loop, and what was already painted stays
        // on the surface.
        for (const MetafileRecord& r : m_.records) play(r);
    } catch (const ByteCursor::Failure&) {
        // the picture ends at the record that could not be played
    }
}

void Playback::play(const MetafileRecord& record) {
    RecordFields r(record);
    switch (familyOf(record.type)) {
    case RecordFamily::State: return playState(r);
    case RecordFamily::Objects: return playObject(r);
    case RecordFamily::Shapes: return playShape(r);
    case RecordFamily::Bitmaps: return playBitmap(r);
    case RecordFamily::Clipping: return playClipping(r);
    case RecordFamily::EndOfFile:
    case RecordFamily::Other: return;
    }
}

QRectF Playback::logicalBox(RecordFields& r, const Field& box) const {
    ByteCursor& in = r.at(box);
    // Read in order left, top, right, bottom; the corners go through the current mapping and are
    // not normalized.
    const double left = in.i32(box.name), top = in.i32(box.name), right = in.i32(box.name), bottom = in.i32(box.name);
    return QRectF(fromLogical(left, top), fromLogical(right, bottom));
}

namespace {

// Only these formats are painted in place, because the raster code writes one QRgb word per pixel.
bool isDirect32(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

MetafilePicture::MetafilePicture(ParsedMetafile metafile) : metafile_(std::move(metafile)) {}

QSize MetafilePicture::naturalSizeTwips() const {
    const MetafileRect& f = metafile_.header.frame;
    // Example: 1000 hundredths gives (1440000 + 1270) / 2540 = 567.
    auto twips = [](std::int64_t hundredths) {
        return int((hundredths * kTwipsPerInch + kHundredthsPerInch / 2) / kHundredthsPerInch);  // to the nearest twip
    };
    return {twips(std::int64_t(f.right) - f.left), twips(std::int64_t(f.bottom) - f.top)};
}

void MetafilePicture::draw(QImage& surface, const QRect& dest, const QRect& clip) const {
    if (surface.isNull() || dest.isEmpty() || clip.isEmpty()) return;
    if (isDirect32(surface.format())) {
        const QRect area = dest.intersected(clip).intersected(surface.rect());
        if (area.isEmpty()) return;
        QImage before = surface.copy(area);
        // Reuse needs an equal destination, area and prior pixels; then the saved result is copied
        // back row by row at 4 bytes per pixel, without playing.
        if (last_.dest == dest && last_.area == area && last_.before == before) {
            for (int y = 0; y < area.height(); ++y)
                std::memcpy(surface.scanLine(area.y() + y) + area.x() * 4, last_.after.constScanLine(y),
                            std::size_t(area.width()) * 4);
            return;
        }
        play(surface, dest, clip);
        // Keeps both the pixels before playing and the result, for the next call to compare
        // against.
        last_ = {dest, area, std::move(before), surface.copy(area)};
        return;
    }
    // Other formats are drawn through a 32-bit copy of the surface.
    QImage work = surface.convertToFormat(surface.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    play(work, dest, clip);
    // Drawing in other formats is converted into a 32-bit copy and back again, and the converted
    // result replaces the whole surface.
    surface = work.convertToFormat(surface.format());
}

void MetafilePicture::play(QImage& surface, const QRect& dest, const QRect& clip) const {
    // The clip is first cut to the surface, so no span can fall outside the image.
    QRect visible = clip.intersected(surface.rect());
    if (visible.isEmpty()) return;
    raster::PixelBox box{visible.x(), visible.y(), visible.x() + visible.width(), visible.y() + visible.height()};
    Playback(metafile_, surface, dest, box).run();
}

}  // namespace coinline::pictures
