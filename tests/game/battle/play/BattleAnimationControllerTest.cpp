/*
 * Runs a round's closing sequence against recording cards and a recording screen, and checks what
 * happened from one shared log of names and times. A test builds a duel, may put an operations
 * list on its current round, and hands the round to closeRound, which starts a
 * BattleAnimationController. That controller sends the cards out, lowers the two chosen cards,
 * then plays the list through the player found at SkillAnimationController::o(). Completion shows
 * up as two bus events in the same log. Time moves only through advance, so the tests either poll
 * in small steps or jump past a wait to show that nothing more happens.
 */
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "game/battle/play/PlayFixture.h"
#include "game/ui/battle/beforeguide/SkillGuideController.h"
#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/newLevelGuide/SkillGuideController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"

namespace zentrove::test {
namespace {

// Adds the two completion events to the log and owns the running sequence. Holding the sequence
// here matters: it stops when its last owner lets go, which some tests do on purpose.
class RoundEnd : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // Logging bus events beside the card calls lets a test compare their order by position,
        // even where their times are equal.
        for (const char* e : {"KBattleNetCommandComplete", "KBattleAllAnimEnd"}) {
            auto l = platform::listener([this, name = std::string(e)] { log->add(name); });
            CEventBus::sharedBus().addEventListener(e, l);
            // The listener is kept with its event name because removal needs the same listener
            // object.
            busListeners.emplace_back(e, l);
        }
    }
    void TearDown() override {
        // The listeners capture this fixture, so they must be off the shared bus before it goes
        // away.
        for (auto& [e, l] : busListeners) CEventBus::sharedBus().removeEventListener(e, l);
        sequence.reset();
        PlayFixture::TearDown();
    }
    // Starts the sequence on the current view. The time is read before start() because the cards
    // go out within that call, and the timeline test expects exactly that time.
    void closeRound(std::shared_ptr<Round> round) {
        sequence = std::make_shared<BattleAnimationController>(view.get());
        sequence->setRound(std::move(round));
        startedAt = PlayLog::now();
        sequence->start();
    }
    // Polls in 5 ms steps until the final event is logged, so the default limit allows 4000 steps.
    // False means the sequence never finished in that time.
    bool runToComplete(double maxMs = 20000) {
        for (double t = 0; t < maxMs && !log->has("KBattleAllAnimEnd"); t += 5) advance(5);
        return log->has("KBattleAllAnimEnd");
    }
    std::shared_ptr<BattleAnimationController> sequence;
    std::vector<std::pair<std::string, platform::Listener>> busListeners;
};

// The parameter is the play speed, which divides the two 500 ms waits but not the recorder's own
// step length.
class RoundEndTimeline : public RoundEnd, public ::testing::WithParamInterface<double> {};

TEST_P(RoundEndTimeline, CardsOutWaitLowerWaitThenTheOperations) {
    const double speed = GetParam();
    setSettings(false, speed);
    auto duel = makeDuel("player1", 1, 5, 0, 3);
    auto round = duel->getCurrentRound();
    // The target names player 1's card in slot 1, so the first sign of the list playing is
    // card1_1.skill(1) in the log.
    round->operations() = json::array({{{"step", "trigger"}, {"type", 1}, {"target", "card1_1"}}});
    closeRound(round);
    ASSERT_TRUE(runToComplete());
    const double step = log->stepMs;
    const double out = log->at("screen.cardsOut");
    EXPECT_EQ(out, startedAt);
    // The recording screen's cards-out ends one step later; then 500 ms over the speed.
    const double lower = log->at("card1_1.hideSelected(soldiers 0)");
    // At speed 2 the gap left after taking off the step is 250 ms, at 1.5 about 333.33 ms; the
    // tolerance covers that fraction.
    EXPECT_NEAR(lower - out - step, 500 / speed, 0.01);
    EXPECT_EQ(log->at("card2_0.hideSelected(soldiers 3)"), lower) << "both together; player 2's soldiers set first";
    // Lowered, then 500 ms over the speed, then the list plays (its first operation a frame or two later).
    const double clip = log->at("card1_1.skill(1)");
    EXPECT_GE(clip - lower - step, 500 / speed);
    // The upper bound leaves two frames because the list is started and played on frame ticks, not
    // at the exact end of the wait.
    EXPECT_LE(clip - lower - step, 500 / speed + 2 * frameMs());
    EXPECT_EQ(sequence->state(), BattleAnimationController::STATE_END);
    EXPECT_TRUE(log->has("card1_1.hideStrengthTip"));
    EXPECT_TRUE(log->has("card2_0.hideStrengthTip"));
    auto w = log->whats();
    auto complete = std::find(w.begin(), w.end(), "KBattleNetCommandComplete");
    ASSERT_NE(complete, w.end());
    EXPECT_EQ(*(complete + 1), "KBattleAllAnimEnd") << "the queue first, then the tutorials' event";
    EXPECT_LT(std::find(w.begin(), w.end(), "card1_1.hideStrengthTip"), complete) << "numbers hidden before";
}

INSTANTIATE_TEST_SUITE_P(Speeds, RoundEndTimeline, ::testing::Values(1.0, 1.5, 2.0));

TEST_F(RoundEnd, WhenIAmPlayerTwoMyCardIsLoweredAsPlayerTwos) {
    // Player 1 (the opponent) chose slot 1, player 2 (me) slot 0 with 4 soldiers.
    auto duel = makeDuel("player2", 1, 6, 0, 4);
    closeRound(duel->getCurrentRound());
    ASSERT_TRUE(runToComplete());
    // The soldier count goes to player 2's card whichever side is mine: its 4 is logged, while
    // player 1's 6 is not and reads 0.
    EXPECT_TRUE(log->has("card2_0.hideSelected(soldiers 4)"));
    EXPECT_TRUE(log->has("card1_1.hideSelected(soldiers 0)"));
}

TEST_F(RoundEnd, AnEmptyListCompletesOneFrameAfterTheSkillPlayerStarts) {
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    closeRound(duel->getCurrentRound());
    // Steps of 1 ms catch the player as soon as it appears, so the start time below is at most 1
    // ms late; the extra 1 in the later bound allows for such rounding.
    for (int i = 0; i < 3000 && !SkillAnimationController::o(); ++i) advance(1);
    ASSERT_TRUE(SkillAnimationController::o());
    EXPECT_FALSE(std::dynamic_pointer_cast<newLevelGuide::SkillGuideController>(SkillAnimationController::o()))
        << "a plain screen gets the plain player";
    const double started = PlayLog::now();
    ASSERT_TRUE(runToComplete());
    EXPECT_LE(log->at("KBattleNetCommandComplete") - started, frameMs() + 1);
    EXPECT_EQ(log->at("KBattleAllAnimEnd"), log->at("KBattleNetCommandComplete"));
}

TEST_F(RoundEnd, AMissingChoiceSkipsTheLowering) {
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    auto round = duel->getCurrentRound();
    // With one choice null there is no pair of views to lower, yet the round must still complete
    // or the battle would hang.
    round->setPlayer2Choose(nullptr);
    closeRound(round);
    ASSERT_TRUE(runToComplete());
    EXPECT_FALSE(log->has("card1_0.hideSelected(soldiers 0)"));
    EXPECT_FALSE(log->has("card1_0.hideStrengthTip")) << "nor are numbers hidden without both views";
}

TEST_F(RoundEnd, TheCommandCompletesOnceWhenThePlayerIsEndedEarly) {
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    // The 9000 ms operation keeps the list busy, so the end() call below really does come early.
    duel->getCurrentRound()->operations() = json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 9000}}});
    closeRound(duel->getCurrentRound());
    for (int i = 0; i < 400 && !log->has("card1_0.lower"); ++i) advance(5);
    ASSERT_TRUE(SkillAnimationController::o());
    SkillAnimationController::o()->end();
    // Runs past the 9000 ms the operation would have taken, so a leftover timer completing a
    // second time would be counted.
    advance(10000);
    int completes = 0;
    for (const auto& w : log->whats()) completes += w == "KBattleNetCommandComplete";
    EXPECT_EQ(completes, 1);
}

TEST_F(RoundEnd, AScreenGoneDuringTheWaitsStopsTheSequenceQuietly) {
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    closeRound(duel->getCurrentRound());
    advance(log->stepMs + 50);  // the cards are out; the 500 ms wait runs
    // A weak pointer watches the sequence without keeping it alive; once the fixture's own
    // reference is dropped, expiry proves nothing else still holds it.
    std::weak_ptr<BattleAnimationController> weak = sequence;
    sequence.reset();
    view->parent()->removeChild(view.get());
    SpriteController::o().clearSpriteMap();
    // The fixture's card and panel references go as well as the view, so the pending wait finds
    // the screen truly gone and not just off the stage.
    cards.clear();
    panels.clear();
    view.reset();
    advance(3000);
    EXPECT_TRUE(weak.expired()) << "a stopped sequence is let go";
    EXPECT_FALSE(log->has("KBattleNetCommandComplete"));
    EXPECT_EQ(SkillAnimationController::o(), nullptr);
}

TEST_F(RoundEnd, TheMoviesSceneTakingTheScreenOffTheStageKeepsTheRoundWaitingForIt) {
    // The hit goes to the battle movie, whose scene takes the battle's off the stage until its callback.
    registerMovie();
    setSettings(true, 1);
    BattleMovieLoadController::o().setHasLoaded(true);
    // Saved now because the view has no parent to ask once the movie has taken it off.
    auto* stageParent = view->parent();
    // Only the parent lets go; the fixture's reference keeps the view alive, which is what sets
    // this case apart from a screen that is gone.
    movie->whenEntered = [this](const Params&) { view->parent()->removeChild(view.get()); };
    auto duel = makeDuel("player1", 0, 4, 1, 2);
    duel->getCurrentRound()->operations() =
        json::array({{{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}},
                     {{"step", "end"}, {"source", "card1_0"}, {"time", 200}}});
    closeRound(duel->getCurrentRound());
    for (int i = 0; i < 2000 && movie->enters.empty(); ++i) advance(5);
    ASSERT_EQ(movie->enters.size(), 1u);
    advance(3000);
    EXPECT_FALSE(log->has("KBattleNetCommandComplete")) << "the round waits for the movie";
    ASSERT_TRUE(SkillAnimationController::o());
    EXPECT_TRUE(SkillAnimationController::o()->inMovie());
    // The screen returns to the stage before the movie closes, so the rest of the list plays on a
    // visible battle.
    stageParent->addChild(view);
    closeMovie(false);
    ASSERT_TRUE(runToComplete());
    EXPECT_TRUE(log->has("card2_1.moveOut")) << "the loser shatters after the movie";
    int completes = 0;
    for (const auto& w : log->whats()) completes += w == "KBattleNetCommandComplete";
    EXPECT_EQ(completes, 1);
}

TEST_F(RoundEnd, ASequenceDroppedByItsOwnerStopsWithItsList) {
    // The command queue is disposed with the screen still up: the round end it started goes with it.
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    duel->getCurrentRound()->operations() = json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 9000}}});
    closeRound(duel->getCurrentRound());
    for (int i = 0; i < 400 && !log->has("card1_0.lower"); ++i) advance(5);
    ASSERT_TRUE(SkillAnimationController::o()) << "the list plays";
    std::weak_ptr<BattleAnimationController> weak = sequence;
    sequence.reset();
    // Checked with no advance in between: dropping the last reference must stop the list at once,
    // not on a later frame.
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(SkillAnimationController::o(), nullptr) << "its list went with it";
    advance(20000);
    EXPECT_FALSE(log->has("KBattleNetCommandComplete"));
    EXPECT_FALSE(log->has("KBattleAllAnimEnd"));
}

TEST_F(RoundEnd, UnregisteredChosenViewsStopTheSequence) {
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    // Cleared after the duel is made and before the round closes, so the chosen cards exist but
    // can't be looked up when they are due to be lowered.
    SpriteController::o().clearSpriteMap();
    closeRound(duel->getCurrentRound());
    advance(3000);
    EXPECT_TRUE(log->has("screen.cardsOut"));
    EXPECT_FALSE(log->has("KBattleNetCommandComplete"));
    // The sequence halts before its end state and sends no completion, unlike a missing choice,
    // which skips the lowering and carries on.
    EXPECT_EQ(sequence->state(), BattleAnimationController::STATE_START);
}

// A training course battle's round end plays through the training player, on any screen, to its completion.
TEST_F(RoundEnd, ATrainingCourseBattlePlaysItsRoundEndThroughTheTrainingPlayer) {
    // The battle type selects the player, so it is set before the round closes and the player is
    // created.
    BattleParams::setParams(json{{"battleType", 7}, {"level", "0-3-0"}});
    auto duel = makeDuel("player1", 0, 1, 0, 1);
    closeRound(duel->getCurrentRound());
    std::shared_ptr<SkillAnimationController> running;
    for (int i = 0; i < 3000 && !running; ++i) {
        advance(1);
        running = SkillAnimationController::o();
    }
    ASSERT_TRUE(running);
    // Two classes share this name; the namespace tells the training player from the newLevelGuide
    // one ruled out for a plain screen.
    EXPECT_TRUE(std::dynamic_pointer_cast<beforeguide::SkillGuideController>(running));
    // Released so the test's own reference doesn't keep the player alive while the round finishes.
    running.reset();
    ASSERT_TRUE(runToComplete());
}

}  // namespace
}  // namespace zentrove::test
