// Story levels 1-3-1 to 1-5-1 on the real battle screen: which card each round lets the player take, how many
// soldiers the start-fight button accepts, where the guide clip points and which voice-over speaks, the level's
// marks, and a battle left while a tap card waits.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/battle/levels/StoryLevelFixture.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/levelguide/level7/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level3/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level4/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level5/BattleGuideController.h"
#include "game/ui/battle/object/Round.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/Image.h"

using namespace zentrove;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

namespace {

// Plays three scripted story levels and checks the shared clip's frame and layer, the current
// voice and the choices sent. Open republishes protected members of whichever level view it is
// given. build fills one of v3, v4 and v5 and clears the others, while story holds the same view
// under its base type; helpers that need a republished member go through the typed pointer that is
// set. A test puts a round, calls startChoose, takes a card, sets a soldier count and presses
// start-fight, reading the clip between the steps.
template <class V>
class Open : public V {
public:
    using V::_entrust;
    using V::_onClickCloseChooseNumButton;
    using V::_onClickStartFightButton;
    using V::_soldierSliderButton;
    using V::V;
};
using Open3 = Open<newLevelGuide::level3::BattleGuideView>;
using Open4 = Open<newLevelGuide::level4::BattleGuideView>;
using Open5 = Open<newLevelGuide::level5::BattleGuideView>;

constexpr const char* kClip = "battleGuideNew";

class StoryLevel345 : public test::StoryLevelFixture {
protected:
    void build(const std::string& level, const Json& round, int soldiers = 10, bool firstUsed = false) {
        // firstUsed shapes only my hand; the soldier number goes into the duel record, which has
        // to be complete before the view is built.
        const Json record = duelRecord(soldiers, myHand(firstUsed));
        // All three are cleared first, because startFight and closePanel press on every typed
        // pointer that is set; one left from an earlier build would get the press as well.
        v3.reset();
        v4.reset();
        v5.reset();
        if (level == "1-3-1") {
            ASSERT_NO_FATAL_FAILURE(
                buildLevel(level, newLevelGuide::level3::BattleGuideController::o(), record, round, v3));
            story = v3;
        } else if (level == "1-4-1") {
            ASSERT_NO_FATAL_FAILURE(
                buildLevel(level, newLevelGuide::level4::BattleGuideController::o(), record, round, v4));
            // Reached only if the build succeeded; after a fatal failure story still holds the
            // view of the build before.
            story = v4;
        } else {
            ASSERT_NO_FATAL_FAILURE(
                buildLevel(level, newLevelGuide::level5::BattleGuideController::o(), record, round, v5));
            story = v5;
        }
    }
    // The frame pointed at on the battle screen, 0 for none.
    int pointer() { return shownFrame(kClip, story.get()); }
    // The tap card waiting on the popup layer, 0 for none.
    int tapCard() { return shownFrame(kClip, popupLayer()); }
    // Asks the view for a count, which the level may cut: in 1-5-1 asking for 5 leaves 3. Read
    // choosedSoliderNum back rather than relying on n.
    void count(int n) { story->setChoosedSoliderNum(n); }
    // Presses start-fight; whether a choice went to the server.
    bool startFight(int& cardIndex, int& soldiers) {
        // Only a choice added after this point counts as sent. When none is, both output arguments
        // keep their old values, so callers set them to -1 beforehand.
        const auto before = choices.size();
        if (v3) v3->_onClickStartFightButton(nullptr);
        if (v4) v4->_onClickStartFightButton(nullptr);
        if (v5) v5->_onClickStartFightButton(nullptr);
        advance(50);
        if (choices.size() == before) return false;
        cardIndex = choices.back().value("cardIndex", -1);
        soldiers = choices.back().value("soldierNum", -1);
        return true;
    }
    bool startFight() {
        int i = 0, n = 0;
        return startFight(i, n);
    }
    void closePanel() {
        if (v3) v3->_onClickCloseChooseNumButton(nullptr);
        if (v4) v4->_onClickCloseChooseNumButton(nullptr);
        if (v5) v5->_onClickCloseChooseNumButton(nullptr);
        advance(300);
    }
    // Needs a finished build: with all three pointers null, the last branch would go through a
    // null v5. The button belongs to the view, so do not keep the reference past the next build.
    platform::display::DisplayObject& slider() {
        auto s = v3 ? v3->_soldierSliderButton : v4 ? v4->_soldierSliderButton : v5->_soldierSliderButton;
        return *s;
    }
    // The next round on my turn, as the server starts it.
    void nextRound(int n) {
        // The round has to be in place before the turn is announced, since the turn's pointer is
        // chosen from the current round.
        putRound(roundRecord(n));
        startChoose();
    }

    // Shares ownership with the typed pointer. A test that wants the view destroyed has to reset
    // both of them and the fixture's view.
    std::shared_ptr<newLevelGuide::BattleGuideBaseView> story;
    std::shared_ptr<Open3> v3;
    std::shared_ptr<Open4> v4;
    std::shared_ptr<Open5> v5;
};

TEST_F(StoryLevel345, TurnStartPointsAtTheRoundsCardWithItsVoice) {
    struct Case {
        const char* level;
        int roundNum;
        bool firstUsed;
        bool onPopup;  // a tap card rather than a pointer
        int frame;
        const char* voice;
        double from;  // ms into the voice
    } const cases[] = {
        {"1-3-1", 1, false, false, 22, "guide8", 400}, {"1-3-1", 2, false, false, 21, "guide10", 400},
        {"1-4-1", 1, false, true, 34, "guide11", 400}, {"1-4-1", 2, false, false, 37, "guide14", 0},
        {"1-5-1", 1, false, false, 31, "", 0},         {"1-5-1", 2, false, false, 35, "", 0},
        {"1-5-1", 2, true, false, 38, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " round " << c.roundNum << (c.firstUsed ? " card 1 used" : ""));
        // Built without a round, so that the first round this screen sees is the opponent's turn
        // below.
        ASSERT_NO_FATAL_FAILURE(build(c.level, Json(), 10, c.firstUsed));
        // The opponent's turn: nothing yet.
        putRound(roundRecord(c.roundNum, "player2", Round::STATE::INIT));
        // Emptied so that a voice left from the row before cannot be read as this turn's.
        CSoundManager::getInstance().setCurSound({});
        startChoose();
        // The sum is 0 only when the clip is on neither layer, so one check rules out a pointer
        // and a tap card.
        EXPECT_EQ(pointer() + tapCard(), 0);
        EXPECT_EQ(voiceNow(), "");
        // The same round with player2's choice made: now it is my turn, and only now may the clip
        // and the voice come.
        putRound(roundRecord(c.roundNum, "player2", Round::STATE::ONECHOOSED));
        startChoose();
        EXPECT_EQ(c.onPopup ? tapCard() : pointer(), c.frame);
        EXPECT_EQ(voiceNow(), c.voice);
        // Rows with an empty voice have no start position to compare.
        if (*c.voice) {
            EXPECT_NEAR(voiceStart(), c.from, 40);
        }
    }
}

TEST_F(StoryLevel345, Level131RoundOneTakesOnlyCardTwoSilentlyWithTheSliderGreyed) {
    ASSERT_NO_FATAL_FAILURE(build("1-3-1", roundRecord(1)));
    startChoose();
    ASSERT_EQ(pointer(), 22);
    // Round 1 takes index 1 only, so both neighbours are tried. A refused tap must leave no trace:
    // no panel, no sound, no details, and the pointer unmoved.
    for (int wrong : {0, 2}) {
        SCOPED_TRACE(wrong);
        CSoundManager::getInstance().setCurSound({});
        EXPECT_FALSE(tapMyCard(wrong));
        EXPECT_EQ(CSoundManager::getInstance().curSound().sound, nullptr) << "no click sound";
        EXPECT_EQ(standIns["CModuleCardShow"]->entered(), 0) << "no card details";
        EXPECT_EQ(pointer(), 22);
    }
    ASSERT_TRUE(tapMyCard(1));
    // This round wants 0 soldiers and the count starts there, so the pointer goes straight to the
    // start button's frame 2 instead of the slider's 15.
    EXPECT_EQ(pointer(), 2);
    EXPECT_FALSE(slider().mouseEnabled());
    EXPECT_FALSE(slider().filters().empty()) << "greyed";
    // The plus button still counts up; the start button then waits for 0 again.
    count(2);
    EXPECT_EQ(pointer(), 2);
    // The pointer stays on frame 2 with 2 soldiers chosen, yet the press sends nothing: pointer
    // and button are decided separately in this round.
    EXPECT_FALSE(startFight());
    count(0);
    int card = -1, soldiers = -1;
    ASSERT_TRUE(startFight(card, soldiers));
    EXPECT_EQ(card, 1);
    EXPECT_EQ(soldiers, 0);
    EXPECT_EQ(pointer() + tapCard(), 0) << "the clip goes as the choice is sent";

    // A later round: any card, all soldiers, the slider back.
    nextRound(2);
    EXPECT_EQ(pointer(), 21);
    ASSERT_TRUE(tapMyCard(0));
    // The same view served round 1, so the greying has to be undone when a later round's card is
    // taken.
    EXPECT_TRUE(slider().mouseEnabled());
    EXPECT_TRUE(slider().filters().empty());
    EXPECT_EQ(pointer(), 15);
    count(10);
    EXPECT_EQ(pointer(), 2);
    // The pointer follows the count both ways: 10 of 10 gives frame 2, and going back to 9 returns
    // it to 15 and blocks the start.
    count(9);
    EXPECT_EQ(pointer(), 15);
    EXPECT_FALSE(startFight());
    count(10);
    ASSERT_TRUE(startFight(card, soldiers));
    EXPECT_EQ(card, 0);
    EXPECT_EQ(soldiers, 10);
}

TEST_F(StoryLevel345, Level141RoundOneCardOneWithAllThenNoneLater) {
    ASSERT_NO_FATAL_FAILURE(build("1-4-1", roundRecord(1)));
    startChoose();
    ASSERT_EQ(tapCard(), 34);
    ASSERT_TRUE(tapClip(kClip)) << ui().lastFailure();
    EXPECT_EQ(tapCard(), 0);
    EXPECT_EQ(pointer(), 35);
    // Still round 1 with the pointer up, so the refusal comes from the round's rule and not from a
    // waiting tap card.
    EXPECT_FALSE(tapMyCard(1));
    EXPECT_EQ(standIns["CModuleCardShow"]->entered(), 0);
    ASSERT_TRUE(tapMyCard(0));
    EXPECT_EQ(pointer(), 15);
    count(10);
    EXPECT_EQ(pointer(), 2);
    // 4 of 10 is not all, so the pointer leaves the start button and the press below is refused.
    count(4);
    EXPECT_EQ(pointer(), 15);
    EXPECT_FALSE(startFight());
    count(10);
    int card = -1, soldiers = -1;
    ASSERT_TRUE(startFight(card, soldiers));
    EXPECT_EQ(card, 0);
    EXPECT_EQ(soldiers, 10);

    nextRound(2);
    EXPECT_EQ(pointer(), 37);
    // Index 2 is taken here, although round 1 refused index 1: the limit to the first card holds
    // for round 1 only.
    ASSERT_TRUE(tapMyCard(2));
    EXPECT_EQ(pointer(), 2);
    count(1);
    EXPECT_EQ(pointer(), 2) << "later rounds point at the start button whatever the count";
    EXPECT_FALSE(startFight()) << "one soldier is one too many";
    count(0);
    ASSERT_TRUE(startFight(card, soldiers));
    EXPECT_EQ(card, 2);
    EXPECT_EQ(soldiers, 0);
}

// A count above three is cut to three before the pointer and the start button look at it. Asked 10
// in round 1: kept 3, frame 2, start accepted. Asked 2: kept 2, the start refused, and the pointer
// on frame 6 in round 1 but 15 in round 2.
TEST_F(StoryLevel345, Level151CountStopsAtThree) {
    struct Case {
        int roundNum;
        int asked;
        int kept;
        int frame;
    } const cases[] = {
        {1, 5, 3, 2}, {1, 10, 3, 2}, {1, 3, 3, 2},  {1, 2, 2, 6},
        {1, 0, 0, 6}, {2, 5, 3, 2},  {2, 2, 2, 15}, {2, 1, 1, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.roundNum << " asked " << c.asked);
        ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(c.roundNum)));
        startChoose();
        ASSERT_TRUE(tapMyCard(0));
        ASSERT_TRUE(tapClip(kClip));  // the elemental card of the first card taken
        // Sets another value first, so that the count under test is a real change even when it is
        // 0: that row goes 1, then 0, while the others go 0, then the asked number.
        count(c.asked == 0 ? 1 : 0);
        count(c.asked);
        EXPECT_EQ(story->choosedSoliderNum(), c.kept);
        EXPECT_EQ(pointer(), c.frame);
        // Exactly three starts the fight. Asking for 5 or 10 passes too, because the check sees
        // the kept count.
        EXPECT_EQ(startFight(), c.kept == 3);
    }
}

TEST_F(StoryLevel345, Level151PlusAtThreeKeepsThreeAndFewSoldiersNeverStart) {
    ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(tapMyCard(0));
    ASSERT_TRUE(tapClip(kClip));
    count(3);
    // Goes through the real button, so the limit is proved for the player's own taps and not only
    // for counts set from code.
    ASSERT_TRUE(ui().tap("plusButton")) << ui().lastFailure();
    advance(10);
    EXPECT_EQ(story->choosedSoliderNum(), 3);
    EXPECT_EQ(pointer(), 2);

    // With two soldiers in all, asking for 5 is held at 2 by the supply, below the three the start
    // button wants.
    ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(1), 2));
    startChoose();
    ASSERT_TRUE(tapMyCard(0));
    ASSERT_TRUE(tapClip(kClip));
    count(5);
    EXPECT_EQ(story->choosedSoliderNum(), 2);
    EXPECT_FALSE(startFight());
}

TEST_F(StoryLevel345, Level151FirstCardExplainsTheElementsOncePerBattle) {
    ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(tapMyCard(1));
    EXPECT_EQ(tapCard(), 33);
    EXPECT_EQ(voiceNow(), "guide15");
    ASSERT_TRUE(tapClip(kClip));
    EXPECT_EQ(tapCard(), 0);
    EXPECT_EQ(pointer(), 6);
    // Closing lets the same card be taken a second time within one battle, which is what the
    // once-only rule is about.
    closePanel();
    EXPECT_EQ(pointer(), 31) << "the close button points at the round's cards again";
    // guide15 is still the current sound from the first time; without this the check for silence
    // below would read it.
    CSoundManager::getInstance().setCurSound({});
    ASSERT_TRUE(tapMyCard(1));
    EXPECT_EQ(tapCard(), 0) << "once per battle";
    EXPECT_EQ(voiceNow(), "");
    EXPECT_EQ(pointer(), 6);
    // A replay of the level explains it again.
    ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(2)));
    startChoose();
    ASSERT_TRUE(tapMyCard(0));
    // The controller comes from the same o() in both builds, so the memory of having explained the
    // elements must not carry over into the new battle.
    EXPECT_EQ(tapCard(), 33);
}

TEST_F(StoryLevel345, ClosingTheChoosePanelPointsBack) {
    struct Case {
        const char* level;
        int roundNum;
        int frame;
    } const cases[] = {
        {"1-3-1", 1, 22}, {"1-3-1", 2, 21}, {"1-4-1", 1, 35}, {"1-4-1", 2, 37}, {"1-5-1", 2, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " round " << c.roundNum);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(c.roundNum)));
        startChoose();
        // Only 1-4-1 round 1 opens with a tap card; it has to be tapped away before a card can be
        // taken. The other rows already have their pointer.
        if (tapCard()) {
            ASSERT_TRUE(tapClip(kClip));
        }
        // 1-3-1 round 1 accepts index 1 alone; every other row takes index 0. The std::string
        // makes this compare text rather than pointers.
        ASSERT_TRUE(tapMyCard(c.level == std::string("1-3-1") && c.roundNum == 1 ? 1 : 0));
        // In the 1-5-1 row, taking the first card raises the elemental card, which would otherwise
        // still be waiting when the panel is closed.
        if (tapCard()) {
            ASSERT_TRUE(tapClip(kClip));
        }
        closePanel();
        EXPECT_EQ(story->panelState(), BattleView::Panel_State_Normal);
        EXPECT_EQ(pointer(), c.frame);
    }
}

TEST_F(StoryLevel345, SetUpAndMarksPerLevel) {
    struct Case {
        const char* level;
        bool marks;     // no-group marks on the lone cards
        bool skillTip;  // the big card's skill text
    } const cases[] = {{"1-3-1", false, false}, {"1-4-1", true, true}, {"1-5-1", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1)));
        // The third card of either hand is alone of its group.
        for (const auto* row : {&story->myCardViewList(), &story->oppoCardViewList()}) {
            // Asserted before the indexing below, so a short hand ends the test with a clear
            // failure.
            ASSERT_EQ(row->size(), 3u);
            auto mark = row->at(2)->noGroupTip();
            // A mark may be missing or may exist without a parent; both count as not shown.
            EXPECT_EQ(mark && mark->parent(), c.marks);
            auto paired = row->at(0)->noGroupTip();
            EXPECT_FALSE(paired && paired->parent());
        }
        auto tip = story->bigCard() ? story->bigCard()->skillTip() : nullptr;
        // The text must exist in all three levels; only its visibility differs.
        ASSERT_TRUE(tip);
        EXPECT_EQ(tip->visible(), c.skillTip);
        auto* panel = static_cast<DisplayObjectContainer*>(story->chooseNumPanel().get());
        EXPECT_EQ(panel->getChildByName("abuseButton"), nullptr);
        EXPECT_EQ(panel->getChildByName("inspireButton"), nullptr);
        auto root = gpu->shared_from_this();
        for (const char* b : {"entrustButton", "cancelEntrustButton"}) {
            auto button = platform::display::findDescendant(root, b);
            // A button that is absent passes just like a hidden one, since the player can press
            // neither.
            EXPECT_TRUE(!button || !button->visible()) << b;
        }
    }
}

TEST_F(StoryLevel345, Level141SkillHintWaitsForItsTapAndCallsBackOnce) {
    ASSERT_NO_FATAL_FAILURE(build("1-4-1", roundRecord(1)));
    int calls = 0;
    // Called without starting a turn, so the clip and the voice can only come from the hint
    // itself.
    v4->showSkillGuide([&] { ++calls; });
    EXPECT_EQ(tapCard(), 36);
    EXPECT_EQ(voiceNow(), "guide13");
    advance(5000);
    EXPECT_EQ(calls, 0) << "the hint waits for the player";
    ASSERT_TRUE(tapClip(kClip));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tapCard() + pointer(), 0);
    auto clip = clipOf(kClip);
    // Shows the clip again with its callback already used up: a listener still attached would
    // raise calls to 2 on the next tap.
    QCpuRootNode::o().aboveLayer().addChild(clip);
    tapClip(kClip);
    EXPECT_EQ(calls, 1);
    clip->parent()->removeChild(clip);
}

TEST_F(StoryLevel345, LeavingWithATapCardPendingRunsNothingOfTheGoneBattle) {
    struct Case {
        const char* what;
        std::function<void(int&)> raise;
    } const cases[] = {
        {"1-4-1 round 1 card", [](int&) { startChoose(); }},
        {"1-4-1 skill hint", [this](int& calls) { v4->showSkillGuide([&calls] { ++calls; }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(build("1-4-1", roundRecord(1)));
        // Held by the test so that the clip can still be examined once the battle is gone.
        auto clip = clipOf(kClip);
        const auto before = clip->listenerCount(MouseEvent::CLICK);
        int calls = 0;
        c.raise(calls);
        ASSERT_NE(tapCard(), 0);
        controller->dispose();
        v4->dispose();
        // The view has three owners here: the fixture's view, story and v4. All must let go before
        // the tap below can show that nothing reaches a destroyed view.
        view.reset();
        story.reset();
        v4.reset();
        EXPECT_EQ(clip->parent(), nullptr) << "the card does not stay over the next screen";
        EXPECT_EQ(clip->listenerCount(MouseEvent::CLICK), before);
        // Taps the clip from a place the battle never put it. A continuation would either raise
        // calls or take the clip off this layer.
        QCpuRootNode::o().aboveLayer().addChild(clip);
        EXPECT_TRUE(tapClip(kClip));
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(clip->parent(), &QCpuRootNode::o().aboveLayer()) << "no continuation ran";
        clip->parent()->removeChild(clip);
    }
}

TEST_F(StoryLevel345, DisposedControllerHearsNoTurnsNorCounts) {
    ASSERT_NO_FATAL_FAILURE(build("1-5-1", roundRecord(1)));
    // Disposed before the first turn, so neither the turn event nor the count change has a
    // listener in the script.
    newLevelGuide::level5::BattleGuideController::o().dispose();
    startChoose();
    EXPECT_EQ(pointer() + tapCard(), 0);
    ASSERT_TRUE(tapMyCard(0));
    // The elemental card comes up even now, so it is raised by the view on taking a card and does
    // not need the controller's listeners.
    ASSERT_TRUE(tapClip(kClip));
    count(7);
    EXPECT_EQ(story->choosedSoliderNum(), 7) << "no script trims the count";
}

TEST_F(StoryLevel345, ChooserPicksThePairByTypeLevelAndGuideStep) {
    auto cls = CClass::getClassDirect("battle.normal", "battle_normal.bundle");
    ASSERT_TRUE(cls);
    struct Case {
        int type;
        const char* level;
        bool passed;       // "battle1-7-1" step 1
        const char* view;  // class name, "" for the plain screen
    } const cases[] = {
        {1, "1-3-1", false, "newLevelGuide.level3.BattleGuideView"},
        {4, "1-4-1", false, "newLevelGuide.level4.BattleGuideView"},
        {1, "1-5-1", true, "newLevelGuide.level5.BattleGuideView"},
        {7, "1-3-1", false, ""},
        {1, "1-7-1", false, "levelguide.level7.BattleGuideView"},
        {1, "1-7-1", true, ""},
        {7, "1-7-1", false, ""},
        {1, "1-6-1", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " " << c.level << (c.passed ? " passed" : ""));
        // Progress is kept in a shared service; without the reset, the passed step of one row
        // would reach the rows after it.
        GuideService::reset();
        if (c.passed) GuideService::inst().updateGuide2("battle1-7-1");
        // Confirms the starting condition, so a wrong result below points at the chooser and not
        // at the stored progress. The step matters to 1-7-1 only: passed, it gets the plain
        // screen, while 1-5-1 keeps its guide.
        ASSERT_EQ(GuideService::inst().isGuide("battle1-7-1", 1), c.passed);
        BattleParams::setParams(Json{{"battleType", c.type}, {"level", c.level}});
        auto pair = newLevelGuide::chooseLevelGuide(c.type, c.level, cls->create());
        EXPECT_EQ(pair.view ? pair.view->className() : "", c.view);
        // View and controller come together or not at all; half a pair would be a screen without
        // its script, or the reverse.
        EXPECT_EQ(pair.controller != nullptr, *c.view != 0);
        if (pair.view) pair.view->dispose();
    }
}

// 1-3-1 round 1's round end: each change of a player's life is followed by a 1,000 ms pause, the life voice and
// its tap card, and the round end goes on after the tap. Leaving the battle in the pause or with the card up runs
// nothing more of it: no card, no voice, no listener left on the shared clip, no end of the round announced.
TEST_F(StoryLevel345, Level131LifeHintWaitsASecondAndIsDroppedWhenTheBattleIsLeft) {
    enum class Leave { Never, InThePause, WithTheCardUp };
    struct Case {
        const char* what;
        Leave leave;
    } const cases[] = {
        {"played out", Leave::Never},
        {"left in the pause", Leave::InThePause},
        {"left with the card up", Leave::WithTheCardUp},
    };
    auto lifeChange = [](const char* who, int life) {
        return Json{
            {"step", "resolve"}, {"type", 1}, {"target", Json::array({{{"name", who}, {"life", life}, {"dir", -1}}})}};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both choices are already made in this record, so the round end can be played at once
        // without a turn.
        Json round = roundRecord(1, "player1", Round::STATE::TOWCHOOSED);
        round["player1Choose"] = {{"cardIndex", 1}, {"soldierNum", 0}};
        round["player2Choose"] = {{"cardIndex", 0}, {"soldierNum", 3}};
        // The order matters: the opponent's change plays first and starts the measured pause, and
        // mine follows only after the first card is tapped.
        round["operations"] = Json::array({lifeChange("player2", 93), lifeChange("player1", 95)});
        ASSERT_NO_FATAL_FAILURE(build("1-3-1", round));
        auto clip = clipOf(kClip);
        const auto listeners = clip->listenerCount(MouseEvent::CLICK);
        CSoundManager::getInstance().setCurSound({});
        // Stays at -1 until the opponent's panel reports the end of its step. The listener keeps
        // only the first such moment, so later steps cannot move the start of the measurement.
        double lifeShown = -1;
        platform::Subscription lifeEnd(*story->oppoPlayerPanel(), PlayerPanel::STEP_END, platform::listener([&] {
            if (lifeShown < 0) lifeShown = wallNow();
        }));
        int roundsEnded = 0;
        platform::Subscription allEnd(CEventBus::sharedBus(), "KBattleAllAnimEnd",
                                      platform::listener([&roundsEnded] { ++roundsEnded; }));
        // Gets the view as a raw pointer and is held here to the end of the row, past the view's
        // release, so anything it still ran after the battle was left would show in the checks.
        auto roundEnd = std::make_shared<BattleAnimationController>(story.get());
        roundEnd->setRound(data().duel()->getCurrentRound());
        roundEnd->start();
        // Steps of 5 ms keep the moment of the life change precise, and the 20,000 ms limit turns
        // a change that never plays into a failure instead of an endless loop.
        for (int t = 0; t < 20000 && lifeShown < 0; t += 5) advance(5);
        ASSERT_GE(lifeShown, 0) << "the opponent's life change played";
        advance(500);
        EXPECT_EQ(tapCard(), 0) << "not before 1,000 ms";
        EXPECT_EQ(voiceNow(), "");
        // About half of the 1,000 ms pause has passed, so its timer is still running when the
        // battle is left.
        if (c.leave == Leave::InThePause) {
            ASSERT_NO_FATAL_FAILURE(leaveBattle());
        } else {
            // 500 + 560 = 1,060 ms since the life change: the pause is over with a little to
            // spare. With the check at 500 ms, this places the card between the two moments.
            advance(560);
            ASSERT_EQ(tapCard(), 23);
            EXPECT_EQ(voiceNow(), "guide9");
            EXPECT_NEAR(wallNow() - lifeShown, 1000, 100);
            advance(5000);
            EXPECT_EQ(tapCard(), 23) << "the round end waits for the tap";
            EXPECT_EQ(roundsEnded, 0);
            if (c.leave == Leave::WithTheCardUp) {
                ASSERT_NO_FATAL_FAILURE(leaveBattle());
            }
        }
        if (c.leave == Leave::Never) {
            // The tap lets the next change play, which has its own pause and card; the last tap ends the round.
            ASSERT_TRUE(tapClip(kClip));
            EXPECT_EQ(tapCard(), 0);
            // Stops on the second card or on the round's end, so a missing card fails at the next
            // check without using up the whole wait.
            for (int t = 0; t < 20000 && tapCard() == 0 && roundsEnded == 0; t += 5) advance(5);
            EXPECT_EQ(tapCard(), 23) << "my own life change has its card too";
            ASSERT_TRUE(tapClip(kClip));
            for (int t = 0; t < 20000 && roundsEnded == 0; t += 5) advance(5);
            EXPECT_EQ(roundsEnded, 1);
            EXPECT_EQ(clip->listenerCount(MouseEvent::CLICK), listeners);
            continue;
        }
        // Leaving does not clear these two, and while either is set the view stays alive.
        story.reset();
        v3.reset();
        // With the card up, guide9 is still the current sound; cleared, any voice found below must
        // have started after leaving.
        CSoundManager::getInstance().setCurSound({});
        // Far longer than what was left of the pause, so a timer that survived would have fired by
        // now.
        advance(5000);
        EXPECT_EQ(clip->parent(), nullptr) << "no card over the next screen";
        EXPECT_EQ(voiceNow(), "");
        EXPECT_EQ(clip->listenerCount(MouseEvent::CLICK), listeners);
        EXPECT_EQ(roundsEnded, 0);
        // The shared clip shown again elsewhere: its tap reaches nothing of the left battle.
        QCpuRootNode::o().aboveLayer().addChild(clip);
        EXPECT_TRUE(tapClip(kClip));
        advance(3000);
        EXPECT_EQ(clip->parent(), &QCpuRootNode::o().aboveLayer());
        EXPECT_EQ(roundsEnded, 0);
        clip->parent()->removeChild(clip);
    }
}

// The choose timer running out starts automatic play, which hides the clip as it chooses; the turn-start pointer
// still comes each later turn and goes again with the automatic choice. In 1-5-1 with fewer than three soldiers
// left, this is the only way a choice is made.
TEST_F(StoryLevel345, ChooseTimerRunningOutPlaysOnAndHidesTheClip) {
    struct Case {
        const char* level;
        int soldiers;
        int laterFrame;  // the turn-start pointer of round 2
    } const cases[] = {{"1-3-1", 10, 21}, {"1-4-1", 10, 37}, {"1-5-1", 2, 35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The checks below count choices from the start of the row, 1 after the first turn and 2
        // after the second, so those of the row before must go.
        choices.clear();
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1), c.soldiers));
        startChoose();
        if (tapCard()) {
            ASSERT_TRUE(tapClip(kClip));
        }
        ASSERT_NE(pointer(), 0);
        if (std::string(c.level) == "1-5-1") {
            // Three can never be chosen.
            ASSERT_TRUE(tapMyCard(0));
            ASSERT_TRUE(tapClip(kClip));
            count(3);
            EXPECT_EQ(story->choosedSoliderNum(), 2);
            EXPECT_FALSE(startFight());
        }
        // 19,000 ms without a choice and then 2,000 more with one place the timer's end between
        // the two moments.
        advance(19000);
        EXPECT_TRUE(choices.empty());
        EXPECT_FALSE(story->isEntrusting);
        advance(2000);
        EXPECT_TRUE(story->isEntrusting);
        ASSERT_EQ(choices.size(), 1u) << "automatic play chose";
        // Sets only an upper limit; how many soldiers automatic play picks is left open.
        EXPECT_LE(choices.back().value("soldierNum", -1), c.soldiers);
        EXPECT_EQ(pointer() + tapCard(), 0);

        // The next turn: the pointer, then the automatic choice 500 ms later, which hides it.
        putRound(roundRecord(2));
        startChoose();
        if (tapCard()) {
            ASSERT_TRUE(tapClip(kClip));
        }
        // Entrusting is already on, yet the turn still begins with its pointer; it has to be read
        // before the wait below lets the automatic choice hide it.
        EXPECT_EQ(pointer(), c.laterFrame);
        advance(600);
        EXPECT_EQ(choices.size(), 2u);
        EXPECT_EQ(pointer() + tapCard(), 0);
    }
}

}  // namespace
