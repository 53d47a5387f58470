/*
 * Plays lists of battle operations on recording views and judges the controller by the order and
 * virtual times of the log lines. A case writes its list as JSON, starts it with play() and turns
 * the loop until "ALL_END" or a time limit. The line "state2@n" marks the start of operation n and
 * "state3@n" its finish, so their difference is how long the operation took. With the animation
 * setting on, card hits are handed to a recorded battle movie that stays open until the test
 * closes it. Further cases end the list early, by taking the screen off the stage, dropping the
 * controller or calling end().
 */
#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "game/battle/play/PlayFixture.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"
#include "game/ui/battle/object/Round.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove::test {
namespace {

using json = Json;

class SkillPlayback : public PlayFixture {};

// From play() until the end, o() returns the running controller. Afterwards o() is null and
// running() is false, although the fixture still holds the object.
TEST_F(SkillPlayback, AnEmptyListEndsOnTheFirstFrameAfterStart) {
    int frames = 0;
    auto counter = platform::listener([&] { ++frames; });
    view->addEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter, false, 100);
    play(json::array());
    EXPECT_FALSE(log->has("ALL_END")) << "the end waits for a frame";
    EXPECT_EQ(SkillAnimationController::o(), controller);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(SkillAnimationController::o(), nullptr);
    EXPECT_FALSE(controller->running());
    // The listener writes to a local variable and the view lives on until TearDown, so it has to
    // be taken off before the test returns.
    view->removeEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter);
}

// Spacing is counted in frames, not milliseconds, so the case holds at whatever frame rate the
// runtime has. The three operations take no time of their own, which leaves only the controller's
// own frames between their starts.
TEST_F(SkillPlayback, OperationsFollowEachOtherTwoFramesApart) {
    // Steps that finish at once: an unknown step and a resolve of an unknown type.
    int frames = 0;
    std::vector<int> startFrames;
    auto counter = platform::listener([&] { ++frames; });
    view->addEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter, false, 100);
    play(json::array({{{"step", "nothing"}},
                      {{"step", "resolve"}, {"type", 99}, {"target", json::array()}},
                      {{"step", "nothing"}}}));
    ASSERT_TRUE(runToEnd());
    for (const auto& l : log->lines)
        if (l.what.rfind("state2@", 0) == 0)
            startFrames.push_back(static_cast<int>((l.at - startedAt) / frameMs() + 0.5));
    // The checks below index three entries, so a different count has to stop the test here.
    ASSERT_EQ(startFrames.size(), 3u);
    EXPECT_EQ(startFrames[1] - startFrames[0], 2);
    EXPECT_EQ(startFrames[2] - startFrames[1], 2);
    // The end comes on the frame after the one that moved past the last operation.
    EXPECT_NEAR(log->at("ALL_END") - log->lines[0].at, (startFrames[2] + 2) * frameMs(), frameMs());
    // Removed for the same reason as above: the counter refers to a local of this test.
    view->removeEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter);
}

// One row for the end step: the battle speed, the operation's time value and the pause expected
// after the lowering.
struct EndPause {
    double speed;
    json time;  // null: absent
    double pauseMs;
};

class EndStepPause : public PlayFixture, public ::testing::WithParamInterface<EndPause> {};

// At speed 2 with time 1200 the lowering starts 100 / 2 = 50 ms after the operation, the recording
// card reports it done at 150 ms, and the pause of 1200 / 2 = 600 ms puts the finish at 750 ms.
// The recorder's own 100 ms is not divided by the speed.
TEST_P(EndStepPause, TheEndStepPausesItsTimeOverTheSpeed) {
    const auto& c = GetParam();
    setSettings(false, c.speed);
    json end = {{"step", "end"}, {"source", "card1_0"}};
    // A null row leaves the key out altogether; it does not send a null value.
    if (!c.time.is_null()) end["time"] = c.time;
    play(json::array({end}));
    ASSERT_TRUE(runToEnd());
    const double lowered = log->at("card1_0.lower");
    ASSERT_GE(lowered, 0);
    EXPECT_NEAR(lowered - log->at("state2@0"), 100 / c.speed, 0.01) << "the lowering waits 100 ms over the speed";
    // The recording card ends its lowering log->stepMs later; then the pause.
    EXPECT_NEAR(log->at("state3@0") - lowered - log->stepMs, c.pauseMs, 0.01);
}

// An absent time and a time of 0 both fall back to 500 ms, giving 500 / 2 = 250 and 500 / 1 = 500.
// A time written as a string is read as a number, so "900" at speed 1 pauses 900 ms.
INSTANTIATE_TEST_SUITE_P(Speeds, EndStepPause,
                         ::testing::Values(EndPause{2, 1200, 600}, EndPause{2, nullptr, 250}, EndPause{1, 0, 500},
                                           EndPause{1.5, 300, 200}, EndPause{1, "900", 900}));

// The wait of 100 ms before the lowering still applies, but there is no lowering to wait for. The
// finish therefore comes after 100 + 700 = 800 ms, without the recorder's extra 100.
TEST_F(SkillPlayback, AnEndAfterAnAttackLowersNothingButStillPauses) {
    play(json::array({{{"step", "end"}, {"type", 28}, {"source", "card1_0"}, {"time", 700}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(log->has("card1_0.lower"));
    EXPECT_NEAR(log->at("state3@0") - log->at("state2@0"), 100 + 700, 0.01);
}

// A lone name and a list of names are both accepted. The controller rewrites its own operations,
// so code that reads them after the start finds a list in either case.
TEST_F(SkillPlayback, SourceAndTargetAreWrappedIntoListsInPlace) {
    play(json::array({{{"step", "trigger"}, {"type", 1}, {"source", "card1_0"}, {"target", "card2_1"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(controller->operations[0]["source"], json::array({"card1_0"}));
    EXPECT_EQ(controller->operations[0]["target"], json::array({"card2_1"}));
}

// With steps of 100 ms the lifts start at 0, the clips at 100 and the finish comes at 200.
// "nobody" is not registered as a sprite and must neither stop the other targets nor hold up the
// finish.
TEST_F(SkillPlayback, ATriggerLiftsItsSourcesThenPlaysOnEachTargetAndFinishesWithTheFirst) {
    log->stepMs = 100;
    play(json::array({{{"step", "trigger"},
                       {"type", 2},
                       {"source", json::array({"card1_0", "card1_1"})},
                       {"target", json::array({"card2_0", "card2_1", "player2", "nobody"})}}}));
    ASSERT_TRUE(runToEnd());
    auto w = log->whats();
    std::vector<std::string> plays(w.begin(), w.end());
    // Both lifts first, together; then every target's clip at one moment.
    EXPECT_EQ(log->at("card1_0.lift"), log->at("card1_1.lift"));
    // Equal times are compared exactly for the other targets: they have to start in the same pass,
    // not one after another.
    const double clips = log->at("card2_0.skill(2)");
    EXPECT_NEAR(clips - log->at("card1_0.lift"), log->stepMs, 0.01);
    EXPECT_EQ(log->at("card2_1.skill(2)"), clips);
    EXPECT_EQ(log->at("player2.skill(2)"), clips);
    // Finished when the first target's clip ended (one zero-delay pass later).
    EXPECT_NEAR(log->at("state3@0") - clips, log->stepMs, 0.01);
}

// "global" is no registered sprite name. It sends the clip to the battle view itself, whose end
// event then finishes the operation.
TEST_F(SkillPlayback, ATriggerOnTheWholeScreenPlaysTheScreensClip) {
    play(json::array({{{"step", "trigger"}, {"type", 40}, {"source", "card1_0"}, {"target", "global"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("card1_0.lift"));
    EXPECT_TRUE(log->has("screen.skill(40)"));
}

// With no view there is nothing that could report an end, so the operation must finish by itself;
// otherwise the list would stand still here.
TEST_F(SkillPlayback, ATriggerWhoseTargetsHaveNoViewFinishesAtOnce) {
    play(json::array({{{"step", "trigger"}, {"type", 3}, {"target", json::array({"card1_9", "player7"})}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs());
}

// Type 39 puts one more step between lift and clip, the highlight on the source. Each waits for
// the one before: lift at 0, highlight at 100, clip at 200.
TEST_F(SkillPlayback, AnElementalBuffLiftsThenHighlightsThenPlaysClips) {
    play(json::array({{{"step", "trigger"}, {"type", 39}, {"source", "card1_0"}, {"target", "card1_1"}}}));
    ASSERT_TRUE(runToEnd());
    const double lift = log->at("card1_0.lift"), glow = log->at("card1_0.highlight"),
                 clip = log->at("card1_1.skill(39)");
    ASSERT_GE(lift, 0);
    EXPECT_NEAR(glow - lift, log->stepMs, 0.01);
    EXPECT_NEAR(clip - glow, log->stepMs, 0.01);
}

// One target entry of a value change, the lines it must produce in order, and the time until the
// operation finishes.
struct ValueCase {
    const char* name;
    json entry;
    std::vector<std::string> shown;
    double finishAfterMs;  // from the first number change to the finish
};

class ValueChange : public PlayFixture, public ::testing::WithParamInterface<ValueCase> {};

// All changes of an entry start together, but the first one listened to decides the finish. In the
// row with leadership and strength, the strength runs 300 ms while the operation is finished after
// 100.
TEST_P(ValueChange, PlaysEveryChangeAndFinishesWithTheFirst) {
    const auto& c = GetParam();
    play(json::array({{{"step", "resolve"}, {"type", 1}, {"target", json::array({c.entry})}}}));
    ASSERT_TRUE(runToEnd());
    std::vector<std::string> seen;
    // A parenthesis marks the lines that carry a value; the state lines and "ALL_END" have none
    // and drop out.
    for (const auto& l : log->lines)
        if (l.what.find('(') != std::string::npos) seen.push_back(l.what);
    EXPECT_EQ(seen, c.shown);
    EXPECT_NEAR(log->at("state3@0") - log->at("state2@0"), c.finishAfterMs, 0.01);
}

// Strength alone takes the recorder's triple step, 3 * 100 = 300 ms. A dir of 0 or -2 shows as a
// loss, and the string "1" as a gain. A name without a view shows nothing and finishes in the same
// moment, hence 0.
INSTANTIATE_TEST_SUITE_P(
    Entries, ValueChange,
    ::testing::Values(
        // The strength scroll of the recorder is the slow one: the leadership, listened first, decides.
        ValueCase{"LeadershipAndStrength",
                  {{"name", "card1_0"}, {"leadership", 7}, {"strength", "30"}, {"dir", 1}},
                  {"card1_0.leadership(7+)", "card1_0.strength(\"30\"+)"},
                  100},
        ValueCase{"DirZeroIsALoss", {{"name", "card2_1"}, {"power", 3}, {"dir", 0}}, {"card2_1.power(3-)"}, 100},
        ValueCase{"NegativeDir", {{"name", "player1"}, {"life", 12}, {"dir", -2}}, {"player1.life(12-)"}, 100},
        ValueCase{"PanelLifeAndSoldiers",
                  {{"name", "player2"}, {"life", 5}, {"soldier", 9}, {"dir", "1"}},
                  {"player2.life(5+)", "player2.soldier(9+)"},
                  100},
        ValueCase{"StrengthAloneWaitsForIt",
                  {{"name", "card1_1"}, {"strength", 4}, {"dir", 1}},
                  {"card1_1.strength(4+)"},
                  300},
        ValueCase{"NoView", {{"name", "card1_7"}, {"leadership", 1}, {"dir", 1}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Type 2 adds an effect and type 3 removes it. The subtarget goes to the panel only, as a card's
// addContEffect takes just the effect type. The removal is a second operation, so it must come
// later than the adding.
TEST_F(SkillPlayback, ContinuousEffectsGoToCardsAndPanelsWithTheirSubtarget) {
    play(json::array(
        {{{"step", "resolve"},
          {"type", 2},
          {"target", json::array({{{"name", "player1"}, {"contEffectType", 2}, {"subtarget", "soldier"}},
                                  {{"name", "card2_0"}, {"contEffectType", 1}}})}},
         {{"step", "resolve"}, {"type", 3}, {"target", json::array({{{"name", "card2_0"}, {"contEffectType", 1}}})}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("player1.addCont(2,soldier)"));
    EXPECT_TRUE(log->has("card2_0.addCont(1)"));
    EXPECT_TRUE(log->has("card2_0.removeCont(1)"));
    EXPECT_LT(log->at("card2_0.addCont(1)"), log->at("card2_0.removeCont(1)"));
}

// needexp -1 marks a card at its highest level. Alone in an operation it leaves nothing to wait
// for; beside another card it is skipped and that card's animation decides the finish.
TEST_F(SkillPlayback, AddExpSkipsACardAtItsHighestLevel) {
    giveCard("card1_0", {{"cardid", 1}, {"needexp", -1}});
    giveCard("card1_1", {{"cardid", 2}, {"needexp", 40}});
    play(json::array(
        {{{"step", "resolve"}, {"type", 4}, {"target", json::array({{{"name", "card1_0"}, {"exp", 5}}})}},
         {{"step", "resolve"},
          {"type", 4},
          {"target", json::array({{{"name", "card1_0"}, {"exp", 5}}, {{"name", "card1_1"}, {"exp", 6}}})}}}));
    ASSERT_TRUE(runToEnd());
    // The value -1 means no such line in the whole log, which covers both operations that name
    // this card.
    EXPECT_EQ(log->at("card1_0.exp(5)"), -1);
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs()) << "nothing to show: finished at once";
    EXPECT_GE(log->at("card1_1.exp(6)"), 0);
    // This is the second operation, at index 1: only the card that still gains experience is
    // shown, so it takes one recorder step.
    EXPECT_NEAR(log->at("state3@1") - log->at("card1_1.exp(6)"), log->stepMs, 0.01);
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// The same duel seen from one player's seat. Card names carry the player's number, not mine or the
// opponent's, so the expected names change places with the seat.
struct SideCase {
    const char* me;
    const char* myCard;    // my chosen card's target name
    const char* oppoCard;  // the opponent's
    int mySoldiers, oppoSoldiers;
};

class CalStrength : public PlayFixture, public ::testing::WithParamInterface<SideCase> {};

// At speed 2, counted from my card's count: the opponent's count at 100, its end at 200, both
// lowerings at 200 + 300 / 2 = 350, the expressions hidden at 450 and the finish at 450 + 500 / 2
// = 700. The recorder's steps stay at 100 ms whatever the speed.
TEST_P(CalStrength, CountsMyCardThenTheOpponentsThenLowersAndPauses) {
    const auto& c = GetParam();
    setSettings(false, 2);
    // Player 1 chose slot 1 with 5 soldiers, player 2 slot 0 with 3.
    makeDuel(c.me, 1, 5, 0, 3);
    play(json::array({{{"step", "calStrength"}}}));
    ASSERT_TRUE(runToEnd());
    const std::string mine = c.myCard, oppo = c.oppoCard;
    // The soldier numbers come from the round's choices and have to reach the card views; the
    // recording card does not set them itself.
    EXPECT_EQ(cards[mine]->soldierNum(), c.mySoldiers);
    EXPECT_EQ(cards[oppo]->soldierNum(), c.oppoSoldiers);
    const double step = log->stepMs;
    const double mineCount = log->at(mine + ".strength");
    ASSERT_GE(mineCount, 0);
    EXPECT_NEAR(log->at(oppo + ".strength") - mineCount, step, 0.01) << "the opponent's count follows mine";
    // 300 ms over the speed after both counts, then both lowered together.
    const double lowered = log->at(mine + ".lower");
    EXPECT_NEAR(lowered - log->at(oppo + ".strength") - step, 150, 0.01);
    // Lowered in the same pass, not one after the other, unlike the two counts.
    EXPECT_EQ(log->at(oppo + ".lower"), lowered);
    // When mine is down: both expressions go, then 500 ms over the speed.
    EXPECT_NEAR(log->at(mine + ".hideExpression") - lowered, step, 0.01);
    EXPECT_EQ(log->at(oppo + ".hideExpression"), log->at(mine + ".hideExpression"));
    EXPECT_NEAR(log->at("state3@0") - log->at(mine + ".hideExpression"), 250, 0.01);
    EXPECT_FALSE(log->has(mine + ".hideStrengthTip")) << "the numbers stay for the round end";
}

// Slot 1 of player 1 holds 5 soldiers and slot 0 of player 2 holds 3. Seen by player2, card2_0 is
// mine and is counted first with its 3.
INSTANTIATE_TEST_SUITE_P(Sides, CalStrength,
                         ::testing::Values(SideCase{"player1", "card1_1", "card2_0", 5, 3},
                                           SideCase{"player2", "card2_0", "card1_1", 3, 5}),
                         [](const auto& info) { return std::string(info.param.me); });

// No duel is made here, so there are no chosen cards to count. The step must then finish by itself
// and leave the cards alone.
TEST_F(SkillPlayback, CalStrengthWithoutARoundFinishesAtOnce) {
    play(json::array({{{"step", "calStrength"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs());
    EXPECT_FALSE(log->has("card1_0.strength"));
}

// The element id as it may stand in card data, a number or a string, with the name of the effect
// it must select.
struct ElementCase {
    json elementalid;
    const char* element;
};

// Derives from plain gtest, not from the battle fixture, as choosing an effect needs neither a
// stage nor a log.
class ElementChoice : public ::testing::TestWithParam<ElementCase> {};

TEST_P(ElementChoice, TheAttackersElementPicksTheEffect) {
    // The effect keeps its views weakly: none are needed to choose it.
    const auto& c = GetParam();
    // elementOf reads the JSON value into an id and make builds the effect for it, the same two
    // steps for every row.
    const int id = SHitEffectBase::elementOf(c.elementalid);
    auto effect = SHitEffectBase::make(id, nullptr, nullptr, nullptr, nullptr);
    EXPECT_STREQ(effect->elementName(), c.element);
}

// Ids 2 to 7 have effects of their own. Everything else, here 0, 8 and the unreadable "x", falls
// back to water, and the string "7" counts as the number 7.
INSTANTIATE_TEST_SUITE_P(Elements, ElementChoice,
                         ::testing::Values(ElementCase{1, "water"}, ElementCase{0, "water"}, ElementCase{8, "water"},
                                           ElementCase{2, "fire"}, ElementCase{3, "thunder"}, ElementCase{4, "wind"},
                                           ElementCase{5, "earth"}, ElementCase{6, "light"}, ElementCase{7, "dark"},
                                           ElementCase{"7", "dark"}, ElementCase{"x", "water"}));

TEST_F(SkillPlayback, WithAnimationOffAnAttackCardOfElementZeroPlaysTheWaterHitAndShattersTheTarget) {
    // Registered although no entry is expected: if the controller did turn to the movie, it would
    // show up in movie->enters.
    registerMovie();
    giveCard("card1_0", {{"cardid", 1}, {"elementalid", 0}});
    play(json::array({{{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}}}));
    // The attacker's twin lifts toward the enemy while the hit plays, and settles back.
    auto twin = cards["card1_0"]->sBattleCardView();
    // The twin is the card's view in the GPU layer, and the lift is made on it. Its resting place
    // has to be read before the loop turns.
    const double home = twin->y();
    double highest = home;
    // Samples every 5 ms for at most 2 s. The y axis points down, so the highest point of the twin
    // is its smallest y.
    for (int i = 0; i < 400 && !log->has("ALL_END"); ++i) {
        advance(5);
        highest = std::min(highest, twin->y());
    }
    // Returns at once when the loop above already saw the end, and otherwise gives the list more
    // time.
    ASSERT_TRUE(runToEnd());
    EXPECT_NEAR(highest, home - 30, 1e-6);
    EXPECT_NEAR(twin->y(), home, 1e-9);
    EXPECT_TRUE(movie->enters.empty()) << "the movie is only for the animation setting";
    EXPECT_TRUE(log->has("card2_1.moveOut"));
    EXPECT_FALSE(cards["card2_1"]->visible());
    EXPECT_FALSE(log->has("card1_0.lift")) << "an attacker is not lifted here";
    // The target has to leave its row before or at the finish, so that the next operation does not
    // start with it still in place.
    EXPECT_LE(log->at("card2_1.moveOut"), log->at("state3@0"));
}

// Nothing here is reported by a recorder, as the crash moves a real image on the GPU layer. The
// test looks for that image among the layer's children while the loop runs.
TEST_F(SkillPlayback, AnAttackCrashesTheSourceIntoThePanelAndBringsItBack) {
    const double x = cards["card2_0"]->x(), y = cards["card2_0"]->y();
    play(json::array({{{"step", "trigger"}, {"type", 28}, {"source", "card2_0"}, {"target", "player1"}}}));
    // The opponent's card, drawn into a perspective image, flies down at my panel; the card view waits hidden.
    double lowest = 0;
    // Set as soon as the card view is seen hidden while an image exists; the image alone would not
    // show that the card is not drawn twice.
    bool hidden = false;
    for (int i = 0; i < 400 && !log->has("ALL_END"); ++i) {
        advance(5);
        for (const auto& child : gpu->children())
            if (auto image = std::dynamic_pointer_cast<QEL3DImage>(child)) {
                // The largest y is the lowest point on the screen, since y grows downward. The
                // card rests at 75.95 and must pass 500 on its way to my side.
                lowest = std::max(lowest, image->y());
                hidden |= !cards["card2_0"]->visible();
            }
    }
    ASSERT_TRUE(log->has("ALL_END"));
    EXPECT_GT(lowest, 500);
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(cards["card2_0"]->visible());
    // Exact equality: the card view itself stays in its place during the crash, so no rounding
    // from a flight may be left in it.
    EXPECT_EQ(cards["card2_0"]->x(), x);
    EXPECT_EQ(cards["card2_0"]->y(), y);
    EXPECT_NEAR(log->at("state3@0") - log->at("state2@0"), 1300, 2 * frameMs()) << "the crash keeps real time";
    // The image must be off the layer once the list has ended, or the card would be drawn a second
    // time beside its view.
    for (const auto& child : gpu->children()) EXPECT_FALSE(std::dynamic_pointer_cast<QEL3DImage>(child));
}

TEST_F(SkillPlayback, ACopyMoveFliesTheClipFromTheTargetToTheSource) {
    // The copy clip is taken from this bundle, so it must be loaded before the list starts. The
    // macro is needed because a failed ASSERT inside a helper leaves only the helper, not the
    // test.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_skill.bundle"}));
    setSettings(false, 2);
    play(json::array(
        {{{"step", "trigger"}, {"type", 4}, {"copyMove", true}, {"source", "card1_0"}, {"target", "card2_1"}}}));
    ASSERT_TRUE(runToEnd());
    // Both cards of the copy are brought back before the flight, the one that is copied and the
    // one that receives.
    EXPECT_TRUE(log->has("card1_0.bringBack"));
    EXPECT_TRUE(log->has("card2_1.bringBack"));
    EXPECT_FALSE(log->has("card2_1.skill(4)")) << "the copy move replaces the clips";
    // 8/30 s, 17/30 s and 8/30 s over speed 2: about 550 ms.
    EXPECT_NEAR(log->at("card1_0.sendAway") - log->at("card1_0.bringBack"), 33000.0 / 30 / 2, 2 * frameMs());
    // Four cards and two panels are what the fixture put on the view; a seventh child would be the
    // clip left behind.
    EXPECT_EQ(view->numChildren(), 6) << "the clip is gone again";
}

// --- the battle movie

class MovieHandOff : public PlayFixture {
protected:
    // The base comes first, as it builds the views and turns the animation setting off, which is
    // turned on again here. The duel matches the lists below: card1_0 with 4 soldiers against
    // card2_1 with 2, seen by player1.
    void SetUp() override {
        PlayFixture::SetUp();
        registerMovie();
        setSettings(true, 1);
        makeDuel("player1", 0, 4, 1, 2);
        // The battle's ready step loaded the movie's art.
        BattleMovieLoadController::o().setHasLoaded(true);
    }
    // Crit of my card, a skill between, the hit of my card on the opponent's, its end step.
    json critRound() const {
        // The positions matter to the log checks: 0 is the crit, 1 the skill between, 2 the hit
        // and 3 the end step, so "state3@3" is the finish of the last one.
        return json::array({{{"step", "trigger"}, {"type", 40}, {"source", "card1_0"}, {"target", "global"}},
                            {{"step", "trigger"}, {"type", 1}, {"source", "card1_0"}, {"target", "card1_0"}},
                            {{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}},
                            {{"step", "end"}, {"source", "card1_0"}, {"time", 400}}});
    }
    // Turns the loop until the movie was entered.
    bool runToMovie() {
        // Gives up after 1000 turns of 5 ms. The entry comes only after the veil has faded in, so
        // it cannot be expected right after play().
        for (int i = 0; i < 1000 && movie->enters.empty(); ++i) advance(5);
        return !movie->enters.empty();
    }
};

// Closing the movie without the replay event means it showed crit and hit to the end. The list
// then goes from operation 0 on to the hit at 2, and of what the movie covered only the loser's
// shattering is left to play on the battle screen.
TEST_F(MovieHandOff, ACritMovieThatPlayedThroughSkipsToTheHitAndShattersTheLoser) {
    play(critRound());
    ASSERT_TRUE(runToMovie());
    EXPECT_EQ(movie->lastEnter()["params"]["hasCrit"], 1);
    EXPECT_EQ(movie->lastEnter()["params"]["win"], true);
    EXPECT_EQ(ParamRef::get<Round>(movie->lastEnter()["params"]["round"]),
              CDataModuleDuel::current()->getCurrentRound());
    EXPECT_FALSE(view->visible()) << "the classic layer is hidden under the veil";
    ASSERT_EQ(gpu->numChildren() > 0, true);
    EXPECT_NEAR(gpu->getChildAt(gpu->numChildren() - 1)->alpha(), 1, 1e-9) << "the veil has faded in";
    EXPECT_NEAR(PlayLog::now() - startedAt, 1000, 3 * frameMs()) << "the veil takes 1 s over the speed";
    // Taken before the movie closes, as the wait for the shattering counts from its callback.
    const double back = PlayLog::now();
    closeMovie(false);
    // Checked before the loop turns again: the callback itself has to show the classic layer.
    EXPECT_TRUE(view->visible());
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(movie->enters.size(), 1u);
    EXPECT_FALSE(log->has("card1_0.skill(1)")) << "what lies between the crit and the hit is not played";
    EXPECT_FALSE(log->has("screen.skill(40)"));
    EXPECT_NEAR(log->at("card2_1.moveOut") - back, 300, 2 * frameMs()) << "the loser shatters 0.3 s after";
    EXPECT_FALSE(log->has("card1_0.lower")) << "the end step after the hit is not animated";
    // The end step asks for 400 ms at speed 1. The 100 ms wait and the lowering are both left out,
    // so the list finishes 400 ms after the card moved out.
    EXPECT_NEAR(log->at("state3@3") - log->at("card2_1.moveOut"), 400, frameMs()) << "but its pause applies";
    for (const auto& child : gpu->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<platform::gpu::Quad>(child)) << "the veil is gone";
}

// Here the replay event arrives before the movie's callback, so nothing counts as shown yet. All
// four operations play on the battle screen, and the hit must not open the movie a second time.
TEST_F(MovieHandOff, AMovieClosedBeforeTheCritReplaysTheCritAsClipsAndTheHitAsTheElementHit) {
    giveCard("card1_0", {{"cardid", 1}, {"elementalid", 2}});
    play(critRound());
    ASSERT_TRUE(runToMovie());
    closeMovie(true);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(movie->enters.size(), 1u) << "no second movie";
    EXPECT_TRUE(controller->replayCrit());
    const double crit = log->at("screen.skill(40)");
    // A missing line would give -1, and every later time would then pass as being after the crit.
    ASSERT_GE(crit, 0);
    EXPECT_LT(log->at("card1_0.lift"), crit) << "the crit's source is lifted";
    EXPECT_GT(log->at("card1_0.skill(1)"), crit);
    EXPECT_GT(log->at("card2_1.moveOut"), log->at("card1_0.skill(1)")) << "the hit as the element hit";
    EXPECT_TRUE(log->has("card1_0.lower")) << "the end step plays";
}

// The crit is at position 0, so going back to just before it means -1. The position has to step on
// to 0 before an operation starts; starting at -1 would read outside the list and log "state2@-1".
TEST_F(MovieHandOff, AReplayOfACritThatOpensTheListStartsAtTheFirstOperation) {
    play(critRound());
    ASSERT_TRUE(runToMovie());
    closeMovie(true);
    ASSERT_TRUE(runToEnd());
    // The position went to before the list; the next operation played is the crit itself.
    EXPECT_TRUE(log->has("state2@0"));
    EXPECT_FALSE(log->has("state2@-1"));
}

// The hit comes from the opponent's card, so "win", told from my side, is false and my card is the
// one that shatters. "hasCrit" is left out of the parameters here, not set to 0.
TEST_F(MovieHandOff, AnAttackCardAloneGoesToTheMovieWithoutCrit) {
    play(json::array({{{"step", "trigger"}, {"type", 37}, {"source", "card2_1"}, {"target", "card1_0"}}}));
    ASSERT_TRUE(runToMovie());
    EXPECT_FALSE(movie->lastEnter()["params"].contains("hasCrit"));
    EXPECT_EQ(movie->lastEnter()["params"]["win"], false);
    closeMovie(false);
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("card1_0.moveOut"));
}

// The crit is shown by the movie together with its hit. With no hit in the list there is nothing
// to hand over, so the crit is passed over without clips and the next operation plays.
TEST_F(MovieHandOff, ACritWithNoHitAfterItFinishesAtOnceWithALogLine) {
    play(json::array({{{"step", "trigger"}, {"type", 40}, {"source", "card1_0"}, {"target", "global"}},
                      {{"step", "trigger"}, {"type", 1}, {"source", "card1_0"}, {"target", "card1_0"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(movie->enters.empty());
    EXPECT_FALSE(log->has("screen.skill(40)"));
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs()) << "finished at once";
    EXPECT_TRUE(log->has("card1_0.skill(1)")) << "the list goes on";
    EXPECT_TRUE(logHas("[WARN] SkillAnimationController: a critical hit with no card hit after it; finished at once"));
}

// There are only slots 0 and 1, so card1_9 has no view. The crit falls back to the screen's clip,
// even though a hit follows.
TEST_F(MovieHandOff, ACritWhoseCardHasNoViewPlaysAsClips) {
    play(json::array({{{"step", "trigger"}, {"type", 40}, {"source", "card1_9"}, {"target", "global"}},
                      {{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}}}));
    // Stops at the clip and does not wait for the end of the list: the hit that follows has both
    // its views and may go to the movie, which nothing closes in this test.
    for (int i = 0; i < 200 && !log->has("screen.skill(40)"); ++i) advance(5);
    EXPECT_TRUE(log->has("screen.skill(40)"));
}

// Names of the two sides of a hit, at least one of which has no card view.
struct MissingHitView {
    const char* source;
    const char* target;
};

// Built on the plain fixture, so the animation setting is off and the hit would play on the battle
// screen.
class HitWithoutView : public PlayFixture, public ::testing::WithParamInterface<MissingHitView> {};

TEST_P(HitWithoutView, FinishesAtOnceWithALogLine) {
    const auto& c = GetParam();
    play(json::array({{{"step", "trigger"}, {"type", 37}, {"source", c.source}, {"target", c.target}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs());
    // The line names both sides as they stand in the list, so the missing one can be found from
    // the log.
    EXPECT_TRUE(
        logHas(fmt::format("[WARN] SkillAnimationController: the card hit of \"{}\" on \"{}\" has no card "
                           "view to play on; finished at once",
                           c.source, c.target)));
    EXPECT_FALSE(log->has("card2_1.moveOut"));
}

// The third row differs from the others: player2 does have a view, but it is a panel, and a card
// hit needs a card on both sides.
INSTANTIATE_TEST_SUITE_P(Missing, HitWithoutView,
                         ::testing::Values(MissingHitView{"card1_7", "card2_1"}, MissingHitView{"card1_0", "card2_7"},
                                           MissingHitView{"card1_0", "player2"}));

// Takes over the whole movie setup, animation setting included; each test then removes one
// condition the movie needs.
class MovieUnavailable : public MovieHandOff {
protected:
    // The crit and the hit play on the battle screen, nothing passed over, no veil.
    void expectPlayedWithoutMovie() {
        // Runs the same list as the movie cases, but to the end without closing anything: waiting
        // for a movie that was never entered would fail the check on runToEnd().
        play(critRound());
        ASSERT_TRUE(runToEnd());
        EXPECT_TRUE(movie->enters.empty());
        EXPECT_TRUE(log->has("screen.skill(40)")) << "the crit as skill clips";
        EXPECT_TRUE(log->has("card1_0.skill(1)")) << "nothing is passed over";
        EXPECT_TRUE(log->has("card2_1.moveOut")) << "the hit as the element hit";
        for (const auto& child : gpu->children())
            EXPECT_FALSE(std::dynamic_pointer_cast<platform::gpu::Quad>(child)) << "no veil";
    }
};

// SetUp marked the art as loaded, so the flag has to be cleared before the list starts.
TEST_F(MovieUnavailable, ArtThatDidNotLoadPlaysTheHitsOnTheBattleScreen) {
    BattleMovieLoadController::o().setHasLoaded(false);
    expectPlayedWithoutMovie();
    EXPECT_TRUE(
        logHas("[INFO] SkillAnimationController: the battle movie's art is not loaded; the hit plays without it"));
}

TEST_F(MovieUnavailable, NoMovieModulePlaysTheHitsOnTheBattleScreen) {
    // Undoes the registration made in SetUp. The recorder object itself lives on in the fixture,
    // so its list of entries can still be checked.
    CEngine::sharedEngine().moduleManager().unregister(std::string("CModuleBattleMovie"));
    expectPlayedWithoutMovie();
}

// Leaving the stage normally ends a list. While the movie is open it must not, since the movie's
// callback still has to continue it.
TEST_F(MovieHandOff, TheBattleScreenLeavingTheStageForTheMovieDoesNotEndTheList) {
    // The movie's scene takes the battle's off the stage until it is popped.
    auto* stageParent = view->parent();
    // Takes the screen off from inside the movie's entry, as the change of scene would. The parent
    // was saved before, because parent() is null from then on.
    movie->whenEntered = [this](const Params&) { view->parent()->removeChild(view.get()); };
    play(json::array({{{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}},
                      {{"step", "end"}, {"source", "card1_0"}, {"time", 200}},
                      {{"step", "trigger"}, {"type", 1}, {"source", "card1_1"}, {"target", "card1_1"}}}));
    ASSERT_TRUE(runToMovie());
    EXPECT_EQ(view->parent(), nullptr);
    // Turns the loop for 400 * 5 = 2000 ms, far more than the remaining steps would need if the
    // list were running on.
    for (int i = 0; i < 400; ++i) advance(5);
    EXPECT_FALSE(log->has("ALL_END")) << "the list waits for the movie";
    EXPECT_TRUE(controller->running());
    // The screen goes back on the stage before the callback, so the list continues with a screen
    // that is in place.
    stageParent->addChild(view);
    closeMovie(false);
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("card2_1.moveOut")) << "the loser shatters after the movie";
    EXPECT_TRUE(log->has("card1_1.skill(1)")) << "and the list plays on";
    // Once back, the screen leaving the stage ends the list again.
    play(json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 5000}}}));
    // 100 ms into an end step with a pause of 5000 ms, so the second list is surely still running.
    for (int i = 0; i < 20; ++i) advance(5);
    // The first list already wrote "ALL_END"; without clearing, the check below would find that
    // old line.
    log->lines.clear();
    view->parent()->removeChild(view.get());
    EXPECT_TRUE(log->has("ALL_END"));
}

// --- leaving the battle

TEST_F(SkillPlayback, AScreenTakenOffTheStageMidListEndsTheListAndItsWaits) {
    // The pause of 5000 ms leaves a long wait open, and the second operation would leave a line of
    // its own if the list went on after its end.
    play(json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 5000}},
                      {{"step", "trigger"}, {"type", 1}, {"target", "card1_1"}}}));
    // 200 ms is enough for the lowering to start, while the pause behind it is still to come.
    for (int i = 0; i < 40; ++i) advance(5);
    ASSERT_TRUE(log->has("card1_0.lower"));
    view->parent()->removeChild(view.get());
    // No time passes between the removal and this check: the end has to be told within the removal
    // itself.
    EXPECT_TRUE(log->has("ALL_END"));
    EXPECT_EQ(SkillAnimationController::o(), nullptr);
    // Watches the controller without owning it, so dropping the fixture's pointer shows whether a
    // timer or listener still holds it.
    std::weak_ptr<SkillAnimationController> weak = controller;
    controller.reset();
    EXPECT_TRUE(weak.expired()) << "an ended list holds itself no longer";
    // The screen goes; nothing of the list runs into it afterwards.
    SpriteController::o().clearSpriteMap();
    cards.clear();
    panels.clear();
    view.reset();
    // Counted after the views are gone. The 6000 ms that follow are longer than the pause of 5000,
    // so a wait that was not cancelled would fire within them.
    const size_t lines = log->lines.size();
    advance(6000);
    EXPECT_EQ(log->lines.size(), lines);
}

TEST_F(SkillPlayback, AListDroppedByItsOwnerStopsWhereItIs) {
    // The owner (the command queue, a round end) lets go mid-list: nothing keeps the list alive behind it.
    play(json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 5000}},
                      {{"step", "trigger"}, {"type", 1}, {"target", "card1_1"}}}));
    for (int i = 0; i < 40; ++i) advance(5);
    ASSERT_TRUE(log->has("card1_0.lower"));
    std::weak_ptr<SkillAnimationController> weak = controller;
    controller.reset();
    // Timers and listeners of a running list must not own it. If one did, dropping the controller
    // would leave it playing on unseen.
    EXPECT_TRUE(weak.expired()) << "its owner's hold was the only one";
    EXPECT_EQ(SkillAnimationController::o(), nullptr);
    const size_t lines = log->lines.size();
    // Covers the 5000 ms pause and leaves time for the operation after it, which would have logged
    // its clip.
    advance(8000);
    EXPECT_EQ(log->lines.size(), lines) << "no later operation and no end";
    // The log count alone would not say which step ran; this names the operation that must not be
    // reached.
    EXPECT_FALSE(log->has("card1_1.skill(1)"));
}

TEST_F(SkillPlayback, EndingEarlyStillTellsTheCaller) {
    play(json::array({{{"step", "end"}, {"source", "card1_0"}, {"time", 5000}}}));
    advance(200);
    // Reaches the running list through o(), as code without its own pointer to the controller
    // does. The end is announced within the call.
    SkillAnimationController::o()->end();
    EXPECT_TRUE(log->has("ALL_END"));
    const size_t lines = log->lines.size();
    advance(6000);
    EXPECT_EQ(log->lines.size(), lines) << "no state changes after the end";
}

// Names cannot be built from the id, since 6 gives "s_skill_1" and 17 gives "s_skill_16". An id
// may be a number or a numeric string; one without a sound, like 5, and one that is no number both
// give nullopt.
TEST_F(SkillPlayback, SkillSoundsComeFromTheTable) {
    EXPECT_EQ(BattleManager::getSkillSoundName(6), "s_skill_1");
    EXPECT_EQ(BattleManager::getSkillSoundName("17"), "s_skill_16");
    EXPECT_EQ(BattleManager::getSkillSoundName(73), "s_skill_73");
    EXPECT_EQ(BattleManager::getSkillSoundName(5), std::nullopt);
    EXPECT_EQ(BattleManager::getSkillSoundName("x"), std::nullopt);
    // Read once: a later change of the store is not seen.
    putTable("skillanim", json::array({{{"animid", "6"}, {"sound", "other"}}}));
    EXPECT_EQ(BattleManager::getSkillSoundName(6), "s_skill_1");
}

}  // namespace
}  // namespace zentrove::test

namespace zentrove::test {
namespace {

// Runs the steps of a round together, with the animation setting off as the fixture leaves it, to
// show that none starts before the one ahead has finished. The hit and the crash are drawn on the
// GPU layer and leave few lines of their own.
TEST_F(SkillPlayback, AWholeRoundPlaysItsStepsInOrder) {
    // My card (slot 0) beats the opponent's (slot 1), then strikes the opponent.
    makeDuel("player1", 0, 4, 1, 2);
    giveCard("card1_0", {{"cardid", 1}, {"elementalid", 3}});
    play(json::array(
        {{{"step", "calStrength"}},
         {{"step", "trigger"}, {"type", 37}, {"source", "card1_0"}, {"target", "card2_1"}},
         {{"step", "end"}, {"type", 37}, {"source", "card1_0"}},
         {{"step", "trigger"}, {"type", 28}, {"source", "card1_0"}, {"target", "player2"}},
         {{"step", "resolve"}, {"type", 1}, {"target", json::array({{{"name", "player2"}, {"life", 3}, {"dir", -1}}})}},
         {{"step", "end"}, {"source", "card1_0"}}}));
    ASSERT_TRUE(runToEnd());
    std::vector<std::string> steps;
    // Drops the state lines, whose text begins with "state", and keeps the steps and the final
    // "ALL_END".
    for (const auto& w : log->whats())
        if (w.rfind("state", 0) != 0) steps.push_back(w);
    // card1_0 is lowered twice, once after the counts and once by the last end step. The end step
    // of type 37 logs no lowering, and the crash shows only through the life change that follows
    // it.
    EXPECT_EQ(steps, (std::vector<std::string>{"card1_0.strength", "card2_1.strength", "card1_0.lower", "card2_1.lower",
                                               "card1_0.hideExpression", "card2_1.hideExpression", "card2_1.moveOut",
                                               "player2.life(3-)", "card1_0.lower", "ALL_END"}));
}

}  // namespace
}  // namespace zentrove::test
