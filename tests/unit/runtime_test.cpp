// The run time: default instances, show and hide, control statements and the error path, dispatch of
// clicks and ticks, program end, focus and keyboard.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "runtime/statements.h"
#include "runtime/steady_clock.h"
#include "runtime/window_view.h"
#include "test_support.h"

using namespace coinline;
using namespace coinline::format;
using namespace coinline::runtime;
using namespace std::chrono_literals;
using test::DescriptionBuilder;
using test::TestProject;

namespace {

// Log shared by the handlers below, which are plain function pointers and cannot capture; SetUp
// clears it before each test.
std::vector<std::string> events;

// W1: three labels, a hidden button B3 and two visible ones (B2 first in tab order), two timers.
DescriptionBuilder mainWindow() {
    // The number after each rectangle orders the tab stops: B2's 3 comes before B1's 4 and B3's 5.
    // The trailing comments give each control's index, which the bindings and statements use.
    DescriptionBuilder w("W1", 6000, 4500);
    w.label("L1", "one", {120, 120, 1500, 375}, 0)                 // 1
        .label("L2", "two", {120, 600, 1500, 375}, 1)              // 2
        .label("L3", "three", {120, 1080, 1500, 375}, 2)           // 3
        .button("B1", "First", {3000, 120, 1095, 495}, 4)          // 4
        .button("B2", "Second", {3000, 720, 1095, 495}, 3)         // 5
        .button("B3", "Third", {3000, 1320, 1095, 495}, 5, false)  // 6
        .timer("T1", 1000)                                         // 7
        .timer("T2", 1000);                                        // 8
    return w;
}

// Three statements in a row, so an injected failure of the second one shows which steps ran.
void hideThreeLabels(Forms& f, Window& w) {
    setVisible(f, w, 1, False);
    setVisible(f, w, 2, False);
    setVisible(f, w, 3, False);
}
void startBothTimers(Forms& f, Window& w) {
    setEnabled(f, w, 7, True);
    setEnabled(f, w, 8, True);
}
void tickT1(Forms& f, Window&) { events.push_back("T1@" + std::to_string(f.clock().now() / 1ms)); }
// Logs before ending the program, so the log shows this handler ran once and that no tick after it
// did.
void tickT1Ends(Forms& f, Window&) {
    events.push_back("T1");
    f.end();
    showWindow(f, "W2");  // after the end: neither creates W2 nor reports a failed show
}
void tickT2(Forms& f, Window&) { events.push_back("T2@" + std::to_string(f.clock().now() / 1ms)); }
void clickB1(Forms&, Window&) { events.push_back("B1"); }
// Shows B3 before hiding B2, the button just pressed; the focus test then checks that the focus
// does not move on to B3 by itself.
void clickB2SwapsForB3(Forms& f, Window& w) {
    events.push_back("B2");
    setVisible(f, w, 6, True);
    setVisible(f, w, 5, False);
}
// setEnabled on a label: the flag belongs to another kind of control, and the run time treats this
// as a failed statement.
void enableLabelAsTimer(Forms& f, Window& w) { setEnabled(f, w, 1, True); }
void showW2(Forms& f, Window&) { showWindow(f, "W2"); }
void hideW1AndCount(Forms& f, Window&) {
    events.push_back("hid W1");
    hideWindow(f, "W1");
}
// Control 1 of the window W is its 1 ms timer, Fast.
void startFastTimer(Forms& f, Window& w) { setEnabled(f, w, 1, True); }

class Runtime : public ::testing::Test {
protected:
    void SetUp() override {
        test::testApp();
        events.clear();
    }
    // Adds W1 with the given bindings and W2 with one idle timer and no bindings. The error
    // reporter is silenced, so failures show only through lastError(). After start(), W1 exists
    // and is shown, as the first test checks.
    Forms& start(std::vector<EventBinding> bindings) {
        project.add(mainWindow(), std::move(bindings)).add(DescriptionBuilder("W2", 3000, 3000).timer("Idle", 1000));
        forms = std::make_unique<Forms>(project.project, clock);
        forms->setErrorReporter([](const std::string&) {});
        forms->start();
        return *forms;
    }
    Window& w1() { return forms->instance("W1"); }

    TestProject project;
    VirtualClock clock;
    std::unique_ptr<Forms> forms;
};

}  // namespace

TEST_F(Runtime, DefaultInstancesAreCreatedOnceOnFirstReference) {
    Forms& f = start({});
    EXPECT_TRUE(f.exists("W1"));
    EXPECT_TRUE(w1().shown);
    EXPECT_FALSE(f.exists("W2"));
    Window& w2 = f.instance("W2");
    EXPECT_FALSE(w2.shown);  // creating does not show
    EXPECT_EQ(f.show(w2), kOk);
    EXPECT_EQ(f.hide(w2), kOk);
    EXPECT_EQ(&f.instance("W2"), &w2);  // a hidden window referred to again is the same window
    // An unknown window name throws FormsError instead of creating a window.
    EXPECT_THROW(f.instance("W9"), FormsError);
}

// Labels hidden by a handler stay hidden across a hide and a show of their window.
TEST_F(Runtime, HidingKeepsEveryFlag) {
    Forms& f = start({{4, Event::Click, &hideThreeLabels, "B1Click"}});
    f.click(w1(), 4);
    ASSERT_EQ(f.hide(w1()), kOk);
    ASSERT_EQ(f.show(w1()), kOk);
    EXPECT_FALSE(w1().control(1)->visible);
    EXPECT_FALSE(w1().control(3)->visible);
}

TEST_F(Runtime, AFailedStatementKeepsTheStepsBeforeItAndSkipsTheRest) {
    Forms& f = start({{4, Event::Click, &hideThreeLabels, "B1Click"}});
    // The second operation, hiding L2, fails. L1 stays hidden, L2 and L3 stay shown, and the
    // program ends with status 1 and an error naming the window, kind, control and statement.
    f.failOperation(2);
    f.click(w1(), 4);
    EXPECT_FALSE(w1().control(1)->visible);
    EXPECT_TRUE(w1().control(2)->visible);
    EXPECT_TRUE(w1().control(3)->visible);
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(f.exitStatus(), 1);
    for (const char* part : {"W1", "label", "L2", "set visible"})
        EXPECT_NE(f.lastError().find(part), std::string::npos) << part;
}

TEST_F(Runtime, AFlagForTheWrongKindIsAFailure) {
    Forms& f = start({{4, Event::Click, &enableLabelAsTimer, "B1Click"}});
    f.click(w1(), 4);
    EXPECT_TRUE(f.ended());
    EXPECT_NE(f.lastError().find("set enabled"), std::string::npos);
}

TEST_F(Runtime, AFailedShowIsReportedAndTheWindowStaysHidden) {
    Forms& f = start({{4, Event::Click, &showW2, "B1Click"}});
    // Here the show is the first operation, so it is the one that fails, and W2 stays hidden.
    f.failOperation(1);
    f.click(w1(), 4);
    EXPECT_TRUE(f.ended());
    EXPECT_FALSE(f.instance("W2").shown);
    EXPECT_NE(f.lastError().find("window W2: show failed"), std::string::npos);
}

TEST_F(Runtime, TicksReachTheirHandlersOnTheVirtualClock) {
    Forms& f = start({{4, Event::Click, &startBothTimers, "B1Click"},
                      {7, Event::Tick, &tickT1, "T1Tick"},
                      {8, Event::Tick, &tickT2, "T2Tick"}});
    // Both timers are enabled at 500 ms. With 1000 ms intervals they fire at 1500 and 2500, both
    // within the 2500 ms reached. At each instant T1, index 7, runs before T2, index 8.
    clock.advanceMs(500);
    f.click(w1(), 4);
    clock.advanceMs(2000);
    EXPECT_EQ(events, (std::vector<std::string>{"T1@1500", "T2@1500", "T1@2500", "T2@2500"}));
}

TEST_F(Runtime, ProgramEndLeavesTheHandlerAndDropsATickThatIsAlreadyDue) {
    Forms& f = start({{4, Event::Click, &startBothTimers, "B1Click"},
                      {7, Event::Tick, &tickT1Ends, "T1Tick"},
                      {8, Event::Tick, &tickT2, "T2Tick"}});
    f.click(w1(), 4);
    // T1 and T2 both fall due at 1000 ms. T1 ends the program with end()'s status 0, so T2 and
    // every later tick are dropped, W1's view is hidden and lastError stays empty.
    clock.advanceMs(5000);
    EXPECT_EQ(events, (std::vector<std::string>{"T1"}));  // T2 was due with T1, but the program had ended
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(f.exitStatus(), 0);
    EXPECT_FALSE(f.view(w1())->isVisible());
    EXPECT_FALSE(f.exists("W2"));
    EXPECT_EQ(f.lastError(), "");
}

TEST_F(Runtime, UnboundAndHiddenControlsTakeNoClick) {
    Forms& f = start({{4, Event::Click, &clickB1, "B1Click"}, {6, Event::Click, &clickB1, "B3Click"}});
    WindowView* view = f.view(w1());
    QTest::mouseClick(view->button(5), Qt::LeftButton);           // B2: not bound
    EXPECT_FALSE(view->button(6)->isVisible());                   // B3: hidden, nothing to click
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));  // a label: binds nothing
    EXPECT_TRUE(events.empty());
    QTest::mouseClick(view->button(4), Qt::LeftButton);
    EXPECT_EQ(events, (std::vector<std::string>{"B1"}));
}

TEST_F(Runtime, ClosingAWindowByItsTitleBarEndsTheProgram) {
    Forms& f = start({{4, Event::Click, &startBothTimers, "B1Click"}, {7, Event::Tick, &tickT1, "T1Tick"}});
    f.click(w1(), 4);
    // Closing the view as its title bar would ends the program with status 0. T1 was running, yet
    // the 3000 ms advanced afterwards must log no tick.
    f.view(w1())->close();
    EXPECT_TRUE(f.ended());
    EXPECT_EQ(f.exitStatus(), 0);
    clock.advanceMs(3000);
    EXPECT_TRUE(events.empty());
}

TEST_F(Runtime, FocusFollowsTheTabOrderOfVisibleButtons) {
    Forms& f = start({{4, Event::Click, &clickB1, "B1Click"}, {5, Event::Click, &clickB2SwapsForB3, "B2Click"}});
    WindowView* view = f.view(w1());
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QPushButton* b1 = view->button(4);
    QPushButton* b2 = view->button(5);
    QPushButton* b3 = view->button(6);
    EXPECT_EQ(view->focusWidget(), b2);  // the lowest tab index among visible buttons
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->focusWidget(), b1);
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->focusWidget(), b2);  // B3 is hidden: the order wraps to B2
    // The focus is back on B2; this Tab moves it to B1, which Return then presses.
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(view->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(events, (std::vector<std::string>{"B1"}));  // Enter presses the focused button
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(view->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(events, (std::vector<std::string>{"B1", "B2"}));  // Space too; B2 hid itself and showed B3
    // The focus does not pass on by itself: a held key cannot press the next button by accident.
    EXPECT_NE(view->focusWidget(), b3);
    QTest::keyClick(view->focusWidget(), Qt::Key_Space);
    EXPECT_EQ(events.size(), 2u);
    // Two Tabs from there reach B3, which is now shown.
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(view->focusWidget(), b3);
}

TEST_F(Runtime, TheFocusedButtonIsMarkedFromTheMomentItsWindowOpens) {
    Forms& f = start({});
    WindowView* view = f.view(w1());
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    QPushButton* b2 = view->button(5);
    ASSERT_EQ(view->focusWidget(), b2);
    // Captured before any key is pressed, so the focus mark has to be drawn when the window opens.
    const QImage onOpen = b2->grab().toImage();
    // Tab moves the focus from B2 to B1, which gives an image of B2 unfocused; the next Tab brings
    // it back, since B1 is the only other visible button.
    QTest::keyClick(b2, Qt::Key_Tab);
    const QImage unfocused = b2->grab().toImage();
    QTest::keyClick(view->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(view->focusWidget(), b2);
    const QImage byTab = b2->grab().toImage();
    EXPECT_NE(byTab, unfocused);  // the focus shows at all
    EXPECT_EQ(onOpen, byTab);     // and the same way however the button got it
}

TEST_F(Runtime, ClicksThatReachAWindowAfterItWasHiddenDoNothing) {
    // Two clicks queue up while the program is busy: the first hides its window, so the second,
    // delivered afterwards, must not run its handler.
    Forms& f = start({{4, Event::Click, &hideW1AndCount, "B1Click"}, {5, Event::Click, &clickB1, "B2Click"}});
    WindowView* view = f.view(w1());
    // A press and a release are posted, not sent, for B1 and then B2, so all four events wait in
    // the queue until processEvents delivers them in order.
    for (int index : {4, 5}) {
        // The button's centre in the view's coordinates, mapped to the button's local position and
        // to the screen for each event.
        const QPoint centre = view->button(index)->geometry().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(
                view->button(index),
                new QMouseEvent(type, view->button(index)->mapFrom(view, centre), view->mapToGlobal(centre),
                                Qt::LeftButton, type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                Qt::NoModifier));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"hid W1"}));
    f.click(w1(), 5);  // the run time's own dispatch checks too
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(Runtime, ADescriptionStoredForAnotherWindowIsRefused) {
    struct Case {
        const char* fault;
        std::string blockName;
        Guid classId;
        const char* phrase;
    };
    // The class identifier a builder stores, used where only the name should differ.
    const Guid own = DescriptionBuilder("X", 100, 100).description().classId;
    const Guid other{0x0BADF00D, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    const Case cases[] = {
        {"other name", "W9", own, "The stored description of W1 describes the window W9."},
        {"other class", "W1", other,
         "The stored description of W1 has the class identifier {11111111-2222-3333-0405-060708090A0B}, not the "
         "window's {0BADF00D-0001-0002-0304-05060708090A}."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TestProject p;
        p.add(DescriptionBuilder(c.blockName, 3000, 3000).timer("T", 1000));
        // The window entry is renamed W1 and given the case's class, so the stored block disagrees
        // with the entry by name in the first case and by class in the second.
        p.project.windows[0].name = "W1";
        p.project.windows[0].classId = c.classId;
        p.project.startupWindow = "W1";
        Forms f(p.project, clock);
        f.setErrorReporter([](const std::string&) {});
        f.start();
        // start() refuses the mismatched description, ending the program with status 1 and the
        // quoted message.
        EXPECT_TRUE(f.ended());
        EXPECT_EQ(f.exitStatus(), 1);
        EXPECT_NE(f.lastError().find(c.phrase), std::string::npos) << f.lastError();
    }
}

TEST_F(Runtime, ASlowHandlerOnTheRealClockLeavesTheEventLoopItsTurn) {
    // A 1 ms timer whose handler takes 3 ms: between wake-ups the event loop must still handle what
    // the user does (here a queued program end). A runaway wake-up is stopped by the handler itself.
    static int ticks = 0;
    ticks = 0;
    // Unary + turns the captureless lambda into a plain function pointer, the form the other
    // bindings use; the static counter stands in for a capture.
    auto slowTick = +[](Forms& f, Window&) {
        const auto until = std::chrono::steady_clock::now() + 3ms;
        while (std::chrono::steady_clock::now() < until) {
        }
        // At 200 ticks the handler ends the program with status 2, so a loop that never gets its
        // turn stops and fails the status check instead of running on.
        if (++ticks == 200) f.end(2);
    };
    TestProject p;
    p.add(DescriptionBuilder("W", 3000, 3000).timer("Fast", 1).button("Go", "Go", {120, 120, 1095, 495}, 0),
          {{1, Event::Tick, slowTick, "FastTick"}, {2, Event::Click, &startFastTimer, "Go"}});
    SteadyClock steady;
    Forms f(p.project, steady);
    f.setErrorReporter([](const std::string&) {});
    f.start();
    f.click(f.instance("W"), 2);
    // A queued end with status 0, due 10 ms after the loop starts; it can only run if the loop
    // gets a turn between wake-ups.
    QTimer::singleShot(10, [&f] { f.end(0); });
    QApplication::exec();
    EXPECT_EQ(f.exitStatus(), 0);
    // At 3 ms a tick, 10 ms leaves room for about three or four ticks before the queued end runs;
    // 20 allows a margin while staying well under 200.
    EXPECT_LT(ticks, 20);
}
