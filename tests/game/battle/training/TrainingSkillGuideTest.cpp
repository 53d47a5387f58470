// The round-end player of the training battles over a recording training screen: where each level's script
// stops the replay (strength count, first attack on a player, life changes of round 1 in 0-5-0), the replay
// standing still until the script calls back, and leaving the battle cancelling what is still on its way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "game/battle/play/PlayFixture.h"
#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"
#include "game/ui/battle/beforeguide/SkillGuideController.h"
#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/Sprite.h"
#include "support/RecordingModule.h"

namespace zentrove::test {
namespace {

using json = Json;
using beforeguide::SkillGuideController;

// A training screen that records the hints asked of it and keeps each continuation until the test answers.
class RecTrainingView : public beforeguide::BattleGuideBaseView {
public:
    // The base view is handed a bare sprite as its screen, and the step ender shares the log that
    // the test reads its lines and times from.
    explicit RecTrainingView(std::shared_ptr<PlayLog> log)
        : BattleGuideBaseView(std::make_shared<platform::display::Sprite>()), _log(log), _end(log) {}
    // Left empty so that initialising this view builds none of the base view's screen.
    void onInitialize() override {}
    // Logs the effect first and then has the step ender report its end later, so the replay goes
    // on as it would after a real effect. An operation without a type is logged as -1.
    void showSkillEffect(const Json& opp) override {
        _log->add("screen.skill(" + std::to_string(opp.value("type", -1)) + ")");
        _end.later(this, nullptr);
    }
    void playCardsOut() override {
        _log->add("screen.cardsOut");
        _end.later(this, nullptr);
    }
    void showStrengthGuide(std::function<void()> cb) override { hint("strength", std::move(cb)); }
    void showPowerGuide(std::function<void()> cb) override { hint("power", std::move(cb)); }
    // Plays the part of the player's tap on the hint. The continuation is taken out and pending
    // cleared before the call, because the call can run the replay on into the next hint, which
    // stores a new continuation that a later clear would wipe. Returns false when no hint is
    // waiting.
    bool answer() {
        auto cb = std::move(pending);
        // A moved-from function is not guaranteed to be empty, and runUntilStop and the tests read
        // pending as the sign of an open hint.
        pending = nullptr;
        if (!cb) return false;
        cb();
        return true;
    }
    std::function<void()> pending;

private:
    // Only one continuation is kept, so a second hint before answer() would replace the first. The
    // line is logged here so that it is the last one in the log when the replay stops, which is
    // where ScriptStepsFollowLevelAndRound reads the hint's name.
    void hint(const char* what, std::function<void()> cb) {
        _log->add(std::string("hint.") + what);
        pending = std::move(cb);
    }
    std::shared_ptr<PlayLog> _log;
    StepEnder _end;
};

class TrainingSkillGuide : public PlayFixtureOf<RecTrainingView> {
protected:
    void SetUp() override {
        BattleParams::setParams(json{{"battleType", 7}, {"level", "0-1-0"}});
        PlayFixtureOf<RecTrainingView>::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so it has to be
        // checked for here before the module manager is touched.
        if (HasFatalFailure()) return;
        drama = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleDRAMA");
        ASSERT_TRUE(drama);
    }
    void TearDown() override {
        // The player was given a raw pointer to the view, so it is ended and released while the
        // fixture still stands.
        if (player && player->running()) player->end();
        player.reset();
        PlayFixtureOf<RecTrainingView>::TearDown();
        BattleParams::clear();
    }
    // Starts a replay of ops for one level and round. It clears neither the log nor the recorded
    // dramas: a caller that plays several lists in one test has to clear the log first, or an old
    // ALL_END ends runUntilStop at once.
    void playLevel(const std::string& level, int roundNum, json ops) {
        BattleParams::setParams(json{{"battleType", 7}, {"level", level}});
        makeDuel("player1", 0, 3, 1, 2);
        // The duel from makeDuel serves round 1. For another round the same choices (card 0 with 3
        // soldiers against card 1 with 2) are stored under that number, and the duel is then moved
        // to it.
        if (roundNum != 1) {
            auto duel = CDataModuleDuel::registered()->duel();
            duel->setRoundData({{"roundNum", roundNum},
                                {"myPlayerName", "player1"},
                                {"player1Choose", {{"cardIndex", 0}, {"soldierNum", 3}}},
                                {"player2Choose", {{"cardIndex", 1}, {"soldierNum", 2}}}});
            duel->refreshWithData({{"currentRound", roundNum}});
        }
        player = std::make_shared<SkillGuideController>(view.get());
        player->operations = std::move(ops);
        // Registered before start() so that the end cannot be missed, however short the list is.
        player->addOnceListener(BattleEvent::All_Skill_End, platform::listener([this] { log->add("ALL_END"); }));
        player->start();
    }
    // Dramas entered so far (ids), in order.
    std::vector<int> dramas() const {
        std::vector<int> out;
        for (const auto& p : drama->enters) out.push_back(p.value("dramaID", -1));
        return out;
    }
    // Ends the last drama as its player does: its callback.
    bool endDrama() { return !drama->enters.empty() && ParamRef::call(drama->lastEnter().value("callback", json())); }
    // Advances in 5 ms steps until the list has ended, a hint waits for its answer, or a drama has
    // been entered since this call. Dramas from before the call do not count, so it can be called
    // again right after endDrama(). Running out of time is not reported here; the caller's next
    // check has to show it.
    void runUntilStop(double maxMs = 20000) {
        const auto seen = drama->enters.size();
        for (double t = 0; t < maxMs && !log->has("ALL_END") && !view->pending && drama->enters.size() == seen; t += 5)
            advance(5);
    }

    // The target is player2 whichever card attacks, so each of these is an attack on a player and
    // can bring the power guide.
    static json attack(const char* src) {
        return {
            {"step", "trigger"}, {"type", SkillGuideController::TYPE_ATTACK}, {"source", src}, {"target", "player2"}};
    }
    // One resolve step with a single target, who is left with the given life; the direction is
    // fixed at -1, a loss.
    static json lifeChange(const char* who, int life) {
        return {
            {"step", "resolve"}, {"type", 1}, {"target", json::array({{{"name", who}, {"life", life}, {"dir", -1}}})}};
    }

    std::shared_ptr<RecordingModule> drama;
    std::shared_ptr<SkillGuideController> player;
};

// Which operations stop the replay for the script, by level and round: each stop answered, the list then played
// out; the power guide only before the first attack of a round end.
TEST_F(TrainingSkillGuide, ScriptStepsFollowLevelAndRound) {
    // The hints are listed in the order they must appear; an empty list means that the replay runs
    // to its end without stopping.
    struct Case {
        const char* level;
        int round;
        json ops;
        std::vector<std::string> hints;
    };
    const json twoAttacks = json::array({attack("card1_0"), attack("card2_1")});
    const json strength = json::array({{{"step", "calStrength"}}});
    const Case cases[] = {
        {"0-1-0", 1, strength, {"hint.strength"}},
        {"0-1-0",
         3,
         json::array({{{"step", "calStrength"}}, {{"step", "calStrength"}}}),
         {"hint.strength", "hint.strength"}},
        {"0-2-0", 2, strength, {"hint.strength"}},
        {"0-1-0", 1, twoAttacks, {}},
        {"0-4-0", 1, twoAttacks, {"hint.power"}},
        {"0-4-0", 2, twoAttacks, {"hint.power"}},
        {"0-4-0", 1, strength, {}},
        {"0-4-0", 1, json::array({{{"step", "nothing"}}}), {}},
        {"0-3-0", 1, json::array({{{"step", "calStrength"}}, attack("card1_0"), lifeChange("player2", 5)}), {}},
        {"0-6-0", 1, json::array({{{"step", "calStrength"}}, attack("card1_0"), lifeChange("player2", 5)}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " round " + std::to_string(c.round) + " " + c.ops.dump());
        log->lines.clear();
        playLevel(c.level, c.round, c.ops);
        std::vector<std::string> shown;
        // Each pass runs to one stop and answers it. For 0-1-0 round 3 the first two passes each
        // collect hint.strength, and the third reaches ALL_END with nothing pending and leaves the
        // loop. The guard keeps a replay that stops again and again from hanging the test.
        for (int guard = 0; guard < 10; ++guard) {
            runUntilStop();
            if (!view->pending) break;
            shown.push_back(log->lines.back().what);
            const size_t before = log->lines.size();
            advance(3000);
            EXPECT_EQ(log->lines.size(), before) << "nothing plays before the script calls back";
            ASSERT_TRUE(view->answer());
        }
        EXPECT_TRUE(log->has("ALL_END"));
        EXPECT_EQ(shown, c.hints);
        // The recorded dramas are not cleared between cases, so this covers the cases before as
        // well.
        EXPECT_TRUE(dramas().empty()) << "the player itself plays no drama here";
    }
}

TEST_F(TrainingSkillGuide, TheAttackAfterThePowerGuidePlaysAfterTheTap) {
    // An attack crashes its card, drawn into a perspective image, into the panel.
    auto striking = [this] {
        // Looks only at the direct children of the layer.
        for (const auto& child : gpu->children())
            if (std::dynamic_pointer_cast<QEL3DImage>(child)) return true;
        return false;
    };
    playLevel("0-4-0", 1, json::array({attack("card1_0")}));
    runUntilStop();
    ASSERT_TRUE(view->pending);
    advance(1000);
    EXPECT_FALSE(striking()) << "the guide comes before the attack";
    EXPECT_FALSE(player->guided());
    ASSERT_TRUE(view->answer());
    // Checked before time advances: the callback itself marks the guide as given, and that mark
    // lets the same attack through.
    EXPECT_TRUE(player->guided());
    bool struck = false;
    // Sampled after every step, up to 4,000 ms, since the perspective image need not still be
    // there when the list ends.
    for (int i = 0; i < 800 && !log->has("ALL_END"); ++i) {
        advance(5);
        struck |= striking();
    }
    EXPECT_TRUE(log->has("ALL_END"));
    EXPECT_TRUE(struck) << "the same operation plays after the tap";
    EXPECT_FALSE(view->pending) << "one guide per round end";
}

// 0-5-0 round 1: drama 484 comes 1,000 ms after each life change has finished, and the replay waits for its end;
// later rounds play straight through.
TEST_F(TrainingSkillGuide, LifeDramaOfRoundOneOnlyAfterOneSecond) {
    struct Case {
        int round;
        int dramas;
    };
    for (const Case c : {Case{1, 2}, Case{2, 0}}) {
        SCOPED_TRACE(c.round);
        // The log is searched by text, so the first round's life line and ALL_END would otherwise
        // be taken for the second round's.
        log->lines.clear();
        drama->enters.clear();
        playLevel("0-5-0", c.round,
                  json::array({lifeChange("player2", 7), {{"step", "nothing"}}, lifeChange("player1", 9)}));
        for (int t = 0; t < 3000 && !log->has("player2.life(7-)"); t += 5) advance(5);
        ASSERT_TRUE(log->has("player2.life(7-)"));
        if (c.dramas == 0) {
            runUntilStop();
            EXPECT_TRUE(log->has("ALL_END"));
            EXPECT_TRUE(dramas().empty());
            continue;
        }
        // The second runs from the end of the life change, which is the logged start plus stepMs.
        // The loop below stops 990 to 995 ms after that end, still short of 1,000, and the 30 ms
        // that follow carry it past.
        const double changed = log->at("player2.life(7-)");
        while (PlayLog::now() < changed + log->stepMs + 990) advance(5);
        EXPECT_TRUE(dramas().empty()) << "not before 1,000 ms";
        advance(30);
        ASSERT_EQ(dramas(), std::vector<int>{SkillGuideController::LIFE_DRAMA});
        const size_t before = log->lines.size();
        advance(3000);
        EXPECT_EQ(log->lines.size(), before) << "the replay waits for the drama";
        ASSERT_TRUE(endDrama());
        // The second life change brings its own drama.
        runUntilStop();
        ASSERT_EQ(dramas(), (std::vector<int>{SkillGuideController::LIFE_DRAMA, SkillGuideController::LIFE_DRAMA}));
        // The last operation is done, yet the end is held back until its drama has been answered.
        EXPECT_FALSE(log->has("ALL_END"));
        ASSERT_TRUE(endDrama());
        runUntilStop();
        EXPECT_TRUE(log->has("ALL_END"));
        EXPECT_EQ(static_cast<int>(dramas().size()), c.dramas);
    }
}

// Leaving the battle ends the player: the wait never enters the drama, and a drama's late end plays nothing on.
TEST_F(TrainingSkillGuide, LeavingTheBattleCancelsTheLifeDrama) {
    for (bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "drama shown" : "during the wait");
        log->lines.clear();
        drama->enters.clear();
        playLevel("0-5-0", 1, json::array({lifeChange("player2", 7), lifeChange("player2", 3)}));
        for (int t = 0; t < 3000 && !log->has("player2.life(7-)"); t += 5) advance(5);
        // Counted from the end of the life change: 1,100 ms lies past the one-second wait, so the
        // drama is up, while 500 ms lies in the middle of it.
        advance(log->stepMs + (shownFirst ? 1100 : 500));
        ASSERT_EQ(drama->enters.size(), shownFirst ? 1u : 0u);
        // Taken before the player ends, as a drama still on screen would hold it. During the wait
        // there is no callback yet, and a null one must also report false.
        const json callback = shownFirst ? drama->lastEnter().value("callback", json()) : json();
        player->end();
        // end() announces the end at once, without time advancing.
        EXPECT_TRUE(log->has("ALL_END"));
        // Long enough for the 500 ms left of the wait to run out, had it not been cancelled.
        advance(3000);
        EXPECT_EQ(drama->enters.size(), shownFirst ? 1u : 0u);
        const size_t before = log->lines.size();
        EXPECT_FALSE(ParamRef::call(callback)) << "the drama's end reaches nothing";
        advance(3000);
        EXPECT_EQ(log->lines.size(), before);
        EXPECT_FALSE(log->has("player2.life(3-)"));
    }
}

// The round-end sequence makes the training player for battle type 7 whatever the screen.
TEST_F(TrainingSkillGuide, RoundEndPicksTheTrainingPlayerByType) {
    struct Case {
        int battleType;
        bool training;
    };
    for (const Case c : {Case{7, true}, Case{1, false}}) {
        SCOPED_TRACE(c.battleType);
        // Level and screen are the same in both passes, so only the battle type can make the
        // difference.
        BattleParams::setParams(json{{"battleType", c.battleType}, {"level", "0-4-0"}});
        auto duel = makeDuel("player1", 0, 3, 1, 2);
        auto round = duel->getCurrentRound();
        round->operations() = json::array({{{"step", "nothing"}}});
        auto sequence = std::make_shared<BattleAnimationController>(view.get());
        sequence->setRound(round);
        sequence->start();
        // The sequence reaches the skill step some time after start(), so the current player is
        // polled for up to 3,000 ms.
        for (int i = 0; i < 3000 && !SkillAnimationController::o(); ++i) advance(1);
        auto running = SkillAnimationController::o();
        ASSERT_TRUE(running);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<SkillGuideController>(running)), c.training);
        // Ended within the pass, because the next one polls the same shared o() and must not find
        // this player there.
        running->end();
        advance(100);
    }
}

}  // namespace
}  // namespace zentrove::test
