// The whole program from start: the photographs checked against the chooser's stored order, the chooser at
// start-up, a pick of each station, clicks that do nothing, a failing show or hide, two picks queued at once,
// the chooser drawn at 96 and 120 dpi, and the captions readable over their photographs.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "app/stored_forms.h"
#include "format/form_format.h"
#include "runtime/units.h"
#include "runtime/window_render.h"
#include "station_fixture.h"

using namespace coinline;
using namespace coinline::format;
using namespace coinline::runtime;
using test::kStations;

namespace {

// The chooser's control at stored index 13, clicked below as the prompt that must open nothing;
// the station table's chooser controls take indices 1 to 12, and the chooser holds 13 controls.
constexpr int kPrompt = 13;

// Maps a station number from 1 to 4 to its photograph's stored index in the chooser; any other
// number indexes outside app::kStationPictures.
int photographOf(int station) { return app::kStationPictures[station - 1]; }

// True as soon as the forms report any one of the four station windows from the station table as
// existing.
bool anyStationWindow(const Forms& forms) {
    for (const test::StationFacts& s : kStations)
        if (forms.exists(s.window)) return true;
    return false;
}

// Takes the image rectangle for an image and the label rectangle for every other kind, converts it
// from twips to pixels at the given dpi and returns its centre; the control at that index must
// exist, as it is not checked for null.
QPoint centreOf(const Window& w, int index, double dpi) {
    const Control* c = w.control(index);
    const Rect16 r = c->kind == Kind::Image ? c->image().rect : c->label().rect;
    return twipsToPixels(r, dpi).center();
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double luminance(QRgb colour) {
    // Undoes the sRGB curve for one 0 to 255 channel: channel 0 gives 0, channel 255 gives 1, and
    // below 0.04045 the curve is a straight line.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white gives 1 and black 0.
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

// From 1 (the same luminance) to 21 (black against white).
double contrastRatio(QRgb a, QRgb b) {
    // Ordering the two luminances makes the ratio at least 1 whichever colour comes first; black
    // against white gives (1 + 0.05) / (0 + 0.05) = 21.
    const auto [darker, lighter] = std::minmax({luminance(a), luminance(b)});
    return (lighter + 0.05) / (darker + 0.05);
}

}  // namespace

// Reads stored form 5 and checks that each station's photograph index, as the app gives it, holds
// a block whose name matches the station table.
TEST(Chooser, ThePhotographsAreTheControlsTheWindowStoresUnderTheirNames) {
    auto description = readDescription(app::storedForm(5));
    ASSERT_TRUE(description.ok()) << description.error().message();
    EXPECT_EQ(description.value().window().name, app::kChooserWindow);
    for (int station = 1; station <= 4; ++station) {
        const Block* photograph = description.value().block(photographOf(station));
        ASSERT_NE(photograph, nullptr) << station;
        EXPECT_EQ(photograph->name, kStations[station - 1].picture.name);
    }
}

TEST(Chooser, StartsAloneWithNoStationWindow) {
    test::ProgramRun run;
    Window& chooser = run.forms.instance(app::kChooserWindow);
    EXPECT_TRUE(chooser.shown);
    EXPECT_EQ(chooser.caption, test::kChooser.caption);
    EXPECT_EQ(chooser.controls.size(), 13u);
    EXPECT_FALSE(anyStationWindow(run.forms));
}

// Each station gets a fresh run, so no earlier pick can leave a window open.
TEST(Chooser, EachPhotographOpensItsStationAtRestAndHidesTheChooser) {
    for (int station = 1; station <= 4; ++station) {
        SCOPED_TRACE(station);
        test::ProgramRun run;
        Window& chooser = run.forms.instance(app::kChooserWindow);
        run.forms.click(chooser, photographOf(station));
        Window& opened = run.forms.instance(kStations[station - 1].window);
        EXPECT_TRUE(opened.shown);
        EXPECT_FALSE(chooser.shown);
        // The same address shows that the chooser was only hidden, not destroyed and made again.
        EXPECT_EQ(&run.forms.instance(app::kChooserWindow), &chooser);  // the very window shown at start
        for (int other = 1; other <= 4; ++other) {
            if (other != station) {
                EXPECT_FALSE(run.forms.exists(kStations[other - 1].window));
            }
        }
        // The opened station shows Command2 and hides Command1, which the test name calls at rest.
        EXPECT_TRUE(opened.control(stations::kStationControls[station - 1].Command2)->visible);
        EXPECT_FALSE(opened.control(stations::kStationControls[station - 1].Command1)->visible);
    }
}

TEST(Chooser, ACaptionChoosesItsStationThePromptAndBackgroundNothing) {
    for (int station = 1; station <= 4; ++station) {
        for (bool onCaption : {true, false}) {
            // Traces as station times ten plus one for the caption, so 31 is station 3's caption
            // and 30 its cycle time.
            SCOPED_TRACE(station * 10 + onCaption);
            test::ProgramRun run;
            Window& chooser = run.forms.instance(app::kChooserWindow);
            WindowView* view = run.forms.view(chooser);
            // The click point uses the view's own dpi so that it lands where the label is actually
            // drawn.
            const double dpi = view->logicalDpiX();
            const test::StationFacts& s = kStations[station - 1];
            QTest::mouseClick(view, Qt::LeftButton, {},
                              centreOf(chooser, onCaption ? s.captionLabel.index : s.cycleTimeLabel.index, dpi));
            EXPECT_TRUE(run.forms.exists(s.window));
            EXPECT_FALSE(chooser.shown);
        }
    }
    test::ProgramRun run;
    Window& chooser = run.forms.instance(app::kChooserWindow);
    WindowView* view = run.forms.view(chooser);
    const double dpi = view->logicalDpiX();
    QTest::mouseClick(view, Qt::LeftButton, {}, centreOf(chooser, kPrompt, dpi));
    // The client area measures 9285 by 6315 twips (see the background test), so this point falls
    // just inside its lower right corner, on bare background.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(twipsToPixels(9200, dpi), twipsToPixels(6200, dpi)));
    // Keyboard input after the clicks must not pick a station either.
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_TRUE(chooser.shown);
    EXPECT_FALSE(anyStationWindow(run.forms));
}

TEST(Chooser, AFailedStepEndsThePickWhereItFailed) {
    struct Case {
        int failingOperation;  // 1: the show of the station window, 2: the hide of the chooser
        bool stationShown, chooserShown;
        const char* error;
    };
    const Case cases[] = {
        {1, false, true, "window Form3: show failed"},
        {2, true, true, "window Form5: hide failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        test::ProgramRun run;
        Window& chooser = run.forms.instance(app::kChooserWindow);
        // The pick shows the station window first and hides the chooser second: a failed show
        // leaves the station hidden and the chooser shown, while a failed hide leaves both shown.
        run.forms.failOperation(c.failingOperation);
        run.forms.click(chooser, photographOf(3));
        EXPECT_TRUE(run.forms.ended());
        EXPECT_EQ(run.forms.exitStatus(), 1);
        // Station 3's window, Form3, is the one the failing pick tried to open.
        EXPECT_EQ(run.forms.instance(kStations[2].window).shown, c.stationShown);
        EXPECT_EQ(chooser.shown, c.chooserShown);
        // The error must name the window and operation that failed and also the click handler it
        // failed in.
        EXPECT_NE(run.forms.lastError().find(c.error), std::string::npos) << run.forms.lastError();
        EXPECT_NE(run.forms.lastError().find("StationPictureClick"), std::string::npos) << run.forms.lastError();
    }
}

TEST(Chooser, TwoQueuedPicksOpenOneStation) {
    // A busy program lets two clicks queue up; the first pick hides the chooser, so the second is
    // delivered to a hidden window and does nothing.
    test::ProgramRun run;
    Window& chooser = run.forms.instance(app::kChooserWindow);
    WindowView* view = run.forms.view(chooser);
    const double dpi = view->logicalDpiX();
    for (int station : {2, 4}) {
        const QPoint at = centreOf(chooser, photographOf(station), dpi);
        // Both presses and releases are posted, not sent, so all four queue before processEvents
        // delivers any; a press carries LeftButton as held, while a release carries none.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                view,
                new QMouseEvent(type, at, view->mapToGlobal(at), Qt::LeftButton,
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.forms.instance(kStations[1].window).shown);
    EXPECT_FALSE(run.forms.exists(kStations[3].window));
    EXPECT_FALSE(chooser.shown);
}

TEST(Chooser, BackgroundPictureCoversOnlyTheTopLeft) {
    test::ProgramRun run;
    const Window& chooser = run.forms.instance(app::kChooserWindow);
    // Taken as the colour the chooser shows wherever no control draws.
    const QRgb green = 0xffc0ffc0;
    for (double dpi : {96.0, 120.0}) {
        SCOPED_TRACE(dpi);
        const QImage image = renderClientArea(chooser, dpi);
        EXPECT_EQ(image.size(), QSize(twipsToPixels(9285, dpi), twipsToPixels(6315, dpi)));
        // The background's natural size of 288 by 185 at 96 dpi, times 1.25 at 120 dpi: 360 by
        // 231.25, which rounds down to 231.
        const int w = dpi == 96 ? 288 : 360, h = dpi == 96 ? 185 : 231;
        // The photograph fills its natural size (no background colour shows inside, left of the prompt's
        // reach and above the station pictures) and stops there.
        int green_inside = 0;
        // 900 twips is 60 rows at 96 dpi and 75 rows at 120 dpi, the band above the station
        // pictures.
        for (int y = 0; y < twipsToPixels(900, dpi); ++y)
            for (int x = 0; x < w; ++x) green_inside += image.pixel(x, y) == green;
        EXPECT_EQ(green_inside, 0);
        // Column w is the first column past the picture and row h + 1 lies below it, so both must
        // be green, while column w - 1 is still the picture.
        EXPECT_EQ(image.pixel(w, 5), green);
        EXPECT_NE(image.pixel(w - 1, 5), green);
        EXPECT_EQ(image.pixel(image.width() - 5, 5), green);
        EXPECT_EQ(image.pixel(5, h + 1), green);
        EXPECT_EQ(image.pixel(image.width() / 2, image.height() - 3), green);
    }
}

// Each label of all five windows, at both dpi, must hold its caption's advance width and its
// font's ascent plus descent.
TEST(Chooser, EveryCaptionOfTheProgramFitsItsLabel) {
    test::ProgramRun run;
    for (std::string_view name :
         {kStations[0].window, kStations[1].window, kStations[2].window, kStations[3].window, test::kChooser.window}) {
        const Window& w = run.forms.instance(name);
        for (const Control& c : w.controls) {
            if (c.kind != Kind::Label) continue;
            for (double dpi : {96.0, 120.0}) {
                const QFontMetrics metrics(labelFont(c.label().font, dpi));
                const QRect rect = twipsToPixels(c.label().rect, dpi);
                EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(c.label().caption)), rect.width())
                    << name << " " << c.name << " at " << dpi;
                EXPECT_LE(metrics.ascent() + metrics.descent(), rect.height())
                    << name << " " << c.name << " at " << dpi;
            }
        }
    }
}

TEST(Chooser, TheCaptionsReadOverTheirPhotographs) {
    // A caption and a cycle time are bare light peach letters on the photograph: under them at most one
    // pixel in a hundred may come within 2:1 of the letters' luminance.
    test::ProgramRun run;
    const Window& chooser = run.forms.instance(app::kChooserWindow);
    const double dpi = 96;
    const QRgb peach = qRgb(255, 224, 192);
    std::string figures;
    bool allRead = true;
    for (int station = 1; station <= 4; ++station) {
        const ImageProps& photograph = chooser.control(photographOf(station))->image();
        const QRect shown = twipsToPixels(photograph.rect, dpi);
        QImage drawn(shown.size(), QImage::Format_RGB32);
        // Drawing nothing would leave every pixel at a ratio of 1 to peach, so every pixel counts
        // as faint and the test fails.
        drawn.fill(peach);  // a photograph that draws nothing reads as faint everywhere
        // The picture is drawn scaled to the photograph's shown size, as the chooser shows it.
        photograph.picture->draw(drawn, drawn.rect(), drawn.rect());
        int pixels = 0, faint = 0;
        const test::StationFacts& s = kStations[station - 1];
        for (int label : {s.captionLabel.index, s.cycleTimeLabel.index}) {
            // Label rectangles are in window coordinates, and shifting them by the photograph's
            // top-left places them in the drawn image; each label must lie inside its photograph.
            const QRect under = twipsToPixels(chooser.control(label)->label().rect, dpi).translated(-shown.topLeft());
            // QRect bottom and right are inclusive, hence the <= bounds.
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x, ++pixels)
                    faint += contrastRatio(drawn.pixel(x, y), peach) < 2;
        }
        // For example, 30 faint pixels out of 3000 give 1.0 %, which still passes.
        const double percent = 100.0 * faint / pixels;
        allRead = allRead && percent <= 1;
        // All four figures are kept so that a failure reports every station, not just the first
        // one to fail.
        figures += "station " + std::to_string(station) + " " + QString::number(percent, 'f', 1).toStdString() + " %  ";
    }
    EXPECT_TRUE(allRead) << "pixels under the captions within 2:1 of light peach: " << figures;
}
