#pragma once
// Twips, points and pixels. Positions and sizes are twips (1/1440 inch) in every window; line widths
// stay in pixels at every resolution; a font of p points is p x dpi / 72 pixels high.

#include <QRect>
#include <cmath>

#include "format/form_model.h"

namespace coinline::runtime {

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kPointsPerInch = 72;

// Where no whole pixel is wanted, as for a line's ends, which the painter places between pixels.
inline double twipsToPixelsExact(double twips, double dpi) { return twips * dpi / kTwipsPerInch; }
inline int twipsToPixels(double twips, double dpi) { return int(std::lround(twipsToPixelsExact(twips, dpi))); }

// Edges are rounded, not sizes, so that rectangles that touch in twips touch in pixels.
inline QRect twipsToPixels(const format::Rect16& r, double dpi) {
    const int left = twipsToPixels(r.left, dpi), top = twipsToPixels(r.top, dpi);
    return QRect(left, top, twipsToPixels(r.left + r.width, dpi) - left, twipsToPixels(r.top + r.height, dpi) - top);
}

inline int pointsToPixels(double points, double dpi) { return int(std::lround(points * dpi / kPointsPerInch)); }

}  // namespace coinline::runtime
