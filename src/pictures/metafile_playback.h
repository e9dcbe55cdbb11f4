#pragma once
// Playing a checked metafile's records onto a surface: the drawing state they set up and change, and
// the mapping from their units to the surface's pixels. Each record family's playing stands with its
// checks (metafile_records.h); this is what they share.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QRegion>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "pictures/metafile.h"
#include "pictures/metafile_fields.h"
#include "pictures/metafile_raster.h"

namespace coinline::pictures {

struct Pen {
    bool null = false;
    std::int32_t width = 0;  // logical units; 0 draws one pixel wide
    QRgb colour = 0;
};
struct Brush {
    std::optional<raster::Paint> paint;  // none: the hollow brush
};
struct Font {};
using Object = std::variant<std::monostate, Pen, Brush, Font>;

inline Brush solidBrush(QRgb colour) { return {raster::Paint::solid(colour)}; }

struct DrawingState {
    bool anisotropic = false;
    double windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    double viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
    QRegion clip;  // surface pixels; inside the base clip
    Pen pen;       // BLACK_PEN
    Brush brush = solidBrush(0xFFFFFF);
    raster::RasterOp op = raster::RasterOp::Copy;
};

class Playback {
public:
    // Plays onto `dest` of the surface; no pixel outside `clip` changes.
    Playback(const ParsedMetafile& m, QImage& surface, const QRect& dest, const raster::PixelBox& clip);

    // Plays the records in order. A record that cannot be played ends the picture where it stands.
    void run();

private:
    void play(const MetafileRecord& record);

    // Each family's records, in the family's file; a record that cannot be played fails through `r`.
    void playState(RecordFields& r);
    void playObject(RecordFields& r);
    void playShape(RecordFields& r);
    void playBitmap(RecordFields& r);
    void playClipping(RecordFields& r);

    // Reference-device pixels, and logical units through the current mapping, to surface pixels.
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
    QRectF logicalBox(RecordFields& r, const Field& box) const;

    // Shapes are cut to the box around the clip, then painted through the raster operation inside the
    // clip itself.
    raster::PixelBox clipBounds() const { return raster::PixelBox::of(state_.clip.boundingRect()); }
    void paint(const raster::Paint& paint);

    // Objects.
    void create(RecordFields& r, const Field& index, Object object);
    void select(RecordFields& r, const Field& index);
    void remove(RecordFields& r, const Field& index);

    // Shapes.
    double penWidthOnSurface() const;
    // The pen's outline, one pixel wide or wider; a shape is filled with the brush first.
    template <class ThinFn, class WideFn>
    void stroke(ThinFn thin, WideFn wide);
    template <class FillFn, class ThinFn, class WideFn>
    void drawShape(FillFn fill, ThinFn thin, WideFn wide);
    void playPoly(RecordFields& r, bool closed);

    // Bitmaps and clipping.
    void playStretchDIBits(RecordFields& r);
    QRectF reachingTheFrame(const QRectF& area) const;
    void playClipRegion(RecordFields& r);
    QRegion regionOf(RecordFields& r) const;

    const ParsedMetafile& m_;
    QImage& surface_;
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
    QRectF frame_;               // on the surface: the destination rectangle
    raster::PixelBox baseClip_;  // the destination inside the clip the picture is drawn with
    DrawingState state_;
    std::vector<DrawingState> saved_;
    std::vector<Object> objects_;
    std::vector<raster::Span> spans_;
    std::vector<QPointF> points_;
};

}  // namespace coinline::pictures
