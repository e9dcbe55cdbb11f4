#pragma once
// Geometry helpers for the coin scene: smooth closed outlines, ellipse outlines, block-letter glyphs.

#include <string_view>
#include <vector>

#include "emf_writer.h"

namespace coinline::coins {

struct PointF {
    double x, y;
};

using Outline = std::vector<emf::Point16>;

// A closed Catmull-Rom curve through the control points, sampled at `count` points.
std::vector<PointF> closedCurve(const std::vector<PointF>& controls, int count);
// An open Catmull-Rom curve from the first to the last control point, `count` points.
std::vector<PointF> openCurve(const std::vector<PointF>& controls, int count);
// `count` points around the ellipse inscribed in the box, starting at the top.
std::vector<PointF> ellipsePoints(const emf::Rect& box, int count);

double perimeter(const std::vector<PointF>& closedPoints);

// Rounds to integer points; with grid > 1 snaps to multiples of it and drops repeated points.
Outline toOutline(const std::vector<PointF>& points, int grid = 1);

// Splits `total` over parts in proportion to their weights (largest remainder), each at least `minimum`.
std::vector<int> apportion(const std::vector<double>& weights, int total, int minimum);

// A glyph of the 3 by 5 block font as closed rings in cell units (x right, y down from the top).
// Returns no rings for a space; 'I' is a single upright bar.
std::vector<std::vector<PointF>> glyphRings(char c);
// The rings as one polygon for the even-odd rule: each ring closed back to its start, joined by
// bridges that are walked there and back and so cover nothing.
std::vector<PointF> joinRings(const std::vector<std::vector<PointF>>& rings);

}  // namespace coinline::coins
