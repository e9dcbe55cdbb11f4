/*
 * Geometry helpers for drawing coins: they sample smooth curves through control points, sample
 * ellipses, measure closed polylines, snap points to an integer grid and share an integer total by
 * weights. Points stay as PointF doubles until toOutline rounds them to 16-bit outline points.
 * Glyphs of a 3 by 5 block font become corner rings in glyphRings, and joinRings links those rings
 * into one path so a character can be drawn as a single polygon.
 */
#include "coin_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace coinline::coins {

namespace {

// Uniform Catmull-Rom between p1 and p2: t = 0 gives exactly p1 and t = 1 exactly p2, while p0 and
// p3 only shape the tangents.
PointF catmullRom(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    auto blend = [&](double a, double b, double c, double d) {
        return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)};
}

// 3 by 5 block capitals and digits, rows top to bottom.
const std::map<char, std::array<const char*, 5>>& font() {
    // '#' marks a filled cell. Only the listed characters have glyphs.
    static const std::map<char, std::array<const char*, 5>> glyphs{
        {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
        {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
        {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
        {'I', {"#..", "#..", "#..", "#..", "#.."}}, {'O', {"###", "#.#", "#.#", "#.#", "###"}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}}, {'0', {"###", "#.#", "#.#", "#.#", "###"}},
        {'2', {"###", "..#", "###", "#..", "###"}}, {'6', {"###", "#..", "###", "#.#", "###"}},
    };
    return glyphs;
}

}  // namespace

std::vector<PointF> closedCurve(const std::vector<PointF>& c, int count) {
    const int n = static_cast<int>(c.size());
    std::vector<PointF> out;
    for (int i = 0; i < count; ++i) {
        // Samples spread evenly over the n segments of the closed polygon, with indexes wrapping
        // around. For n = 4 and count = 8, s runs 0, 0.5, ..., 3.5, and at k = 3 the points used
        // are c[2], c[3], c[0] and c[1].
        const double s = static_cast<double>(i) * n / count;
        const int k = static_cast<int>(s);
        out.push_back(catmullRom(c[(k + n - 1) % n], c[k % n], c[(k + 1) % n], c[(k + 2) % n], s - k));
    }
    return out;
}

std::vector<PointF> openCurve(const std::vector<PointF>& c, int count) {
    const int segments = static_cast<int>(c.size()) - 1;
    // Clamping repeats the first and last points as their own neighbours, so the curve starts and
    // ends exactly on them.
    auto at = [&](int i) { return c[std::clamp(i, 0, segments)]; };
    std::vector<PointF> out;
    for (int i = 0; i < count; ++i) {
        const double s = static_cast<double>(i) * segments / (count - 1);
        // The last sample has s = segments. Capping k at segments - 1 makes it t = 1 on the last
        // segment, which is exactly the last point. For 3 points and count 5, s runs 0, 0.5, 1,
        // 1.5, 2.
        const int k = std::min(static_cast<int>(s), segments - 1);
        out.push_back(catmullRom(at(k - 1), at(k), at(k + 1), at(k + 2), s - k));
    }
    return out;
}

std::vector<PointF> ellipsePoints(const emf::Rect& box, int count) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = (box.right - box.left) / 2.0, ry = (box.bottom - box.top) / 2.0;
    std::vector<PointF> out;
    for (int i = 0; i < count; ++i) {
        // a = 0 gives the top centre (cx, cy - ry) and a = π/2 gives (cx + rx, cy), so with y down
        // the points run clockwise from the top.
        const double a = 2 * std::numbers::pi * i / count;
        out.push_back({cx + rx * std::sin(a), cy - ry * std::cos(a)});
    }
    return out;
}

double perimeter(const std::vector<PointF>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const PointF& a = p[i];
        // The polyline is treated as closed, so the edge from the last point back to the first is
        // included. An empty list gives 0.
        const PointF& b = p[(i + 1) % p.size()];
        sum += std::hypot(b.x - a.x, b.y - a.y);
    }
    return sum;
}

Outline toOutline(const std::vector<PointF>& points, int grid) {
    Outline out;
    for (const PointF& p : points) {
        // Rounds to the nearest multiple of grid: with grid 10, 14.9 becomes 10 and 15 becomes 20.
        const emf::Point16 q{static_cast<std::int16_t>(std::lround(p.x / grid) * grid),
                             static_cast<std::int16_t>(std::lround(p.y / grid) * grid)};
        if (grid > 1 && !out.empty() && out.back().x == q.x && out.back().y == q.y) continue;
        out.push_back(q);
    }
    // Snapping can make neighbours equal, so with a grid above 1 repeated points are dropped,
    // including a last point that lands on the first.
    if (grid > 1 && out.size() > 1 && out.back().x == out.front().x && out.back().y == out.front().y) out.pop_back();
    return out;
}

std::vector<int> apportion(const std::vector<double>& weights, int total, int minimum) {
    const int n = static_cast<int>(weights.size());
    // Each part first gets minimum; only the spare is shared by weight.
    const int spare = total - minimum * n;
    if (spare < 0) throw std::invalid_argument("too little to share");
    double sum = 0;
    for (double w : weights) sum += w;
    std::vector<int> parts(n);
    std::vector<std::pair<double, int>> remainders;
    int given = 0;
    for (int i = 0; i < n; ++i) {
        const double exact = spare * weights[i] / sum;
        parts[i] = minimum + static_cast<int>(exact);
        given += static_cast<int>(exact);
        // -i makes the descending sort place the lower index first among equal remainders.
        remainders.push_back({exact - static_cast<int>(exact), -i});
    }
    std::sort(remainders.rbegin(), remainders.rend());
    // Leftover units go to the largest fractional parts. Weights {1, 1, 1} with total 10 and
    // minimum 2 give spare 4, exact shares of 1.333 each and parts 3, 3, 3; one unit is left, the
    // remainders tie, and index 0 gets it, giving {4, 3, 3}.
    for (int k = 0; k < spare - given; ++k) ++parts[-remainders[k].second];
    return parts;
}

std::vector<std::vector<PointF>> glyphRings(char c) {
    if (c == ' ') return {};
    const auto found = font().find(c);
    if (found == font().end()) throw std::invalid_argument("no glyph for this character");
    const auto& rows = found->second;
    auto filled = [&](int x, int y) { return x >= 0 && x < 3 && y >= 0 && y < 5 && rows[y][x] == '#'; };
    // Directed boundary edges, clockwise around the filled cells (y down).
    std::multimap<std::pair<int, int>, std::pair<int, int>> edges;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (!filled(x, y)) continue;
            // Each side of a filled cell with an empty or off-grid neighbour is one edge, directed
            // top left to right, right side down, bottom right to left and left side up. The outer
            // boundary comes out clockwise and a hole's boundary the other way.
            if (!filled(x, y - 1)) edges.insert({{x, y}, {x + 1, y}});
            if (!filled(x + 1, y)) edges.insert({{x + 1, y}, {x + 1, y + 1}});
            if (!filled(x, y + 1)) edges.insert({{x + 1, y + 1}, {x, y + 1}});
            if (!filled(x - 1, y)) edges.insert({{x, y + 1}, {x, y}});
        }
    }
    std::vector<std::vector<PointF>> rings;
    while (!edges.empty()) {
        std::vector<std::pair<int, int>> ring;
        // The multimap is ordered, so each ring starts at the smallest remaining point. Where two
        // cells touch only at a corner, one point starts two edges, and find takes the first.
        auto edge = edges.begin();
        const auto start = edge->first;
        auto at = start;
        do {
            ring.push_back(at);
            const auto next = edge->second;
            edges.erase(edge);
            at = next;
            edge = edges.find(at);
        } while (at != start && edge != edges.end());
        // Keep only the corners.
        std::vector<PointF> corners;
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto& a = ring[(i + n - 1) % n];
            const auto& b = ring[i];
            const auto& d = ring[(i + 1) % n];
            // Two consecutive unit steps with a zero cross product go the same way, so the middle
            // point is not a corner. 'I' thus keeps only (0,0), (1,0), (1,5) and (0,5).
            const bool straight =
                (b.first - a.first) * (d.second - b.second) == (b.second - a.second) * (d.first - b.first);
            if (!straight) corners.push_back({static_cast<double>(b.first), static_cast<double>(b.second)});
        }
        rings.push_back(corners);
    }
    return rings;
}

std::vector<PointF> joinRings(const std::vector<std::vector<PointF>>& rings) {
    std::vector<PointF> out;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        out.insert(out.end(), rings[r].begin(), rings[r].end());
        // A single ring is returned as it is, with no closing point added.
        if (rings.size() == 1) break;
        out.push_back(rings[r].front());  // close this ring before the bridge
        // Every bridge returns to the first ring's start; the closing edge makes the last return.
        if (r > 0 && r + 1 < rings.size()) out.push_back(rings[0].front());
    }
    return out;
}

}  // namespace coinline::coins
