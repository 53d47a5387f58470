/*
 * Checks the automatic play that chooses a card and a number of soldiers for the local side. The
 * fixture writes cards, soldiers and round into the duel of CDataModuleDuel;
 * EntrustController::propose reads them together with draws from BattleRandom, and a started
 * controller passes the proposal to the screen's startFight when it finds the turn to be its own.
 * The first tests fix or seed the draws and check the proposal alone, the later ones move the
 * clock and follow the waits and bus announcements that lead to a choice. The side has to be set
 * before either is used, and the screen has to be kept alive by the test as long as choices are
 * expected.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/support/GameTest.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/controller/EntrustController.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// A screen that only records the choices made through it.
class RecordingView : public BattleView {
public:
    RecordingView() : BattleView(nullptr) {}
    struct Fight {
        int soldierNum, cardIndex;
        bool abuse, inspire;
    };
    // One entry for each choice, in order, so the size tells how often the controller has acted.
    std::vector<Fight> fights;
    // The call is recorded without going on to the base class, so the round's state does not move
    // and the turn stays with the same side. The test of a second announcement depends on this.
    void startFight(int soldierNum, int cardIndex, bool abuse, bool inspire) override {
        fights.push_back({soldierNum, cardIndex, abuse, inspire});
    }
};

class Entrust : public test::GameTest {
protected:
    void SetUp() override {
        test::GameTest::SetUp();
        // The data module holds the duel that duel() returns and the controller reads, so it has
        // to be entered before a test calls setSide.
        CEngine::enterDataModule(CDataModuleDuel::NAME);
    }
    std::shared_ptr<Duel> duel() { return CDataModuleDuel::current(); }
    // Own side with the given cards (true: used), in the given round, with soldiers left.
    void setSide(std::vector<bool> used, int round, int soldiers, const std::string& first = "player1") {
        auto cards = json::array();
        // The cards differ only in whether they are used, because the proposal is checked by slot
        // index.
        for (bool u : used) cards.push_back({{"cardid", 2031}, {"used", u}});
        duel()->refreshWithData({{"myPlayerName", "player1"},
                                 {"currentRound", round},
                                 {"player1", {{"remainSoldierNum", soldiers}, {"cardList", cards}}},
                                 {"player2", {{"remainSoldierNum", 9}}}});
        // Fills the slot that currentRound points to; without this record getCurrentRound would be
        // null. The names are given again because the turn is worked out by the round from its own
        // record.
        duel()->setRoundData(
            {{"roundNum", round}, {"state", 1}, {"myPlayerName", "player1"}, {"firstPlayerName", first}});
    }
    // A fixed seed makes the draws repeatable. The source keeps the engine alive through the
    // shared pointer after this function returns, and its state advances from draw to draw.
    void seed(unsigned s) {
        auto engine = std::make_shared<std::mt19937>(s);
        BattleRandom::setSource([engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); });
    }
};

// The even share is the soldiers left divided by the rounds left, this one included, plus an
// offset from -1 up to just below 1. For 12 soldiers in round 1 of 4 that is 3, giving 2 to 4; for
// 1 soldier in round 3 of 4 it is 0.5, giving 0 or 1. The result stays between 0 and the soldiers
// there are, so 0 soldiers give 0.
TEST_F(Entrust, TheSoldierProposalStaysAroundTheEvenShareAndTheLastRoundTakesAll) {
    struct Case {
        int cards, round, soldiers;
        std::set<int> expected;
    } cases[] = {
        {4, 1, 12, {2, 3, 4}}, {4, 3, 1, {0, 1}}, {4, 4, 7, {7}}, {4, 4, 0, {0}}, {2, 2, 5, {5}}, {2, 1, 0, {0}},
    };
    for (const auto& c : cases) {
        // The last round's cards are all unused here, as in a fresh duel.
        setSide(std::vector<bool>(static_cast<size_t>(c.cards), false), c.round, c.soldiers);
        seed(7);
        std::set<int> seen;
        // With 400 proposals the set shows both that each expected number turns up and that no
        // other does.
        for (int i = 0; i < 400; ++i) seen.insert(EntrustController::propose().soldierNum);
        EXPECT_EQ(seen, c.expected) << c.cards << " cards, round " << c.round << ", " << c.soldiers << " soldiers";
    }
}

TEST_F(Entrust, HalvesRoundUpward) {
    // 2 soldiers over 4 cards is 0.5; a draw of 0.5 is an offset of 0.
    setSide({false, false, false, false}, 1, 2);
    // A source that repeats one value needs a hand of unused cards: a draw that lands on a used
    // slot is repeated, and the same value would land there again.
    BattleRandom::setSource([] { return 0.5; });
    EXPECT_EQ(EntrustController::propose().soldierNum, 1);
    // The lowest offset, -1, from 12 over 4: 2; the highest, just below 1: 4.
    setSide({false, false, false, false}, 1, 12);
    BattleRandom::setSource([] { return 0.0; });
    EXPECT_EQ(EntrustController::propose().soldierNum, 2);
    BattleRandom::setSource([] { return 0.9999; });
    // The offset is 2 x 0.9999 - 1 = 0.9998, so 3.9998 rounds to 4.
    EXPECT_EQ(EntrustController::propose().soldierNum, 4);
}

TEST_F(Entrust, TheCardIsDrawnAmongTheUnusedOnesOnly) {
    setSide({true, false, true, false}, 3, 4);
    seed(11);
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[EntrustController::propose().cardIndex];
    ASSERT_EQ(seen.size(), 2u);
    // Two free slots share 400 draws, about 200 each; the limit of 150 leaves room for chance but
    // would catch a clear preference.
    EXPECT_GT(seen[1], 150);
    EXPECT_GT(seen[3], 150);
}

// A draw times the list length, rounded down, is the slot, and the last draw is the soldier
// offset. In the fourth row 0.0, 0.3 and 0.8 hit the used slots 0, 1 and 3, 0.55 x 4 = 2.2 gives
// slot 2, and 0.0 is an offset of -1, so 2 becomes 1.
TEST_F(Entrust, EachDrawPicksASlotOfTheWholeListAndAUsedSlotIsDrawnAgain) {
    // Round 2 of four cards with 6 soldiers: an even share of 2; a draw of 0.5 adds nothing.
    struct Case {
        std::vector<bool> used;
        std::vector<double> draws;
        int slot, soldiers;
    } cases[] = {
        {{false, false, false, false}, {0.6, 0.5}, 2, 2},
        {{true, false, false, false}, {0.1, 0.8, 0.5}, 3, 2},
        {{false, true, false, true}, {0.3, 0.9, 0.6, 0.5}, 2, 2},
        {{true, true, false, true}, {0.0, 0.3, 0.8, 0.55, 0.0}, 2, 1},
    };
    for (const auto& c : cases) {
        setSide(c.used, 2, 6);
        auto draws = std::make_shared<std::vector<double>>(c.draws);
        auto at = std::make_shared<size_t>(0);
        // The position is shared so that the test can read afterwards how far the list was used;
        // past its end the source returns 0.5 instead of reading beyond the vector.
        BattleRandom::setSource([draws, at] { return *at < draws->size() ? (*draws)[(*at)++] : 0.5; });
        const auto p = EntrustController::propose();
        EXPECT_EQ(p.cardIndex, c.slot) << "first draw " << c.draws.front();
        EXPECT_EQ(p.soldierNum, c.soldiers) << "first draw " << c.draws.front();
        EXPECT_EQ(*at, c.draws.size()) << "every draw is used once, first draw " << c.draws.front();
    }
}

TEST_F(Entrust, WithNoUnusedCardNothingIsChosen) {
    setSide({true, true}, 2, 3);
    // An index of -1 marks a proposal without a card, which the controller must not pass on to the
    // screen.
    EXPECT_EQ(EntrustController::propose().cardIndex, -1);
    EXPECT_TRUE(logHas("[WARN] [EntrustController] no unused card is left; nothing is chosen"));
    auto view = std::make_shared<RecordingView>();
    EntrustController c;
    c.startEntrust(view.get());
    advance(1);
    EXPECT_TRUE(view->fights.empty());
    EXPECT_FALSE(c.isWaiting()) << "no loop, no new wait";
}

TEST_F(Entrust, OnTheOwnTurnItChoosesAtOnceWithoutBoosts) {
    setSide({false, false, false, false}, 1, 12);
    seed(3);
    auto view = std::make_shared<RecordingView>();
    EntrustController c;
    c.startEntrust(view.get());
    EXPECT_TRUE(view->fights.empty()) << "the first check is a 0 ms wait, not a call";
    advance(0.001);
    advance(1);
    ASSERT_EQ(view->fights.size(), 1u);
    EXPECT_FALSE(view->fights[0].abuse);
    EXPECT_FALSE(view->fights[0].inspire);
    EXPECT_GE(view->fights[0].soldierNum, 2);
    EXPECT_LE(view->fights[0].soldierNum, 4);
    EXPECT_FALSE(c.isWaiting());
    // The next turn comes with the next announcement, 500 ms later.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose);
    // Stops one millisecond short of the delay, so the next step shows that the choice falls on
    // its end.
    advance(EntrustController::TRIGGER_DELAY_MS - 1);
    EXPECT_EQ(view->fights.size(), 1u);
    advance(1);
    EXPECT_EQ(view->fights.size(), 2u);
}

// The checks come at about 0, 2000 and 4000 ms. The announcement at 2001 ms finds the wait for
// 4000 already running; a new 500 ms wait would have chosen by 2501, before the look at 2502.
TEST_F(Entrust, DuringTheOpponentsTurnItChecksEveryTwoSecondsWithOneWaitOnly) {
    setSide({false, false, false, false}, 1, 12, "player2");
    auto view = std::make_shared<RecordingView>();
    EntrustController c;
    c.startEntrust(view.get());
    advance(1);
    EXPECT_TRUE(c.isWaiting());
    advance(EntrustController::RECHECK_DELAY_MS);
    EXPECT_TRUE(view->fights.empty());
    // An announcement meanwhile starts no second wait.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose);
    duel()->getCurrentRound()->setState(Round::STATE::ONECHOOSED);  // the opponent has chosen
    advance(EntrustController::TRIGGER_DELAY_MS + 1);
    EXPECT_TRUE(view->fights.empty()) << "the pending 2000 ms wait decides, not a new 500 ms one";
    advance(EntrustController::RECHECK_DELAY_MS);
    EXPECT_EQ(view->fights.size(), 1u);
}

TEST_F(Entrust, StoppingWhileAWaitIsPendingChoosesNothingAfterwards) {
    setSide({false, false, false, false}, 1, 12, "player2");
    auto view = std::make_shared<RecordingView>();
    EntrustController c;
    c.startEntrust(view.get());
    advance(1);
    ASSERT_TRUE(c.isWaiting());
    c.stopEntrust();
    EXPECT_FALSE(c.isWaiting());
    // The turn is handed to the own side and announced, so a wait or a listener left over after
    // the stop would lead to a choice.
    duel()->getCurrentRound()->setState(Round::STATE::ONECHOOSED);
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose);
    advance(3 * EntrustController::RECHECK_DELAY_MS);
    EXPECT_TRUE(view->fights.empty());
}

TEST_F(Entrust, AScreenThatHasGoneIsNotTouched) {
    setSide({false, false, false, false}, 1, 12, "player2");
    auto view = std::make_shared<RecordingView>();
    EntrustController c;
    c.startEntrust(view.get());
    // The screen is destroyed while the first check is still pending. The controller was given a
    // plain pointer and must notice that the object has gone, although the state set next makes it
    // the own turn; it then ends without a new wait.
    view.reset();
    duel()->getCurrentRound()->setState(Round::STATE::ONECHOOSED);
    advance(3 * EntrustController::RECHECK_DELAY_MS);
    EXPECT_FALSE(c.isWaiting());
}

}  // namespace
}  // namespace zentrove
