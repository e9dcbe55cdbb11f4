// Whole-pixel rasterization: spans by pixel centres, and the four raster operations.
#include "pictures/metafile_raster.h"

#include <algorithm>
#include <cmath>

#include "emf/emf_constants.h"

namespace coinline::pictures::raster {
namespace {

constexpr double kFar = 1e9;  // device coordinates beyond this are far off any surface

// The first pixel whose centre is at or right of `v`.
int firstCentreFrom(double v) {
    if (!(v > -kFar)) return int(-kFar);  // also catches NaN
    if (v > kFar) return int(kFar);
    return int(std::ceil(v - 0.5));
}

void addSpan(int y, int x0, int x1, const PixelBox& clip, std::vector<Span>& out) {
    x0 = std::max(x0, clip.x0);
    x1 = std::min(x1, clip.x1);
    if (x0 < x1) out.push_back({y, x0, x1});
}

// Rows whose centres lie in [top, bottom), clipped.
std::pair<int, int> rowsCovering(double top, double bottom, const PixelBox& clip) {
    return {std::max(firstCentreFrom(top), clip.y0), std::min(firstCentreFrom(bottom), clip.y1)};
}

// The half-open run of pixel centres inside the ellipse on row centre `yc`; empty when a > b.
struct Run {
    int a = 0, b = 0;
    bool empty() const { return a >= b; }
};
Run ellipseRun(double cx, double cy, double rx, double ry, double yc) {
    if (rx <= 0 || ry <= 0) return {};
    double t = (yc - cy) / ry;
    if (!(t * t < 1)) return {};
    double half = rx * std::sqrt(1 - t * t);
    return {firstCentreFrom(cx - half), firstCentreFrom(cx + half)};
}

// The pixels of `outer` not in `inner` on one row, as up to two spans.
void addDifference(int y, Run outer, Run inner, const PixelBox& clip, std::vector<Span>& out) {
    if (outer.empty()) return;
    inner.a = std::max(inner.a, outer.a);
    inner.b = std::min(inner.b, outer.b);
    if (inner.empty()) {
        addSpan(y, outer.a, outer.b, clip, out);
        return;
    }
    addSpan(y, outer.a, inner.a, clip, out);
    addSpan(y, inner.b, outer.b, clip, out);
}

}  // namespace

PixelBox PixelBox::intersected(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

PixelBox pixelsCovering(const QRectF& area) {
    double l = std::min(area.left(), area.right()), r = std::max(area.left(), area.right());
    double t = std::min(area.top(), area.bottom()), b = std::max(area.top(), area.bottom());
    return {firstCentreFrom(l), firstCentreFrom(t), firstCentreFrom(r), firstCentreFrom(b)};
}

void keepInside(const QRegion& region, std::vector<Span>& spans) {
    std::vector<Span> kept;
    for (const Span& s : spans)
        for (const QRect& part : region)
            if (part.top() <= s.y && s.y <= part.bottom()) addSpan(s.y, s.x0, s.x1, PixelBox::of(part), kept);
    spans.swap(kept);
}

QRgb Paint::at(int x, int y) const {
    if (!isPattern()) return colour;
    int px = x % patternWidth, py = y % patternHeight;
    if (px < 0) px += patternWidth;
    if (py < 0) py += patternHeight;
    return patternBits[std::size_t(py) * patternWidth + px] ? colour1 : colour0;
}

void fillPolygon(std::span<const QPointF> points, const PixelBox& clip, std::vector<Span>& out) {
    struct Edge {
        int firstRow, endRow;  // rows whose centres the edge crosses: [firstRow, endRow)
        double x0, y0, slope;
    };
    // Kept between calls: pictures fill thousands of small polygons.
    thread_local std::vector<Edge> edges;
    thread_local std::vector<const Edge*> active;
    thread_local std::vector<double> crossings;
    edges.clear();
    active.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        QPointF a = points[i], b = points[(i + 1) % points.size()];
        if (a.y() == b.y()) continue;
        if (a.y() > b.y()) std::swap(a, b);
        Edge e{firstCentreFrom(a.y()), firstCentreFrom(b.y()), a.x(), a.y(), (b.x() - a.x()) / (b.y() - a.y())};
        e.firstRow = std::max(e.firstRow, clip.y0);
        e.endRow = std::min(e.endRow, clip.y1);
        if (e.firstRow < e.endRow) edges.push_back(e);
    }
    if (edges.empty()) return;
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.firstRow < q.firstRow; });
    std::size_t next = 0;
    for (int y = edges.front().firstRow; y < clip.y1 && (next < edges.size() || !active.empty()); ++y) {
        if (active.empty() && next < edges.size()) y = std::max(y, edges[next].firstRow);
        while (next < edges.size() && edges[next].firstRow <= y) active.push_back(&edges[next++]);
        std::erase_if(active, [y](const Edge* e) { return e->endRow <= y; });
        crossings.clear();
        double yc = y + 0.5;
        for (const Edge* e : active) crossings.push_back(e->x0 + (yc - e->y0) * e->slope);
        std::sort(crossings.begin(), crossings.end());
        // Even-odd: the centres between the 1st and 2nd crossing, the 3rd and 4th, ...
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            addSpan(y, firstCentreFrom(crossings[i]), firstCentreFrom(crossings[i + 1]), clip, out);
    }
}

void fillRect(const QRectF& area, const PixelBox& clip, std::vector<Span>& out) {
    PixelBox box = pixelsCovering(area).intersected(clip);
    if (box.empty()) return;
    for (int y = box.y0; y < box.y1; ++y) out.push_back({y, box.x0, box.x1});
}

void fillEllipse(const QRectF& box, const PixelBox& clip, std::vector<Span>& out) {
    QRectF b = box.normalized();
    auto [y0, y1] = rowsCovering(b.top(), b.bottom(), clip);
    for (int y = y0; y < y1; ++y) {
        Run run = ellipseRun(b.center().x(), b.center().y(), b.width() / 2, b.height() / 2, y + 0.5);
        addSpan(y, run.a, run.b, clip, out);
    }
}

void thinEllipse(const QRectF& box, const PixelBox& clip, std::vector<Span>& out) {
    QRectF b = box.normalized();
    auto runAt = [&](int y) {
        return ellipseRun(b.center().x(), b.center().y(), b.width() / 2, b.height() / 2, y + 0.5);
    };
    auto [y0, y1] = rowsCovering(b.top(), b.bottom(), clip);
    for (int y = y0; y < y1; ++y) {
        // A pixel of the ellipse is on its edge when a neighbour above, below or beside is not.
        Run run = runAt(y), up = runAt(y - 1), down = runAt(y + 1);
        Run inner{std::max({run.a + 1, up.a, down.a}), std::min({run.b - 1, up.b, down.b})};
        if (up.empty() || down.empty()) inner = {};
        addDifference(y, run, inner, clip, out);
    }
}

void wideEllipse(const QRectF& box, double width, const PixelBox& clip, std::vector<Span>& out) {
    QRectF b = box.normalized();
    double half = std::max(width, 1.0) / 2;
    double cx = b.center().x(), cy = b.center().y(), rx = b.width() / 2, ry = b.height() / 2;
    auto [y0, y1] = rowsCovering(b.top() - half, b.bottom() + half, clip);
    for (int y = y0; y < y1; ++y) {
        Run outer = ellipseRun(cx, cy, rx + half, ry + half, y + 0.5);
        Run inner = ellipseRun(cx, cy, rx - half, ry - half, y + 0.5);
        addDifference(y, outer, inner, clip, out);
    }
}

void thinLines(std::span<const QPointF> points, bool closed, const PixelBox& clip, std::vector<Span>& out) {
    if (points.size() < 2) return;
    auto pixelOf = [](double v) { return std::int64_t(std::floor(std::clamp(v, -kFar, kFar))); };
    std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        QPointF a = points[s], b = points[(s + 1) % points.size()];
        std::int64_t ax = pixelOf(a.x()), ay = pixelOf(a.y()), bx = pixelOf(b.x()), by = pixelOf(b.y());
        std::int64_t dx = bx - ax, dy = by - ay, steps = std::max(std::abs(dx), std::abs(dy));
        if (steps == 0) continue;
        // Only step through the part of the segment near the clip (Liang-Barsky on the pixel line).
        double t0 = 0, t1 = 1;
        auto limit = [&](double p, double q) {  // keeps t where p * t <= q
            if (p == 0) return q >= 0;
            double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!limit(-double(dx), double(ax - (clip.x0 - 1))) || !limit(double(dx), double((clip.x1 + 1) - ax)) ||
            !limit(-double(dy), double(ay - (clip.y0 - 1))) || !limit(double(dy), double((clip.y1 + 1) - ay)))
            continue;
        std::int64_t first = std::max<std::int64_t>(0, std::int64_t(std::floor(t0 * steps)) - 1);
        std::int64_t last = std::min<std::int64_t>(steps, std::int64_t(std::ceil(t1 * steps)) + 1);
        for (std::int64_t i = first; i < last; ++i) {  // the segment's own end pixel is left out
            std::int64_t x = ax + (2 * i * dx + (dx >= 0 ? steps : -steps)) / (2 * steps);
            std::int64_t y = ay + (2 * i * dy + (dy >= 0 ? steps : -steps)) / (2 * steps);
            if (x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1) out.push_back({int(y), int(x), int(x) + 1});
        }
    }
}

void wideLines(std::span<const QPointF> points, bool closed, double width, const PixelBox& clip,
               std::vector<Span>& out) {
    if (points.empty() || clip.empty()) return;
    const double half = std::max(width, 1.0) / 2;
    // Each segment is a capsule (round ends make round joints); a capsule meets a row in one interval.
    struct Piece {
        int y, x0, x1;
    };
    std::vector<Piece> pieces;
    std::size_t segments = points.size() == 1 ? 1 : closed ? points.size() : points.size() - 1;
    for (std::size_t s = 0; s < segments; ++s) {
        QPointF a = points[s], b = points[(s + 1) % points.size()];
        double dx = b.x() - a.x(), dy = b.y() - a.y(), length = std::hypot(dx, dy);
        auto [y0, y1] = rowsCovering(std::min(a.y(), b.y()) - half, std::max(a.y(), b.y()) + half + 1e-9, clip);
        for (int y = y0; y < y1; ++y) {
            double yc = y + 0.5, lo = kFar, hi = -kFar;
            auto take = [&](double l, double h) {
                if (l <= h) lo = std::min(lo, l), hi = std::max(hi, h);
            };
            for (QPointF end : {a, b}) {  // the two round ends
                double ey = yc - end.y();
                if (std::abs(ey) <= half) {
                    double ex = std::sqrt(half * half - ey * ey);
                    take(end.x() - ex, end.x() + ex);
                }
            }
            bool alongside = dx != 0 || ((yc - a.y()) * dy >= 0 && (yc - a.y()) * dy <= length * length);
            if (length > 0 && dy != 0 && alongside) {  // the band along the segment, cut at its two ends
                // Along the line: |cross| <= half * length; across its ends: 0 <= dot <= length^2.
                double cx = a.x() + (yc - a.y()) * dx / dy, reach = std::abs(half * length / dy);
                double l = cx - reach, h = cx + reach;
                if (dx != 0) {
                    double t0 = a.x() - (yc - a.y()) * dy / dx, t1 = t0 + length * length / dx;
                    l = std::max(l, std::min(t0, t1)), h = std::min(h, std::max(t0, t1));
                }
                take(l, h);
            } else if (length > 0 && std::abs(yc - a.y()) <= half) {  // horizontal segment
                take(std::min(a.x(), b.x()), std::max(a.x(), b.x()));
            }
            if (lo > hi) continue;
            int first = std::max(firstCentreFrom(lo), clip.x0);
            int last = std::min(firstCentreFrom(std::nextafter(hi, kFar)), clip.x1);  // centres <= hi
            if (first < last) pieces.push_back({y, first, last});
        }
    }
    // The union of all capsules, row by row.
    std::sort(pieces.begin(), pieces.end(),
              [](const Piece& p, const Piece& q) { return p.y != q.y ? p.y < q.y : p.x0 < q.x0; });
    for (std::size_t i = 0; i < pieces.size();) {
        Piece run = pieces[i++];
        while (i < pieces.size() && pieces[i].y == run.y && pieces[i].x0 <= run.x1)
            run.x1 = std::max(run.x1, pieces[i++].x1);
        out.push_back({run.y, run.x0, run.x1});
    }
}

void paintSpans(QImage& surface, std::span<const Span> spans, const Paint& paint, RasterOp op) {
    if (op == RasterOp::Nop) return;
    constexpr QRgb kColourBits = 0x00FFFFFF;
    const bool pattern = paint.isPattern();
    const QRgb solid = paint.colour & kColourBits;
    uchar* bits = surface.bits();
    const qsizetype bytesPerLine = surface.bytesPerLine();
    for (const Span& s : spans) {
        auto* row = reinterpret_cast<QRgb*>(bits + s.y * bytesPerLine);
        for (int x = s.x0; x < s.x1; ++x) {
            QRgb c = pattern ? paint.at(x, s.y) & kColourBits : solid;
            QRgb& p = row[x];
            switch (op) {
            case RasterOp::Copy: p = 0xFF000000 | c; break;
            case RasterOp::Xor: p ^= c; break;
            case RasterOp::Mask: p &= 0xFF000000 | c; break;
            case RasterOp::Nop: break;
            }
        }
    }
}

namespace {
// For each destination pixel along one axis, the source pixels it covers and how much each counts.
// The weights of one pixel are whole numbers adding up to kUnit exactly, so a plain colour stays plain.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kUnit = 1u << kWeightBits;

struct Taps {
    std::vector<int> first;              // per destination pixel: index into `weights` of its first tap
    std::vector<int> sourceStart;        // per destination pixel: first source pixel
    std::vector<std::uint16_t> weights;  // consecutive source pixels' weights
    int count(std::size_t i) const { return first[i + 1] - first[i]; }
};

Taps axisTaps(int d0, int d1, double areaStart, double areaEnd, int sourceStart, int sourceLength) {
    Taps t;
    double perPixel = sourceLength / (areaEnd - areaStart);
    std::vector<double> covered;
    for (int d = d0; d < d1; ++d) {
        t.first.push_back(int(t.weights.size()));
        double u0 = sourceStart + (std::max<double>(d, areaStart) - areaStart) * perPixel;
        double u1 = sourceStart + (std::min<double>(d + 1, areaEnd) - areaStart) * perPixel;
        u0 = std::clamp(u0, double(sourceStart), double(sourceStart + sourceLength));
        u1 = std::clamp(u1, double(sourceStart), double(sourceStart + sourceLength));
        // A pixel wholly past the area's end has u0 == u1 == the source's end: it takes the last source pixel.
        const int s0 = std::min(int(std::floor(u0)), sourceStart + sourceLength - 1);
        const int s1 = std::min(std::max(s0 + 1, int(std::ceil(u1))), sourceStart + sourceLength);
        t.sourceStart.push_back(s0);
        covered.clear();
        double total = 0;
        for (int s = s0; s < s1; ++s) {
            covered.push_back(std::max(1e-9, std::min<double>(s + 1, u1) - std::max<double>(s, u0)));
            total += covered.back();
        }
        // Rounded shares of kUnit; what rounding leaves over goes to the largest share.
        std::uint32_t given = 0;
        std::size_t largest = t.weights.size();
        for (double c : covered) {
            const auto w = std::uint16_t(std::lround(c / total * kUnit));
            if (t.weights.size() == largest || w > t.weights[largest]) largest = t.weights.size();
            t.weights.push_back(w);
            given += w;
        }
        t.weights[largest] = std::uint16_t(t.weights[largest] + std::int32_t(kUnit) - std::int32_t(given));
    }
    t.first.push_back(int(t.weights.size()));
    return t;
}
}  // namespace

void stretchBitmap(QImage& surface, const Bitmap24& bitmap, const QRect& source, const QRectF& area,
                   const PixelBox& pixels) {
    if (pixels.empty() || source.isEmpty() || area.isEmpty()) return;
    const Taps across = axisTaps(pixels.x0, pixels.x1, area.left(), area.right(), source.left(), source.width());
    const Taps down = axisTaps(pixels.y0, pixels.y1, area.top(), area.bottom(), source.top(), source.height());
    const std::size_t stride = emf::dibRowBytes(std::uint64_t(bitmap.width), Bitmap24::bitsPerPixel);

    // Averaged down first, one destination row at a time over the source columns it needs (in 1/256
    // steps, a loop the compiler can vectorise), then across: the same weights as averaging both ways at
    // once, in whole numbers.
    const int firstColumn = across.sourceStart.front();
    const int lastColumn = across.sourceStart.back() + across.count(across.sourceStart.size() - 1);
    const std::size_t columnValues = std::size_t(lastColumn - firstColumn) * 3;
    std::vector<std::uint32_t> downSum(columnValues);
    std::vector<std::uint16_t> downRow(columnValues);
    for (int y = pixels.y0; y < pixels.y1; ++y) {
        const std::size_t iy = std::size_t(y - pixels.y0);
        std::fill(downSum.begin(), downSum.end(), 0u);
        for (int j = 0; j < down.count(iy); ++j) {
            const int row = down.sourceStart[iy] + j;
            const std::size_t stored = std::size_t(bitmap.bottomUp ? bitmap.height - 1 - row : row);
            const std::uint8_t* in = bitmap.bits.data() + stored * stride + std::size_t(firstColumn) * 3;
            const std::uint32_t w = down.weights[std::size_t(down.first[iy] + j)];
            for (std::size_t k = 0; k < columnValues; ++k) downSum[k] += w * in[k];
        }
        for (std::size_t k = 0; k < columnValues; ++k) downRow[k] = std::uint16_t(downSum[k] >> (kWeightBits - 8));

        constexpr int shift = kWeightBits + 8;
        constexpr std::uint32_t half = 1u << (shift - 1);
        auto* out = reinterpret_cast<QRgb*>(surface.scanLine(y)) + pixels.x0;
        for (std::size_t x = 0; x < across.sourceStart.size(); ++x) {
            const std::uint16_t* px = downRow.data() + std::size_t(across.sourceStart[x] - firstColumn) * 3;
            const std::uint16_t* w = across.weights.data() + across.first[x];
            std::uint32_t b = half, g = half, r = half;
            for (int i = 0, n = across.count(x); i < n; ++i, px += 3) {
                b += std::uint32_t(w[i]) * px[0];
                g += std::uint32_t(w[i]) * px[1];
                r += std::uint32_t(w[i]) * px[2];
            }
            out[x] = qRgb(int(r >> shift), int(g >> shift), int(b >> shift));
        }
    }
}

}  // namespace coinline::pictures::raster
