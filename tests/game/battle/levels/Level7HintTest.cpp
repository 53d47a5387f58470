// Level 1-7-1 until its first win: one hint card at the player's first turn, taken away by its tap or by
// entrusting, and nothing left behind when the battle is left.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/battle/levels/StoryLevelFixture.h"
#include "game/ui/battle/levelguide/level7/BattleGuideController.h"
#include "game/ui/battle/levelguide/level7/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"
#include "platform/display/DisplayObjectContainer.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

namespace {

// Starts a player's turn on the level's battle view, then reads back one shared clip: its frame on
// the popup layer, its parent and its number of click listeners. The derived class only
// republishes protected members so that the tests can call them. Each test builds the battle from
// a round record, lets startChoose announce the turn, and ends the hint by a tap, by automatic
// play or by leaving. The clip outlives the view, so listener counts are compared with one taken
// after the build and before the hint goes up.
class OpenLevel7View : public levelguide::level7::BattleGuideView {
public:
    using BattleGuideView::_entrust;
    using BattleGuideView::_onClickEntrust;
    using BattleGuideView::BattleGuideView;
};

constexpr const char* kClip = "battleGuide1_1";

class Level7Hint : public test::StoryLevelFixture {
protected:
    // A fatal failure inside buildLevel returns from this helper only, so callers wrap build in
    // the same macro to stop their test too. level7 is filled here and is null before the first
    // build.
    void build(const Json& round) {
        ASSERT_NO_FATAL_FAILURE(
            buildLevel("1-7-1", levelguide::level7::BattleGuideController::o(), duelRecord(), round, level7));
    }
    // 0 means the clip is not on the popup layer. It may still hang on another parent, so tests
    // that need it gone altogether check parent() as well.
    int hintFrame() { return shownFrame(kClip, popupLayer()); }

    std::shared_ptr<OpenLevel7View> level7;
};

// Whose turn it is follows from the first chooser and the state together: with player2 first, INIT
// is the opponent's turn and ONECHOOSED is mine; with player1 first it is the other way round.
TEST_F(Level7Hint, ShowsAtMyTurnOfRoundOneOnly) {
    struct Case {
        const char* what;
        int roundNum;
        const char* first;
        int state;
        bool shown;
    } const cases[] = {
        {"I choose first in round 1", 1, "player1", Round::STATE::INIT, true},
        {"the opponent chooses first: not yet", 1, "player2", Round::STATE::INIT, false},
        {"the opponent's choice arrived", 1, "player2", Round::STATE::ONECHOOSED, true},
        {"I have chosen, the opponent's turn", 1, "player1", Round::STATE::ONECHOOSED, false},
        {"round 2, my turn", 2, "player1", Round::STATE::INIT, false},
        {"round 3, my turn second", 3, "player2", Round::STATE::ONECHOOSED, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(build(roundRecord(c.roundNum, c.first, c.state)));
        startChoose();
        EXPECT_EQ(hintFrame(), c.shown ? levelguide::level7::BattleGuideView::HINT_FRAME : 0);
        // The view's own flag is checked apart from the clip on screen, as the two could drift
        // apart.
        EXPECT_EQ(level7->hintShown(), c.shown);
        if (c.shown) {
            auto clip = clipOf(kClip);
            EXPECT_DOUBLE_EQ(clip->x(), 0);
            EXPECT_DOUBLE_EQ(clip->y(), 0);
            EXPECT_EQ(test::UiDriver::notSeen(*clip), "") << "the card lies over the battle";
        }
        // Runs for the rows without a hint too, so leaving must not put a card up either.
        level7->dispose();
        EXPECT_EQ(hintFrame(), 0) << "leaving the battle takes the hint away";
    }
}

// The hint card over the battle at the player's first turn, as the player reads it.
TEST_F(Level7Hint, TheCardOverTheBattleMatchesItsReference) {
    ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
    // The picture depends on both waits: 500 ms after the cards are put in place and 100 ms after
    // the turn starts. Changing either can change what is compared.
    view->resetCardPosition();
    advance(500);
    startChoose();
    advance(100);
    ASSERT_EQ(hintFrame(), 11);
    ASSERT_NO_FATAL_FAILURE(test::expectScreenLikeReference(ui(), "level7_hint.png"));
}

TEST_F(Level7Hint, HintWaitsWithoutARoundAndWhenAskedTwiceShowsOnce) {
    // Built without a round, so the first turn event finds nothing to decide on and must leave the
    // clip alone.
    ASSERT_NO_FATAL_FAILURE(build(Json()));
    const auto before = clipOf(kClip)->listenerCount(MouseEvent::CLICK);
    startChoose();
    EXPECT_EQ(hintFrame(), 0) << "no round yet";
    putRound(roundRecord(1, "player2", Round::STATE::ONECHOOSED));
    startChoose();
    startChoose();
    ASSERT_EQ(hintFrame(), 11);
    EXPECT_EQ(clipOf(kClip)->listenerCount(MouseEvent::CLICK), before + 1) << "one tap listener for the one card";
}

TEST_F(Level7Hint, ItsTapTakesItAway) {
    ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
    // Counted after the build, so listeners the clip already has are not mistaken for the hint's
    // own.
    const auto before = clipOf(kClip)->listenerCount(MouseEvent::CLICK);
    startChoose();
    ASSERT_EQ(hintFrame(), 11);
    ASSERT_TRUE(tapClip(kClip)) << ui().lastFailure();
    EXPECT_EQ(hintFrame(), 0);
    EXPECT_EQ(clipOf(kClip)->parent(), nullptr);
    EXPECT_FALSE(level7->hintShown());
    EXPECT_EQ(clipOf(kClip)->listenerCount(MouseEvent::CLICK), before) << "the one-time listener is gone";
    // The rest of the screen is the player's again: a card opens the choose panel.
    EXPECT_TRUE(tapMyCard(0));
}

// Automatic play takes the hint away however it starts; entrusting with the hint not shown leaves the shared clip
// where another screen holds it.
TEST_F(Level7Hint, AutomaticPlayRemovesAShownHintAndLeavesAnotherHolderAlone) {
    struct Case {
        const char* what;
        std::function<void()> entrust;
    } const cases[] = {
        {"the entrust question confirmed",
         [this] {
             level7->_onClickEntrust(nullptr);
             advance(300);
             ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
             advance(500);
         }},
        {"the choose timer ran out", [this] { advance(21000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
        const auto before = clipOf(kClip)->listenerCount(MouseEvent::CLICK);
        startChoose();
        ASSERT_EQ(hintFrame(), 11);
        // An ASSERT in the lambda returns from the lambda only; the macro passes the failure on
        // and ends the test.
        ASSERT_NO_FATAL_FAILURE(c.entrust());
        EXPECT_TRUE(level7->isEntrusting);
        EXPECT_EQ(hintFrame(), 0);
        EXPECT_EQ(clipOf(kClip)->parent(), nullptr);
        EXPECT_FALSE(level7->hintShown());
        EXPECT_EQ(clipOf(kClip)->listenerCount(MouseEvent::CLICK), before) << "its one-time listener went with it";
    }

    // Not shown by this battle: the clip another screen holds stays where it is.
    ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
    auto holder = std::make_shared<DisplayObjectContainer>();
    auto clip = clipOf(kClip);
    holder->addChild(clip);
    // startChoose was not called since the last build, so this view has shown no hint. Code that
    // simply took the clip off its parent would fail the next check.
    level7->_entrust();
    EXPECT_EQ(clip->parent(), holder.get());
    // The holder dies with the test, and the shared clip must not stay its child.
    holder->removeChild(clip);
}

TEST_F(Level7Hint, KeepsEveryControlButAddsNoUnlockPointer) {
    // At level 20 the plain screen points at the freshly unlocked boost on the choose panel.
    CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 20}});
    // Comes after the user's level is set, so the view is built for a level 20 player.
    ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
    auto* panel = static_cast<DisplayObjectContainer*>(level7->chooseNumPanel().get());
    EXPECT_EQ(panel->getChildByName(kClip), nullptr);
    EXPECT_NE(panel->getChildByName("inspireButton"), nullptr);
    auto root = gpu->shared_from_this();
    auto entrust = platform::display::findDescendant(root, "entrustButton");
    ASSERT_TRUE(entrust);
    EXPECT_TRUE(entrust->visible());
}

TEST_F(Level7Hint, LeavingWithTheCardUpDropsItsContinuation) {
    ASSERT_NO_FATAL_FAILURE(build(roundRecord()));
    auto clip = clipOf(kClip);
    const auto before = clip->listenerCount(MouseEvent::CLICK);
    startChoose();
    ASSERT_EQ(hintFrame(), 11);
    // Both the controller and the view are disposed, then the test drops its own two references,
    // so that only something still registered elsewhere could react to the later tap.
    levelguide::level7::BattleGuideController::o().dispose();
    level7->dispose();
    view.reset();
    level7.reset();
    EXPECT_EQ(clip->parent(), nullptr);
    EXPECT_EQ(clip->listenerCount(MouseEvent::CLICK), before);
    // The shared clip shown again elsewhere: its tap reaches nothing of the gone battle.
    QCpuRootNode::o().aboveLayer().addChild(clip);
    EXPECT_TRUE(tapClip(kClip));
    EXPECT_EQ(clip->parent(), &QCpuRootNode::o().aboveLayer()) << "no continuation of the left battle ran";
    clip->parent()->removeChild(clip);
    // The clip was just taken off its parent, so any parent found now would mean that the turn
    // event had raised the hint again.
    startChoose();
    EXPECT_EQ(clip->parent(), nullptr) << "the controller no longer hears the turns";
}

}  // namespace
