/*
 * Builds each station's coin as data in logical units, with lettering in quarter units. Bust
 * shapes start as control outlines and become closed Catmull-Rom curves, and one point budget is
 * shared among them in proportion to their perimeters. Motto glyphs are placed along an arc over
 * the top, and the word and year sit on a level baseline. Three open curves make the shoulder
 * strokes. Only station 3 differs: it uses grid 3 and a face box one unit further right and down,
 * and it replaces the first four bust sketches with one silhouette.
 */
#include "coin_scene.h"

#include <cmath>
#include <numbers>

namespace coinline::coins {

namespace {

// The face box for every station but 3; its centre (8+224)/2 = 116 is kCentre.
constexpr emf::Rect kFace{8, 8, 224, 224};
constexpr PointF kCentre{116, 116};

// The bust of a bearded man facing right, as control outlines.
struct ShapeSketch {
    Part part;
    std::vector<PointF> controls;
};

// A long lock of hair or a fold: a band of the given width along a curved spine.
std::vector<PointF> lock(PointF a, PointF b, PointF c, double width) {
    // Returns the normal (-dy, dx) of the direction p→q, scaled to half the width; p and q must
    // differ, since len divides.
    auto side = [&](PointF p, PointF q, double sign) {
        const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
        return PointF{-dy / len * width / 2 * sign, dx / len * width / 2 * sign};
    };
    const PointF na = side(a, b, 1), nb = side(a, c, 1), nc = side(b, c, 1);
    // Going a, one side at b, c, then the other side at b makes a loop that closedCurve turns into
    // a lens around the spine. The ends are pulled in to 0.4, so a width of 7 gives 3.5 at the
    // middle and 1.4 near the tips.
    return {{a.x + na.x * 0.4, a.y + na.y * 0.4},
            {b.x + nb.x, b.y + nb.y},
            {c.x + nc.x * 0.4, c.y + nc.y * 0.4},
            {b.x - nb.x, b.y - nb.y}};
}

// Order is drawing order, so later shapes cover earlier ones, and coinScene relies on the first
// four entries being coat, neck and head when it drops them for station 3.
std::vector<ShapeSketch> bustSketch() {
    std::vector<ShapeSketch> s;
    // Coat, neck and head: the washed coin draws these four as its silhouette.
    s.push_back(
        {Part::Coat, {{74, 182}, {78, 150}, {96, 130}, {122, 122}, {150, 128}, {166, 146}, {172, 182}, {124, 186}}});
    s.push_back({Part::Skin, {{106, 138}, {104, 108}, {132, 104}, {136, 134}, {120, 140}}});
    s.push_back(
        {Part::Skin,
         {{96, 86}, {100, 60}, {120, 48}, {142, 58}, {150, 80}, {154, 96}, {146, 102}, {142, 116}, {112, 120}}});
    s.push_back(
        {Part::Skin, {{126, 62}, {144, 64}, {150, 80}, {155, 96}, {147, 102}, {143, 118}, {128, 116}, {124, 90}}});
    s.push_back({Part::Coat, {{80, 182}, {84, 150}, {100, 132}, {116, 130}, {112, 160}, {108, 184}}});
    s.push_back({Part::Coat, {{130, 128}, {150, 132}, {164, 150}, {168, 182}, {136, 184}, {132, 156}}});
    s.push_back({Part::Coat, {{108, 132}, {120, 128}, {118, 160}, {114, 184}, {104, 184}, {106, 156}}});
    s.push_back({Part::Coat, {{122, 128}, {136, 132}, {134, 160}, {130, 184}, {120, 184}, {120, 158}}});
    s.push_back({Part::Coat, {{98, 134}, {112, 118}, {136, 120}, {146, 138}, {124, 146}, {104, 150}}});
    s.push_back({Part::Hair,
                 {{90, 84}, {94, 58}, {114, 46}, {138, 52}, {142, 64}, {120, 64}, {106, 80}, {102, 108}, {90, 110}}});
    const PointF hairLocks[8][3]{{{112, 48}, {100, 60}, {96, 80}},  {{120, 50}, {108, 66}, {104, 90}},
                                 {{104, 54}, {94, 72}, {92, 96}},   {{128, 52}, {116, 62}, {110, 84}},
                                 {{98, 70}, {92, 90}, {96, 110}},   {{108, 76}, {100, 96}, {102, 116}},
                                 {{134, 54}, {124, 60}, {118, 74}}, {{94, 92}, {90, 108}, {98, 122}}};
    // Each row gives start, middle and end of a spine; hair locks are 7 units wide.
    for (const auto& l : hairLocks) s.push_back({Part::Hair, lock(l[0], l[1], l[2], 7)});
    s.push_back({Part::Beard, {{110, 104}, {118, 128}, {136, 140}, {152, 126}, {150, 104}, {140, 110}, {124, 108}}});
    const PointF beardLocks[8][3]{{{124, 106}, {122, 120}, {128, 134}}, {{132, 108}, {130, 122}, {136, 138}},
                                  {{140, 108}, {142, 122}, {144, 134}}, {{146, 104}, {150, 116}, {148, 128}},
                                  {{116, 104}, {114, 116}, {120, 128}}, {{128, 112}, {134, 126}, {130, 140}},
                                  {{136, 112}, {140, 128}, {138, 142}}, {{120, 110}, {124, 124}, {122, 136}}};
    // Beard locks are 6 units wide, one narrower than the hair locks.
    for (const auto& l : beardLocks) s.push_back({Part::Beard, lock(l[0], l[1], l[2], 6)});
    s.push_back({Part::Feature, {{131, 102}, {140, 97}, {151, 103}, {140, 107}}});   // moustache
    s.push_back({Part::Skin, {{106, 80}, {114, 78}, {117, 92}, {110, 100}}});        // ear
    s.push_back({Part::Feature, {{133, 82}, {138, 79}, {143, 82}, {138, 85}}});      // eye
    s.push_back({Part::Hair, {{131, 76}, {139, 72}, {147, 75}, {139, 77}}});         // eyebrow
    s.push_back({Part::Skin, {{143, 80}, {155, 96}, {145, 100}}});                   // nose
    s.push_back({Part::Feature, {{139, 106}, {147, 106}, {146, 111}, {139, 110}}});  // lips
    s.push_back({Part::Coat, lock({86, 150}, {92, 166}, {88, 182}, 5)});             // folds of the coat
    s.push_back({Part::Coat, lock({152, 140}, {158, 160}, {156, 180}, 5)});
    s.push_back({Part::Coat, lock({118, 150}, {120, 166}, {118, 182}, 4)});
    return s;
}

// Head, neck and coat in one outline.
const std::vector<PointF> kSilhouette{{78, 178},  {82, 150},  {95, 135},  {104, 118}, {96, 100}, {93, 72},
                                      {108, 54},  {132, 54},  {146, 70},  {149, 84},  {154, 96}, {147, 101},
                                      {151, 118}, {141, 134}, {162, 145}, {170, 178}, {124, 181}};

// Outline points of the bust shapes in all: it settles how fine the curves are.
constexpr int kBustPoints = 1428;
constexpr int kWashedBustPoints = 1200;
constexpr int kWashedSilhouettePoints = 240;
// Each of the three strokes on the shoulder.
constexpr int kStrokePoints[3] = {87, 87, 87};

// Perimeters are measured on a coarse 64-point curve and only weight the budget, so longer shapes
// get more points and all curves come out about equally fine. With grid above 1, toOutline drops
// repeated points, so an outline can end with fewer than its apportioned count.
std::vector<BustShape> sampleBust(const std::vector<ShapeSketch>& sketch, int total, int grid) {
    std::vector<double> lengths;
    for (const ShapeSketch& shape : sketch) lengths.push_back(perimeter(closedCurve(shape.controls, 64)));
    // A minimum of 3 keeps even the smallest shape a polygon.
    const std::vector<int> counts = apportion(lengths, total, 3);
    std::vector<BustShape> bust;
    for (std::size_t i = 0; i < sketch.size(); ++i)
        bust.push_back({sketch[i].part, toOutline(closedCurve(sketch[i].controls, counts[i]), grid)});
    return bust;
}

// Places glyph rings (cell units) with the cell size and transform given, in quarter units.
struct Placement {
    PointF origin;  // the glyph's bottom-left corner, quarter units
    PointF across;  // one cell to the right
    PointF up;      // one cell up
};

// snap is grid times kLetterScale: 4 quarter units, one logical unit, on grid 1, and 12 on grid 3.
Letter placeGlyph(char c, const Placement& at, int grid) {
    const int snap = grid * kLetterScale;
    auto map = [&](PointF p) {
        // Glyph rows run down from the top, so v = 5 − y counts cells up from the glyph's bottom,
        // where origin sits.
        const double u = p.x, v = 5 - p.y;  // rows count down from the top
        return PointF{at.origin.x + u * at.across.x + v * at.up.x, at.origin.y + u * at.across.y + v * at.up.y};
    };
    Letter letter;
    if (c == 'I') {
        // Cell corner (0,0) maps to the bar's top-left and (1,5) to its bottom-right; min and max
        // order them whatever the rotation.
        const PointF a = map({0, 0}), b = map({1, 5});
        // Rounds to the nearest multiple of snap; with snap 4, 101 gives 25.25, then 25, then 100.
        auto snapped = [&](double v) { return static_cast<std::int32_t>(std::lround(v / snap) * snap); };
        letter.bar = true;
        letter.barRect = {snapped(std::min(a.x, b.x)), snapped(std::min(a.y, b.y)), snapped(std::max(a.x, b.x)),
                          snapped(std::max(a.y, b.y))};
        return letter;
    }
    std::vector<std::vector<PointF>> rings = glyphRings(c);
    for (auto& ring : rings)
        for (PointF& p : ring) p = map(p);
    // Joining the rings gives one even-odd polygon, snapped to the same step as the bar.
    letter.outline = toOutline(joinRings(rings), snap);
    return letter;
}

std::vector<Letter> lettering(int grid) {
    // Cells are 10 quarter units on grid 1 and 12 on grid 3.
    const double cell = (grid == 1 ? 2.5 : 3.0) * kLetterScale;
    std::vector<Letter> letters;
    // The motto arches over the top, reading clockwise, its letters upright on the rim.
    const double radius = 84 * kLetterScale;
    // The motto's slots are spread from 152° to 28°, with spaces keeping their slot as a gap. For
    // 15 slots each step is −124/14 ≈ −8.86°.
    const double first = 152 * std::numbers::pi / 180, last = 28 * std::numbers::pi / 180;
    const int slots = static_cast<int>(kMotto.size());
    for (int i = 0; i < slots; ++i) {
        if (kMotto[i] == ' ') continue;
        const double a = first + (last - first) * i / (slots - 1);
        // With y pointing down, radial points outward from the centre and along is its clockwise
        // tangent: at 90° radial is (0, −1), straight up, and along is (1, 0).
        const PointF radial{std::cos(a), -std::sin(a)}, along{std::sin(a), std::cos(a)};
        // Stepping back 1.5 cells centres the 3-cell-wide glyph on its point of the arc, and its
        // bottom rests on radius 84.
        const PointF base{kCentre.x * kLetterScale + radius * radial.x - 1.5 * cell * along.x,
                          kCentre.y * kLetterScale + radius * radial.y - 1.5 * cell * along.y};
        letters.push_back(
            placeGlyph(kMotto[i], {base, {cell * along.x, cell * along.y}, {cell * radial.x, cell * radial.y}}, grid));
    }
    // The word at the left and the year at the right sit level, on either side of the bust.
    auto level = [&](std::string_view text, double left, double baseline) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each character advances 4 cells, a 3-cell glyph and a 1-cell gap: on grid 1, 4·10/4
            // = 10 logical units, or 40 quarter units.
            const PointF base{(left + i * 4 * cell / kLetterScale) * kLetterScale, baseline * kLetterScale};
            // The up vector is (0, −cell) because y grows downwards.
            letters.push_back(placeGlyph(text[i], {base, {cell, 0}, {0, -cell}}, grid));
        }
    };
    level(kLeftWord, grid == 1 ? 24 : 20, 141);
    level(kYear, grid == 1 ? 172 : 166, 141);
    return letters;
}

// Each of the three control lists is sampled at its own kStrokePoints count.
std::vector<Outline> strokes(int grid) {
    const std::vector<std::vector<PointF>> controls{
        {{88, 166}, {98, 156}, {110, 152}},
        {{132, 150}, {146, 154}, {158, 164}},
        {{100, 176}, {120, 168}, {142, 170}, {156, 178}},
    };
    std::vector<Outline> out;
    for (std::size_t i = 0; i < controls.size(); ++i)
        out.push_back(toOutline(openCurve(controls[i], kStrokePoints[i]), grid));
    return out;
}

}  // namespace

// The default grid of 1 only rounds the points to integers.
Outline ellipseOutline(const emf::Rect& box, int points) { return toOutline(ellipsePoints(box, points)); }

// Only station 3 is checked, so every other value, including 1, 2 and 4, gets the same unsnapped
// scene.
CoinScene coinScene(int station) {
    CoinScene scene;
    scene.grid = station == 3 ? 3 : 1;
    scene.face = station == 3 ? emf::Rect{9, 9, 225, 225} : kFace;
    std::vector<ShapeSketch> sketch = bustSketch();
    if (station == 3) {
        sketch.erase(sketch.begin(), sketch.begin() + 4);  // coat, neck and head are its silhouette
        // The washed bust shares 1200 points, snapped to grid 3, among the shapes that remain.
        scene.bust = sampleBust(sketch, kWashedBustPoints, 3);
        scene.silhouette = {Part::Skin, toOutline(closedCurve(kSilhouette, kWashedSilhouettePoints), 3)};
    } else {
        scene.bust = sampleBust(sketch, kBustPoints, 1);
    }
    // These highlight boxes are in logical units.
    scene.highlights = {{128, 84, 146, 108}, {92, 136, 118, 166}};  // cheek, shoulder
    scene.letters = lettering(scene.grid);
    scene.strokes = strokes(scene.grid);
    return scene;
}

}  // namespace coinline::coins
