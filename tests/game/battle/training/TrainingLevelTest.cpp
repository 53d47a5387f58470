// The six training levels on the real battle screen: the dramas and hint frames of each player's turn, the card
// and soldier rules of each level, the stripped screen, and what a left battle still owes answering nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/module/ParamRef.h"
#include "game/battle/levels/StoryLevelFixture.h"
#include "game/ui/battle/BattleBigCardView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"
#include "game/ui/battle/beforeguide/SkillGuideController.h"
#include "game/ui/battle/beforeguide/level1/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level2/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level3/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level4/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level5/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level6/BattleGuideController.h"
#include "game/ui/battle/event/BattleEvent.h"
#include "game/ui/battle/object/Round.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/Image.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using platform::display::DisplayObjectContainer;
using test::RecordingModule;
using test::replaceWithRecorder;

namespace {

namespace bg = beforeguide;

// The screen's own buttons, reachable from the test as the panel's taps reach them.
template <class V>
class Open : public V {
public:
    using V::_onClickCloseChooseNumButton;
    using V::_onClickStartFightButton;
    using V::_selectedIndex;
    using V::V;
};

constexpr const char* kClip = "battleGuideBefore";

class TrainingLevel : public test::StoryLevelFixture {
protected:
    void SetUp() override {
        StoryLevelFixture::SetUp();
        if (HasFatalFailure()) return;
        levelBattleType = 7;
        drama = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleDRAMA");
        ASSERT_TRUE(drama);
        // A silent click sound, so that a tap's click becomes the sound playing now.
        clickSound = platform::sound::Sound::silence(60000);
        AssetGroupManager::o().defaultGpuAsset()->addSound("s_click", clickSound);
    }

    template <class V, class C>
    void make(const std::string& level, const Json& record, const Json& round) {
        std::shared_ptr<Open<V>> out;
        ASSERT_NO_FATAL_FAILURE(buildLevel(level, C::o(), record, round, out));
        training = out;
        startFightFn = [out] { out->_onClickStartFightButton(nullptr); };
        closeFn = [out] { out->_onClickCloseChooseNumButton(nullptr); };
        selectedFn = [out] { return out->_selectedIndex; };
    }
    void build(const std::string& level, const Json& round, int soldiers = 10) {
        const Json record = duelRecord(soldiers);
        drama->enters.clear();
        choices.clear();
        if (level == "0-1-0")
            make<bg::level1::BattleGuideView, bg::level1::BattleGuideController>(level, record, round);
        if (level == "0-2-0")
            make<bg::level2::BattleGuideView, bg::level2::BattleGuideController>(level, record, round);
        if (level == "0-3-0")
            make<bg::level3::BattleGuideView, bg::level3::BattleGuideController>(level, record, round);
        if (level == "0-4-0")
            make<bg::level4::BattleGuideView, bg::level4::BattleGuideController>(level, record, round);
        if (level == "0-5-0")
            make<bg::level5::BattleGuideView, bg::level5::BattleGuideController>(level, record, round);
        if (level == "0-6-0")
            make<bg::level6::BattleGuideView, bg::level6::BattleGuideController>(level, record, round);
        ASSERT_TRUE(training) << level;
    }
    int pointer() { return shownFrame(kClip, training.get()); }
    int tapFrame() { return shownFrame(kClip, popupLayer()); }
    // Dramas entered since the battle was built, in order.
    std::vector<int> dramas() const {
        std::vector<int> out;
        for (const auto& p : drama->enters) out.push_back(p.value("dramaID", -1));
        return out;
    }
    int lastDrama() const { return drama->enters.empty() ? 0 : drama->lastEnter().value("dramaID", -1); }
    // The last drama ends as its player ends it; whether a callback was there to call.
    bool endDrama() {
        if (drama->enters.empty()) return false;
        const bool called = ParamRef::call(drama->lastEnter().value("callback", Json()));
        advance(10);
        return called;
    }
    void count(int n) { training->setChoosedSoliderNum(n); }
    // Presses start-fight; whether a choice went to the server.
    bool startFight() {
        const auto before = choices.size();
        startFightFn();
        advance(50);
        return choices.size() != before;
    }
    void closePanel() {
        closeFn();
        advance(300);
    }
    void nextRound(int n) {
        putRound(roundRecord(n));
        startChoose();
    }

    // Whether the click sound is the sound playing now.
    bool clicked() const { return clickSound && CSoundManager::getInstance().curSound().sound == clickSound; }

    std::shared_ptr<RecordingModule> drama;
    std::shared_ptr<platform::sound::Sound> clickSound;
    std::shared_ptr<bg::BattleGuideBaseView> training;
    std::function<void()> startFightFn, closeFn;
    std::function<int()> selectedFn;
};

// Each player's turn, by level and round: the drama that opens it, then (at its end) the hint frame.
TEST_F(TrainingLevel, TurnStartDramaThenHint) {
    struct Case {
        const char* level;
        int roundNum;
        int drama;    // 0: none
        bool onTap;   // the drama ends into a tap frame (0-4-0's 41 before drama 480)
        int pointer;  // the pointer frame at the end, 0 for none
    } const cases[] = {
        {"0-1-0", 1, 467, false, 1}, {"0-1-0", 3, 467, false, 1},  {"0-2-0", 1, 472, false, 1},
        {"0-2-0", 2, 472, false, 1}, {"0-3-0", 1, 0, false, 0},    {"0-4-0", 1, 479, true, 1},
        {"0-4-0", 2, 479, true, 1},  {"0-5-0", 1, 483, false, 51}, {"0-5-0", 2, 485, false, 52},
        {"0-6-0", 1, 488, false, 0}, {"0-6-0", 2, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " round " << c.roundNum);
        ASSERT_NO_FATAL_FAILURE(build(c.level, Json()));
        // The opponent's turn brings nothing.
        putRound(roundRecord(c.roundNum, "player2", Round::STATE::INIT));
        startChoose();
        EXPECT_TRUE(dramas().empty());
        putRound(roundRecord(c.roundNum, "player2", Round::STATE::ONECHOOSED));
        startChoose();
        if (!c.drama) {
            EXPECT_TRUE(dramas().empty());
            EXPECT_EQ(pointer() + tapFrame(), 0);
            continue;
        }
        ASSERT_EQ(dramas(), std::vector<int>{c.drama});
        EXPECT_EQ(pointer() + tapFrame(), 0) << "nothing before the drama ends";
        if (std::string(c.level) == "0-6-0") {
            endDrama();
            EXPECT_EQ(pointer() + tapFrame(), 0) << "0-6-0 never shows the clip";
            continue;
        }
        ASSERT_TRUE(endDrama());
        if (c.onTap) {
            EXPECT_EQ(tapFrame(), 41);
            ASSERT_TRUE(tapClip(kClip)) << ui().lastFailure();
            EXPECT_EQ(tapFrame(), 0);
            ASSERT_EQ(lastDrama(), 480);
            ASSERT_TRUE(endDrama());
        }
        EXPECT_EQ(pointer(), c.pointer);
    }
}

// 0-1-0: the first accepted card choice explains leadership (468, tap 3, 469, then the start button); later
// choices point at the start button at once; any count may be sent, 0 included; closing points at card 1 again.
TEST_F(TrainingLevel, Level010LeadershipOnceThenAnyCount) {
    ASSERT_NO_FATAL_FAILURE(build("0-1-0", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(endDrama());
    ASSERT_EQ(pointer(), 1);
    ASSERT_TRUE(tapMyCard(0));
    EXPECT_EQ(pointer() + tapFrame(), 0) << "the clip goes while drama 468 speaks";
    ASSERT_EQ(lastDrama(), 468);
    ASSERT_TRUE(endDrama());
    EXPECT_EQ(tapFrame(), 3);
    ASSERT_TRUE(tapClip(kClip));
    ASSERT_EQ(lastDrama(), 469);
    ASSERT_TRUE(endDrama());
    EXPECT_EQ(pointer(), 2);
    closePanel();
    EXPECT_EQ(pointer(), 1);
    ASSERT_TRUE(tapMyCard(1));
    EXPECT_EQ(pointer(), 2) << "later choices: the start button at once";
    EXPECT_EQ(dramas(), (std::vector<int>{467, 468, 469}));
    count(0);
    ASSERT_TRUE(startFight()) << "0 soldiers are sent";
    EXPECT_EQ(choices.back().value("soldierNum", -1), 0);
    EXPECT_EQ(choices.back().value("cardIndex", -1), 1);
    EXPECT_EQ(pointer() + tapFrame(), 0);
    // Next round: drama 467 again, but the card goes straight to the start button.
    nextRound(2);
    EXPECT_EQ(lastDrama(), 467);
    ASSERT_TRUE(endDrama());
    ASSERT_TRUE(tapMyCard(2));
    EXPECT_EQ(pointer(), 2);
}

// 0-2-0: the slider step, the first time the maximum is reached (drama 474, tap 22), and the clamp.
TEST_F(TrainingLevel, Level020SoldierStepsAndTheFirstMaximum) {
    ASSERT_NO_FATAL_FAILURE(build("0-2-0", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(endDrama());
    ASSERT_TRUE(tapMyCard(0));
    ASSERT_EQ(lastDrama(), 473);
    EXPECT_EQ(pointer() + tapFrame(), 0);
    ASSERT_TRUE(endDrama());
    EXPECT_EQ(pointer(), 5);
    count(4);
    EXPECT_EQ(pointer(), 5);
    count(10);
    ASSERT_EQ(lastDrama(), 474);
    EXPECT_EQ(pointer() + tapFrame(), 0);
    ASSERT_TRUE(endDrama());
    EXPECT_EQ(tapFrame(), 22);
    ASSERT_TRUE(tapClip(kClip));
    EXPECT_EQ(pointer(), 2);
    count(7);
    EXPECT_EQ(pointer(), 5) << "lowered: back to the slider";
    const auto seen = drama->enters.size();
    count(10);
    EXPECT_EQ(pointer(), 2) << "the maximum again: the start button without the drama";
    EXPECT_EQ(drama->enters.size(), seen);
    // A count above the remaining soldiers is brought back to them.
    count(3);
    CEventBus::sharedBus().dispatchEventWith("KBattleSoliderNumChanged", false, 99);
    EXPECT_EQ(training->choosedSoliderNum(), 10);
    EXPECT_EQ(pointer(), 2);
    EXPECT_EQ(drama->enters.size(), seen);
}

TEST_F(TrainingLevel, Level020FirstMaximumByAnOversizedCountPlays474Once) {
    ASSERT_NO_FATAL_FAILURE(build("0-2-0", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(endDrama());
    ASSERT_TRUE(tapMyCard(0));
    ASSERT_TRUE(endDrama());
    count(2);
    CEventBus::sharedBus().dispatchEventWith("KBattleSoliderNumChanged", false, 40);
    EXPECT_EQ(training->choosedSoliderNum(), 10) << "clamped to the remaining soldiers";
    EXPECT_EQ(dramas(), (std::vector<int>{472, 473, 474}));
    ASSERT_TRUE(endDrama());
    EXPECT_EQ(tapFrame(), 22);
}

// Start-fight with fewer than all remaining soldiers, by level: sent, refused silently, or refused by a drama; all
// remaining soldiers are always sent. With none left, 0 is all.
TEST_F(TrainingLevel, StartFightSoldierRulePerLevel) {
    struct Case {
        const char* level;
        int soldiers;  // remaining
        int chosen;
        bool sent;
        int drama;  // the refusal's drama, 0 for none
    } const cases[] = {
        {"0-1-0", 10, 3, true, 0},    {"0-2-0", 10, 3, false, 0},   {"0-2-0", 10, 10, true, 0},
        {"0-2-0", 0, 0, true, 0},     {"0-3-0", 10, 9, false, 477}, {"0-3-0", 10, 10, true, 0},
        {"0-3-0", 0, 0, true, 0},     {"0-4-0", 10, 0, true, 0},    {"0-5-0", 10, 2, true, 0},
        {"0-6-0", 10, 4, false, 491}, {"0-6-0", 10, 10, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.chosen << " of " << c.soldiers);
        // Round 2: every level takes any card there.
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(2), c.soldiers));
        ASSERT_TRUE(tapMyCard(0));
        drama->enters.clear();
        count(c.chosen);
        drama->enters.clear();
        EXPECT_EQ(startFight(), c.sent);
        if (c.sent) {
            EXPECT_EQ(choices.back().value("soldierNum", -1), c.chosen);
            EXPECT_EQ(pointer() + tapFrame(), 0) << "the clip goes with the choice";
        } else {
            EXPECT_EQ(training->panelState(), BattleView::Panel_State_ChooseSoldier) << "the panel stays open";
        }
        EXPECT_EQ(dramas(), c.drama ? std::vector<int>{c.drama} : std::vector<int>{});
    }
}

// Round 1's dictated card: 0-5-0 ignores other cards entirely, 0-6-0 refuses them with 489 (panel closed) or 490
// (panel open, left as it is); later rounds take any card.
TEST_F(TrainingLevel, RoundOneCardRule) {
    struct Case {
        const char* level;
        int roundNum;
        int openWith;  // a card tapped first to open the panel, -1 for none
        int tap;
        bool taken;
        int drama;  // 0: none
    } const cases[] = {
        {"0-5-0", 1, -1, 1, false, 0},  {"0-5-0", 1, -1, 2, false, 0},   {"0-5-0", 1, -1, 0, true, 0},
        {"0-5-0", 2, -1, 2, true, 0},   {"0-6-0", 1, -1, 0, false, 489}, {"0-6-0", 1, -1, 2, false, 489},
        {"0-6-0", 1, 1, 0, false, 490}, {"0-6-0", 1, -1, 1, true, 0},    {"0-6-0", 2, -1, 0, true, 0},
        {"0-3-0", 1, -1, 2, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " round " << c.roundNum << " card " << c.tap);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(c.roundNum)));
        if (c.openWith >= 0) {
            ASSERT_TRUE(tapMyCard(c.openWith));
        }
        const auto chosenBefore = selectedFn();
        drama->enters.clear();
        CSoundManager::getInstance().setCurSound({});
        const bool taken = tapMyCard(c.tap);
        if (c.openWith >= 0) {
            EXPECT_EQ(training->panelState(), BattleView::Panel_State_ChooseSoldier);
            EXPECT_EQ(selectedFn(), chosenBefore) << "the open panel stays unchanged";
        } else {
            EXPECT_EQ(taken, c.taken);
        }
        EXPECT_EQ(dramas(), c.drama ? std::vector<int>{c.drama} : std::vector<int>{});
        if (!c.taken) {
            EXPECT_EQ(standIns["CModuleCardShow"]->entered(), 0) << "no card details";
        }
        if (!c.taken && !c.drama) {
            EXPECT_EQ(CSoundManager::getInstance().curSound().sound, nullptr) << "no click sound";
        }
        if (c.taken) {
            EXPECT_TRUE(clicked()) << "an accepted card clicks";
        }
    }
}

// The round-1 card rule comes before the ordinary tap handling: on the opponent's turn a wrong card is still
// refused by the level (unheard in 0-5-0, drama 489 in 0-6-0), while the dictated card gets the ordinary refusal
// of a tap out of turn, its details.
TEST_F(TrainingLevel, RoundOneCardRuleHoldsOnTheOpponentsTurn) {
    struct Case {
        const char* level;
        int tap;
        int drama;  // 0: none
        bool details;
    } const cases[] = {
        {"0-5-0", 1, 0, false},
        {"0-5-0", 0, 0, true},
        {"0-6-0", 0, 489, false},
        {"0-6-0", 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " card " << c.tap);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1, "player2", Round::STATE::INIT)));
        drama->enters.clear();
        const int shownBefore = standIns["CModuleCardShow"]->entered();
        CSoundManager::getInstance().setCurSound({});
        EXPECT_FALSE(tapMyCard(c.tap)) << "nothing is chosen out of turn";
        EXPECT_EQ(dramas(), c.drama ? std::vector<int>{c.drama} : std::vector<int>{});
        EXPECT_EQ(standIns["CModuleCardShow"]->entered() - shownBefore, c.details ? 1 : 0);
        EXPECT_EQ(clicked(), c.details) << "the click sound";
    }
}

// The round-end steps the training player asks of the screen: a drama, then a tap frame, then the call back.
TEST_F(TrainingLevel, RoundEndGuidesDramaThenTapThenCallBack) {
    struct Case {
        const char* level;
        bool power;  // the power guide, else the strength guide
        int drama;
        int frame;
    } const cases[] = {{"0-1-0", false, 470, 4}, {"0-2-0", false, 475, 21}, {"0-4-0", true, 481, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1)));
        int calls = 0;
        if (c.power) training->showPowerGuide([&] { ++calls; });
        else training->showStrengthGuide([&] { ++calls; });
        ASSERT_EQ(dramas(), std::vector<int>{c.drama});
        EXPECT_EQ(tapFrame(), 0);
        ASSERT_TRUE(endDrama());
        EXPECT_EQ(tapFrame(), c.frame);
        EXPECT_EQ(calls, 0) << "held until the tap";
        ASSERT_TRUE(tapClip(kClip));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(pointer() + tapFrame(), 0);
        // A second click on the shared clip answers nobody.
        platform::display::MouseEvent click(platform::display::MouseEvent::CLICK, 480, 320, false);
        clipOf(kClip)->dispatchEvent(click);
        advance(10);
        EXPECT_EQ(calls, 1) << "once";
    }
}

// 0-5-0 on its own screen: a life change of round 1 counts on the slow panel, and drama 484 comes 1,000 ms after
// that slow count has ended; the replay stays held until the drama ends.
TEST_F(TrainingLevel, Level050LifeDramaFollowsTheSlowCount) {
    ASSERT_NO_FATAL_FAILURE(build("0-5-0", roundRecord(1)));
    auto player = std::make_shared<bg::SkillGuideController>(training.get());
    player->operations = Json::array({{{"step", "resolve"},
                                       {"type", 1},
                                       {"target", Json::array({{{"name", "player2"}, {"life", 60}, {"dir", -1}}})}}});
    bool ended = false;
    player->addOnceListener(BattleEvent::All_Skill_End, platform::listener([&] { ended = true; }));
    const double start = wallNow();
    player->start();
    while (dramas().empty() && wallNow() - start < 10000) advance(10);
    ASSERT_EQ(dramas(), std::vector<int>{bg::SkillGuideController::LIFE_DRAMA});
    // 72 frames at 30 fps, then the one-second wait; the ordinary 12-frame count would bring it at about 1,400 ms.
    const double slowCountMs = bg::GuidePlayerPanel::SLOW_FRAMES * 1000.0 / 30;
    const double at = wallNow() - start;
    // Within a frame: the count's first frame is the one it starts on.
    EXPECT_GE(at, slowCountMs + bg::SkillGuideController::LIFE_DRAMA_DELAY_MS - 1000.0 / 30);
    EXPECT_LT(at, slowCountMs + bg::SkillGuideController::LIFE_DRAMA_DELAY_MS + 300);
    advance(2000);
    EXPECT_FALSE(ended) << "held by the drama";
    ASSERT_TRUE(endDrama());
    advance(200);
    EXPECT_TRUE(ended);
    player->end();
}

// The choose panel's close button points at the round's card again, in the levels that point.
TEST_F(TrainingLevel, ClosingThePanelPointsAgain) {
    struct Case {
        const char* level;
        int roundNum;
        int frame;
    } const cases[] = {{"0-1-0", 1, 1},  {"0-2-0", 2, 1},  {"0-4-0", 1, 1},
                       {"0-5-0", 1, 51}, {"0-5-0", 2, 52}, {"0-3-0", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " round " << c.roundNum);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(c.roundNum)));
        ASSERT_TRUE(tapMyCard(0));
        training->hideGuide();
        closePanel();
        EXPECT_EQ(training->panelState(), BattleView::Panel_State_Normal);
        EXPECT_EQ(pointer(), c.frame);
    }
}

// Every training screen starts without entrust, cancel-entrust and escape buttons, abuse or inspire, missing-partner
// marks and the big card's skill text; 0-4-0 and 0-5-0 have slow player panels on both sides.
TEST_F(TrainingLevel, StrippedScreenAndPanelsPerLevel) {
    struct Case {
        const char* level;
        bool slowPanels;
    } const cases[] = {{"0-1-0", false}, {"0-2-0", false}, {"0-3-0", false},
                       {"0-4-0", true},  {"0-5-0", true},  {"0-6-0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1)));
        for (const auto* row : {&training->myCardViewList(), &training->oppoCardViewList()}) {
            ASSERT_EQ(row->size(), 3u);
            auto mark = row->at(2)->noGroupTip();
            EXPECT_FALSE(mark && mark->parent()) << "the lone card shows no mark";
        }
        auto tip = training->bigCard() ? training->bigCard()->skillTip() : nullptr;
        ASSERT_TRUE(tip);
        EXPECT_FALSE(tip->visible());
        auto* panel = static_cast<DisplayObjectContainer*>(training->chooseNumPanel().get());
        EXPECT_EQ(panel->getChildByName("abuseButton"), nullptr);
        EXPECT_EQ(panel->getChildByName("inspireButton"), nullptr);
        auto root = gpu->shared_from_this();
        for (const char* b : {"entrustButton", "cancelEntrustButton", "escapeButton"}) {
            auto button = platform::display::findDescendant(root, b);
            EXPECT_TRUE(!button || !button->visible()) << b;
        }
        EXPECT_EQ(dynamic_cast<bg::GuidePlayerPanel*>(training->myPlayerPanel()) != nullptr, c.slowPanels);
        EXPECT_EQ(dynamic_cast<bg::GuidePlayerPanel*>(training->oppoPlayerPanel()) != nullptr, c.slowPanels);
    }
}

// The choose timer running out: automatic play chooses and the hint clip goes, also with a tap frame up.
TEST_F(TrainingLevel, AutomaticPlayTakesTheClipAway) {
    struct Case {
        const char* level;
        bool tapFrameUp;
    } const cases[] = {{"0-1-0", false}, {"0-4-0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(build(c.level, roundRecord(1)));
        startChoose();
        ASSERT_TRUE(endDrama());
        ASSERT_NE(c.tapFrameUp ? tapFrame() : pointer(), 0);
        advance(21000);
        EXPECT_TRUE(training->isEntrusting);
        ASSERT_EQ(choices.size(), 1u) << "automatic play chose";
        EXPECT_EQ(pointer() + tapFrame(), 0);
        auto cancel = platform::display::findDescendant(gpu->shared_from_this(), "cancelEntrustButton");
        ASSERT_TRUE(cancel);
        EXPECT_TRUE(cancel->visible()) << "as on the ordinary screen";
    }
}

// A turn's drama still showing when automatic play takes over: its end points at nothing.
TEST_F(TrainingLevel, ADramaEndingUnderAutomaticPlayShowsNoPointer) {
    for (const char* level : {"0-1-0", "0-2-0", "0-5-0"}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(build(level, roundRecord(1)));
        startChoose();
        ASSERT_EQ(dramas().size(), 1u);
        advance(21000);
        ASSERT_TRUE(training->isEntrusting);
        ASSERT_TRUE(endDrama());
        EXPECT_EQ(pointer() + tapFrame(), 0);
    }
}

// Leaving the battle while a drama and a tap frame are pending: their ends reach nothing, the bus reaches no
// script, and the shared clip is off every layer.
TEST_F(TrainingLevel, LeavingCancelsEveryPendingStep) {
    ASSERT_NO_FATAL_FAILURE(build("0-4-0", roundRecord(1)));
    startChoose();
    ASSERT_TRUE(endDrama());
    ASSERT_EQ(tapFrame(), 41);
    ASSERT_TRUE(tapClip(kClip));
    ASSERT_EQ(lastDrama(), 480);
    const Json pending = drama->lastEnter().value("callback", Json());
    ASSERT_NO_FATAL_FAILURE(leaveBattle());
    EXPECT_FALSE(ParamRef::call(pending)) << "the drama's end finds nothing";
    const auto seen = drama->enters.size();
    putRound(roundRecord(2));
    startChoose();
    CEventBus::sharedBus().dispatchEventWith("KBattleSoliderNumChanged", false, 3);
    advance(500);
    EXPECT_EQ(drama->enters.size(), seen) << "no script hears the bus";
    auto clip = clipOf(kClip);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->parent());
}

}  // namespace

namespace {

// What the player sees at the first turn of 0-1-0: the stripped battle screen with the hint on the first card.
TEST_F(TrainingLevel, FirstTurnOfTheFirstLevelMatchesItsReference) {
    ASSERT_NO_FATAL_FAILURE(build("0-1-0", roundRecord(1)));
    // The cards dealt, as the round's opening leaves them.
    training->resetCardPosition();
    startChoose();
    ASSERT_TRUE(endDrama());
    ASSERT_EQ(pointer(), 1);
    advance(500);
    test::expectScreenLikeReference(ui(), "training_battle.png");
}

}  // namespace
