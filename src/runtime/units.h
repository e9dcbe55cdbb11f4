#pragma once
// Twips, points and pixels. Positions and sizes are twips (1/1440 inch) in every window; line widths
// stay in pixels at every resolution; a font of p points is p x dpi / 72 pixels high.

#include <QRect>
#include <cmath>

#include "format/form_model.h"

namespace coinline::runtime {

inline int twipsToPixels(double twips, double dpi) { return int(std::lround(twips * dpi / 1440.0)); }

// Edges are rounded, not sizes, so that rectangles that touch in twips touch in pixels.
inline QRect twipsToPixels(const format::Rect16& r, double dpi) {
    const int left = twipsToPixels(r.left, dpi), top = twipsToPixels(r.top, dpi);
    return QRect(left, top, twipsToPixels(r.left + r.width, dpi) - left, twipsToPixels(r.top + r.height, dpi) - top);
}

inline int pointsToPixels(double points, double dpi) { return int(std::lround(points * dpi / 72.0)); }

}  // namespace coinline::runtime
