/*
 * Checks what the static readers of the level and VIP tables return, and how CAccountInfo sorts a
 * reply into typed fields and a remainder. Tests read the demo tables unless they put rows of
 * their own with putTable. New level rows show at the next read, while the VIP rows stay as first
 * read until VipDataManager::reset(), so the order of putTable, reset and read matters. The
 * fixture adds a counter over the log lines, which tells one logged miss from two.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/level/LevelDataManager.h"
#include "game/data/vip/VipDataManager.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

class AccountReaders : public test::GameTest {
protected:
    // Counts lines, not occurrences: a line that holds the text twice counts once. The lines go
    // into a local first so that begin and end belong to the same list.
    size_t logCount(const std::string& part) const {
        auto lines = logLines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
};

TEST_F(AccountReaders, LevelRowsOfTheDemoTableAndTheirFallbacks) {
    // Levels 31 and -1 have no row and give the fallbacks 99999999, 99 and 999.
    struct Case {
        int level;
        uint32_t nextExp;
        int cost, friends;
    };
    // Levels 1 and 2 end at 500 and 1300; level 10 is found although "10" sorts before "2" as text.
    for (const Case& c : {Case{1, 500, 12, 20}, Case{2, 1300, 14, 22}, Case{10, 18500, 30, 38},
                          Case{30, 145500, 70, 78}, Case{31, 99999999, 99, 999}, Case{-1, 99999999, 99, 999}}) {
        EXPECT_EQ(LevelDataManager::GetNextLevelExp(c.level), c.nextExp) << c.level;
        EXPECT_EQ(LevelDataManager::GetCurrentLevelCost(c.level), c.cost) << c.level;
        EXPECT_EQ(LevelDataManager::GetCurrentLevelFriends(c.level), c.friends) << c.level;
    }
    // Level 0 gives a record with the number 0, where a table row such as level 2 carries its
    // value as text. A level past the table gives null.
    EXPECT_EQ(LevelDataManager::GetLevelInfoByLevelID(0), Json({{"exptotal", 0}}));
    EXPECT_EQ(LevelDataManager::GetLevelInfoByLevelID(2)["exptotal"], "1300");
    EXPECT_TRUE(LevelDataManager::GetLevelInfoByLevelID(31).is_null());
}

TEST_F(AccountReaders, ALevelRowIsACopyAndNoTableGivesTheFallbacks) {
    auto row = LevelDataManager::GetLevelInfoByLevelID(1);
    row["exptotal"] = "1";
    EXPECT_EQ(LevelDataManager::GetNextLevelExp(1), 500u);

    putTable("playerLevelup", Json::object());
    // Cleared here so that the count below covers just the next two reads.
    clearLog();
    EXPECT_EQ(LevelDataManager::GetNextLevelExp(1), 99999999u);
    EXPECT_EQ(LevelDataManager::GetCurrentLevelCost(1), 99);
    // Each read logs its own miss: one line from GetNextLevelExp and one from GetCurrentLevelCost
    // make 2.
    EXPECT_EQ(logCount("no row of playerLevelup for level 1"), 2u);
}

TEST_F(AccountReaders, LevelsAreComparedAsNumbers) {
    // The levels "2.0" and " 7" match 2 and 7 by value, though neither text equals the plain
    // digits; level 8 is already a number.
    putTable("playerLevelup",
             Json::array({{{"level", "2.0"}, {"exptotal", "1300"}, {"cost", "14"}, {"friends", "22"}},
                          {{"level", " 7"}, {"exptotal", "9000"}, {"cost", "24"}, {"friends", "32"}},
                          {{"level", 8}, {"exptotal", 9999}, {"cost", "x"}, {"friends", "34"}},
                          {{"level", "9"}, {"exptotal", "1e300"}, {"cost", "1e300"}, {"friends", "-1e300"}}}));
    EXPECT_EQ(LevelDataManager::GetNextLevelExp(2), 1300u);
    EXPECT_EQ(LevelDataManager::GetCurrentLevelCost(7), 24);
    EXPECT_EQ(LevelDataManager::GetNextLevelExp(8), 9999u);
    // A row without a number where one belongs gives the fallback, not a crash.
    EXPECT_EQ(LevelDataManager::GetCurrentLevelCost(8), 99);
    // Out-of-range values are held at the ends of the range.
    EXPECT_EQ(LevelDataManager::GetNextLevelExp(9), 4294967295u);
    // The int readers stop at the largest int, not at the larger unsigned limit that the
    // experience value reaches.
    EXPECT_EQ(LevelDataManager::GetCurrentLevelCost(9), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
    // would not give an int constant.
    EXPECT_EQ(LevelDataManager::GetCurrentLevelFriends(9), -2147483647 - 1);
}

TEST_F(AccountReaders, VipBenefitsAtEveryLevel) {
    // heroTimes -1 goes with freeHero true at VIP 3, and 0 goes with false, so a caller must not
    // take a negative count for none.
    struct Case {
        int vip;
        int heroTimes;
        bool freeHero;
        unsigned combine, costDown, diamond, energy, hamburg;
        double expCoin, dig;
        bool dogpack, goldenFrame;
    };
    for (const Case& c :
         {Case{0, 0, false, 0, 0, 0, 0, 0, 0, 0, false, false}, Case{1, 0, false, 0, 0, 50, 0, 5, 0, 0.1, true, false},
          Case{2, 1, true, 1, 0, 100, 20, 10, 0.1, 0.2, true, false},
          Case{3, -1, true, 2, 1, 200, 30, 15, 0.3, 0.5, true, true},
          // Not in the table: no benefit.
          Case{4, 0, false, 0, 0, 0, 0, 0, 0, 0, false, false},
          Case{-2, 0, false, 0, 0, 0, 0, 0, 0, 0, false, false}}) {
        SCOPED_TRACE(c.vip);
        EXPECT_EQ(VipDataManager::GetUserFreeRestHeroTimes(c.vip), c.heroTimes);
        EXPECT_EQ(VipDataManager::CanUserFreeRestHero(c.vip), c.freeHero);
        EXPECT_EQ(VipDataManager::GetUserCombineCardNum(c.vip), c.combine);
        EXPECT_EQ(VipDataManager::GetUserCostDownLevel(c.vip), c.costDown);
        EXPECT_EQ(VipDataManager::GetUserFreeDiamond(c.vip), c.diamond);
        EXPECT_EQ(VipDataManager::GetUserFreeEnergy(c.vip), c.energy);
        EXPECT_EQ(VipDataManager::GetUserFreeHamburg(c.vip), c.hamburg);
        EXPECT_DOUBLE_EQ(VipDataManager::GetUserExpCoinGain(c.vip), c.expCoin);
        EXPECT_DOUBLE_EQ(VipDataManager::GetUserDigGain(c.vip), c.dig);
        EXPECT_EQ(VipDataManager::hasUserDogpack(c.vip), c.dogpack);
        EXPECT_EQ(VipDataManager::hasUserGodenFrame(c.vip), c.goldenFrame);
    }
}

TEST_F(AccountReaders, AMissingVipRowIsLoggedOnceAndGivesNothing) {
    clearLog();
    EXPECT_EQ(VipDataManager::GetUserFreeDiamond(9), 0u);
    EXPECT_EQ(logCount("no row diamond_vip9"), 1u);
    // Level 0 reads no row at all.
    EXPECT_EQ(VipDataManager::GetUserFreeDiamond(0), 0u);
    // The log was not cleared in between, so the 1 is still the line for level 9 and level 0 has
    // added none.
    EXPECT_EQ(logCount("no row"), 1u);
}

TEST_F(AccountReaders, TheVipTableIsReadOnce) {
    EXPECT_EQ(VipDataManager::GetUserFreeDiamond(3), 200u);
    // Changes the table under a reader that has already loaded it; the next read still answers
    // 200.
    putTable("vip", Json::array({{{"id", "diamond_vip3"}, {"value", "7"}}}));
    EXPECT_EQ(VipDataManager::GetUserFreeDiamond(3), 200u);
    // Drops the rows kept from the first read. Without it the value would stay 200 instead of
    // becoming 7.
    VipDataManager::reset();
    EXPECT_EQ(VipDataManager::GetUserFreeDiamond(3), 7u);
}

TEST_F(AccountReaders, AccountInfoTypesItsFieldsAndKeepsTheRest) {
    CAccountInfo info;
    // The input mixes types on purpose: uid comes as a number and ends as the text "1001", coin
    // comes as the text "250" and ends as a number.
    info.initWithData({{"uid", 1001},
                       {"coin", "250"},
                       {"level", 3},
                       {"actionleft", 4},
                       {"nickname", "甲"},
                       {"gender", 1},
                       {"vxticket", 3},
                       {"favoritecard", "2001"},
                       {"expPool", 40},
                       {"ladderBadge", "42"}});
    EXPECT_EQ(info.uid, "1001");
    EXPECT_EQ(info.coin, 250);
    EXPECT_EQ(info.level, 3);
    EXPECT_EQ(info.actionLeft, 4u);
    EXPECT_EQ(info.nickname, "甲");
    EXPECT_EQ(info.gender, 1);
    // A key without a typed field stays in others under its own name and with its own type.
    EXPECT_EQ(info.others["vxticket"], 3);
    // The profile screens read the favourite card from its typed field.
    EXPECT_EQ(info.favoritecard, 2001u);
    EXPECT_EQ(info.expPool, 40u);
    EXPECT_EQ(info.ladderBadge, 42);
    // A key that has a typed field is not kept in others as well, so there is no second copy that
    // could differ from the field.
    EXPECT_FALSE(info.others.contains("ladderBadge"));
    EXPECT_FALSE(info.others.contains("favoritecard"));
    EXPECT_FALSE(info.others.contains("actionleft"));
}

}  // namespace
}  // namespace zentrove
