// Playing a metafile's records onto a surface, over what the surface already holds.
#include "pictures/metafile_player.h"

#include <cstring>
#include <optional>
#include <variant>

#include "emf/emf_constants.h"
#include "pictures/metafile_bytes.h"
#include "pictures/metafile_raster.h"

namespace coinline::pictures {
namespace {
using namespace coinline::emf;
using namespace metafile_bytes;
using raster::PixelBox;
using raster::RasterOp;

// 0x00BBGGRR, whatever its high byte says (palette-relative references stand for their RGB).
QRgb rgbOf(std::uint32_t colourRef) {
    return qRgb(int(colourRef & 0xFF), int(colourRef >> 8 & 0xFF), int(colourRef >> 16 & 0xFF)) & 0xFFFFFF;
}

struct Pen {
    bool null = false;
    std::int32_t width = 0;  // logical units; 0 draws one pixel wide
    QRgb colour = 0;
};
struct Brush {
    std::shared_ptr<const raster::Paint> paint;  // none: the hollow brush
};
struct Font {};
using Object = std::variant<std::monostate, Pen, Brush, Font>;

Brush solidBrush(QRgb colour) { return {std::make_shared<raster::Paint>(raster::Paint::solid(colour))}; }

struct DrawingState {
    bool anisotropic = false;
    double windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    double viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
    PixelBox clip;
    Pen pen;  // BLACK_PEN
    Brush brush = solidBrush(0xFFFFFF);
    RasterOp op = RasterOp::Copy;
};

// A 1-bit pattern brush: its DIB's bits and two-entry colour table. Anything else is not a pattern we draw.
std::optional<raster::Paint> patternOf(std::span<const std::uint8_t> record, std::uint32_t usage) {
    constexpr std::int32_t kMaxPatternSide = 256;
    std::uint32_t bmi = u32(record, 16), cbBmi = u32(record, 20), off = u32(record, 24), cb = u32(record, 28);
    if (usage != DIB_RGB_COLORS || !fits(record, bmi, cbBmi) || !fits(record, off, cb) || cbBmi < 48) return {};
    std::uint32_t headerSize = u32(record, bmi);
    std::int64_t width = i32(record, bmi + 4), height = i32(record, bmi + 8);
    if (u16(record, bmi + 14) != 1 || u32(record, bmi + 16) != BI_RGB || headerSize < 40 ||
        std::uint64_t(headerSize) + 8 > cbBmi)
        return {};
    bool bottomUp = height > 0;
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width > kMaxPatternSide || height > kMaxPatternSide) return {};
    std::size_t stride = (std::size_t(width) + 31) / 32 * 4;
    if (stride * std::size_t(height) > cb) return {};
    auto quad = [&](std::size_t at) { return qRgb(record[at + 2], record[at + 1], record[at]) & 0xFFFFFF; };
    raster::Paint p;
    p.patternWidth = int(width);
    p.patternHeight = int(height);
    p.colour0 = quad(bmi + headerSize);
    p.colour1 = quad(bmi + headerSize + 4);
    p.patternBits.resize(std::size_t(width) * height);
    for (int y = 0; y < p.patternHeight; ++y) {
        std::size_t row = off + std::size_t(bottomUp ? height - 1 - y : y) * stride;
        for (int x = 0; x < p.patternWidth; ++x)
            p.patternBits[std::size_t(y) * width + x] = record[row + x / 8] >> (7 - x % 8) & 1;
    }
    return p;
}

class Playback {
public:
    Playback(const ParsedMetafile& m, QImage& surface, const QRect& dest, const PixelBox& clip)
        : m_(m), surface_(surface), objects_(m.header.nHandles) {
        const MetafileHeader& h = m.header;
        // The frame in reference pixels, mapped onto the destination one axis at a time.
        double pxPerHmmX = double(h.szlDevice.cx) / (h.szlMillimeters.cx * 100.0);
        double pxPerHmmY = double(h.szlDevice.cy) / (h.szlMillimeters.cy * 100.0);
        scaleX_ = dest.width() / ((h.frame.right - double(h.frame.left)) * pxPerHmmX);
        scaleY_ = dest.height() / ((h.frame.bottom - double(h.frame.top)) * pxPerHmmY);
        offsetX_ = dest.x() - h.frame.left * pxPerHmmX * scaleX_;
        offsetY_ = dest.y() - h.frame.top * pxPerHmmY * scaleY_;
        frame_ = QRectF(dest);
        baseClip_ = clip.intersected({dest.x(), dest.y(), dest.x() + dest.width(), dest.y() + dest.height()});
        state_.clip = baseClip_;
    }

    void run() {
        for (const MetafileRecord& r : m_.records)
            if (!play(r)) return;  // a bad record ends the picture where it stands
    }

private:
    // Reference-device pixels to surface pixels.
    QPointF fromDevice(double x, double y) const { return {offsetX_ + x * scaleX_, offsetY_ + y * scaleY_}; }

    QPointF fromLogical(double x, double y) const {
        const DrawingState& s = state_;
        if (s.anisotropic) {
            x = (x - s.windowOrgX) * s.viewportExtX / s.windowExtX + s.viewportOrgX;
            y = (y - s.windowOrgY) * s.viewportExtY / s.windowExtY + s.viewportOrgY;
        } else {
            x = x - s.windowOrgX + s.viewportOrgX;
            y = y - s.windowOrgY + s.viewportOrgY;
        }
        return fromDevice(x, y);
    }

    QRectF logicalBox(std::span<const std::uint8_t> d, std::size_t at) const {
        return QRectF(fromLogical(i32(d, at), i32(d, at + 4)), fromLogical(i32(d, at + 8), i32(d, at + 12)));
    }

    // The frame is stored in hundredths of a millimetre and a bitmap's destination in whole reference
    // pixels, so a bitmap that fills the picture ends up to a reference pixel short of the frame's edge
    // or past it. An edge that near the frame's is taken onto it: the bitmap covers the picture exactly.
    QRectF reachingTheFrame(const QRectF& area) const {
        auto snap = [](double edge, double frameEdge, double referencePixel) {
            return std::abs(edge - frameEdge) < referencePixel ? frameEdge : edge;
        };
        const double across = std::abs(scaleX_), down = std::abs(scaleY_);
        return QRectF(QPointF(snap(area.left(), frame_.left(), across), snap(area.top(), frame_.top(), down)),
                      QPointF(snap(area.right(), frame_.right(), across), snap(area.bottom(), frame_.bottom(), down)));
    }

    double penWidthOnSurface() const {
        double perLogical = state_.anisotropic ? std::abs(state_.viewportExtX / state_.windowExtX) : 1.0;
        return state_.pen.width * perLogical * std::abs(scaleX_);
    }

    template <class FillFn, class ThinFn, class WideFn>
    void drawShape(FillFn fill, ThinFn thin, WideFn wide) {
        if (state_.brush.paint) {
            spans_.clear();
            fill(spans_);
            raster::paintSpans(surface_, spans_, *state_.brush.paint, state_.op);
        }
        if (!state_.pen.null) {
            spans_.clear();
            if (state_.pen.width <= 0) thin(spans_);
            else wide(spans_, penWidthOnSurface());
            raster::paintSpans(surface_, spans_, raster::Paint::solid(state_.pen.colour), state_.op);
        }
    }

    bool playPoly(std::span<const std::uint8_t> d, bool closed) {
        std::uint32_t count = u32(d, 24);
        if (!fits(d, 28, std::size_t(count) * 4)) return false;
        points_.clear();
        for (std::uint32_t i = 0; i < count; ++i) points_.push_back(fromLogical(i16(d, 28 + 4 * i), i16(d, 30 + 4 * i)));
        const PixelBox& clip = state_.clip;
        if (closed) {
            drawShape([&](auto& out) { raster::fillPolygon(points_, clip, out); },
                      [&](auto& out) { raster::thinLines(points_, true, clip, out); },
                      [&](auto& out, double w) { raster::wideLines(points_, true, w, clip, out); });
        } else if (!state_.pen.null) {  // a polyline has no fill
            spans_.clear();
            if (state_.pen.width <= 0) raster::thinLines(points_, false, clip, spans_);
            else raster::wideLines(points_, false, penWidthOnSurface(), clip, spans_);
            raster::paintSpans(surface_, spans_, raster::Paint::solid(state_.pen.colour), state_.op);
        }
        return true;
    }

    bool select(std::uint32_t index) {
        if (index & STOCK_OBJECT) {
            switch (index) {
            case WHITE_BRUSH: state_.brush = solidBrush(0xFFFFFF); break;
            case BLACK_BRUSH: state_.brush = solidBrush(0x000000); break;
            case NULL_BRUSH: state_.brush = {}; break;
            case BLACK_PEN: state_.pen = Pen{}; break;
            case NULL_PEN: state_.pen = Pen{true}; break;
            default: break;  // fonts and the palette change nothing we draw
            }
            return true;
        }
        if (index >= objects_.size()) return false;
        const Object& o = objects_[index];
        if (const Pen* pen = std::get_if<Pen>(&o)) state_.pen = *pen;
        else if (const Brush* brush = std::get_if<Brush>(&o)) state_.brush = *brush;
        else if (std::holds_alternative<std::monostate>(o)) return false;
        return true;
    }

    bool create(std::uint32_t index, Object o) {
        if (index == 0 || index >= objects_.size()) return false;
        objects_[index] = std::move(o);
        return true;
    }

    bool playStretchDIBits(std::span<const std::uint8_t> d) {
        std::uint32_t bmi = u32(d, 48), cbBmi = u32(d, 52), off = u32(d, 56), cb = u32(d, 60);
        if (!fits(d, bmi, cbBmi) || !fits(d, off, cb)) return false;
        if (u32(d, 64) != DIB_RGB_COLORS || u32(d, 68) != SRCCOPY || cbBmi < 40) return true;
        std::int32_t width = i32(d, bmi + 4), height = i32(d, bmi + 8);
        if (u16(d, bmi + 14) != 24 || u32(d, bmi + 16) != BI_RGB) return true;  // not a kind we draw
        std::int64_t rows = height < 0 ? -std::int64_t(height) : height;
        if (width <= 0 || width > kMaxBitmapSide || rows == 0 || rows > kMaxBitmapSide) return false;
        std::uint64_t stride = (std::uint64_t(width) * 3 + 3) / 4 * 4;
        if (stride * std::uint64_t(rows) > cb) return false;
        raster::Bitmap24 bitmap{d.subspan(off, cb), width, int(rows), height > 0};
        std::int32_t x = i32(d, 24), y = i32(d, 28), cx = i32(d, 72), cy = i32(d, 76);
        std::int32_t xSrc = i32(d, 32), ySrc = i32(d, 36), cxSrc = i32(d, 40), cySrc = i32(d, 44);
        // A source rectangle far off any bitmap we accept draws nothing.
        constexpr std::int32_t kFarOff = 1 << 24;
        if (cx <= 0 || cy <= 0 || cxSrc <= 0 || cySrc <= 0 || cxSrc > kFarOff || cySrc > kFarOff ||
            std::abs(std::int64_t(xSrc)) > kFarOff || std::abs(std::int64_t(ySrc)) > kFarOff)
            return true;
        const QRect source(xSrc, ySrc, cxSrc, cySrc);
        const QRectF area = QRectF(fromLogical(x, y), fromLogical(double(x) + cx, double(y) + cy)).normalized();
        // Only the part of the source rectangle that lies on the bitmap is drawn, onto its share of the area.
        const QRect onBitmap = source.intersected(QRect(0, 0, width, int(rows)));
        if (onBitmap.isEmpty() || area.isEmpty()) return true;
        const double sx = area.width() / source.width(), sy = area.height() / source.height();
        const QRectF share(area.left() + (onBitmap.left() - source.left()) * sx,
                           area.top() + (onBitmap.top() - source.top()) * sy, onBitmap.width() * sx,
                           onBitmap.height() * sy);
        const PixelBox pixels = raster::pixelsCovering(reachingTheFrame(share)).intersected(state_.clip);
        raster::stretchBitmap(surface_, bitmap, onBitmap, share, pixels);
        return true;
    }

    bool playClipRegion(std::span<const std::uint8_t> d) {
        std::uint32_t cb = u32(d, 8);
        if (u32(d, 12) != RGN_COPY) return true;  // only replacing the clip occurs
        if (cb == 0) {
            state_.clip = baseClip_;
            return true;
        }
        std::uint32_t count = u32(d, 24);
        if (count == 0 || !fits(d, 48, std::size_t(count) * 16)) return false;
        // The region's rectangles in reference pixels; the clip is the box around them.
        QRectF region;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t at = 48 + 16 * std::size_t(i);
            region |= QRectF(fromDevice(i32(d, at), i32(d, at + 4)), fromDevice(i32(d, at + 8), i32(d, at + 12)))
                          .normalized();
        }
        state_.clip = raster::pixelsCovering(region).intersected(baseClip_);
        return true;
    }

    bool play(const MetafileRecord& r) {
        std::span<const std::uint8_t> d = r.bytes;
        DrawingState& s = state_;
        switch (r.type) {
        case EMR_SETWINDOWORGEX: s.windowOrgX = i32(d, 8), s.windowOrgY = i32(d, 12); return true;
        case EMR_SETVIEWPORTORGEX: s.viewportOrgX = i32(d, 8), s.viewportOrgY = i32(d, 12); return true;
        case EMR_SETWINDOWEXTEX:
            if (i32(d, 8) != 0 && i32(d, 12) != 0) s.windowExtX = i32(d, 8), s.windowExtY = i32(d, 12);
            return true;
        case EMR_SETVIEWPORTEXTEX:
            if (i32(d, 8) != 0 && i32(d, 12) != 0) s.viewportExtX = i32(d, 8), s.viewportExtY = i32(d, 12);
            return true;
        case EMR_SETMAPMODE: s.anisotropic = u32(d, 8) == MM_ANISOTROPIC; return true;
        case EMR_SETROP2:
            switch (u32(d, 8)) {
            case R2_COPYPEN: s.op = RasterOp::Copy; break;
            case R2_XORPEN: s.op = RasterOp::Xor; break;
            case R2_MASKPEN: s.op = RasterOp::Mask; break;
            case R2_NOP: s.op = RasterOp::Nop; break;
            default: break;  // other modes do not occur; the current one stays
            }
            return true;
        case EMR_SAVEDC: saved_.push_back(s); return true;
        case EMR_RESTOREDC: {
            std::int32_t relative = i32(d, 8);
            if (relative >= 0 || std::uint64_t(-std::int64_t(relative)) > saved_.size()) return false;
            std::size_t keep = saved_.size() - std::size_t(-std::int64_t(relative));
            s = saved_[keep];
            saved_.resize(keep);
            return true;
        }
        case EMR_INTERSECTCLIPRECT:
            s.clip = s.clip.intersected(raster::pixelsCovering(logicalBox(d, 8)));
            return true;
        case EMR_EXTSELECTCLIPRGN: return playClipRegion(d);
        case EMR_CREATEPEN: {
            std::uint32_t style = u32(d, 12) & 0x0F;
            return create(u32(d, 8), Pen{style == PS_NULL, std::max(0, i32(d, 16)), rgbOf(u32(d, 24))});
        }
        case EMR_CREATEBRUSHINDIRECT:
            return create(u32(d, 8), u32(d, 12) == BS_NULL ? Brush{} : solidBrush(rgbOf(u32(d, 16))));
        case EMR_CREATEDIBPATTERNBRUSHPT: {
            auto pattern = patternOf(d, u32(d, 12));
            Brush brush;
            if (pattern) brush.paint = std::make_shared<raster::Paint>(std::move(*pattern));
            return create(u32(d, 8), brush);
        }
        case EMR_EXTCREATEFONTINDIRECTW: return create(u32(d, 8), Font{});
        case EMR_SELECTOBJECT:
        case EMR_SELECTPALETTE: return select(u32(d, 8));
        case EMR_DELETEOBJECT: {
            std::uint32_t index = u32(d, 8);
            if (index & STOCK_OBJECT) return true;
            if (index == 0 || index >= objects_.size()) return false;
            objects_[index] = {};
            return true;
        }
        case EMR_POLYGON16: return playPoly(d, true);
        case EMR_POLYLINE16: return playPoly(d, false);
        case EMR_ELLIPSE: {
            QRectF box = logicalBox(d, 8);
            const PixelBox& clip = s.clip;
            drawShape([&](auto& out) { raster::fillEllipse(box, clip, out); },
                      [&](auto& out) { raster::thinEllipse(box, clip, out); },
                      [&](auto& out, double w) { raster::wideEllipse(box, w, clip, out); });
            return true;
        }
        case EMR_STRETCHBLT:
            if (u32(d, 40) == PATCOPY && s.brush.paint) {
                std::int32_t x = i32(d, 24), y = i32(d, 28);
                QRectF area(fromLogical(x, y), fromLogical(double(x) + i32(d, 32), double(y) + i32(d, 36)));
                spans_.clear();
                raster::fillRect(area, s.clip, spans_);
                raster::paintSpans(surface_, spans_, *s.brush.paint, s.op);
            }
            return true;
        case EMR_STRETCHDIBITS: return playStretchDIBits(d);
        default: return true;  // header, end of file, and records that change nothing we draw
        }
    }

    const ParsedMetafile& m_;
    QImage& surface_;
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
    QRectF frame_;  // on the surface: the destination rectangle
    PixelBox baseClip_;
    DrawingState state_;
    std::vector<DrawingState> saved_;
    std::vector<Object> objects_;
    std::vector<raster::Span> spans_;
    std::vector<QPointF> points_;
};

bool isDirect32(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

MetafilePicture::MetafilePicture(ParsedMetafile metafile) : metafile_(std::move(metafile)) {}

QSize MetafilePicture::naturalSizeTwips() const {
    const MetafileRect& f = metafile_.header.frame;
    auto twips = [](std::int64_t hundredthsMm) { return int((hundredthsMm * 1440 + 1270) / 2540); };
    return {twips(std::int64_t(f.right) - f.left), twips(std::int64_t(f.bottom) - f.top)};
}

void MetafilePicture::draw(QImage& surface, const QRect& dest, const QRect& clip) const {
    if (surface.isNull() || dest.isEmpty() || clip.isEmpty()) return;
    if (isDirect32(surface.format())) {
        const QRect area = dest.intersected(clip).intersected(surface.rect());
        if (area.isEmpty()) return;
        QImage before = surface.copy(area);
        if (last_.dest == dest && last_.area == area && last_.before == before) {
            for (int y = 0; y < area.height(); ++y)
                std::memcpy(surface.scanLine(area.y() + y) + area.x() * 4, last_.after.constScanLine(y),
                            std::size_t(area.width()) * 4);
            return;
        }
        play(surface, dest, clip);
        last_ = {dest, area, std::move(before), surface.copy(area)};
        return;
    }
    // Other formats are drawn through a 32-bit copy of the surface.
    QImage work = surface.convertToFormat(surface.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    play(work, dest, clip);
    surface = work.convertToFormat(surface.format());
}

void MetafilePicture::play(QImage& surface, const QRect& dest, const QRect& clip) const {
    QRect visible = clip.intersected(surface.rect());
    if (visible.isEmpty()) return;
    PixelBox box{visible.x(), visible.y(), visible.x() + visible.width(), visible.y() + visible.height()};
    Playback(metafile_, surface, dest, box).run();
}

}  // namespace coinline::pictures
