/*
 * Merges JSON records into the duel model and checks what the duel, its rounds, players, cards and
 * choices hold afterwards. Duel-wide fields and the two sides go in through refreshWithData,
 * single rounds through setRoundData; a round looks its chosen cards up in the duel's players, so
 * the sides have to be merged before a round that names a choice. Several checks compare pointers,
 * because a later round record has to update the round already handed out. BattleParams and
 * BattleRandom are static state shared between tests, so whatever a test puts there has to be
 * cleared again.
 */
#include <gtest/gtest.h>

#include "game/support/GameTest.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

class DuelModel : public test::GameTest {
protected:
    // The parameters outlive a Duel, so a battle type written by one test would still be there for
    // the next one if it were not cleared here.
    void TearDown() override {
        BattleParams::clear();
        test::GameTest::TearDown();
    }
};

// The values of a row are merged one after another, each in a record of its own. A lower number is
// ignored (5 then 0 stays 5), a number given as text counts (\"4\" is 4, and the later 1 does not
// lower it), and text that is no number leaves the value alone (1 then \"x\" stays 1).
TEST_F(DuelModel, TheRoundNumberOnlyRisesOnceSet) {
    struct Case {
        std::vector<json> merged;
        int expected;
    } cases[] = {
        {{3, 2}, 3}, {{0}, 0}, {{5, 0}, 5}, {{2, 7}, 7}, {{"4", 1}, 4}, {{1, "x"}, 1},
    };
    for (const auto& c : cases) {
        // Each row needs a new duel, since the number reached by the row before could not be
        // lowered again.
        Duel duel;
        for (const auto& v : c.merged) duel.refreshWithData({{"currentRound", v}});
        EXPECT_EQ(duel.currentRound(), c.expected) << json(c.merged).dump();
    }
}

TEST_F(DuelModel, TheCurrentRoundIsFoundOnlyWhenItsSlotHoldsOne) {
    Duel duel;
    EXPECT_EQ(duel.getCurrentRound(), nullptr);
    auto one = duel.setRoundData({{"roundNum", 1}, {"state", 1}});
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(duel.getCurrentRound(), nullptr) << "a new duel stands at round 0";
    duel.refreshWithData({{"currentRound", 1}});
    EXPECT_EQ(duel.getCurrentRound(), one);
    // The number is accepted although the list ends at slot 1, so the lookup has to check the
    // length of the list before it reads the slot.
    duel.refreshWithData({{"currentRound", 3}});
    EXPECT_EQ(duel.getCurrentRound(), nullptr) << "beyond the list";
    // A round is stored at the index equal to its number, so round 3 stretches the list to four
    // slots, 0 to 3, and leaves slot 2 null. Code that walks the list has to expect null entries.
    auto three = duel.setRoundData({{"roundNum", 3}});
    EXPECT_EQ(duel.getCurrentRound(), three);
    EXPECT_EQ(duel.roundList().size(), 4u);
    EXPECT_EQ(duel.roundList()[2], nullptr);
    // A second record for the same number merges into the same round.
    EXPECT_EQ(duel.setRoundData({{"roundNum", 3}, {"state", 4}}), three);
    EXPECT_EQ(three->state(), Round::STATE::END);
    // Records without a usable number make no round.
    EXPECT_EQ(duel.setRoundData({{"state", 1}}), nullptr);
    EXPECT_EQ(duel.setRoundData({{"roundNum", -2}}), nullptr);
    // A number this large has to be refused before the list is stretched to reach it; the
    // unchanged size of four below shows that it was.
    EXPECT_EQ(duel.setRoundData({{"roundNum", 1e9}}), nullptr);
    EXPECT_EQ(duel.roundList().size(), 4u);
}

// Life and soldiers have a floor of 0 and the level a floor of 1, so a level of 0 reads as 1. An
// empty picture name is treated like a missing one and gives the default picture, and numbers
// given as text are read as numbers.
TEST_F(DuelModel, APlayerRecordIsReadWithItsFloorsAndDefaults) {
    struct Case {
        json record;
        int life, soldiers, level;
        std::string headpic, nickname;
    } cases[] = {
        {{{"life", -3}, {"remainSoldierNum", -1}}, 0, 0, 1, "card_head_1021.png", ""},
        {{{"life", 12}, {"remainSoldierNum", 9}, {"level", 0}, {"headpic", ""}}, 12, 9, 1, "card_head_1021.png", ""},
        {{{"level", 7}, {"headpic", "card_head_2031.png"}, {"nickname", "Ann"}}, 0, 0, 7, "card_head_2031.png", "Ann"},
        {{{"life", "20"}, {"level", "3"}}, 20, 0, 3, "card_head_1021.png", ""},
    };
    for (const auto& c : cases) {
        Player p;
        p.initWithData(c.record);
        EXPECT_EQ(p.life(), c.life) << c.record.dump();
        EXPECT_EQ(p.remainSoldierNum(), c.soldiers) << c.record.dump();
        EXPECT_EQ(p.level(), c.level) << c.record.dump();
        EXPECT_EQ(p.headpic(), c.headpic) << c.record.dump();
        EXPECT_EQ(p.nickname(), c.nickname) << c.record.dump();
        EXPECT_EQ(p.exp(), 0);
    }
    Player p;
    // The floor belongs to the setter as well, not just to the reading of a record.
    p.setLife(-5);
    EXPECT_EQ(p.life(), 0);
}

TEST_F(DuelModel, AnEmptyCardSlotKeepsTheLaterSlotsAndAChoiceFindsItsCardByTextIndex) {
    Duel duel;
    // The local side is player2 here, so player1 is the opponent; the check of oppoChoose below
    // rests on that.
    duel.refreshWithData(json::parse(R"({"myPlayerName": "player2",
        "player1": {"uid": 7, "cardList": [{"cardid": 2031, "power_actual": 50}, null, {"cardid": 2041, "used": true}]},
        "player2": {"uid": 8, "cardList": [{"cardid": 2051}]}})"));
    const auto& cards = duel.player1()->cardList();
    // The null entry has to keep its place. If it were dropped, card 2041 would move from slot 2
    // to slot 1 and a choice with index 2 would find nothing.
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_NE(cards[0], nullptr);
    EXPECT_EQ(cards[1], nullptr);
    ASSERT_NE(cards[2], nullptr);
    EXPECT_EQ(cards[0]->cardid(), 2031);
    EXPECT_EQ(cards[0]->get("power_actual"), 50);
    EXPECT_TRUE(cards[2]->used());

    auto round = duel.setRoundData({{"roundNum", 1},
                                    {"myPlayerName", "player2"},
                                    {"player1Choose", {{"cardIndex", "2"}, {"soldierNum", 4}, {"abuse", true}}},
                                    {"player2Choose", {{"cardIndex", 0}, {"inspire", false}}}});
    ASSERT_NE(round->player1Choose(), nullptr);
    EXPECT_EQ(round->player1Choose()->cardIndex(), 2);
    // The choice points at the very card object in the player's list, so a change to that card is
    // seen through both.
    EXPECT_EQ(round->player1Choose()->card(), cards[2]);
    EXPECT_EQ(round->player1Choose()->player(), duel.player1());
    EXPECT_EQ(round->player1Choose()->soldierNum(), 4);
    EXPECT_EQ(round->player1Choose()->get("abuse"), true);
    EXPECT_EQ(round->oppoChoose(), round->player1Choose());
    EXPECT_EQ(round->myChoose()->card(), duel.player2()->cardList()[0]);
    // An index of an empty or missing slot resolves no card.
    round->refreshWithData({{"player1Choose", {{"cardIndex", 1}}}}, &duel);
    EXPECT_EQ(round->player1Choose()->card(), nullptr);
    // The list has the slots 0 to 2, so index 9 lies beyond it and must be caught before the slot
    // is read.
    round->refreshWithData({{"player1Choose", {{"cardIndex", 9}}}}, &duel);
    EXPECT_EQ(round->player1Choose()->card(), nullptr);
}

// With no choice made it is the first side's turn, after one choice the other side's, and after
// both or at the end nobody's. For player1, with player2 first, ONECHOOSED therefore means my
// turn.
TEST_F(DuelModel, WhoseTurnItIsFollowsTheStateAndTheFirstSide) {
    struct Case {
        int state;
        const char* first;
        bool mine, oppo;
    } cases[] = {
        {Round::STATE::INIT, "player1", true, false},        {Round::STATE::INIT, "player2", false, true},
        {Round::STATE::ONECHOOSED, "player1", false, true},  {Round::STATE::ONECHOOSED, "player2", true, false},
        {Round::STATE::TOWCHOOSED, "player1", false, false}, {Round::STATE::TOWCHOOSED, "player2", false, false},
        {Round::STATE::END, "player1", false, false},        {Round::STATE::END, "player2", false, false},
    };
    for (const auto& c : cases) {
        Round r;
        // No duel is passed: the record holds no choice, so there is no card to look up.
        r.refreshWithData({{"myPlayerName", "player1"}, {"firstPlayerName", c.first}, {"state", c.state}}, nullptr);
        EXPECT_EQ(r.isMyTurn(), c.mine) << c.state << " " << c.first;
        EXPECT_EQ(r.isOppoTurn(), c.oppo) << c.state << " " << c.first;
    }
}

TEST_F(DuelModel, APartialRoundRecordKeepsTheRest) {
    Duel duel;
    auto round = duel.setRoundData({{"roundNum", 2},
                                    {"state", 1},
                                    {"firstPlayerName", "player2"},
                                    {"operations", json::array({{{"skill", 1}}})},
                                    {"chooseStartTime", 1000},
                                    {"chooseTotalTime", 15000}});
    duel.setRoundData({{"roundNum", 2}, {"state", 2}});
    EXPECT_EQ(round->state(), 2);
    EXPECT_EQ(round->firstPlayerName(), "player2");
    EXPECT_EQ(round->operations().size(), 1u);
    EXPECT_EQ(round->get("chooseTotalTime"), 15000);
    // The list is returned by reference, so an entry added through this handle shows up in the
    // round that the duel holds.
    round->operations().push_back({{"skill", 2}});
    // Storing round 2 does not make it the current one; that takes a currentRound in a duel
    // record.
    EXPECT_EQ(duel.getCurrentRound(), nullptr);
    EXPECT_EQ(duel.roundList()[2]->operations().size(), 2u);
}

// The record's type is written into the shared parameter object, so its other fields, such as the
// level, survive and whoever holds the pointer sees the new type.
TEST_F(DuelModel, ABattleTypeInADuelRecordReachesTheBattleParameters) {
    auto params = std::make_shared<json>(json{{"battleType", 0}, {"level", "1-1-1"}});
    BattleParams::setParams(params);
    Duel duel;
    duel.refreshWithData({{"battleType", 8}});
    EXPECT_EQ(BattleParams::params(), params.get()) << "the parameters themselves, not a copy";
    EXPECT_EQ(*params, json({{"battleType", 8}, {"level", "1-1-1"}}));
    EXPECT_EQ(BattleParams::battleType(), 8);

    BattleParams::clear();
    EXPECT_EQ(BattleParams::params(), nullptr);
    // With no parameters set, the record creates them, holding the type alone.
    duel.refreshWithData({{"battleType", 3}});
    ASSERT_NE(BattleParams::params(), nullptr);
    EXPECT_EQ(*BattleParams::params(), json({{"battleType", 3}}));
}

TEST_F(DuelModel, MergingASideDropsTheClientsFlagsOnIt) {
    Duel duel;
    duel.refreshWithData(
        {{"myPlayerName", "player1"}, {"player1", {{"uid", 1}, {"life", 30}}}, {"player2", {{"uid", 2}}}});
    // This flag is set on the client and is in no record. A new record for the side starts from a
    // clean set of fields, so the flag goes while the side missing from the record keeps its
    // object.
    duel.myself()->set("escape", true);
    const auto oldOpponent = duel.opponent();
    duel.refreshWithData({{"player1", {{"uid", 1}, {"life", 25}}}});
    EXPECT_FALSE(duel.myself()->has("escape"));
    EXPECT_EQ(duel.myself()->life(), 25);
    EXPECT_EQ(duel.opponent(), oldOpponent) << "the other side stays";
    // Writing a side through myself/opponent sets the matching slot.
    auto other = std::make_shared<Player>();
    duel.setOpponent(other);
    EXPECT_EQ(duel.player2(), other);
    // Changing the name moves no player. The object written to slot player2 as the opponent is now
    // reached as myself, because both lookups go by the name at the time of the call.
    duel.setMyPlayerName("player2");
    EXPECT_EQ(duel.myself(), other);
}

TEST_F(DuelModel, TheServerClockOffsetIsTheServerTimeMinusTheLocalWallClock) {
    Duel duel;
    const auto wall = static_cast<double>(platform::Runtime::current()->clock().wallMillis());
    duel.setServerTime(wall + 2500);
    EXPECT_DOUBLE_EQ(duel.serverTimeOffset(), 2500);
    // The local clock runs on by 1000 ms while the server time given next is the old reading, so
    // the offset becomes wall - (wall + 1000) = -1000.
    advance(1000);
    duel.setServerTime(wall);
    EXPECT_DOUBLE_EQ(duel.serverTimeOffset(), -1000);
}

// Results have to stay below 1, since callers multiply them by a count and round down: 1.0 times
// 10 would give index 10 in a list of ten. Values already in range pass through unchanged.
TEST_F(DuelModel, TheRandomSourceStaysInRange) {
    for (double v : {-0.5, 0.0, 0.25, 1.0, 3.0}) {
        BattleRandom::setSource([v] { return v; });
        const double got = BattleRandom::next();
        EXPECT_GE(got, 0.0) << v;
        EXPECT_LT(got, 1.0) << v;
        if (v >= 0 && v < 1) {
            EXPECT_EQ(got, v);
        }
    }
    // Removes the test's source, which would otherwise feed later tests, and lets the loop below
    // check the default one.
    BattleRandom::reset();
    for (int i = 0; i < 100; ++i) {
        const double got = BattleRandom::next();
        ASSERT_TRUE(got >= 0.0 && got < 1.0) << got;
    }
}

}  // namespace
}  // namespace zentrove
