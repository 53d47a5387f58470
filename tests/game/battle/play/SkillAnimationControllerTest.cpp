#include <gtest/gtest.h>

#include "engine/event/CEventBus.h"
#include "game/battle/play/PlayFixture.h"
#include "game/ui/battle/BattleManager.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove::test {
namespace {

using json = nlohmann::json;

class SkillPlayback : public PlayFixture {};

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
    view->removeEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter);
}

TEST_F(SkillPlayback, OperationsFollowEachOtherTwoFramesApart) {
    // Steps that finish at once: an unknown step and a resolve of an unknown type.
    int frames = 0;
    std::vector<int> startFrames;
    auto counter = platform::listener([&] { ++frames; });
    view->addEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter, false, 100);
    play(json::array({{{"step", "nothing"}}, {{"step", "resolve"}, {"type", 99}, {"target", json::array()}},
                      {{"step", "nothing"}}}));
    ASSERT_TRUE(runToEnd());
    for (const auto& l : log->lines)
        if (l.what.rfind("state2@", 0) == 0) startFrames.push_back(static_cast<int>((l.at - startedAt) / frameMs() + 0.5));
    ASSERT_EQ(startFrames.size(), 3u);
    EXPECT_EQ(startFrames[1] - startFrames[0], 2);
    EXPECT_EQ(startFrames[2] - startFrames[1], 2);
    // The end comes on the frame after the one that moved past the last operation.
    EXPECT_NEAR(log->at("ALL_END") - log->lines[0].at, (startFrames[2] + 2) * frameMs(), frameMs());
    view->removeEventListener(platform::display::DisplayEvents::ENTER_FRAME, counter);
}

struct EndPause {
    double speed;
    json time;  // null: absent
    double pauseMs;
};

class EndStepPause : public PlayFixture, public ::testing::WithParamInterface<EndPause> {};

TEST_P(EndStepPause, TheEndStepPausesItsTimeOverTheSpeed) {
    const auto& c = GetParam();
    setSettings(false, c.speed);
    json end = {{"step", "end"}, {"source", "card1_0"}};
    if (!c.time.is_null()) end["time"] = c.time;
    play(json::array({end}));
    ASSERT_TRUE(runToEnd());
    const double lowered = log->at("card1_0.lower");
    ASSERT_GE(lowered, 0);
    EXPECT_NEAR(lowered - log->at("state2@0"), 100 / c.speed, 0.01) << "the lowering waits 100 ms over the speed";
    // The recording card ends its lowering log->stepMs later; then the pause.
    EXPECT_NEAR(log->at("state3@0") - lowered - log->stepMs, c.pauseMs, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EndStepPause,
                         ::testing::Values(EndPause{2, 1200, 600}, EndPause{2, nullptr, 250}, EndPause{1, 0, 500},
                                           EndPause{1.5, 300, 200}, EndPause{1, "900", 900}));

TEST_F(SkillPlayback, AnEndAfterAnAttackLowersNothingButStillPauses) {
    play(json::array({{{"step", "end"}, {"type", 28}, {"source", "card1_0"}, {"time", 700}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(log->has("card1_0.lower"));
    EXPECT_NEAR(log->at("state3@0") - log->at("state2@0"), 100 + 700, 0.01);
}

TEST_F(SkillPlayback, SourceAndTargetAreWrappedIntoListsInPlace) {
    play(json::array({{{"step", "trigger"}, {"type", 1}, {"source", "card1_0"}, {"target", "card2_1"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(controller->operations[0]["source"], json::array({"card1_0"}));
    EXPECT_EQ(controller->operations[0]["target"], json::array({"card2_1"}));
}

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
    const double clips = log->at("card2_0.skill(2)");
    EXPECT_NEAR(clips - log->at("card1_0.lift"), log->stepMs, 0.01);
    EXPECT_EQ(log->at("card2_1.skill(2)"), clips);
    EXPECT_EQ(log->at("player2.skill(2)"), clips);
    // Finished when the first target's clip ended (one zero-delay pass later).
    EXPECT_NEAR(log->at("state3@0") - clips, log->stepMs, 0.01);
}

TEST_F(SkillPlayback, ATriggerOnTheWholeScreenPlaysTheScreensClip) {
    play(json::array({{{"step", "trigger"}, {"type", 40}, {"source", "card1_0"}, {"target", "global"}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("card1_0.lift"));
    EXPECT_TRUE(log->has("screen.skill(40)"));
}

TEST_F(SkillPlayback, ATriggerWhoseTargetsHaveNoViewFinishesAtOnce) {
    play(json::array({{{"step", "trigger"}, {"type", 3}, {"target", json::array({"card1_9", "player7"})}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs());
}

TEST_F(SkillPlayback, AnElementalBuffLiftsThenHighlightsThenPlaysClips) {
    play(json::array({{{"step", "trigger"}, {"type", 39}, {"source", "card1_0"}, {"target", "card1_1"}}}));
    ASSERT_TRUE(runToEnd());
    const double lift = log->at("card1_0.lift"), glow = log->at("card1_0.highlight"),
                 clip = log->at("card1_1.skill(39)");
    ASSERT_GE(lift, 0);
    EXPECT_NEAR(glow - lift, log->stepMs, 0.01);
    EXPECT_NEAR(clip - glow, log->stepMs, 0.01);
}

struct ValueCase {
    const char* name;
    json entry;
    std::vector<std::string> shown;
    double finishAfterMs;  // from the first number change to the finish
};

class ValueChange : public PlayFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueChange, PlaysEveryChangeAndFinishesWithTheFirst) {
    const auto& c = GetParam();
    play(json::array({{{"step", "resolve"}, {"type", 1}, {"target", json::array({c.entry})}}}));
    ASSERT_TRUE(runToEnd());
    std::vector<std::string> seen;
    for (const auto& l : log->lines)
        if (l.what.find('(') != std::string::npos) seen.push_back(l.what);
    EXPECT_EQ(seen, c.shown);
    EXPECT_NEAR(log->at("state3@0") - log->at("state2@0"), c.finishAfterMs, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ValueChange,
    ::testing::Values(
        // The strength scroll of the recorder is the slow one: the leadership, listened first, decides.
        ValueCase{"LeadershipAndStrength", {{"name", "card1_0"}, {"leadership", 7}, {"strength", "30"}, {"dir", 1}},
                  {"card1_0.leadership(7+)", "card1_0.strength(\"30\"+)"}, 100},
        ValueCase{"DirZeroIsALoss", {{"name", "card2_1"}, {"power", 3}, {"dir", 0}}, {"card2_1.power(3-)"}, 100},
        ValueCase{"NegativeDir", {{"name", "player1"}, {"life", 12}, {"dir", -2}}, {"player1.life(12-)"}, 100},
        ValueCase{"PanelLifeAndSoldiers",
                  {{"name", "player2"}, {"life", 5}, {"soldier", 9}, {"dir", "1"}},
                  {"player2.life(5+)", "player2.soldier(9+)"},
                  100},
        ValueCase{"StrengthAloneWaitsForIt", {{"name", "card1_1"}, {"strength", 4}, {"dir", 1}},
                  {"card1_1.strength(4+)"}, 300},
        ValueCase{"NoView", {{"name", "card1_7"}, {"leadership", 1}, {"dir", 1}}, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkillPlayback, ContinuousEffectsGoToCardsAndPanelsWithTheirSubtarget) {
    play(json::array({{{"step", "resolve"},
                       {"type", 2},
                       {"target", json::array({{{"name", "player1"}, {"contEffectType", 2}, {"subtarget", "soldier"}},
                                               {{"name", "card2_0"}, {"contEffectType", 1}}})}},
                      {{"step", "resolve"},
                       {"type", 3},
                       {"target", json::array({{{"name", "card2_0"}, {"contEffectType", 1}}})}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(log->has("player1.addCont(2,soldier)"));
    EXPECT_TRUE(log->has("card2_0.addCont(1)"));
    EXPECT_TRUE(log->has("card2_0.removeCont(1)"));
    EXPECT_LT(log->at("card2_0.addCont(1)"), log->at("card2_0.removeCont(1)"));
}

TEST_F(SkillPlayback, AddExpSkipsACardAtItsHighestLevel) {
    giveCard("card1_0", {{"cardid", 1}, {"needexp", -1}});
    giveCard("card1_1", {{"cardid", 2}, {"needexp", 40}});
    play(json::array({{{"step", "resolve"}, {"type", 4}, {"target", json::array({{{"name", "card1_0"}, {"exp", 5}}})}},
                      {{"step", "resolve"},
                       {"type", 4},
                       {"target", json::array({{{"name", "card1_0"}, {"exp", 5}}, {{"name", "card1_1"}, {"exp", 6}}})}}}));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(log->at("card1_0.exp(5)"), -1);
    EXPECT_LT(log->at("state3@0") - log->at("state2@0"), frameMs()) << "nothing to show: finished at once";
    EXPECT_GE(log->at("card1_1.exp(6)"), 0);
    EXPECT_NEAR(log->at("state3@1") - log->at("card1_1.exp(6)"), log->stepMs, 0.01);
}

}  // namespace
}  // namespace zentrove::test
