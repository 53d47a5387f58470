// The guide overlays on the 960 x 640 screen: locks, pointers, the bubble,
// the scrolling introduction and the input switches of the guide clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "game/support/GameUiTest.h"
#include "game/ui/drama/DramaDialogView6.h"
#include "game/ui/drama/DramaMainUI.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideAlert.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideUtils.h"
#include "game/ui/guide/LockButtonView.h"
#include "game/ui/guide/TextIntroduceView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::MovieClip;
using platform::display::Sprite;
using platform::display::TextField;
namespace fs = std::filesystem;

namespace {

// Fixture that loads the clip bundles and gives the tests click-counting controls and mouse input
// at screen points.
class GuideOverlays : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guide.bundle", "guidepig.bundle", "drama.bundle"}));
    }
    GuideManager& guides() { return GuideManager::inst(); }

    // A plain control on the normal layer that counts its clicks.
    std::shared_ptr<Sprite> control(double x, double y, double w, double h, int* clicks) {
        // The counter is held by pointer, so it has to outlive the control; the tests declare it
        // before they call this. The filled rectangle gives the sprite an area that can be hit.
        auto s = std::make_shared<Sprite>();
        s->setName("control");
        s->graphics().beginFill(0x3070c0);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setX(x);
        s->setY(y);
        auto l = platform::listener([clicks] { ++*clicks; });
        // The fixture shares ownership of each listener until the test ends, whatever the
        // dispatcher itself holds on to.
        _keep.push_back(l);
        s->addEventListener(MouseEvent::CLICK, l);
        QCpuRootNode::o().normalLayer().addChild(s);
        return s;
    }
    void press(double x, double y) {
        ui().mouseDown(x, y);
        advance(40);
    }
    void release(double x, double y) {
        ui().mouseUp(x, y);
        advance(40);
    }
    void tapAt(double x, double y) {
        press(x, y);
        release(x, y);
    }
    // Whether a press at the point lands in the object (or inside it).
    static bool pressLandsIn(const DisplayObject& o, double x, double y) {
        // The hit object may be a child of the asked one, so the parents are climbed up to the
        // root. A point that hits nothing gives false.
        for (auto* t = test::UiDriver::pressTarget({x, y}); t; t = t->parent())
            if (t == &o) return true;
        return false;
    }

    std::vector<platform::Listener> _keep;
};

TEST_F(GuideOverlays, TheManagerIsOneAndPutsItsOverlaysOnTheAboveLayerInOrder) {
    auto& m = guides();
    EXPECT_EQ(&GuideManager::inst(), &m);
    // The instance exists by now, so making another has to throw. ADD_FAILURE records a miss and
    // goes on, and the order of the overlays is still checked.
    try {
        GuideManager second;
        ADD_FAILURE() << "a second manager was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "sigleton error");
    }
    auto& above = QCpuRootNode::o().aboveLayer();
    const DisplayObject* order[] = {m.lockView().get(), m.introduce().get(), m.alert().get(), m.pointer().get(),
                                    m.pointer2().get()};
    // Starting at -1 lets the first overlay sit at index 0. Other children may lie between the
    // overlays, since just a growing index is asked for.
    int last = -1;
    for (const auto* o : order) {
        ASSERT_EQ(o->parent(), &above) << o->name();
        const int at = above.getChildIndex(o);
        EXPECT_GT(at, last) << o->name() << " lies above the one made before it";
        last = at;
    }
    EXPECT_FALSE(m.alert()->visible());
    EXPECT_FALSE(m.pointer()->visible());
    EXPECT_FALSE(m.pointer2()->visible());
    EXPECT_FALSE(m.introduce()->visible());
}

TEST_F(GuideOverlays, EveryClipNameBuildsItsClipOnceAndATapOnItClicks) {
    for (const char* name : {"guide1", "guide5", "towerGuide", "carddeckedit", "cardupgrade", "cardheroupgrade",
                             "cardshowview", "battleGuide1", "battleGuide2", "battleGuide1_1", "battleGuideBefore",
                             "battleGuideNew", "battleGuide_soldier"}) {
        SCOPED_TRACE(name);
        auto clip = guides().getGuideAsset(name);
        ASSERT_TRUE(clip) << GuideManager::linkageOf(name);
        EXPECT_EQ(guides().getGuideAsset(name), clip) << "cached";
        EXPECT_TRUE(clip->hasEventListener(MouseEvent::CLICK));
    }
    EXPECT_EQ(guides().getGuideAsset("guide9"), nullptr) << "an unknown name gives none";
}

TEST_F(GuideOverlays, ARectangleLockReportsOnlyTapsTenPixelsInsideItsHole) {
    int under = 0, outside = 0, reports = 0;
    control(561.95, 574.4, 107, 53, &under);
    control(100, 100, 80, 40, &outside);
    // The hole spans x 561.95 to 668.95 and y 574.4 to 627.4. Taken in by 10 px on each side, the
    // part that reports runs from 571.95 to 658.95 and from 584.4 to 617.4: (566, 580) misses it,
    // (600, 600) lies in it.
    guides().manuLock(561.95, 574.4, 107, 53, 1, "", 0, 0, [&] { ++reports; });
    const auto& hole = guides().lockView()->hole();
    EXPECT_DOUBLE_EQ(hole.x, 561.95);
    EXPECT_DOUBLE_EQ(hole.height, 53);

    tapAt(566, 580);  // in the hole, not 10 px in
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(under, 1) << "the control under the hole is tapped as usual";
    tapAt(600, 600);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(under, 2);
    tapAt(600, 600);
    EXPECT_EQ(reports, 1) << "reported once";

    tapAt(120, 120);
    EXPECT_EQ(outside, 0) << "blocked outside the hole";

    // The first lock has used up its report, so a new one is set. A press inside with the release
    // elsewhere must not use it up: the full tap after it still reports.
    reports = 0;
    guides().manuLock(561.95, 574.4, 107, 53, 1, "", 0, 0, [&] { ++reports; });
    press(600, 600);
    release(300, 300);
    EXPECT_EQ(reports, 0) << "released outside";
    tapAt(600, 600);
    EXPECT_EQ(reports, 1) << "the lock kept listening";
}

TEST_F(GuideOverlays, ATargetLockReportsTheFirstTapOnItsTargetOnce) {
    int clicks = 0, reports = 0;
    auto target = control(200, 150, 100, 40, &clicks);
    guides().autoLock(*target, 1, "", 0, 0, 0, 0, [&] { ++reports; });
    // The target covers x 200 to 300 and y 150 to 190, so this press starts beside it and just the
    // release falls on it. That counts neither as a report nor as a click, which is why clicks is
    // 1 after the next tap.
    press(400, 400);
    release(250, 170);
    EXPECT_EQ(reports, 0) << "no press on the target before";
    tapAt(250, 170);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(clicks, 1) << "the tap still reaches the target";
    tapAt(250, 170);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(clicks, 2);
    auto& hand = *guides().lockView()->gesture().hand();
    EXPECT_TRUE(guides().lockView()->gesture().visible());
    // Type 1 puts the hand on the left edge at half height: x 200, y 150 + 40 / 2 = 170.
    EXPECT_DOUBLE_EQ(hand.x(), 200);
    EXPECT_DOUBLE_EQ(hand.y(), 170);
    EXPECT_TRUE(guides().lockView()->gesture().highlight().graphics().empty()) << "no ring on a lock";

    guides().unlock();
    EXPECT_TRUE(guides().lockView()->blocks().graphics().empty());
    EXPECT_FALSE(guides().lockView()->gesture().visible());
}

TEST_F(GuideOverlays, ALockWithoutPointerOrWithOffsetsShapesItsHole) {
    int clicks = 0;
    auto target = control(300, 200, 100, 50, &clicks);
    // Pointer type 0 means no hand.
    guides().autoLock(*target, 0);
    EXPECT_FALSE(guides().lockView()->gesture().visible());
    // The 20 is added to the width and shared between both sides: x is 300 - 20 / 2 = 290 and the
    // width 100 + 20 = 120, so the hole ends at 410. The height gets 0 and stays at 50.
    guides().autoLock(*target, 0, "", 0, 0, 20, 0);
    const auto& hole = guides().lockView()->hole();
    EXPECT_DOUBLE_EQ(hole.x, 290);
    EXPECT_DOUBLE_EQ(hole.width, 120);
    EXPECT_DOUBLE_EQ(hole.y, 200);
    EXPECT_DOUBLE_EQ(hole.height, 50);
    // Beside the target the blocks take the press; in the widened hole not.
    const auto& lock = *guides().lockView();
    // Two points 5 px inside the widened edges, two 5 px outside them, then one 5 px above the top
    // at 200 and one 5 px below the bottom at 250.
    EXPECT_FALSE(pressLandsIn(lock, 295, 225)) << "open 10 px left of the target";
    EXPECT_FALSE(pressLandsIn(lock, 405, 225));
    EXPECT_TRUE(pressLandsIn(lock, 285, 225));
    EXPECT_TRUE(pressLandsIn(lock, 415, 225));
    EXPECT_TRUE(pressLandsIn(lock, 350, 195));
    EXPECT_TRUE(pressLandsIn(lock, 350, 255));
}

TEST_F(GuideOverlays, ThePointerSitsBesideTheRectangleByItsType) {
    // The rectangle runs from (100, 100) to (150, 120). Type 1 takes the middle of the left edge,
    // 2 and 4 the middle of the right edge, 3 the middle of the bottom edge, where x is 100 + 50 /
    // 2 = 125. Types 2 and 4 differ in the hand's frame, which equals the type.
    struct Case {
        int type;
        double x, y;
    } cases[] = {{1, 100, 110}, {2, 150, 110}, {3, 125, 120}, {4, 150, 110}};
    auto& pointer = *guides().pointer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        guides().manuPoint(100, 100, 50, 20, c.type);
        EXPECT_TRUE(pointer.visible());
        auto* hand = pointer.hand().get();
        ASSERT_TRUE(hand);
        EXPECT_DOUBLE_EQ(hand->x(), c.x);
        EXPECT_DOUBLE_EQ(hand->y(), c.y);
        EXPECT_EQ(dynamic_cast<MovieClip*>(hand)->currentFrame(), c.type);
        const auto& rings = pointer.highlight().graphics().ellipses();
        ASSERT_EQ(rings.size(), 1u);
        EXPECT_DOUBLE_EQ(rings[0].rect.x, 100);
        EXPECT_DOUBLE_EQ(rings[0].rect.width, 50);
        EXPECT_DOUBLE_EQ(rings[0].lineWidth, 5);
        EXPECT_EQ(rings[0].lineRgb, 0xFFFF00u);
    }
    // The hand was left at 150 by type 4. Type 7 matches no case and moves nothing, and with both
    // flags false no ring is drawn.
    guides().manuPoint(300, 300, 10, 10, 7, false, false);
    EXPECT_DOUBLE_EQ(pointer.hand()->x(), 150) << "an unknown type leaves the hand";
    EXPECT_TRUE(pointer.highlight().graphics().empty());
    // Both switches have to be off: with mouseChildren still on, the hand inside could take the
    // tap meant for the control under it.
    EXPECT_FALSE(pointer.mouseEnabled() || pointer.mouseChildren()) << "taps go through the hand";

    // The hand goes to the middle of the rectangle, 400 + 60 / 2 = 430, on a second pointer that
    // is shown and hidden on its own.
    guides().manuPoint2(400, 400, 60, 30, GestureView::GESTURE_UP);
    EXPECT_DOUBLE_EQ(guides().pointer2()->hand()->x(), 430);
    EXPECT_DOUBLE_EQ(pointer.hand()->x(), 150) << "the pointers are apart";
    guides().hideAutoPoint();
    EXPECT_FALSE(pointer.visible());
    EXPECT_TRUE(guides().pointer2()->visible());
    guides().hideAutoPoint2();
    EXPECT_FALSE(guides().pointer2()->visible());
}

TEST_F(GuideOverlays, AutoPointGoesIntoTheGivenParentAndUsesTheStagePosition) {
    int clicks = 0;
    auto holder = std::make_shared<Sprite>();
    holder->setX(40);
    holder->setY(60);
    QCpuRootNode::o().normalLayer().addChild(holder);
    auto target = control(10, 20, 80, 30, &clicks);
    // control() has put the target on the normal layer; adding it here moves it, and its 10, 20
    // now count from the holder: 40 + 10 = 50 and 60 + 20 = 80 on the stage.
    holder->addChild(target);
    const auto at = GuideUtils::getStagePos(*target);
    EXPECT_DOUBLE_EQ(at.x, 50);
    EXPECT_DOUBLE_EQ(at.y, 80);
    guides().autoPoint(*target, GestureView::GESTURE_UP, false, true, holder.get());
    EXPECT_EQ(guides().pointer()->parent(), holder.get());
    // Reckoned from the stage position: 50 + 80 / 2 = 90 and the bottom edge 80 + 30 = 110.
    EXPECT_DOUBLE_EQ(guides().pointer()->hand()->x(), 90);
    EXPECT_DOUBLE_EQ(guides().pointer()->hand()->y(), 110);
}

TEST_F(GuideOverlays, TheBubbleGrowsWithItsTextAndCentres) {
    auto cls = CClass::getClassDirect(GuideAlert::CLIP_CLASS, GuideAlert::BUNDLE);
    ASSERT_TRUE(cls);
    // A clip of the test's own gives the heights as drawn, since the bubble in the manager is
    // resized by each text it shows.
    auto art = std::dynamic_pointer_cast<DisplayObjectContainer>(cls->create());
    ASSERT_TRUE(art);
    const double artBg = art->getChildByName("bgMC")->height();
    const double artTxt = art->getChildByName("contentTxt")->height();
    auto& alert = *guides().alert();
    int taps = 0;
    for (const std::string& text : {std::string("点这里"), std::string("这是一段很长的引导文字，它会折成好几行，"
                                                                       "所以气泡的背景要跟着文字一起变高，"
                                                                       "玩家才能看清楚每一个字。再多写一行吧。")}) {
        SCOPED_TRACE(text);
        guides().popGuideAlert(text, [&] { ++taps; });
        ASSERT_TRUE(alert.visible());
        auto* txt = alert.contentTxt();
        auto* bg = alert.bgMC();
        ASSERT_TRUE(txt && bg);
        EXPECT_NE(txt->height(), artTxt);
        // The background keeps its drawn margin around the text: it changes by as much as the text
        // field differs from its drawn height, up or down.
        EXPECT_NEAR(bg->height(), artBg + (txt->height() - artTxt), 1e-6);
        // Centring goes by the background's size, not by the whole clip's.
        EXPECT_NEAR(alert.clip()->x(), (960 - bg->width()) / 2, 1e-6);
        EXPECT_NEAR(alert.clip()->y(), (640 - bg->height()) / 2, 1e-6);
        EXPECT_GE(bg->y() + bg->height(), txt->y() + txt->height()) << "the text fits in its bubble";
    }
    EXPECT_GT(alert.bgMC()->height(), artBg);
    // A given position replaces the centring. The one-character text makes the field lower than
    // drawn, so the difference is negative.
    guides().popGuideAlert("短", nullptr, 50, 70);
    EXPECT_LT(alert.bgMC()->height(), artBg) << "a short text shrinks it back";
    EXPECT_DOUBLE_EQ(alert.clip()->x(), 50);
    EXPECT_DOUBLE_EQ(alert.clip()->y(), 70);

    // The bubbles of the loop were replaced without a tap and their callbacks did not run, so the
    // count starts from 0 here.
    guides().popGuideAlert("点任意处继续", [&] { ++taps; });
    tapAt(20, 20);  // anywhere
    EXPECT_FALSE(alert.visible());
    EXPECT_EQ(taps, 1);
}

TEST_F(GuideOverlays, TheIntroductionHoldsScrollsAndCallsBackOnceUnlessStopped) {
    auto& intro = *guides().introduce();
    int done = 0;
    // Fits in the mask: 1 s, then held 3 s.
    guides().showIntroduce("很久很久以前", [&] { ++done; });
    ASSERT_TRUE(intro.text());
    EXPECT_TRUE(intro.visible());
    EXPECT_DOUBLE_EQ(intro.text()->x(), 41);
    EXPECT_DOUBLE_EQ(intro.text()->y(), 190);
    // 100 ms short of the 4 s, then 100 ms past them.
    advance(3900);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(intro.visible());
    advance(200);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(intro.visible());

    // Taller than the mask: 1 s, 15 s of scrolling, 3 s.
    std::string story;
    for (int i = 0; i < 14; ++i) story += "大陆的东方升起了新的王国，勇士们踏上了守护家园的旅途。\n";
    guides().showIntroduce(story, [&] { ++done; });
    advance(1000);
    const double overflow = intro.text()->height() - TextIntroduceView::MASK_HEIGHT;
    ASSERT_GT(overflow, 0);
    // Half of the 15 s. The tolerance of a twentieth of the way equals 750 ms of scrolling, which
    // leaves room for the frame steps.
    advance(7500);
    EXPECT_NEAR(intro.text()->y(), 190 - overflow / 2, overflow / 20) << "linear";
    // 16.1 s since the start, so the scroll has ended at 16 s and the text rests at its last place
    // until the hold ends at 19 s.
    advance(7600);
    EXPECT_NEAR(intro.text()->y(), 190 - overflow, 1e-6);
    advance(2800);
    EXPECT_EQ(done, 1);
    advance(200);
    EXPECT_EQ(done, 2);

    // Stopped in the hold: no callback.
    guides().showIntroduce("再见", [&] { ++done; });
    advance(2000);
    guides().stopIntroduce();
    EXPECT_FALSE(intro.visible());
    advance(10000);
    EXPECT_EQ(done, 2);
}

TEST_F(GuideOverlays, GuideClipsSwitchTheirInputByTheirFrameScripts) {
    // The frame before is part of each case, as the same frame can end up with different input:
    // guide1 at frame 4 takes taps when it comes from 3 and none when it comes from 2.
    struct Case {
        const char* clip;
        int before, frame;
        bool takes;         // the clip and its children
        const char* child;  // a named child, or null
        bool childTakes;
    } cases[] = {
        {"guide1", 3, 4, true, "mc", false},
        {"guide1", 2, 4, false, "mc", false},
        {"guide1", 4, 1, true, nullptr, false},
        {"guide1", 4, 5, false, nullptr, false},
        {"battleGuideBefore", 22, 30, true, "testpoint", true},
        {"battleGuideBefore", 5, 30, false, nullptr, false},
        {"battleGuideBefore", 30, 43, true, nullptr, false},
        {"battleGuideBefore", 43, 51, false, nullptr, false},
        {"battleGuideNew", 36, 37, false, nullptr, false},
        {"battleGuideNew", 13, 14, false, nullptr, false},
        {"battleGuideNew", 32, 33, true, nullptr, false},
        {"battleGuide1_1", 4, 5, true, nullptr, false},
        {"battleGuide1_1", 5, 6, false, nullptr, false},
        {"battleGuide1", 5, 6, true, "testpoint", true},
        {"battleGuide2", 3, 4, false, nullptr, false},
        {"carddeckedit", 1, 8, true, nullptr, false},
        {"cardupgrade", 3, 4, false, nullptr, false},
        {"cardshowview", 1, 2, true, nullptr, false},
        {"guide5", 8, 9, true, "gMC", false},
        {"guide5", 8, 15, false, nullptr, false},
        {"guide5", 14, 15, true, nullptr, false},
        {"guide5", 10, 11, true, "gestrue", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " " + std::to_string(c.before) + " -> " + std::to_string(c.frame));
        // The clip is cached, so cases of one name share it and the switches of earlier cases can
        // carry over. Going to the first frame and then to the second sets the state the case is
        // about.
        auto asset = guides().getGuideAsset(c.clip);
        auto* clip = dynamic_cast<MovieClip*>(asset.get());
        ASSERT_TRUE(clip);
        clip->gotoAndStop(c.before);
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentFrame(), c.frame);
        EXPECT_EQ(clip->mouseEnabled() && clip->mouseChildren(), c.takes);
        if (c.child) {
            auto child = clip->getChildByName(c.child);
            ASSERT_TRUE(child);
            EXPECT_EQ(child->mouseEnabled(), c.childTakes);
        }
    }
    // On the screen: Guide1MC at frame 4 after 3 takes taps, but its panel `mc` no longer does; after 2
    // neither it nor anything in it takes one.
    GuideManager::reset();  // a fresh clip, its panel never switched off
    auto guide1 = guides().getGuideAsset("guide1");
    QCpuRootNode::o().aboveLayer().addChild(guide1);
    auto* clip = dynamic_cast<MovieClip*>(guide1.get());
    auto mc = clip->getChildByName("mc");
    ASSERT_TRUE(mc);
    EXPECT_EQ(test::UiDriver::pressTarget({338, 476}), mc.get()) << "frame 1";
    clip->gotoAndStop(3);
    clip->gotoAndStop(4);
    EXPECT_TRUE(pressLandsIn(*guide1, 480, 200));
    // With its own input off, the panel is passed over and the press at the same point goes to the
    // clip.
    EXPECT_EQ(test::UiDriver::pressTarget({338, 476}), guide1.get());
    clip->gotoAndStop(2);
    clip->gotoAndStop(4);
    EXPECT_FALSE(pressLandsIn(*guide1, 480, 200));
    EXPECT_FALSE(pressLandsIn(*guide1, 338, 476));
    QCpuRootNode::o().aboveLayer().removeChild(guide1);

    // The hand never takes taps, whatever its frame.
    auto* hand = dynamic_cast<MovieClip*>(guides().pointer()->hand().get());
    ASSERT_TRUE(hand);
    for (int f = 1; f <= 4; ++f) {
        hand->gotoAndStop(f);
        EXPECT_FALSE(hand->mouseEnabled());
        EXPECT_FALSE(hand->getChildByName("g")->mouseEnabled());
    }
}

TEST_F(GuideOverlays, DisposedOverlaysCancelWhatTheyStillWaitFor) {
    auto& above = QCpuRootNode::o().aboveLayer();
    int calls = 0;
    auto intro = std::make_shared<TextIntroduceView>();
    above.addChild(intro);
    intro->showIntroduce("很久很久以前", [&] { ++calls; });
    advance(500);
    // Still in the first second of its 4 s, the view is taken off and disposed of, and the test's
    // own reference goes too. The callback it was waiting to make has to go with it.
    intro->removeFromParent(true);
    intro.reset();
    advance(5000);
    EXPECT_EQ(calls, 0) << "introduction";

    auto lock = std::make_shared<LockButtonView>();
    above.addChild(lock);
    lock->manuLock(400, 300, 100, 100, 1, "", 0, 0, [&] { ++calls; });
    lock->removeFromParent(true);
    // The point is 50 px inside the hole, so a lock that still listened would report it.
    tapAt(450, 350);
    EXPECT_EQ(calls, 0) << "rectangle lock";

    auto alert = std::make_shared<GuideAlert>();
    above.addChild(alert);
    alert->showInfo("提示", [&] { ++calls; });
    // Disposed of while still on the layer, so the tap comes while the bubble has a parent.
    alert->dispose();
    tapAt(10, 10);
    EXPECT_EQ(calls, 0) << "bubble";
    alert->removeFromParent();
}

TEST_F(GuideOverlays, TheScrollingFrameEndsItsEntryOnATapUnlessItsTapIsRemoved) {
    // A reference, not a copy: the list has to grow as events are heard after this line.
    const auto& next = heard(DramaMainUI::DIALOG_NEXT);
    auto view = std::make_shared<DramaDialogView6>();
    EXPECT_FALSE(view->visible());
    QCpuRootNode::o().aboveLayer().addChild(view);
    DramaEntry entry;
    entry.id = "601";
    // The text carries a backslash and an n, not a line break; the view turns the pair into one.
    entry.text = "第一行\\n第二行";
    view->setInfo(entry);
    view->show();
    ASSERT_TRUE(view->contentTxt());
    EXPECT_EQ(view->contentTxt()->text(), "第一行\n第二行");
    // The first tap ends the entry and hides the view, so the second finds nothing to end.
    tapAt(480, 320);
    tapAt(480, 320);
    EXPECT_EQ(next.size(), 1u);
    EXPECT_FALSE(view->visible());
    view->show();
    view->removeListeners();
    tapAt(480, 320);
    EXPECT_EQ(next.size(), 1u);
    EXPECT_TRUE(view->visible());
    view->removeFromParent(true);
}

TEST_F(GuideOverlays, APointerWithItsRingOverAControlAndABubbleMatchTheReference) {
    int clicks = 0;
    auto button = control(380, 330, 200, 64, &clicks);
    auto label = std::make_shared<TextField>();
    label->setSize(28);
    label->setTextColor(0xFFFFFF);
    label->setAlign("center");
    label->setWidth(200);
    label->setHeight(40);
    CFontUtils::setEmbeddedFonts(*label, "开始冒险");
    label->setY(14);
    button->addChild(label);
    guides().autoPoint(*button, GestureView::GESTURE_RIGHT);
    guides().popGuideAlert("点击“开始冒险”，踏上你的第一次旅程吧！", nullptr, 0, 120);
    advance(100);
    test::TempDir dir;
    const auto shot = dir.path() / "guide_pointer.png";
    const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "guide_pointer.png";
    ASSERT_TRUE(ui().screenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
    // The ring's yellow on the control's edge, the hand left of the control.
    const auto ring = pair->shot.rgb(480, 330);
    // The point is the middle of the button's top edge, 380 + 200 / 2 = 480. The bounds leave room
    // for smoothing around pure yellow: red and green high, blue low.
    EXPECT_GT((ring >> 16) & 0xFF, 200u);
    EXPECT_GT((ring >> 8) & 0xFF, 200u);
    EXPECT_LT(ring & 0xFF, 120u);
}

}  // namespace
