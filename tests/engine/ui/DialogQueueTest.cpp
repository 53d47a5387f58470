// The dialog queue's states and the queued dialog's motions, tap closing and
// closing paths, on a booted classic root with the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Ease.h"
#include "support/UiTest.h"

using namespace zentrove;

namespace {

// A dialog with a 400 x 300 panel; it logs what happens to it.
class TestDialog : public QELDialogBase {
public:
    // The log is kept by reference, so the vector must outlive the dialog. Several dialogs share
    // one log, which is how the tests see their order.
    TestDialog(std::string tag, std::vector<std::string>& log, int style = STYLE_HORIZONTAL,
               std::string qualified = "qelt.test::TestDialog")
        : _tag(std::move(tag)), _log(log), _qualified(std::move(qualified)) {
        _setDialogStyle(style);
    }
    std::string qualifiedClassName() const override { return _qualified; }
    // Calls closeDialog directly and so skips any exit motion, unlike close().
    void shut() { closeDialog(); }
    // Only stores the value; it has an effect if it is set before onInitialize builds the panel.
    void startAtY(double y) { _startY = y; }

protected:
    void onInitialize() override {
        auto panel = std::make_shared<platform::display::Sprite>();
        panel->setName("panel");
        panel->graphics().beginFill(0x336699);
        // The rectangle is centred in the 960 x 640 design space: (960 - 400) / 2 = 280 and (640 -
        // 300) / 2 = 170. The offset is in the drawing, so the panel's own x and y are 0 at rest,
        // which the motion tests rely on.
        panel->graphics().drawRect(280, 170, 400, 300);
        panel->graphics().endFill();
        panel->setY(_startY);
        _msgboxMC = panel;
        addChild(panel);
    }
    void showMessage() override {
        _log.push_back("open " + _tag);
        QELDialogBase::showMessage();
    }
    // Logs before calling the base, because the base may open the next dialog within the same
    // call; logging afterwards would put "open 2" ahead of "close 1". A dialog that leaves the
    // stage without closeDialog writes no line here.
    void closeDialog() override {
        _log.push_back("close " + _tag);
        QELDialogBase::closeDialog();
    }

private:
    std::string _tag;
    std::vector<std::string>& _log;
    std::string _qualified;
    double _startY = 0;
};

class DialogQueueTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(ui().bootEngine());
    }
    std::shared_ptr<TestDialog> make(const std::string& tag, int style = QELDialogBase::STYLE_HORIZONTAL,
                                     const std::string& qualified = "qelt.test::TestDialog") {
        return std::make_shared<TestDialog>(tag, log, style, qualified);
    }
    // A dialog counts as open when its parent is the popup layer; one that waits is not there yet.
    static bool onAboveLayer(const QELDialogBase& d) { return d.parent() == &QCpuRootNode::o().aboveLayer(); }
    // A tap on the screen far from the panel: only the touch catcher lies there.
    void tapOutside() { ui().tapAt(40, 40); }
    double panelX(const QELDialogBase& d) { return d.panel()->x(); }

    // The queue is a single shared object, so a test that reuses it in a loop must leave it free
    // for the next round.
    QELDialogQueue& q() { return QELDialogQueue::o(); }
    std::vector<std::string> log;
};

enum class Event { Add, CloseCurrent, CloseOther, ModeOff, ModeOn };

// One row of the queue's state table: the state before, one event, and the state expected after
// it.
struct StateCase {
    const char* name;
    bool busy;      // one dialog ("A") opened before the event
    bool oneWaits;  // one dialog ("W") waiting before the event
    bool modeOn;    // do-not-disturb before the event
    Event event;
    bool busyAfter;
    const char* openAfter;  // tag of the dialog shown on top after, "" for none
    size_t waitingAfter;
};

// Do-not-disturb holds a dialog back only while the queue is free. When the open dialog closes,
// the next one follows even with the mode on; switching the mode off opens the first waiting one,
// but only if none is open.
const StateCase kStates[] = {
    {"FreeAddModeOffOpensAtOnce", false, false, false, Event::Add, true, "N", 0},
    {"FreeAddModeOnWaits", false, false, true, Event::Add, false, "", 1},
    {"BusyAddModeOffWaits", true, false, false, Event::Add, true, "A", 1},
    {"BusyAddModeOnWaits", true, false, true, Event::Add, true, "A", 1},
    {"BusyCloseCurrentOpensNextModeOff", true, true, false, Event::CloseCurrent, true, "W", 0},
    {"BusyCloseCurrentOpensNextModeOn", true, true, true, Event::CloseCurrent, true, "W", 0},
    {"BusyCloseCurrentNoneWaitingFrees", true, false, false, Event::CloseCurrent, false, "", 0},
    {"BusyCloseOtherDoesNothing", true, true, false, Event::CloseOther, true, "A", 1},
    {"FreeModeOffOpensFirstWaiting", false, true, true, Event::ModeOff, true, "W", 0},
    {"FreeModeOffNoneWaiting", false, false, true, Event::ModeOff, false, "", 0},
    {"BusyModeOffOpensNothing", true, true, true, Event::ModeOff, true, "A", 1},
    {"BusyModeOnKeepsTheOpenOne", true, false, false, Event::ModeOn, true, "A", 0},
    {"FreeModeOnStaysFree", false, false, false, Event::ModeOn, false, "", 0},
};

class QueueStates : public DialogQueueTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(QueueStates, FollowTheTable) {
    const StateCase& c = GetParam();
    std::vector<std::shared_ptr<TestDialog>> all;
    std::shared_ptr<TestDialog> a, w;
    if (c.busy) {
        a = make("A");
        q().AddQueue(a);
        ASSERT_TRUE(q().queueBusy());
    }
    if (c.oneWaits) {
        // With no dialog open the mode must go on first, or W would open at once instead of
        // waiting.
        if (!c.busy) q().SetDoNotDisturbMode(true);
        w = make("W");
        q().AddQueue(w);
    }
    // Sets the mode of the row once the dialogs are in place. A row with a free queue, a waiting
    // dialog and the mode off cannot be built, since this call would open the waiting one.
    q().SetDoNotDisturbMode(c.modeOn);
    // Confirms the starting state, so a wrong set-up is not mistaken for a wrong reaction to the
    // event.
    ASSERT_EQ(q().waiting(), c.oneWaits ? 1u : 0u);
    ASSERT_EQ(q().queueBusy(), c.busy);

    auto n = make("N");
    // This dialog is never queued. It stands for a close message from a dialog that is not the
    // current one, which the queue must ignore.
    auto other = make("O");
    switch (c.event) {
        case Event::Add: q().AddQueue(n); break;
        case Event::CloseCurrent: a->shut(); break;
        case Event::CloseOther: q().OnDialogClosed(other.get()); break;
        case Event::ModeOff: q().SetDoNotDisturbMode(false); break;
        case Event::ModeOn: q().SetDoNotDisturbMode(true); break;
    }
    EXPECT_EQ(q().queueBusy(), c.busyAfter);
    EXPECT_EQ(q().waiting(), c.waitingAfter);
    // Which of the dialogs lies on top of the popup layer.
    auto& layer = QCpuRootNode::o().aboveLayer();
    std::string shown;
    const std::pair<const char*, std::shared_ptr<TestDialog>> tagged[] = {{"A", a}, {"W", w}, {"N", n}};
    for (const auto& [tag, d] : tagged) {
        // Being on the layer is not enough: the dialog must be its last child, which is the one
        // drawn on top. If none qualifies, the tag stays empty and matches the "" of the table.
        if (d && onAboveLayer(*d) && layer.getChildIndex(d.get()) == layer.numChildren() - 1) {
            shown = tag;
            EXPECT_EQ(q().currentDialog(), d);
        }
    }
    EXPECT_EQ(shown, c.openAfter);
    // Only the two mode events may change the flag. Closing a dialog with the mode on, for
    // example, lets the next one open and still leaves the mode on.
    EXPECT_EQ(QELDialogQueue::doNotDisturb, c.event == Event::ModeOn || (c.modeOn && c.event != Event::ModeOff));
}

// The row names become part of the test names, so they must be unique and consist of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Table, QueueStates, ::testing::ValuesIn(kStates),
                         [](const ::testing::TestParamInfo<StateCase>& i) { return std::string(i.param.name); });

TEST_F(DialogQueueTest, TwoQueuedInARowOpenOneAfterTheOther) {
    auto first = make("1");
    auto second = make("2");
    q().AddQueue(first);
    q().AddQueue(second);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1"}));
    EXPECT_TRUE(onAboveLayer(*first));
    EXPECT_FALSE(onAboveLayer(*second));
    // The entry slide takes 0.3 s and a tap counts only after it; the exit takes 0.5 s. The second
    // dialog opens when the first has finished leaving, not when it is tapped.
    advance(400);  // entry over, tap armed
    tapOutside();
    advance(600);  // the exit slide
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1", "open 2"}));
    EXPECT_FALSE(onAboveLayer(*first));
    EXPECT_TRUE(onAboveLayer(*second));
}

TEST_F(DialogQueueTest, DialogsOnlyTheQueueHoldsCloseSafelyOnATap) {
    // The test keeps no pointer to these dialogs, so the first may lose its last owner while its
    // own tap is still being handled. The vertical style has no exit motion, which puts the close
    // inside the tap.
    q().AddQueue(make("1", QELDialogBase::STYLE_VERTICAL));
    q().AddQueue(make("2", QELDialogBase::STYLE_VERTICAL));
    advance(900);
    tapOutside();  // closes at once: the queue lets go of it inside the tap
    advance(20);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1", "open 2"}));
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), 1);
}

TEST_F(DialogQueueTest, ClearingThePopupLayerOfDialogsOnlyTheTreeHoldsOpensTheNext) {
    q().AddQueue(make("1"));
    q().AddQueue(make("2"));
    q().AddQueue(make("3"));
    // The removal does not pass through closeDialog, so the log has no "close 1", yet the queue
    // still learns that its dialog is gone.
    QCpuRootNode::o().aboveLayer().removeChildren();
    // The first went and let the second open, which the clearing leaves (it
    // stops when a removal brings a child back); the third still waits.
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "open 2"}));
    EXPECT_EQ(q().waiting(), 1u);
    EXPECT_EQ(QCpuRootNode::o().aboveLayer().numChildren(), 1);
    EXPECT_TRUE(q().queueBusy());
}

TEST_F(DialogQueueTest, ModeOnHoldsANewDialogUntilSwitchedOff) {
    q().SetDoNotDisturbMode(true);
    auto d = make("1");
    q().AddQueue(d);
    // Time alone must not release the dialog; only the switch below does.
    advance(2000);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(onAboveLayer(*d));
    q().SetDoNotDisturbMode(false);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1"}));
    EXPECT_TRUE(onAboveLayer(*d));
}

TEST_F(DialogQueueTest, ModeOnWhileOpenLetsTheWaitingOneFollowTheClose) {
    auto first = make("1");
    q().AddQueue(first);
    q().SetDoNotDisturbMode(true);
    auto second = make("2");
    q().AddQueue(second);
    advance(400);
    EXPECT_TRUE(onAboveLayer(*first));
    // Closes without the slide, so the second dialog opens within this call although the mode is
    // on.
    first->shut();
    EXPECT_TRUE(QELDialogQueue::doNotDisturb);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1", "open 2"}));
}

TEST_F(DialogQueueTest, ModeOffWhileOpenOpensNothingMore) {
    q().SetDoNotDisturbMode(true);
    auto first = make("1");
    auto second = make("2");
    q().AddQueue(first);
    q().AddQueue(second);
    q().SetDoNotDisturbMode(false);
    // Switching off twice while a dialog is open must not release the waiting one either.
    q().SetDoNotDisturbMode(false);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1"}));
    first->shut();
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1", "open 2"}));
}

// The open dialog does not count, even when its name matches, and the name is compared in full:
// "Reward" does not find "qelt.test::Reward".
TEST_F(DialogQueueTest, CheckQueueCountsWaitingDialogsOnly) {
    EXPECT_FALSE(q().checkQueue("qelt.test::Reward"));
    auto open = make("1", QELDialogBase::STYLE_HORIZONTAL, "qelt.test::Reward");
    q().AddQueue(open);
    EXPECT_FALSE(q().checkQueue("qelt.test::Reward"));
    q().AddQueue(make("2", QELDialogBase::STYLE_HORIZONTAL, "qelt.test::Notice"));
    EXPECT_FALSE(q().checkQueue("qelt.test::Reward"));
    EXPECT_TRUE(q().checkQueue("qelt.test::Notice"));
    q().AddQueue(make("3", QELDialogBase::STYLE_HORIZONTAL, "qelt.test::Reward"));
    EXPECT_TRUE(q().checkQueue("qelt.test::Reward"));
    EXPECT_FALSE(q().checkQueue("Reward"));
}

TEST_F(DialogQueueTest, ATapDuringTheEntryDoesNothingAndASecondTapDuringTheExitNeither) {
    auto d = make("1");
    q().AddQueue(d);
    // The entry starts one design width to the right and ends at 0; the exit goes on to the left,
    // so x turns negative.
    EXPECT_DOUBLE_EQ(panelX(*d), 960);
    advance(100);
    tapOutside();  // two frames, still entering
    EXPECT_FALSE(d->tapArmed());
    advance(300);
    EXPECT_DOUBLE_EQ(panelX(*d), 0);
    EXPECT_TRUE(d->tapArmed());
    tapOutside();
    advance(100);
    const double leaving = panelX(*d);
    EXPECT_LT(leaving, 0);
    // The dialog is already on its way out. A second close would show up as another "close 1" in
    // the log.
    tapOutside();
    advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1"}));
    EXPECT_FALSE(q().queueBusy());
}

// Positions of the panel along its motions, at whole frames of 60 per second.
TEST_F(DialogQueueTest, EntryMotionsFollowTheirStyles) {
    // The motion expected for one style: where the panel is built, which coordinate moves, from
    // where to where, how long it takes and along which curve.
    struct Row {
        int style;
        double startY;
        const char* prop;
        double from, to, seconds;
        double (*ease)(double);
    };
    // The last style starts from wherever the panel was built. Its two rows show this: from -640
    // the panel slides to 0, and from 0 it stays put, yet the tap is armed only after the same 0.4
    // s.
    const Row rows[] = {
        {QELDialogBase::STYLE_HORIZONTAL, 0, "x", 960, 0, 0.3, platform::Ease::circOut},
        {QELDialogBase::STYLE_VERTICAL, 0, "y", -640, 0, 0.8, platform::Ease::backOut},
        {QELDialogBase::STYLE_VERTICAL_NOEASTOUT, -640, "y", -640, 0, 0.4, platform::Ease::linear},
        {QELDialogBase::STYLE_VERTICAL_NOEASTOUT, 0, "y", 0, 0, 0.4, platform::Ease::linear},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.style);
        auto d = make("m", r.style);
        d->startAtY(r.startY);
        q().AddQueue(d);
        const std::string prop = r.prop;
        auto at = [&] { return prop == "x" ? d->panel()->x() : d->panel()->y(); };
        EXPECT_DOUBLE_EQ(at(), r.from);
        // Sampled on the last stage frame before half the motion; the end comes on the frame at or after it.
        const double frameMs = 1000.0 / rt().frameRate();
        // Half of r.seconds in milliseconds is r.seconds * 500: 0.3 s gives 150 ms, about nine
        // frames of 16.7 ms. Rounding down to a whole frame makes the sample fall on a moment that
        // was really drawn.
        const double sample = std::floor(r.seconds * 500 / frameMs) * frameMs;
        advance(sample);
        const double expected = r.from + (r.to - r.from) * r.ease(sample / (r.seconds * 1000));
        // Allows 6 per cent of the distance, since the tween may be a frame away from the computed
        // moment. For the horizontal entry that is 57.6 around a value of about 129 at half time.
        EXPECT_NEAR(at(), expected, std::abs(r.to - r.from) * 0.06);
        EXPECT_FALSE(d->tapArmed());
        // Runs the rest of the motion and one frame more, so that the frame which ends it is
        // surely included.
        advance(r.seconds * 1000 - sample + frameMs);
        EXPECT_DOUBLE_EQ(at(), r.to);
        EXPECT_TRUE(d->tapArmed());
        // Frees the queue, or the dialog of the next row would wait instead of opening.
        d->shut();
    }
}

TEST_F(DialogQueueTest, BackEaseOvershootsBeforeItLands) {
    auto d = make("v", QELDialogBase::STYLE_VERTICAL);
    q().AddQueue(d);
    // Starts below the panel's first position of -640, so the first frame already replaces it.
    double highest = -1000;
    // 48 frames at 60 per second are the whole 0.8 s of the motion. The overshoot is about 64 of
    // the 640 travelled, well above the limit checked below.
    for (int i = 0; i < 48; ++i) {
        ui().frame();
        highest = std::max(highest, d->panel()->y());
    }
    EXPECT_GT(highest, 20);  // back ease-out passes its end by about 10 per cent
    advance(100);
    EXPECT_DOUBLE_EQ(d->panel()->y(), 0);
}

TEST_F(DialogQueueTest, StyleNoShowsAtOnceAndLeavesWithTheSlide) {
    auto d = make("0", QELDialogBase::STYLE_NO);
    q().AddQueue(d);
    EXPECT_DOUBLE_EQ(panelX(*d), 0);
    EXPECT_TRUE(d->tapArmed());
    // Once shown, the dialog reports the horizontal style, which is why it leaves with a slide
    // although it came without one.
    EXPECT_EQ(d->style(), QELDialogBase::STYLE_HORIZONTAL);
    d->close();
    advance(250);
    // Half of the 0.5 s exit has passed. circOut(0.5) is about 0.866, so the panel stands near
    // -831 and the dialog is still on its layer.
    EXPECT_NEAR(panelX(*d), -960 * platform::Ease::circOut(0.5), 960 * 0.06);
    EXPECT_TRUE(onAboveLayer(*d));
    advance(250 + 1000.0 / rt().frameRate());  // the frame at or after the slide's end
    EXPECT_FALSE(onAboveLayer(*d));
    EXPECT_EQ(log, (std::vector<std::string>{"open 0", "close 0"}));
}

TEST_F(DialogQueueTest, VerticalStylesCloseWithoutMotion) {
    for (int style : {QELDialogBase::STYLE_VERTICAL, QELDialogBase::STYLE_VERTICAL_NOEASTOUT}) {
        log.clear();
        auto d = make("v", style);
        q().AddQueue(d);
        // Longer than either entry, 0.8 s and 0.4 s, so the panel is at rest before it closes.
        advance(900);
        d->close();
        EXPECT_FALSE(onAboveLayer(*d));
        EXPECT_EQ(log, (std::vector<std::string>{"open v", "close v"}));
        EXPECT_FALSE(q().queueBusy());
    }
}

TEST_F(DialogQueueTest, TheCatcherLiesOverTheWholeDesignSpaceAndTakesNoTapAwayFromThePanel) {
    auto d = make("1");
    q().AddQueue(d);
    ASSERT_EQ(d->numChildren(), 2);
    // The catcher is the lower of the two children. Above the panel it would take the taps meant
    // for the panel's controls.
    auto catcher = d->getChildAt(0);
    EXPECT_EQ(catcher->width(), 960);
    EXPECT_EQ(catcher->height(), 640);
    EXPECT_EQ(catcher->name(), "touchCatcher");
}

// What lies below the dialog never hears a tap; a control on the panel takes
// its own tap, and a tap anywhere else reaches the dialog and closes it.
TEST_F(DialogQueueTest, TapsReachTheDialogAndItsControlsAndNothingBelowIt) {
    using platform::display::MouseEvent;
    using platform::display::Sprite;
    // Makes a sprite with a filled rectangle, so that there is an area for a tap to hit.
    auto filled = [](double x, double y, double w, double h) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x884422);
        s->graphics().drawRect(x, y, w, h);
        s->graphics().endFill();
        return s;
    };
    int belowTaps = 0, buttonTaps = 0;
    // Covers the whole design space on the layer below the popups, so any tap the dialog lets
    // through is counted.
    auto below = filled(0, 0, 960, 640);
    auto onBelow = platform::listener([&] { ++belowTaps; });
    below->addEventListener(MouseEvent::CLICK, onBelow);
    QCpuRootNode::o().normalLayer().addChild(below);

    auto d = make("1", QELDialogBase::STYLE_NO);
    q().AddQueue(d);
    ASSERT_TRUE(d->tapArmed());
    auto button = filled(300, 200, 50, 50);
    auto onButton = platform::listener([&] { ++buttonTaps; });
    button->addEventListener(MouseEvent::CLICK, onButton);
    // The cast holds because onInitialize of the test dialog makes its panel a Sprite.
    std::static_pointer_cast<Sprite>(d->panel())->addChild(button);

    // The middle of the button, which spans 300 to 350 across and 200 to 250 down.
    ui().tapAt(325, 225);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(belowTaps, 0);
    advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "close 1"}));  // the tap bubbled on to the dialog

    log.clear();
    auto e = make("2", QELDialogBase::STYLE_NO);
    q().AddQueue(e);
    ASSERT_TRUE(e->tapArmed());
    tapOutside();
    EXPECT_EQ(belowTaps, 0);
    advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"open 2", "close 2"}));
    EXPECT_EQ(buttonTaps, 1);

    // With no dialog up the same tap reaches what lies below.
    tapOutside();
    EXPECT_EQ(belowTaps, 1);
}

// A dialog gone from the stage without closeDialog must not hold the queue.
TEST_F(DialogQueueTest, ADialogTakenOffTheStageOtherwiseFreesTheQueue) {
    // One way of taking a dialog off the stage without closeDialog. The lambdas capture nothing,
    // so they convert to plain function pointers.
    struct Way {
        const char* name;
        void (*takeOff)(TestDialog&);
    };
    const Way ways[] = {
        {"removed from its layer", [](TestDialog& d) { d.parent()->removeChild(&d); }},
        {"its layer cleared", [](TestDialog&) { QCpuRootNode::o().aboveLayer().removeChildren(); }},
        {"disposed where it stands", [](TestDialog& d) { d.dispose(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        log.clear();
        auto first = make("1");
        auto second = make("2");
        auto third = make("3");
        q().AddQueue(first);
        q().AddQueue(second);
        q().AddQueue(third);
        w.takeOff(*first);
        // The missing "close 1" shows that the queue moved on without closeDialog being called on
        // the first dialog.
        EXPECT_EQ(log, (std::vector<std::string>{"open 1", "open 2"}));
        EXPECT_TRUE(first->closed());
        EXPECT_EQ(q().currentDialog(), second);
        EXPECT_EQ(q().waiting(), 1u);
        // Its motion stops with it: no late close from the entry tween.
        advance(1000);
        EXPECT_EQ(log, (std::vector<std::string>{"open 1", "open 2"}));
        second->shut();
        // The third dialog was opened by closing the second, so the order matters: now its own
        // close leaves the queue free for the next round.
        third->shut();
        EXPECT_FALSE(q().queueBusy());
    }
}

TEST_F(DialogQueueTest, ADialogTakenDownDuringItsExitSlideStillFreesTheQueue) {
    log.clear();
    auto first = make("1");
    auto second = make("2");
    q().AddQueue(first);
    q().AddQueue(second);
    advance(400);    // the entry slide is over
    first->close();  // the 0.5 s exit slide starts
    advance(200);
    // The dialog counts as closed only at the end of the slide, so at 200 of 500 ms it still
    // occupies the queue.
    ASSERT_FALSE(first->closed());
    QCpuRootNode::o().aboveLayer().removeChildren();  // a scene change mid-slide
    EXPECT_TRUE(first->closed());
    EXPECT_EQ(q().currentDialog(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"open 1", "open 2"}));
    // The slide had 300 ms left. If its end still arrived, it would add a "close 1" or take the
    // second dialog for the finished one.
    advance(1000);  // the killed slide never ends in a late close
    EXPECT_EQ(q().currentDialog(), second);
    second->shut();
}

}  // namespace
