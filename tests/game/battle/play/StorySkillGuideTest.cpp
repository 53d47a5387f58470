// The round-end player of the story levels over a recording story screen: which operations stop the replay for a
// hint by level and round, the replay standing still until the tap, and the 1-3-1 life hint's wait, which leaving
// the battle cancels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QEL3DImage.h"
#include "game/battle/play/PlayFixture.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/newLevelGuide/BattleGuideBaseView.h"
#include "game/ui/battle/newLevelGuide/SkillGuideController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TimelineClip.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove::test {
namespace {

using json = Json;
using newLevelGuide::SkillGuideController;

// A story screen that records the hints asked of it and keeps each continuation until the test taps.
class RecGuideView : public newLevelGuide::BattleGuideBaseView {
public:
    explicit RecGuideView(std::shared_ptr<PlayLog> log)
        : BattleGuideBaseView(std::make_shared<platform::display::Sprite>()), _log(log), _end(log) {}
    void onInitialize() override {}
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
    void showSkillGuide(std::function<void()> cb) override { hint("skill", std::move(cb)); }
    // The player's tap on the hint shown; false when none waits.
    bool tapHint() {
        auto cb = std::move(pending);
        pending = nullptr;
        if (!cb) return false;
        cb();
        return true;
    }
    std::function<void()> pending;

private:
    void hint(const char* what, std::function<void()> cb) {
        _log->add(std::string("hint.") + what);
        pending = std::move(cb);
    }
    std::shared_ptr<PlayLog> _log;
    StepEnder _end;
};

class StorySkillGuide : public PlayFixtureOf<RecGuideView> {
protected:
    void SetUp() override {
        PlatformServices::reset();
        device = PhoneDevice::install("iOS");
        umeng = std::make_unique<AneRecorder>("com.qel.ane.umengame");
        BattleParams::setParams(json{{"battleType", 1}, {"level", "1-1-1"}});
        PlayFixtureOf<RecGuideView>::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guidepig.bundle"}));
    }
    void TearDown() override {
        if (guideController && guideController->running()) guideController->end();
        guideController.reset();
        PlayFixtureOf<RecGuideView>::TearDown();
        BattleParams::clear();
        umeng.reset();
        device.reset();
        PlatformServices::reset();
    }
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& args : umeng->argsOf("event")) out.push_back(args[0].get<std::string>());
        return out;
    }
    // A round of that number in the duel, and the story player of the level over the list.
    void playLevel(const std::string& level, int roundNum, json ops) {
        BattleParams::setParams(json{{"battleType", 1}, {"level", level}});
        makeDuel("player1", 0, 3, 1, 2);
        if (roundNum != 1) {
            auto duel = CDataModuleDuel::registered()->duel();
            duel->setRoundData({{"roundNum", roundNum},
                                {"myPlayerName", "player1"},
                                {"player1Choose", {{"cardIndex", 0}, {"soldierNum", 3}}},
                                {"player2Choose", {{"cardIndex", 1}, {"soldierNum", 2}}}});
            duel->refreshWithData({{"currentRound", roundNum}});
        }
        guideController = std::make_shared<SkillGuideController>(view.get());
        guideController->operations = std::move(ops);
        guideController->addOnceListener(BattleEvent::All_Skill_End,
                                         platform::listener([this] { log->add("ALL_END"); }));
        guideController->start();
    }
    // Turns the loop until the replay ended or a hint waits (at most maxMs).
    void runUntilHintOrEnd(double maxMs = 20000) {
        for (double t = 0; t < maxMs && !log->has("ALL_END") && !view->pending && !lifeCardShown(); t += 5) advance(5);
    }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& w : log->whats()) n += w == what;
        return n;
    }
    std::shared_ptr<platform::display::DisplayObject> guideClip() {
        return GuideManager::inst().getGuideAsset("battleGuideNew");
    }
    int guideFrame() {
        auto* reel = dynamic_cast<platform::display::TimelineClip*>(guideClip().get());
        return reel ? reel->currentFrame() : 0;
    }
    bool lifeCardShown() {
        auto c = guideClip();
        return c && c->parent() == &QCpuRootNode::o().aboveLayer() &&
               guideFrame() == SkillGuideController::FRAME_LIFE_CARD;
    }
    void tapGuideClip() {
        platform::display::MouseEvent click(platform::display::MouseEvent::CLICK, 480, 320, false);
        guideClip()->dispatchEvent(click);
    }

    static json attack(const char* src) {
        return {
            {"step", "trigger"}, {"type", SkillGuideController::TYPE_ATTACK}, {"source", src}, {"target", "player2"}};
    }
    static json lifeChange(const char* who, int life) {
        return {
            {"step", "resolve"}, {"type", 1}, {"target", json::array({{{"name", who}, {"life", life}, {"dir", -1}}})}};
    }
    static json subLife() {
        return {{"step", "trigger"},
                {"type", SkillGuideController::TYPE_SUB_LIFE_CONT_LIMIT},
                {"source", "card1_0"},
                {"target", "card2_1"}};
    }

    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> umeng;
    std::shared_ptr<SkillGuideController> guideController;
};

// Which operations of a round's list stop for a hint, by level and round: the hints shown in order, each answered
// by a tap, and the list then played out.
TEST_F(StorySkillGuide, HintsFollowLevelAndRound) {
    struct Case {
        const char* level;
        int round;
        json ops;
        std::vector<std::string> hints;
    };
    const json twoAttacks = json::array({attack("card1_0"), attack("card2_1")});
    const Case cases[] = {
        {"1-1-1", 1, json::array({{{"step", "calStrength"}}}), {"hint.strength"}},
        {"1-1-1",
         3,
         json::array({{{"step", "calStrength"}}, {{"step", "calStrength"}}}),
         {"hint.strength", "hint.strength"}},
        {"1-1-1", 1, twoAttacks, {}},
        // Once per round's list, before the first attack only.
        {"1-2-1", 1, twoAttacks, {"hint.power"}},
        {"1-2-1", 2, twoAttacks, {"hint.power"}},
        {"1-2-1", 1, json::array({{{"step", "calStrength"}}}), {}},
        {"1-4-1", 1, json::array({subLife(), subLife()}), {"hint.skill"}},
        {"1-4-1", 2, json::array({subLife()}), {}},
        {"1-4-1", 1, twoAttacks, {}},
        {"1-5-1", 1, json::array({{{"step", "calStrength"}}, attack("card1_0"), subLife()}), {}},
        {"2-1-1", 1, json::array({{{"step", "calStrength"}}, attack("card1_0")}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " round " + std::to_string(c.round) + " " + c.ops.dump());
        log->lines.clear();
        playLevel(c.level, c.round, c.ops);
        std::vector<std::string> shown;
        for (int guard = 0; guard < 10; ++guard) {
            runUntilHintOrEnd();
            if (!view->pending) break;
            shown.push_back(log->lines.back().what);
            // The replay stands still while the hint waits.
            const size_t before = log->lines.size();
            advance(3000);
            EXPECT_EQ(log->lines.size(), before) << "nothing plays before the tap";
            ASSERT_TRUE(view->tapHint());
        }
        EXPECT_TRUE(log->has("ALL_END"));
        EXPECT_EQ(shown, c.hints);
        EXPECT_FALSE(lifeCardShown());
    }
}

TEST_F(StorySkillGuide, TheAttackAfterThePowerHintPlaysAsInAnyBattle) {
    // An attack crashes its card, drawn into a perspective image, into the panel.
    auto striking = [this] {
        for (const auto& child : gpu->children())
            if (std::dynamic_pointer_cast<QEL3DImage>(child)) return true;
        return false;
    };
    playLevel("1-2-1", 1, json::array({attack("card1_0")}));
    runUntilHintOrEnd();
    ASSERT_TRUE(view->pending);
    advance(1000);
    EXPECT_FALSE(striking()) << "the hint comes before the attack";
    EXPECT_FALSE(guideController->guided());
    ASSERT_TRUE(view->tapHint());
    EXPECT_TRUE(guideController->guided());
    bool struck = false;
    for (int i = 0; i < 800 && !log->has("ALL_END"); ++i) {
        advance(5);
        struck |= striking();
    }
    EXPECT_TRUE(log->has("ALL_END"));
    EXPECT_TRUE(struck) << "the same operation plays after the tap";
    EXPECT_FALSE(view->pending) << "one hint per round's list";
}

TEST_F(StorySkillGuide, StrengthHintTakesThePlaceOfThePausesAndRemovesBothExpressions) {
    playLevel("1-1-1", 1, json::array({{{"step", "calStrength"}}}));
    runUntilHintOrEnd();
    ASSERT_TRUE(view->pending);
    EXPECT_TRUE(log->has("card1_0.strength"));
    EXPECT_TRUE(log->has("card2_1.strength"));
    EXPECT_FALSE(log->has("card1_0.hideExpression"));
    const double tapped = PlayLog::now();
    ASSERT_TRUE(view->tapHint());
    EXPECT_EQ(log->at("card1_0.hideExpression"), tapped);
    EXPECT_EQ(log->at("card2_1.hideExpression"), tapped);
    runUntilHintOrEnd();
    ASSERT_TRUE(log->has("ALL_END"));
    EXPECT_FALSE(log->has("card1_0.lower")) << "the base's lowering is skipped";
    EXPECT_LT(log->at("ALL_END") - tapped, 300) << "no 300 + 500 ms pauses";
}

TEST_F(StorySkillGuide, EveryAttackOfLevelOneIsLogged) {
    playLevel("1-1-1", 1, json::array({attack("card1_0"), attack("card2_1")}));
    runUntilHintOrEnd();
    ASSERT_TRUE(log->has("ALL_END"));
    EXPECT_EQ(events(), (std::vector<std::string>{"EVENT_BEGIN_1_ANIM_END", "EVENT_BEGIN_1_ANIM_END"}));
    umeng->calls.clear();
    log->lines.clear();
    playLevel("1-1-1", 2, json::array({attack("card1_0")}));
    runUntilHintOrEnd();
    EXPECT_EQ(events(), std::vector<std::string>{"EVENT_BEGIN_1_ANIM_END"});
}

// 1-3-1 round 1: a pause of 1,000 ms after each change of a player's life, then the life card; the replay goes on
// after its tap.
TEST_F(StorySkillGuide, LifeHintAfterEachLifeChangeOfRoundOne) {
    playLevel(
        "1-3-1", 1,
        json::array(
            {lifeChange("player2", 7), {{"step", "nothing"}}, lifeChange("player1", 9), lifeChange("player2", 4)}));
    int shown = 0;
    for (int guard = 0; guard < 6 && !log->has("ALL_END"); ++guard) {
        runUntilHintOrEnd();
        if (!lifeCardShown()) break;
        ++shown;
        ASSERT_FALSE(log->has("ALL_END"));
        const size_t before = log->lines.size();
        advance(2000);
        EXPECT_EQ(log->lines.size(), before) << "the replay waits for the tap";
        tapGuideClip();
        EXPECT_FALSE(guideClip()->parent()) << "the tap hides the card";
    }
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(log->has("ALL_END"));
}

TEST_F(StorySkillGuide, LifeHintWaitsOneSecondAndNotInLaterRounds) {
    struct Case {
        int round;
        bool hint;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.round);
        log->lines.clear();
        playLevel("1-3-1", c.round, json::array({lifeChange("player2", 7)}));
        for (int t = 0; t < 3000 && !log->has("player2.life(7-)"); t += 5) advance(5);
        ASSERT_TRUE(log->has("player2.life(7-)"));
        const double changed = log->at("player2.life(7-)");
        if (!c.hint) {
            runUntilHintOrEnd();
            EXPECT_TRUE(log->has("ALL_END"));
            EXPECT_FALSE(lifeCardShown());
            continue;
        }
        // The change's own step ends log->stepMs later; the wait starts then.
        while (PlayLog::now() < changed + log->stepMs + 990) advance(5);
        EXPECT_FALSE(lifeCardShown()) << "not before 1,000 ms";
        advance(30);
        EXPECT_TRUE(lifeCardShown());
        tapGuideClip();
        runUntilHintOrEnd();
        EXPECT_TRUE(log->has("ALL_END"));
    }
}

// The screen and the round-end player share one clip: a tap card the screen left waiting (hidden without its tap,
// as automatic play hides it) is dropped by the life hint, whose tap then answers the life hint alone.
TEST_F(StorySkillGuide, TheLifeHintTakesTheTapFromACardTheScreenLeftWaiting) {
    int stale = 0;
    view->showClickGuide(3, [&] { ++stale; });
    view->hideGuide();
    playLevel("1-3-1", 1, json::array({lifeChange("player2", 7)}));
    runUntilHintOrEnd();
    ASSERT_TRUE(lifeCardShown());
    tapGuideClip();
    EXPECT_EQ(stale, 0);
    runUntilHintOrEnd();
    EXPECT_TRUE(log->has("ALL_END")) << "the life hint's own continuation ran";
    tapGuideClip();
    EXPECT_EQ(stale, 0);
}

// Leaving the battle ends the player: a life hint still on its way never shows, and a shown one closes and no
// longer answers a tap.
TEST_F(StorySkillGuide, LeavingTheBattleCancelsTheLifeHint) {
    for (bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst ? "card shown" : "during the wait");
        log->lines.clear();
        playLevel("1-3-1", 1, json::array({lifeChange("player2", 7), lifeChange("player2", 3)}));
        for (int t = 0; t < 3000 && !log->has("player2.life(7-)"); t += 5) advance(5);
        advance(log->stepMs + (shownFirst ? 1100 : 500));
        ASSERT_EQ(lifeCardShown(), shownFirst);
        guideController->end();
        EXPECT_TRUE(log->has("ALL_END"));
        advance(3000);
        EXPECT_FALSE(lifeCardShown());
        EXPECT_FALSE(guideClip()->parent());
        const size_t before = log->lines.size();
        tapGuideClip();
        advance(3000);
        EXPECT_EQ(log->lines.size(), before) << "nothing plays on after the end";
        EXPECT_FALSE(log->has("player2.life(3-)"));
    }
}

// The round-end player makes the story player over a story screen, and not for the training course (a plain screen
// gets the plain player: the round-end suite's screen).
TEST_F(StorySkillGuide, RoundEndPicksThePlayerByScreenAndType) {
    struct Case {
        int battleType;
        bool storyPlayer;
    };
    for (const Case c : {Case{1, true}, Case{4, true}, Case{7, false}}) {
        SCOPED_TRACE(c.battleType);
        BattleParams::setParams(json{{"battleType", c.battleType}, {"level", "1-2-1"}});
        auto duel = makeDuel("player1", 0, 3, 1, 2);
        auto round = duel->getCurrentRound();
        round->operations() = json::array({{{"step", "nothing"}}});
        auto sequence = std::make_shared<BattleAnimationController>(view.get());
        sequence->setRound(round);
        sequence->start();
        for (int i = 0; i < 3000 && !SkillAnimationController::o(); ++i) advance(1);
        auto player = SkillAnimationController::o();
        ASSERT_TRUE(player);
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<SkillGuideController>(player)), c.storyPlayer);
        player->end();
        advance(100);
    }
}

}  // namespace
}  // namespace zentrove::test
