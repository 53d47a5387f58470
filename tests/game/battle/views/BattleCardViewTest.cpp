// The battle card view and its GPU twin on the test screen: the twin follows
// the classic view, lifts and lowers take 1/3 s / speed, value scrolls run
// 12 / speed frames and end their step once, clips and marks come from the
// battle's art, and a disposed view calls nothing back.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/asset/AssetGroupManager.h"
#include "engine/sound/CSoundManager.h"
#include "game/battle/views/BattleViewsTest.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/SpriteController.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/sound/Sound.h"
#include "platform/tween/TweenLib.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::gpu::BundleClip;
using platform::gpu::GpuTextField;

// Shared fixture for the card view tests. The base fixture supplies the layers, the speed setting
// and the clock; this class adds the views under test and owns them until TearDown.
// StrengthTipTest builds on it and adds the side panel.
class BattleCardViewTest : public BattleViewsTest {
protected:
    // The views are disposed while the base fixture still has its layers, because each view sits
    // on the classic layer and its twin on the GPU layer. A test that disposes a view itself takes
    // it out of the list first.
    void TearDown() override {
        for (auto& v : views) v->dispose();
        views.clear();
        BattleViewsTest::TearDown();
    }
    // A view of the row in the screen's way: placed, added, given the GPU layer.
    BattleCardView& makeView(bool mine = true, int slot = 0, double x = 120, double y = BattleCardView::MY_IN_Y) {
        // The list shares ownership of the view, so the returned reference stays valid after
        // further calls: a growing vector moves the pointers, not the views. A test may therefore
        // make one view per table row and keep earlier ones on the layer.
        auto v = std::make_shared<BattleCardView>(mine, slot);
        v->setX(x);
        v->setY(y);
        classicLayer().addChild(v);
        v->initGpuView(*gpuLayer);
        views.push_back(v);
        return *v;
    }
    // Builds a card record from fixed defaults, with the keys of extra written over them one by
    // one. The tests rely on the base leadership of 5 and power of 8: card({{"leadership_actual",
    // 7}}) keeps base 5 and so shows a raised value.
    static std::shared_ptr<Card> card(const json& extra = json::object()) {
        json d = {{"cardid", 2011}, {"leadership", 5}, {"power", 8}, {"rarity", 3}, {"elementalid", 1}, {"groupid", 1}};
        for (const auto& [k, v] : extra.items()) d[k] = v;
        return std::make_shared<Card>(Card::fromJson(d));
    }
    // The GPU child of that name in the twin's container, or none.
    static std::shared_ptr<platform::display::DisplayObject> overlay(BattleCardView& v, const std::string& name) {
        return v.sBattleCardView()->scardContainer()->getChildByName(name);
    }
    // Returns a readable placeholder instead of failing when the clip or its text is absent, so a
    // mismatch at the caller prints which of the two was not found.
    static std::string changeText(BattleCardView& v, const std::string& clip) {
        auto c = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(overlay(v, clip));
        if (!c) return BattleViewArt::join({"<no ", clip, ">"});
        auto tf = BattleViewArt::text(c.get(), "changeNumText");
        return tf ? tf->text() : "<no text>";
    }
    // Owning list in order of creation, so the first view made is views[0] and the newest is
    // views.back().
    std::vector<std::shared_ptr<BattleCardView>> views;
};

TEST_F(BattleCardViewTest, TwinFollowsPositionScaleAndVisibility) {
    struct Case {
        double scale, x, y;
    };
    auto& v = makeView();
    // The second and third rows use a scale below 1, which shows that the twin's offset shrinks
    // with the card and is not a constant added to the position.
    for (const Case& c : {Case{1, 120, 367}, Case{146.0 / 192, 280.55, 421.35}, Case{0.5, -30, 660}}) {
        v.setScaleX(c.scale);
        v.setScaleY(c.scale);
        v.setX(c.x);
        v.setY(c.y);
        const auto& twin = *v.sBattleCardView();
        // The twin's own point lies 96 across and 104.5 down inside the unscaled card. For scale
        // 0.5 at (-30, 660) the twin is expected at x = -30 + 48 = 18 and y = 660 + 52.25 =
        // 712.25.
        EXPECT_DOUBLE_EQ(twin.x(), c.x + 96 * c.scale);
        EXPECT_DOUBLE_EQ(twin.y(), c.y + 104.5 * c.scale);
        EXPECT_DOUBLE_EQ(twin.scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(twin.scaleY(), c.scale);
    }
    v.setVisible(false);
    EXPECT_FALSE(v.sBattleCardView()->visible());
    v.setVisible(true);
    EXPECT_TRUE(v.sBattleCardView()->visible());

    // Tweens reach the view by property name and are mirrored too.
    v.setScaleX(1);
    v.setScaleY(1);
    // The tween takes the shared pointer, and views[0] is the same object as v because this test
    // makes one view. The twenty frames have to cover the 0.15 s, as the checks below expect the
    // exact end values.
    platform::TweenLib::to(views[0], 0.15, {.props = {{"y", 75.95}, {"scaleX", 0}}});
    for (int i = 0; i < 20; ++i) ui().frame();
    EXPECT_DOUBLE_EQ(v.y(), 75.95);
    // Only scaleX was tweened, so scaleY is still 1 and the full 104.5 is added to the tweened y.
    EXPECT_DOUBLE_EQ(v.sBattleCardView()->y(), 75.95 + 104.5);
    EXPECT_DOUBLE_EQ(v.sBattleCardView()->scaleX(), 0);
    EXPECT_EQ(v.sBattleCardView()->name(), "myCardGpu_0");
    EXPECT_EQ(v.name(), "myCard_0");
    EXPECT_EQ(v.sBattleCardView()->cpuCardView(), &v);
}

// Selecting shifts the inner containers of the view and its twin together, while the view keeps
// its own position. The background is a child of the twin's container at index 0, so it is drawn
// behind the card face.
TEST_F(BattleCardViewTest, SelectedLiftsByRowAndShowsTheBackground) {
    for (bool mine : {true, false}) {
        auto& v = makeView(mine, 2);
        ASSERT_TRUE(v.cardSelectedBg());
        EXPECT_EQ(v.sBattleCardView()->scardContainer()->getChildIndex(v.cardSelectedBg().get()), 0);
        EXPECT_FALSE(v.cardSelectedBg()->visible());
        v.setSelected(true);
        // The sign depends on the row: an own card moves up by 10 and an opponent's card down by
        // 10, each towards the middle of the battle.
        EXPECT_DOUBLE_EQ(v.cardContainer()->y(), mine ? -10 : 10);
        EXPECT_DOUBLE_EQ(v.sBattleCardView()->scardContainer()->y(), mine ? -10 : 10);
        EXPECT_TRUE(v.cardSelectedBg()->visible());
        v.setSelected(false);
        EXPECT_DOUBLE_EQ(v.sBattleCardView()->scardContainer()->y(), 0);
        EXPECT_FALSE(v.cardSelectedBg()->visible());
    }
}

TEST_F(BattleCardViewTest, LoweringTakesAThirdOfASecondOverTheSpeed) {
    // Both ways of lowering are run at both speeds: op 0 is hideSelected and op 1 is
    // stopTriggerSkill. They share the timing and the end state, but the background is checked to
    // vanish at once for hideSelected alone.
    for (double speed : {1.0, 2.0}) {
        setSpeed(speed);
        auto& v = makeView();
        for (int op = 0; op < 2; ++op) {
            v.setSelected(true);
            int calls = 0;
            if (op == 0) v.hideSelected([&] { ++calls; });
            else v.stopTriggerSkill([&] { ++calls; });
            if (op == 0) {
                EXPECT_FALSE(v.cardSelectedBg()->visible()) << "hidden at once";
            }
            // One third of a second over the speed is 333.3 ms at speed 1 and 166.7 ms at speed 2.
            // The checks stand 40 ms before and 40 ms after that moment, so the callback has an 80
            // ms window to arrive in.
            const double ms = 1000.0 / 3 / speed;
            advance(ms - 40);
            EXPECT_EQ(calls, 0) << "speed " << speed << " op " << op;
            EXPECT_LT(v.cardContainer()->y(), 0);
            advance(80);
            EXPECT_EQ(calls, 1) << "speed " << speed << " op " << op;
            EXPECT_DOUBLE_EQ(v.sBattleCardView()->scardContainer()->y(), 0);
            EXPECT_FALSE(v.cardSelectedBg()->visible());
            // Running on well past the end catches a callback that fires a second time.
            advance(500);
            EXPECT_EQ(calls, 1);
        }
    }
}

// A refresh that selects a card while it is being lowered must not swallow
// the lowering's end: the round-end sequence waits for it.
TEST_F(BattleCardViewTest, AnInterruptedLoweringStillCallsBackOnce) {
    // At speed 1 a lowering lasts about 333 ms. The second one starts at 100 ms and the lift comes
    // at 200 ms, so both callbacks are still owed when the card is selected again.
    setSpeed(1);
    auto& v = makeView();
    v.setSelected(true);
    int first = 0, second = 0;
    v.hideSelected([&] { ++first; });
    advance(100);
    v.stopTriggerSkill([&] { ++second; });
    advance(100);
    EXPECT_EQ(first + second, 0);
    // The lift itself has to pay out both waiting callbacks. No time passes before the next
    // checks, so a callback put off to a later frame would fail them.
    v.setSelected(true);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(v.cardContainer()->y(), -10);
    advance(1000);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(v.cardContainer()->y(), -10) << "no lowering goes on after the lift";
}

// Lifting for a trigger has no tween: the callback has already run when startTriggerSkill returns.
// The second argument false leaves the background hidden, and leaving it out shows the background.
TEST_F(BattleCardViewTest, TriggerLiftsAtOnceWithOrWithoutBackground) {
    auto& v = makeView(false, 1, 300, BattleCardView::OPPO_IN_Y);
    int calls = 0;
    v.startTriggerSkill([&] { ++calls; }, false);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(v.cardContainer()->y(), 10);
    EXPECT_FALSE(v.cardSelectedBg()->visible());
    v.startTriggerSkill([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(v.cardSelectedBg()->visible());
}

// Leadership, power and strength scrolls: the change clip by direction, the
// figure's end value and colour, the frames at each speed, one step end.
TEST_F(BattleCardViewTest, ValueScrollsEndOnceAfterTwelveFramesOverTheSpeed) {
    struct Case {
        const char* what;
        double speed;
        int from, to, dir;
        const char* clip;
        const char* text;
        int frames;
    };
    // The direction picks the clip and the sign, while the number is the plain distance between
    // the values. So 5 to 3 with direction 1 reads "+2", and 5 to 9 with direction 0 counts as a
    // decrease and reads "-4". The frame counts are 12 over the speed, for example 12 / 1.5 = 8.
    const Case cases[] = {
        {"Leadership", 1, 5, 3, -1, "changeNumLeadership", "-2", 12},
        {"Leadership", 2, 5, 3, 1, "changeNumLeadership", "+2", 6},
        {"Leadership", 1.5, 5, 9, 0, "changeNumLeadership", "-4", 8},
        {"Power", 1, 8, 11, 1, "changeNumPower", "+3", 12},
        {"Power", 2, 8, 2, -1, "changeNumPower", "-6", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BattleViewArt::join({c.what, " speed ", std::to_string(c.speed), " dir ", std::to_string(c.dir)}));
        setSpeed(c.speed);
        auto& v = makeView();
        // Strength is leadership times the figures, which are the hero plus the soldiers. Two
        // soldiers give the factor 3 used below, so a leadership of 3 must store a strength of 9.
        v.setSoldierNum(2);
        auto rec = card();
        v.refreshWithData(rec);
        // The counters are attached after the refresh and before the scroll, so they hold what the
        // scroll alone brings about.
        Counter ends(v, BattleCardView::STEP_END);
        Counter frames(v, platform::display::DisplayEvents::ENTER_FRAME);
        const bool lead = std::string(c.what) == "Leadership";
        // The target value is passed as a number for leadership and as a string for power, and the
        // view has to take either. Another test passes a number for power.
        if (lead) v.showLeadershipAnimation(c.to, c.dir);
        else v.showPowerAnimation(std::to_string(c.to), c.dir);
        const std::string clipName = BattleViewArt::join({c.dir > 0 ? "mc_cardAdd" : "mc_cardSub", c.what});
        auto clip = std::dynamic_pointer_cast<BundleClip>(overlay(v, c.clip));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->symbol(), clipName);
        EXPECT_EQ(changeText(v, c.clip), c.text);
        framesUntil([&] { return ends.count > 0; });
        EXPECT_EQ(ends.count, 1);
        // framesUntil stops at the first step end, so the number of frame events seen by then is
        // the length of the scroll.
        EXPECT_EQ(frames.count, c.frames);
        const auto& face = *v.cardContent();
        const auto& tf = lead ? face.leadershipText() : face.powerText();
        ASSERT_TRUE(tf);
        EXPECT_EQ(tf->text(), std::to_string(c.to));
        // The colour compares the end value with the card's base value, not with the direction. In
        // the row that scrolls leadership from 5 to 3 with direction 1, the clip says "+2" and the
        // figure still takes the debuff colour.
        const int base = lead ? 5 : 8;
        const unsigned want = c.to < base   ? BattleCardView::DebuffTextColor
                              : c.to > base ? BattleCardView::BuffTextColor
                                            : BattleCardView::NormalTextColor;
        EXPECT_EQ(static_cast<unsigned>(tf->color()), want);
        if (lead) {
            EXPECT_EQ(rec->get("leadership_actual"), c.to);
            EXPECT_EQ(rec->get("strength_actual"), c.to * 3);
        } else {
            EXPECT_EQ(rec->get("power_actual"), c.to);
            // A power change must leave the strength alone, whereas a leadership change recomputes
            // it.
            EXPECT_FALSE(rec->has("strength_actual"));
        }
        // The step ends before the change clip has to be gone. These further frames let the clip
        // run out and show that its removal sends no second step end.
        for (int i = 0; i < 30; ++i) ui().frame();
        EXPECT_EQ(ends.count, 1);
        EXPECT_FALSE(overlay(v, c.clip)) << "the change clip goes when its timeline completes";
    }
}

// One view is refreshed with a series of records, so each refresh must also undo what the one
// before it left: the changed figures, the grey filter and the outcome label.
TEST_F(BattleCardViewTest, RefreshShowsCurrentFiguresAndTheOutcomeOfUsedCards) {
    auto& v = makeView();
    // The current values win over the base values and may come as a number or a string. Here 7 is
    // above the base 5 and gets the buff colour, while "6" is below the base 8 and gets the debuff
    // colour.
    v.refreshWithData(card({{"leadership_actual", 7}, {"power_actual", "6"}}));
    EXPECT_EQ(v.cardContent()->leadershipText()->text(), "7");
    EXPECT_EQ(static_cast<unsigned>(v.cardContent()->leadershipText()->color()), BattleCardView::BuffTextColor);
    EXPECT_EQ(v.cardContent()->powerText()->text(), "6");
    EXPECT_EQ(static_cast<unsigned>(v.cardContent()->powerText()->color()), BattleCardView::DebuffTextColor);
    EXPECT_FALSE(v.isGray());

    v.refreshWithData(card({{"used", true}}));
    EXPECT_FALSE(v.isGray()) << "used without an outcome changes nothing";
    // This record has no current value, so the figure falls back to the base 5 and does not keep
    // the 7 from the refresh before.
    EXPECT_EQ(v.cardContent()->leadershipText()->text(), "5");

    // The outcome matters as well as the used flag: used with win set to false greys the card and
    // adds the lose label, where used alone did neither.
    v.refreshWithData(card({{"used", true}, {"win", false}}));
    EXPECT_TRUE(v.isGray());
    ASSERT_TRUE(v.loseLabel());
    EXPECT_TRUE(overlay(v, "loseLabel"));
    EXPECT_FALSE(overlay(v, "winLabel"));
    EXPECT_FALSE(v.cardContent()->filters().empty());

    v.refreshWithData(card({{"nickname", "Kite"}}));
    EXPECT_FALSE(v.isGray());
    EXPECT_TRUE(v.cardContent()->filters().empty());
    ASSERT_TRUE(v.nameTip());
    auto tip = BattleViewArt::text(v.nameTip().get(), "nameText");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "Kite");
    // The tip made for the first nickname is kept, so a later record with another nickname does
    // not rewrite its text. The pointer taken above still refers to the text on show.
    v.refreshWithData(card({{"nickname", "Other"}}));
    EXPECT_EQ(tip->text(), "Kite") << "made once";
}

TEST_F(BattleCardViewTest, SkillClipPlaysOnTheViewAndBringsAnAbsentCardBack) {
    setSpeed(2);
    auto& v = makeView(true, 0, 120, BattleCardView::MY_OUT_Y);
    v.setVisible(false);
    // The view starts in the worst state for a skill: out of its row, hidden, grey and labelled.
    // showSkillEffect has to clear all of this before the clip plays.
    v.refreshWithData(card({{"used", true}, {"win", true}}));
    ASSERT_TRUE(v.isGray());
    Counter ends(v, BattleCardView::STEP_END);
    v.showSkillEffect(1);
    EXPECT_TRUE(v.visible());
    EXPECT_DOUBLE_EQ(v.y(), BattleCardView::MY_IN_Y);
    EXPECT_FALSE(v.isGray());
    EXPECT_FALSE(overlay(v, "winLabel"));
    ASSERT_TRUE(v.skillClip());
    EXPECT_EQ(v.skillClip()->parent(), &v);
    // The length is read now because the view drops its clip at the end of the step, and
    // skillClip() is then empty.
    const int total = v.skillClip()->totalFrames();
    const int ran = framesUntil([&] { return ends.count > 0; });
    EXPECT_EQ(ends.count, 1);
    // At speed 2 the clip advances two frames at a time. A 30-frame clip would have to finish
    // within 30 / 2 + 2 = 17 frames, the 2 being slack for the start and the end.
    EXPECT_LE(ran, total / 2 + 2) << "a frame step of the speed";
    EXPECT_FALSE(v.skillClip());
    EXPECT_TRUE(v.visible()) << "the skill step does not hide it again";
    int lowered = 0;
    // Ending the trigger is what sends the recalled card away again. It goes out of view at once,
    // but the callback waits for the lowering, which takes about 167 ms at speed 2.
    v.stopTriggerSkill([&] { ++lowered; });
    EXPECT_FALSE(v.visible());
    EXPECT_DOUBLE_EQ(v.y(), BattleCardView::MY_OUT_Y);
    advance(300);
    EXPECT_EQ(lowered, 1);
    // The lowering reports through its own callback and must not send a step end as well.
    EXPECT_EQ(ends.count, 1);

    // A type the art has no clip for still ends its step.
    v.showSkillEffect(99999);
    // The count is read straight after the call, so a skill without a clip has to end its step
    // inside showSkillEffect. Otherwise a sequence waiting for that step would stall.
    EXPECT_EQ(ends.count, 2);
}

// The temporary flag is set only when the show really brought back a hidden card. This is how the
// matching hide knows whether to send the card away or leave it in its row.
TEST_F(BattleCardViewTest, TemporaryShowLeavesAVisibleCardWhereItIs) {
    auto& v = makeView(false, 2, 300, BattleCardView::OPPO_IN_Y);
    v._showUnselectedCard();
    EXPECT_FALSE(v.temporaryShow());
    v._hideUnselectedCard();
    EXPECT_TRUE(v.visible());
    EXPECT_DOUBLE_EQ(v.y(), BattleCardView::OPPO_IN_Y);
    v.moveOut();
    EXPECT_FALSE(v.visible());
    EXPECT_DOUBLE_EQ(v.y(), BattleCardView::OPPO_OUT_Y);
    v._showUnselectedCard();
    EXPECT_TRUE(v.temporaryShow());
    EXPECT_TRUE(v.sBattleCardView()->visible());
    v._hideUnselectedCard();
    EXPECT_FALSE(v.visible());
    // The twin keeps following the position of the hidden view, so it is already in the right
    // place when the card is shown again.
    EXPECT_DOUBLE_EQ(v.sBattleCardView()->y(), BattleCardView::OPPO_OUT_Y + 104.5);
}

TEST_F(BattleCardViewTest, ScrollOnAnAbsentCardSendsItAway500msAfterTheEndAtAnySpeed) {
    setSpeed(2);
    auto& v = makeView(true, 1, 300, BattleCardView::MY_OUT_Y);
    v.setVisible(false);
    v.refreshWithData(card());
    Counter ends(v, BattleCardView::STEP_END);
    v.showPowerAnimation(10, 1);
    EXPECT_TRUE(v.visible());
    framesUntil([&] { return ends.count > 0; });
    ASSERT_EQ(ends.count, 1);
    // The checks stand at 450 ms and 550 ms after the step end. At speed 2 a delay divided by the
    // speed would be over after 250 ms, and the first check would fail.
    advance(450);
    EXPECT_TRUE(v.visible()) << "500 ms, not divided by the speed";
    advance(100);
    EXPECT_FALSE(v.visible());
}

TEST_F(BattleCardViewTest, ContinuousEffectsStackAndTheOldestGoesFirst) {
    for (double speed : {1.0, 2.0}) {
        setSpeed(speed);
        auto& v = makeView();
        Counter ends(v, BattleCardView::STEP_END);
        // The same type is added twice on purpose. Effects form a list in the order they were
        // added, not a set, so the two entries of type 5 are separate.
        v.addContEffect(5);
        v.addContEffect(6);
        v.addContEffect(5);
        // The effects run side by side: all three end about 300 ms over the speed after they were
        // added, not one after another. At speed 2 the checks fall at 120 ms and 180 ms, around
        // the expected 150 ms.
        advance(300 / speed - 30);
        EXPECT_EQ(ends.count, 0) << speed;
        advance(60);
        EXPECT_EQ(ends.count, 3) << speed;
        EXPECT_EQ(v.contEffectTypes(), (std::vector<int>{5, 6, 5}));
        // Removal takes the first entry of the type and ends its step within the call. From {5, 6,
        // 5} this leaves {6, 5}, so the later effect of type 5 stays.
        v.removeContEffect(5);
        EXPECT_EQ(ends.count, 4);
        EXPECT_EQ(v.contEffectTypes(), (std::vector<int>{6, 5}));
        v.removeContEffect(42);
        EXPECT_EQ(ends.count, 5) << "a type that is not there still ends the step at once";
        EXPECT_EQ(v.contEffectTypes(), (std::vector<int>{6, 5}));
    }
}

TEST_F(BattleCardViewTest, ExpGainShowsItsClipUnlessTheCardIsAtItsHighestLevel) {
    auto& v = makeView();
    // A needexp of -1 stands for the highest level in this test. The gain is then not added, so
    // exp stays 30, yet the step has to end or the sequence would wait for it.
    auto top = card({{"exp", 30}, {"needexp", -1}});
    v.refreshWithData(top);
    Counter ends(v, BattleCardView::STEP_END);
    v.showAddExpAnimation(12);
    EXPECT_FALSE(overlay(v, "addExp"));
    EXPECT_EQ(top->intValue("exp"), 30);
    EXPECT_EQ(ends.count, 1) << "nothing plays, the step still ends";

    auto growing = card({{"exp", 30}, {"needexp", 100}});
    v.refreshWithData(growing);
    // The gain arrives as a string here and must be added as a number: 30 + 12 = 42, not joined
    // text.
    v.showAddExpAnimation("12");
    auto clip = std::dynamic_pointer_cast<BundleClip>(overlay(v, "addExp"));
    ASSERT_TRUE(clip);
    auto spr = BattleViewArt::child(clip.get(), "addExpSpr");
    auto tf = BattleViewArt::text(spr.get(), "addExpText");
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "+12 EXP");
    // The record holds the new total while the clip is still playing, as the step count below is
    // still 1. Code that reads the record need not wait for the animation.
    EXPECT_EQ(growing->intValue("exp"), 42);
    EXPECT_EQ(ends.count, 1);
    framesUntil([&] { return ends.count > 1; });
    EXPECT_EQ(ends.count, 2);
    EXPECT_FALSE(overlay(v, "addExp"));
}

// Hiding a mark takes it off the twin's container but the view keeps the object, and showing it
// again puts the same object back. Comparing the pointers proves that no second one was made.
TEST_F(BattleCardViewTest, MarksAndLabelsAreMadeOnceAndTakenOff) {
    auto& v = makeView();
    v.showNoGroupTip(true);
    auto tip = v.noGroupTip();
    ASSERT_TRUE(tip);
    EXPECT_EQ(overlay(v, "noGroupTip"), tip);
    v.hideNoGroupTip();
    EXPECT_FALSE(overlay(v, "noGroupTip"));
    v.showNoGroupTip(true);
    EXPECT_EQ(v.noGroupTip(), tip);

    v.addWinLabel(true);
    ASSERT_TRUE(v.winLabel());
    // With true the label stands on its last frame at once, with no stamp animation.
    EXPECT_EQ(v.winLabel()->currentFrame(), v.winLabel()->totalFrames());
    auto win = v.winLabel();
    v.removeWinLabel();
    EXPECT_FALSE(overlay(v, "winLabel"));
    v.addWinLabel();
    EXPECT_EQ(overlay(v, "winLabel"), win);

    // A used card carries no element mark.
    v.refreshWithData(card({{"used", true}}));
    v.addElementalTip();
    EXPECT_EQ(v.elementalMark(), "img_card_berestrict");
    // By the element table, 1 against 2 would give a mark on an unused card. This card is used, so
    // the call removes the old mark and puts no new one in its place.
    v.addRestrictElementalTip(card({{"elementalid", 2}}));
    EXPECT_EQ(v.elementalMark(), "");
    EXPECT_FALSE(overlay(v, "img_card_berestrict"));
    // Mind the names: addBeRestrictElementalTip shows the picture img_card_restrict, while
    // addElementalTip shows img_card_berestrict.
    v.addBeRestrictElementalTip();
    auto mark = overlay(v, "img_card_restrict");
    ASSERT_TRUE(mark);
    // The mark is enlarged by 96 / 73, about 1.315.
    EXPECT_NEAR(mark->scaleX(), 96.0 / 73.0, 1e-9);
    v.removeElementalTip();
    EXPECT_EQ(v.elementalMark(), "");
}

TEST_F(BattleCardViewTest, ElementalHighlightCallsBackOnceWithOrWithoutAnIcon) {
    auto& v = makeView();
    int calls = 0;
    auto holder = v.cardContent()->attrImage();
    ASSERT_TRUE(holder);
    // The holder is emptied to force the case without an icon. There is then nothing to animate,
    // and the callback has to run before the call returns.
    holder->removeChildren();
    v.showElementalHightLight([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "no icon: at once";

    auto icon = std::make_shared<platform::gpu::GpuSprite>();
    icon->setName("icon");
    holder->addChild(icon);
    v.showElementalHightLight([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The icon is moved into the highlight clip, not copied, so the holder lacks it during the
    // animation. At the end it must go back, and the holder must have nothing else left in it.
    EXPECT_NE(icon->parent(), holder.get()) << "the icon plays inside the clip";
    framesUntil([&] { return calls > 1; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(icon->parent(), holder.get());
    EXPECT_EQ(holder->numChildren(), 1);
}

TEST_F(BattleCardViewTest, TapOfTheTwinReachesTheHandlerWithTheSlot) {
    auto& v = makeView(true, 3, 500);
    v.refreshWithData(card());
    // One frame runs between filling the card and tapping it. The tap then names the twin by its
    // row and slot and goes down to the button inside it.
    ui().frame();
    int tapped = -1;
    v.setOnTap([&](BattleCardView& view) { tapped = view.cardIndex(); });
    ASSERT_TRUE(ui().tap("myCardGpu_3/cardButton"));
    EXPECT_EQ(tapped, 3);
}

// Starts a lowering, a value scroll, a continuous effect and a skill clip together, then disposes
// the view in the middle of them. Each of these would otherwise report its end through the
// callback or the step event.
TEST_F(BattleCardViewTest, DisposeEndsEveryPendingStepWithoutCallingBack) {
    auto& v = makeView();
    v.refreshWithData(card());
    int calls = 0;
    Counter ends(v, BattleCardView::STEP_END);
    v.setSelected(true);
    v.hideSelected([&] { ++calls; });
    v.showLeadershipAnimation(9, 1);
    v.addContEffect(3);
    v.showSkillEffect(1);
    auto twin = v.sBattleCardView();
    auto keep = views.back();
    // The view leaves the list so that TearDown does not dispose it a second time. The keep
    // pointer holds it alive, because v and its counter are still used after the dispose.
    views.pop_back();
    v.dispose();
    // The frames and the extra two seconds outlast the steps started above, so a late callback
    // would show up in the counts.
    for (int i = 0; i < 60; ++i) ui().frame();
    advance(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ends.count, 0);
    EXPECT_FALSE(twin->parent()) << "the twin leaves the GPU layer";
    EXPECT_FALSE(platform::TweenLib::isTweening(v.cardContainer().get()));
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// The strength count-up takes soldiers off the side's panel, one per figure
// after the hero, over 0.8 s (linear) or 1.2 s (eased) / speed, and calls back
// 500 ms / speed after it with the strength stored.
class StrengthTipTest : public BattleCardViewTest {
protected:
    // The panel goes first, before the views and the layers it was added to. It may already be
    // empty, since the looping tests dispose and reset it after each case.
    void TearDown() override {
        if (panel) panel->dispose();
        panel.reset();
        BattleCardViewTest::TearDown();
    }
    // Makes a side panel whose record holds the given remaining soldiers, and registers it as
    // "player1", the name under which the card view finds the panel to take soldiers from. A
    // second call replaces the pointer without disposing the old panel, so a loop has to dispose
    // it first.
    PlayerPanel& makeSidePanel(int soldiers) {
        panel = std::make_shared<PlayerPanel>("battle.playerpanel.myself", "spr_player_myself");
        classicLayer().addChild(panel);
        panel->initGpuView(*gpuLayer);
        auto rec = std::make_shared<Player>();
        rec->initWithData({{"life", 20}, {"remainSoldierNum", soldiers}, {"soldierStart", 40}});
        panel->refreshWithPlayerData(rec);
        SpriteController::o().setSpriteMap("player1", panel);
        return *panel;
    }
    std::shared_ptr<PlayerPanel> panel;
};

TEST_F(StrengthTipTest, CountUpTakesTheSoldiersAndEndsOnce) {
    struct Case {
        int soldiers;
        double random;
        double speed;
        double countMs;
    };
    // The random value picks the kind of count: below 0.70 it is linear and lasts 800 ms, from
    // 0.70 on it is eased and lasts 1200 ms, both divided by the speed. The rows with 0.69 and
    // 0.70 pin the border.
    const Case cases[] = {
        {0, 0.10, 1, 800},   // only the hero
        {12, 0.69, 1, 800},  // both soldier rows full
        {3, 0.70, 1, 1200},  // the eased count
        {5, 0.20, 2, 400},  {2, 0.95, 2, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(BattleViewArt::join({"soldiers ", std::to_string(c.soldiers), " speed ", std::to_string(c.speed),
                                          " random ", std::to_string(c.random)}));
        setSpeed(c.speed);
        // The value is copied into the lambda, so the random source does not refer to the table of
        // cases, which ends with this test.
        BattleRandom::setSource([r = c.random] { return r; });
        auto& side = makeSidePanel(20);
        auto& v = makeView(true, 1);
        // The current leadership of 6 has to be used for the strength, not the base 5. With 12
        // soldiers that makes 6 * 13 = 78.
        auto rec = card({{"leadership_actual", 6}, {"rarity", 5}});
        v.refreshWithData(rec);
        v.setSoldierNum(c.soldiers);
        int calls = 0;
        std::vector<int> soldiersSeen;
        v.showStrengthTip([&] { ++calls; });
        ASSERT_TRUE(v.strengthTip());
        ASSERT_TRUE(v.strengthLabel());
        ASSERT_TRUE(v.strengthExpression());
        EXPECT_EQ(v.strengthLabel()->text(), "0");
        EXPECT_EQ(v.expressionText()->text(), "x0=0");
        EXPECT_FALSE(v.cardSelectedBg()->visible()) << "lifted without the background";
        EXPECT_DOUBLE_EQ(v.cardContainer()->y(), -10);
        EXPECT_EQ(v.sBattleCardView()->scardContainer()->getChildIndex(v.strengthExpression().get()), 0);
        // The expression clip plays first; the count starts when it completes.
        framesUntil([&] { return !v.figures().empty(); });
        // One figure for the hero plus one per soldier. The list is empty while the expression
        // clip opens, so its filling marks the start of the count.
        ASSERT_EQ(static_cast<int>(v.figures().size()), c.soldiers + 1);
        EXPECT_EQ(v.figures()[0]->symbol(), "mc_myHeroJump");
        if (c.soldiers > 0) {
            EXPECT_EQ(v.figures()[1]->symbol(), "mc_mySoldierJump");
        }
        // Rows: the hero alone, then six, then the rest.
        for (int i = 1; i < static_cast<int>(v.figures().size()); ++i) {
            const auto& f = v.figures()[i];
            EXPECT_EQ(f->parent()->name(), i <= 6 ? "row1" : "row2") << i;
            // Within a row the figures stand 33.05 apart. Soldier 6 closes the first row at 5 *
            // 33.05 = 165.25, and soldier 7 starts the second row at 0.
            EXPECT_NEAR(f->x(), (i <= 6 ? i - 1 : i - 7) * 33.05, 1e-9) << i;
        }
        // The count is checked 60 ms before and 60 ms after its expected end. The later check
        // still falls well before the callback, which is due 500 ms over the speed after the
        // count.
        advance(c.countMs - 60);
        EXPECT_LT(v.countShown(), c.soldiers + 1);
        advance(120);
        EXPECT_EQ(v.countShown(), c.soldiers + 1);
        EXPECT_EQ(side.remainSoldierNum(), 20 - c.soldiers);
        // The panel's record and the figure on its twin must both have fallen by the number of
        // soldiers. The hero counts as a figure but takes nobody off the panel.
        EXPECT_DOUBLE_EQ(side.sPlayerPanel()->soldier(), 20 - c.soldiers);
        EXPECT_EQ(v.strengthLabel()->text(), std::to_string(6 * (c.soldiers + 1)));
        EXPECT_EQ(v.expressionText()->text(), BattleViewArt::join({"x", std::to_string(c.soldiers + 1), "=",
                                                                   std::to_string(6 * (c.soldiers + 1))}));
        EXPECT_EQ(calls, 0);
        // The strength is not stored while the figures count up. It appears in the record together
        // with the callback, so other code must wait for that before it reads the value.
        EXPECT_FALSE(rec->has("strength_actual"));
        advance(500 / c.speed + 40);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(rec->get("strength_actual"), 6 * (c.soldiers + 1));
        EXPECT_EQ(rec->get("strength"), 6 * (c.soldiers + 1));
        advance(2000);
        EXPECT_EQ(calls, 1);

        // Then a strength change scrolls the round's figure.
        Counter ends(v, BattleCardView::STEP_END);
        // The direction again picks the clip alone. The label and the record take the given 100,
        // whether it is above or below the strength just counted.
        v.showStrengthAnimation(100, -1);
        framesUntil([&] { return ends.count > 0; });
        EXPECT_EQ(ends.count, 1);
        EXPECT_EQ(v.strengthLabel()->text(), "100");
        EXPECT_EQ(rec->get("strength_actual"), 100);
        v.hideStrengthExpression();
        // The two parts are put away differently: the expression is dropped by the view, while the
        // strength tip is kept and only hidden.
        EXPECT_FALSE(v.strengthExpression());
        v.hideStrengthTip();
        EXPECT_FALSE(v.strengthTip()->visible());
        // The panel is disposed inside the loop, because the next case makes and registers a fresh
        // one with 20 soldiers.
        panel->dispose();
        panel.reset();
    }
}

// Two panels are registered here, and the card has to choose between them by name. The second
// panel is not held by the fixture, so the test disposes it itself.
TEST_F(StrengthTipTest, TheOpponentsCardCountsOnTheOtherPanelAndSlotThreeOpensLeft) {
    auto& own = makeSidePanel(20);
    auto other = std::make_shared<PlayerPanel>("battle.playerpanel.oppo", "spr_player_oppo");
    classicLayer().addChild(other);
    other->initGpuView(*gpuLayer);
    auto rec = std::make_shared<Player>();
    rec->initWithData({{"remainSoldierNum", 9}});
    other->refreshWithPlayerData(rec);
    SpriteController::o().setSpriteMap("player2", other);

    // Without a duel every card counts on "player1".
    auto& v = makeView(false, 3, 600, BattleCardView::OPPO_IN_Y);
    EXPECT_EQ(v._getPlayerPanelName(), "player1");
    auto duel = std::make_shared<Duel>();
    duel->refreshWithData({{"myPlayerName", "player1"}, {"currentRound", 1}});
    duel->setRoundData({{"roundNum", 1}});
    CEngine::enterDataModule(CDataModuleDuel::NAME);
    auto* module = CDataModuleDuel::registered();
    ASSERT_TRUE(module);
    module->setDuel(duel);
    ASSERT_TRUE(duel->getCurrentRound());
    // With a round present the name depends on the row: the opponent's card takes the panel that
    // is not the round's own player.
    duel->getCurrentRound()->setMyPlayerName("player1");
    EXPECT_EQ(v._getPlayerPanelName(), "player2");
    // Only the round's name is changed here, while the duel still says "player1". The panel name
    // flips all the same, so the round decides, not the duel.
    duel->getCurrentRound()->setMyPlayerName("player2");
    EXPECT_EQ(v._getPlayerPanelName(), "player1");
    duel->getCurrentRound()->setMyPlayerName("player1");

    // A random value of 0 selects the linear count. The hero and two soldiers at leadership 4 make
    // a strength of 12, and the other panel falls from 9 to 7.
    BattleRandom::setSource([] { return 0.0; });
    v.refreshWithData(card({{"leadership", 4}}));
    v.setSoldierNum(2);
    int calls = 0;
    v.showStrengthTip([&] { ++calls; });
    ASSERT_TRUE(v.strengthExpression());
    // Slot 3 uses the second expression clip, which opens to the left.
    EXPECT_EQ(v.strengthExpression()->symbol(), "mc_strengthExp_2");
    EXPECT_DOUBLE_EQ(v.cardContainer()->y(), 10) << "the opponent's card lifts downwards";
    // Three seconds cover the opening of the expression, the 800 ms count and the 500 ms pause
    // before the callback.
    advance(3000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(other->remainSoldierNum(), 7);
    EXPECT_EQ(own.remainSoldierNum(), 20);
    EXPECT_EQ(v.figures()[0]->symbol(), "mc_oppoHeroJump");
    EXPECT_EQ(v.strengthLabel()->text(), "12");
    other->dispose();
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// Silent sounds under the names the views play, told apart by the effect slot.
struct HeardSounds {
    // Registers one silent sound under each name in the default GPU asset store, where the views
    // look sounds up, and keeps the same objects so that last() can recognise them later.
    explicit HeardSounds(std::initializer_list<const char*> names) {
        auto store = AssetGroupManager::o().defaultGpuAsset();
        for (const char* n : names) {
            auto s = platform::sound::Sound::silence(60000);
            store->addSound(n, s);
            sounds[n] = s;
        }
    }
    // The newest effect, by name ("" for none of these).
    std::string last() const {
        // The sounds are told apart by identity, since they are all the same silence. The current
        // effect slot holds one sound, so this reports the latest effect and not everything that
        // was played.
        for (const auto& [name, s] : sounds)
            if (CSoundManager::getInstance().curSound().sound == s) return name;
        return "";
    }
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
};

// The linear count shows at most one figure a frame, so each soldier is seen
// leaving the panel on its own; the panel's twin is live while it counts.
TEST_F(StrengthTipTest, TheLinearCountTakesThePanelsSoldiersOneByOne) {
    struct Case {
        int soldiers;
        int slot;
    };
    // The sound is registered before a view exists, so the first count already finds it.
    HeardSounds heard({"s_soldier"});
    for (const Case& c : {Case{0, 0}, Case{12, 1}, Case{12, 3}, Case{7, 2}}) {
        SCOPED_TRACE(testing::Message() << "soldiers " << c.soldiers << " slot " << c.slot);
        setSpeed(1);
        BattleRandom::setSource([] { return 0.3; });
        // The effect slot is emptied for each case. Otherwise the sound left by the case before
        // would satisfy the check even if this count played nothing.
        CSoundManager::getInstance().setCurSound({});
        auto& side = makeSidePanel(20);
        auto& v = makeView(true, c.slot);
        v.refreshWithData(card({{"leadership", 3}}));
        v.setSoldierNum(c.soldiers);
        int calls = 0;
        v.showStrengthTip([&] { ++calls; });
        framesUntil([&] { return !v.figures().empty(); });
        ASSERT_EQ(static_cast<int>(v.figures().size()), c.soldiers + 1);
        // Rows clip what they hold; every figure is clipped to its own frame.
        for (int r = 0; r < 3; ++r) {
            auto row =
                BattleViewArt::child(v.strengthExpression().get(), BattleViewArt::join({"row", std::to_string(r)}));
            ASSERT_TRUE(row) << r;
            ASSERT_TRUE(row->scrollRect());
            EXPECT_DOUBLE_EQ(row->scrollRect()->width, 220);
            EXPECT_DOUBLE_EQ(row->scrollRect()->height, 68.35);
            // The rows are 68.35 high but only 42 apart, so neighbouring rows overlap and each one
            // needs its own clipping.
            EXPECT_DOUBLE_EQ(row->y() - BattleViewArt::child(v.strengthExpression().get(), "row0")->y(), 42.0 * r);
        }
        EXPECT_DOUBLE_EQ(BattleViewArt::child(v.strengthExpression().get(), "row0")->x(), c.slot == 3 ? 292.9 : 455.95);
        for (const auto& f : v.figures()) {
            ASSERT_TRUE(f->scrollRect());
            EXPECT_DOUBLE_EQ(f->scrollRect()->width, 65.7);
        }
        // Collects each new soldier count of the panel. A count that skipped a soldier in one
        // frame would leave a gap in this list and fail the comparison below.
        std::vector<int> remains{side.remainSoldierNum()};
        double lastFigure = side.sPlayerPanel()->soldier();
        // The limit of 40 frames ends the loop if the count gets stuck, and the assertion after it
        // then reports the failure instead of a hanging test.
        for (int f = 0; f < 40 && v.countShown() < c.soldiers + 1; ++f) {
            ui().frame();
            const int shown = v.countShown();
            for (int i = 0; i < static_cast<int>(v.figures().size()); ++i)
                EXPECT_EQ(v.figures()[i]->visible(), i < shown) << "figure " << i << " at count " << shown;
            // The first figure shown is the hero, so the panel loses one soldier less than the
            // figures on show: at count 1 it still has 20, at count 4 it has 17.
            EXPECT_EQ(side.remainSoldierNum(), 20 - std::max(0, shown - 1)) << "count " << shown;
            if (remains.back() != side.remainSoldierNum()) remains.push_back(side.remainSoldierNum());
            EXPECT_LE(side.sPlayerPanel()->soldier(), lastFigure) << "the panel's figure only falls";
            lastFigure = side.sPlayerPanel()->soldier();
            // The first and the last count are left out, because the panel's twin may still be
            // flattened before the first soldier leaves and again once the count is over.
            if (shown > 1 && shown < c.soldiers + 1) {
                EXPECT_FALSE(side.sPlayerPanel()->isFlattened()) << "live while it counts";
            }
        }
        ASSERT_EQ(v.countShown(), c.soldiers + 1);
        std::vector<int> oneByOne;
        // The expected list runs down to the final number: for 7 soldiers it is 20, 19 and so on
        // to 13, and for none it is 20 alone.
        for (int n = 20; n >= 20 - c.soldiers; --n) oneByOne.push_back(n);
        EXPECT_EQ(remains, oneByOne);
        EXPECT_EQ(heard.last(), "s_soldier");
        // The figure on the panel's twin may lag behind the record, so it gets another 100 ms
        // before its exact end value and the renewed flattening are checked.
        advance(100);
        EXPECT_DOUBLE_EQ(side.sPlayerPanel()->soldier(), 20 - c.soldiers);
        EXPECT_TRUE(side.sPlayerPanel()->isFlattened()) << "flattened again at the end of the count";
        EXPECT_EQ(v.expressionText()->text(), BattleViewArt::join({"x", std::to_string(c.soldiers + 1), "=",
                                                                   std::to_string(3 * (c.soldiers + 1))}));
        advance(600);
        EXPECT_EQ(calls, 1);
        panel->dispose();
        panel.reset();
    }
}

// The expression opens sideways from the card: slot 3's background grows to
// the left from a fixed right edge, the others' to the right from a fixed left edge.
TEST_F(StrengthTipTest, TheExpressionOpensAwayFromTheCard) {
    for (int slot : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "slot " << slot);
        makeSidePanel(20);
        auto& v = makeView(true, slot);
        v.refreshWithData(card({{"rarity", 4}}));
        v.showStrengthTip();
        auto expr = v.strengthExpression();
        ASSERT_TRUE(expr);
        auto holder = BattleViewArt::child(expr.get(), "strengthBg");
        ASSERT_TRUE(holder);
        ASSERT_EQ(holder->numChildren(), 1);
        // One frame runs first, so that the opening has begun and there is a first width to
        // compare with.
        ui().frame();
        // The bounds are measured in the expression's own coordinates, so the place of the card on
        // the screen does not enter the comparison.
        const auto first = holder->getBounds(expr.get());
        framesUntil([&] { return !v.figures().empty(); });
        const auto last = holder->getBounds(expr.get());
        EXPECT_GT(last.width, first.width * 2) << "it opens";
        if (slot == 3) {
            // The edge next to the card may move by half a unit at most, while the far edge has to
            // move by more than 50. Together these show the direction of the opening, which the
            // width alone would not.
            EXPECT_NEAR(last.right(), first.right(), 0.5);
            EXPECT_LT(last.x, first.x - 50);
        } else {
            EXPECT_NEAR(last.x, first.x, 0.5);
            EXPECT_GT(last.right(), first.right() + 50);
        }
        EXPECT_DOUBLE_EQ(holder->getChildAt(0)->height(), 195);
        EXPECT_EQ(holder->getChildAt(0)->scaleX() < 0, slot == 3) << "slot 3's picture is mirrored";
        panel->dispose();
        panel.reset();
    }
}

TEST_F(BattleCardViewTest, TemporaryShowBringsBackOnlyAHiddenCard) {
    struct Case {
        const char* what;
        bool mine, hidden, greyWon;
        int shows;
        bool flagAfterShow;
        double yShown;
        bool visibleAfterHide;
        double yAfterHide;
    };
    // The rows cross the side, the starting state and the number of shows. The row that shows
    // twice and hides once proves that the temporary state is a flag and not a counter, since a
    // single hide is enough.
    const Case cases[] = {
        {"own card out of view", true, true, true, 1, true, BattleCardView::MY_IN_Y, false, BattleCardView::MY_OUT_Y},
        {"opponent's card out of view", false, true, false, 1, true, BattleCardView::OPPO_IN_Y, false,
         BattleCardView::OPPO_OUT_Y},
        {"shown twice, hidden once", false, true, true, 2, true, BattleCardView::OPPO_IN_Y, false,
         BattleCardView::OPPO_OUT_Y},
        {"own card in view", true, false, true, 1, false, BattleCardView::MY_IN_Y, true, BattleCardView::MY_IN_Y},
        {"opponent's card in view", false, false, false, 2, false, BattleCardView::OPPO_IN_Y, true,
         BattleCardView::OPPO_IN_Y},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& v = makeView(c.mine, 1, 300, c.mine ? BattleCardView::MY_IN_Y : BattleCardView::OPPO_IN_Y);
        if (c.greyWon) v.refreshWithData(card({{"used", true}, {"win", true}}));
        // The card is greyed first and moved out afterwards, so it is hidden with its filter and
        // label still on. Bringing it back has to remove both, while a card in view keeps them.
        if (c.hidden) v.moveOut();
        for (int i = 0; i < c.shows; ++i) v._showUnselectedCard();
        EXPECT_EQ(v.temporaryShow(), c.flagAfterShow);
        EXPECT_TRUE(v.visible());
        EXPECT_TRUE(v.sBattleCardView()->visible());
        EXPECT_DOUBLE_EQ(v.y(), c.yShown);
        EXPECT_DOUBLE_EQ(v.sBattleCardView()->y(), c.yShown + 104.5);
        if (c.greyWon) {
            EXPECT_EQ(v.isGray(), !c.hidden) << "a card brought back loses its grey";
            EXPECT_EQ(static_cast<bool>(overlay(v, "winLabel")), !c.hidden) << "and its label";
        }
        v._hideUnselectedCard();
        EXPECT_FALSE(v.temporaryShow());
        EXPECT_EQ(v.visible(), c.visibleAfterHide);
        EXPECT_DOUBLE_EQ(v.y(), c.yAfterHide);
        // The first hide cleared the flag, so this one must do nothing. Without that rule a second
        // call could send away a card that belongs in its row.
        v._hideUnselectedCard();
        EXPECT_EQ(v.visible(), c.visibleAfterHide) << "a second hide changes nothing";
    }
}

// An opponent card is marked against the card the player picked, by the
// element table: restraining the picked card, restrained by it, or neither.
TEST_F(BattleCardViewTest, RestrictMarksFollowTheElementTableAndSkipUsedCards) {
    struct Case {
        int element, picked;
        bool used;
        const char* mark;
    };
    // The first two rows are the same pair seen from both sides: 1 against 2 gives one mark and 2
    // against 1 the other. Unrelated or equal elements give none, and the last row repeats the
    // first with a used card.
    const Case cases[] = {
        {1, 2, false, "img_card_berestrict"},
        {2, 1, false, "img_card_restrict"},
        {1, 3, false, ""},
        {7, 4, false, "img_card_berestrict"},
        {7, 6, false, "img_card_restrict"},
        {4, 4, false, ""},
        {1, 2, true, ""},
    };
    auto& v = makeView(false, 0, 120, BattleCardView::OPPO_IN_Y);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.element << " against " << c.picked << (c.used ? " used" : ""));
        // A mark from before goes whatever comes.
        v.addElementalTip();
        // The view is reused for all rows and carries a mark put on just before. The rows that
        // expect no mark therefore also prove that the old one is removed.
        v.refreshWithData(card({{"elementalid", c.element}, {"used", c.used}}));
        v.addRestrictElementalTip(card({{"elementalid", c.picked}}));
        EXPECT_EQ(v.elementalMark(), c.mark);
        int marks = 0;
        for (const char* name : {"img_card_berestrict", "img_card_restrict"})
            if (auto m = overlay(v, name)) {
                ++marks;
                EXPECT_NEAR(m->scaleX(), 96.0 / 73.0, 1e-9);
                EXPECT_NEAR(m->scaleY(), 96.0 / 73.0, 1e-9);
                // The mark has to be the last child of its container, or the card face would cover
                // it.
                EXPECT_EQ(m->parent()->getChildIndex(m.get()), m->parent()->numChildren() - 1) << "on top";
            }
        EXPECT_EQ(marks, std::string(c.mark).empty() ? 0 : 1) << "one mark at most";
    }
}

TEST_F(BattleCardViewTest, ATypeWithoutAClipEndsItsStepAndIsToldOnce) {
    auto& v = makeView();
    Counter ends(v, BattleCardView::STEP_END);
    v.showSkillEffect(99997);
    v.showSkillEffect(99997);
    v.addContEffect(99997);
    // The two skill steps need no time, but the continuous effect keeps its usual 300 ms even
    // without a clip. 400 ms is enough for all three step ends.
    advance(400);
    EXPECT_EQ(ends.count, 3);
    // Three calls ask for the same absent class, through two different methods, and the log may
    // mention it once. The views must share the memory of what was already reported.
    int told = 0;
    for (const auto& line : logLines())
        if (line.find("[BattleViewArt] no class battle.skill_99997 ") != std::string::npos) ++told;
    EXPECT_EQ(told, 1) << "the views say it once";
}

// The highlight works on the face's live children, then caches it again.
TEST_F(BattleCardViewTest, ElementalHighlightUnflattensTheFaceUntilItsEnd) {
    auto& v = makeView();
    v.refreshWithData(card());
    // Checks the starting state, because the unflattening below would prove nothing if the face
    // had not been flattened.
    ASSERT_TRUE(v.cardContent()->isFlattened());
    auto holder = v.cardContent()->attrImage();
    // Without an icon the highlight calls back at once and there is no time during which the face
    // could be seen unflattened. A plain sprite stands in when the art supplied none.
    if (holder->numChildren() == 0) holder->addChild(std::make_shared<platform::gpu::GpuSprite>());
    int calls = 0;
    v.showElementalHightLight([&] { ++calls; });
    EXPECT_FALSE(v.cardContent()->isFlattened());
    framesUntil([&] { return calls > 0; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(v.cardContent()->isFlattened());
}

// Every skill the simulated server's duel sends, and every named one, has a
// clip whose timeline moves; the two-strike type lasts past its frame 14.
TEST_F(BattleCardViewTest, SkillClipsHaveRealTimelines) {
    struct Case {
        int type;
        int minFrames;
    };
    std::vector<Case> cases;
    for (int t : {1, 2, 3, 4, 6, 7, 9, 11, 12, 16, 17, 18, 19, 20, 23, 24, 25, 28, 33, 34, 37, 39, 40})
        cases.push_back({t, 6});
    // This type must last at least 15 frames, because its timeline has to go on after frame 14.
    // The others have to reach 6.
    cases.push_back({73, 15});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        auto clip = BattleViewArt::classicClip(BattleViewArt::join({"battle.skill_", std::to_string(c.type)}),
                                               BattleViewArt::SKILL_BUNDLE);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->totalFrames(), c.minFrames);
        // Some child stands otherwise in the middle than at the start.
        auto look = [&](int frame) {
            // Takes a snapshot of the clip at one frame: five numbers for each child, then the
            // number of children. Two snapshots differ as soon as a child moves, fades, is scaled
            // sideways, changes visibility, appears or goes.
            clip->gotoAndStop(frame);
            std::vector<double> out;
            for (const auto& ch : clip->children())
                for (double p : {ch->x(), ch->y(), ch->alpha(), ch->scaleX(), ch->visible() ? 1.0 : 0.0})
                    out.push_back(p);
            out.push_back(static_cast<double>(clip->numChildren()));
            return out;
        };
        const auto start = look(1);
        // The second snapshot is taken just past the middle, for example at frame 4 of 6. The last
        // frame would be a poor choice, since an effect may end looking as it began.
        EXPECT_NE(start, look(clip->totalFrames() / 2 + 1)) << "the clip moves";
    }
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// The GPU clips the card views and panels play: each runs a real timeline and
// holds, on every frame, the same parts the code fills when it makes the clip.
TEST_F(BattleCardViewTest, GpuClipsKeepTheirPartsOnEveryFrame) {
    struct Case {
        std::string symbol;
        std::vector<std::string> parts;  // "holder/field" or "holder"
        std::string mover;               // the part whose placement the timeline changes
    };
    std::vector<Case> cases;
    for (const char* sign : {"mc_cardAdd", "mc_cardSub"})
        for (const char* type : {"Leadership", "Power", "Strength", "Life", "Soldier"})
            cases.push_back({BattleViewArt::join({sign, type}), {"changeNumMC/changeNumText"}, "changeNumMC"});
    cases.push_back({"mc_strengthTip", {"strengthLabelMC/strengthLabel", "strengthLabelMC/strengthTip"}, "bg"});
    for (const char* e : {"mc_strengthExp_1", "mc_strengthExp_2"})
        cases.push_back({e,
                         {"strengthBg", "strengthExpressionMC/leadershipText", "strengthExpressionMC/expressionText"},
                         "strengthBg"});
    cases.push_back({"mc_cardaddexp", {"addExpSpr/addExpText"}, "addExpSpr"});
    cases.push_back({"mc_cardelemlight", {"container"}, "light"});
    cases.push_back({"mc_cardwin", {"win"}, "win"});
    cases.push_back({"mc_cardlose", {"lose"}, "lose"});
    for (const char* j : {"mc_myHeroJump", "mc_oppoHeroJump", "mc_mySoldierJump", "mc_oppoSoldierJump"})
        cases.push_back({j, {}, "figure"});

    // Each clip is walked through frame by frame. Two things have to hold together: the named
    // parts stay the same objects, and the mover changes its placement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        auto clip = BattleViewArt::clip(c.symbol);
        ASSERT_TRUE(clip);
        ASSERT_GE(clip->totalFrames(), 6) << "a timeline, not a still";
        // Looks up a part by its path. With a slash it goes through the holder, without one it
        // takes a direct child, and a missing holder gives null so that the assertion can name the
        // part and the frame.
        auto find = [&](const std::string& part) -> std::shared_ptr<platform::display::DisplayObject> {
            const auto slash = part.find('/');
            if (slash == std::string::npos) return clip->getChildByName(part);
            auto holder = BattleViewArt::child(clip.get(), part.substr(0, slash));
            return holder ? holder->getChildByName(part.substr(slash + 1)) : nullptr;
        };
        std::vector<std::shared_ptr<platform::display::DisplayObject>> first;
        clip->gotoAndStop(1);
        for (const auto& p : c.parts) first.push_back(find(p));
        std::set<std::vector<double>> placements;
        for (int f = 1; f <= clip->totalFrames(); ++f) {
            clip->gotoAndStop(f);
            for (size_t i = 0; i < c.parts.size(); ++i) {
                auto now = find(c.parts[i]);
                ASSERT_TRUE(now) << c.parts[i] << " at frame " << f;
                // The views fill a part's text when they make the clip. If the timeline swapped
                // the part for another object on a later frame, the text set before would be lost.
                EXPECT_EQ(now, first[i]) << c.parts[i] << " stays the same object at frame " << f;
            }
            auto mover = clip->getChildByName(c.mover);
            ASSERT_TRUE(mover) << c.mover << " at frame " << f;
            placements.insert({mover->x(), mover->y(), mover->alpha(), mover->scaleX(), mover->scaleY()});
        }
        // The set keeps distinct placements only. Three or more mean real movement, where two
        // could be a single jump between otherwise still frames.
        EXPECT_GE(placements.size(), 3u) << "the timeline moves " << c.mover;
    }
}

// A number change drifts off and fades; a stamp lands from above full size and
// stays on its last frame.
TEST_F(BattleCardViewTest, ChangeClipsRiseAndStampsLand) {
    for (const char* symbol : {"mc_cardAddLeadership", "mc_cardSubLife", "mc_cardAddSoldier"}) {
        SCOPED_TRACE(symbol);
        auto clip = BattleViewArt::clip(symbol);
        ASSERT_TRUE(clip);
        clip->gotoAndStop(1);
        const auto start = clip->getChildByName("changeNumMC");
        // The numbers are copied before the clip is moved on, because the same child object is
        // expected on each frame and its values change with the timeline.
        const double y0 = start->y(), a0 = start->alpha();
        clip->gotoAndStop(clip->totalFrames());
        const auto end = clip->getChildByName("changeNumMC");
        // The distance is taken without its sign, so a clip may drift up or down as long as it
        // ends more than 10 away.
        EXPECT_GT(std::fabs(end->y() - y0), 10) << "drifts off its figure";
        EXPECT_LT(end->alpha(), a0) << "fades";
    }
    auto& v = makeView();
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        if (win) v.addWinLabel();
        else v.addLoseLabel();
        const auto& label = win ? v.winLabel() : v.loseLabel();
        const char* part = win ? "win" : "lose";
        ASSERT_TRUE(label);
        EXPECT_FALSE(label->loop);
        // Read right after the label is added and before a frame has run, so this is the size at
        // the start of the stamp. It must be more than 1.2 times the final size.
        EXPECT_GT(label->getChildByName(part)->scaleX(), 1.2) << "comes down from above";
        // Sixty frames outlast the stamp. As the label does not loop, it has to rest on its last
        // frame at full size and full alpha instead of starting again.
        for (int i = 0; i < 60; ++i) ui().frame();
        EXPECT_EQ(label->currentFrame(), label->totalFrames()) << "stays on its last frame";
        EXPECT_DOUBLE_EQ(label->getChildByName(part)->scaleX(), 1);
        EXPECT_DOUBLE_EQ(label->getChildByName(part)->alpha(), 1);
    }
}

}  // namespace
}  // namespace zentrove::test
