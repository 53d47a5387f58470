/*
 * Checks the card lookups of CardDataManager against the demo tables: enhanced rows, element
 * restraint, skill texts, level chains, costs, types and picker entries. The expected numbers
 * belong to rows of those tables, so a change to a table row can change a result here. The fixture
 * resets the card readers before and after each test, because they keep what they have computed. A
 * test that swaps a table therefore calls putTable first and CardDataManager::reset after it, and
 * only then reads.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/asset/JsonManager.h"
#include "game/card/CardTables.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using Tables = test::CardTables;

// Uses EXPECT because the ASSERT macros can't be used in a function that returns a value. When an
// id has no row the failure names the id, and the caller goes on with a card that lacks the
// table's values.
Card cardOf(int id) {
    Card c;
    EXPECT_TRUE(c.initWithCardid(id)) << id;
    return c;
}

// The expected needexp is json because the row holds the experience as text while there is a next
// level, and the number -1 at the top.
struct Enhanced {
    int cardid;
    int cardmaxlevel;
    json needexp;
    const char* cardname;
};

// The top level is taken over all forms of the card's type, while the experience depends on rarity
// and current level. Card 2021 has rarity 3 and level 1, so it needs "300", which is also the
// first part of the 300 + 750 that LevelTableReaders expects for 2023.
TEST_F(Tables, EnhancedRowsCarryTheTopLevelOfTheTypeAndTheExperienceToTheNextLevel) {
    const Enhanced cases[] = {
        {2021, 3, "300", "烈焰剑士"},  // rarity 3, level 1 of a chain to 3
        {2023, 3, -1, "烈焰剑士"},     // the top ordinary form: nothing more to gain
        {2024, 3, -1, "烈焰剑士"},     // the awakened form, at the same top level
        {2061, 1, -1, "圣光祭司"},     // a type with one form
        {2001, 2, "100", "冰原斥候"},  // filed under type 201, not 200
        {80032, 3, "1000", "风暴领主"}, {80033, 3, -1, "风暴领主"}, {100012, 2, -1, "大地巨像"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cardid);
        const auto* row = CardDataManager::getCardEnhancedInfoByCardID(c.cardid);
        // Stops the whole test here, since the lines below dereference the row.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ((*row)["cardmaxlevel"], c.cardmaxlevel);
        EXPECT_EQ((*row)["needexp"], c.needexp);
        EXPECT_EQ((*row)["cardname"], c.cardname);
        // The lookup takes a number, but the row keeps its id as text.
        EXPECT_EQ((*row)["cardid"], std::to_string(c.cardid));
    }
}

// Enhancing must work on a copy. If it wrote into the table's own row, the added keys would show
// up for readers of the base row.
TEST_F(Tables, EnhancedRowIsComputedOnceAndLeavesTheTableRowAlone) {
    const auto* first = CardDataManager::getCardEnhancedInfoByCardID(2031);
    // Compares the two addresses, not the contents: equal pointers mean the second call returned
    // the row built by the first.
    EXPECT_EQ(first, CardDataManager::getCardEnhancedInfoByCardID(2031));
    // Read only after the enhanced row was built, so a key written through to the table would be
    // seen here.
    const auto* base = CardDataManager::getCardBaseInfoByCardID(2031);
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->contains("cardmaxlevel"));
    EXPECT_FALSE(base->contains("grouppic"));
    // Faction 3's race skill is laid onto the enhanced row.
    EXPECT_EQ((*first)["grouppic"], "group_3.png");
    // Table values stay text when they are laid onto the row, so this is "3" and not 3.
    EXPECT_EQ((*first)["gskillcond_2"], "3");
    // Faction 0 has no row: nothing of a faction.
    const auto* none = CardDataManager::getCardEnhancedInfoByCardID(2041);
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->contains("grouppic"));
    EXPECT_FALSE(none->contains("gskilleffecttype"));
}

// An id without a row must fail in each way of asking for it: the two lookups, filling a card by
// id, and filling it from a record. The last part proves that the earlier miss was not remembered
// after a reset.
TEST_F(Tables, AnIdWithoutRowGivesNothingAndCachesNothing) {
    EXPECT_EQ(CardDataManager::getCardBaseInfoByCardID(2025), nullptr);
    EXPECT_EQ(CardDataManager::getCardEnhancedInfoByCardID(2025), nullptr);
    Card card;
    EXPECT_FALSE(card.initWithCardid(2025));
    EXPECT_FALSE(card.initWithData(json{{"cardid", 0}}));
    // The used flag is there from construction, so a card that could not be filled shows just that
    // one key.
    EXPECT_EQ(card.toJson(), json({{"used", false}})) << "nothing is copied without a row";
    Card empty;
    // Id 1011 has no row either, so the id alone is not enough. CardTest fills the same id from a
    // full record.
    EXPECT_FALSE(empty.initWithCardid(1011));
    EXPECT_EQ(empty.toJson(), json({{"used", false}}));
    // A table that gains the row later is read afresh once the caches are dropped.
    auto table = *JsonManager::o().getJson("cardbase");
    table.push_back({{"cardid", "2025"}, {"cardtype", "202"}, {"level", "5"}, {"rarity", "3"}});
    // The store gets the new table before the reset. With the order turned round, a read in
    // between could fill the caches from the old table again.
    putTable("cardbase", table);
    CardDataManager::reset();
    ASSERT_NE(CardDataManager::getCardEnhancedInfoByCardID(2025), nullptr);
    // The new row has type 202 and level 5, so it lifts the top level of the whole type from 3 to
    // 5, also for card 2021, whose own row did not change.
    EXPECT_EQ((*CardDataManager::getCardEnhancedInfoByCardID(2021))["cardmaxlevel"], 5);
}

// The first argument is the card that restrains and the second the one restrained. Each related
// pair is tried both ways round, so a comparison that ignored the order would fail.
TEST_F(Tables, ElementRestraintGoesOneWay) {
    struct Pair {
        int card1, card2;  // elements in the comment
        bool restrains;
    };
    const Pair cases[] = {
        {2071, 2031, true},     // 7 dark over 3 thunder
        {2031, 2071, false},    // 3 over 7
        {2001, 2021, true},     // 1 water over 2 fire
        {2021, 2001, false},    // 2 over 1
        {2051, 2001, true},     // 5 earth over 1
        {2001, 2051, false},    // 1 over 5
        {2061, 2071, true},     // 6 light over 7
        {2071, 2061, false},    // 7 over 6
        {2061, 100021, false},  // same element, 6
        {2071, 100031, false},  // same element, 7
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.card1) + " over " + std::to_string(c.card2));
        EXPECT_EQ(CardDataManager::isCardElementalRestrict(cardOf(c.card1), cardOf(c.card2)), c.restrains);
    }
    // A default card has no element key, and that must count as no restraint instead of matching
    // something by accident.
    EXPECT_FALSE(CardDataManager::isCardElementalRestrict(Card(), cardOf(2031))) << "a card without element";
}

// The inputs are json so that one list can pass both numbers, as code does, and texts, as the
// tables hold them.
struct Skill {
    json type, cond1, cond2, value1, value2;
    const char* shortText;
    const char* detail;
};

// The short text puts a bracketed tag for each condition before the effect and its value. The long
// text joins the conditions into a clause before the effect. With type 3, conditions 2 and 3 and
// values 25 and 2, the short text ends in 25, and the long one names both the 25 points and the 2
// rounds. Type 0 means no skill, whatever conditions and values come with it.
TEST_F(Tables, SkillTextsByTheirConditions) {
    const Skill cases[] = {
        // no skill
        {0, 2, 3, 10, 1, "无", "无"},
        // one condition, not 1
        {2, 2, 0, 40, 0, "[克制]暴击40%", "若克制对方元素时，则有40%几率造成双倍伤害"},
        // two conditions
        {3, 2, 3, 25, 2, "[克制][血少]破甲25", "若克制对方元素时且生命低于一半时，则降低对方25点战力，持续2回合"},
        // condition 1: its description alone
        {4, 1, 0, 50, 0, "[先手]吸血50%", "先手出牌时将造成伤害的50%转为生命"},
        // only the second condition set, with 1 and with another value
        {5, 0, 1, 20, 0, "[先手]守护20", "先手出牌时受到的伤害减少20点"},
        {6, 0, 4, 60, 3, "[兵多]鼓舞60", "若兵力多于对方时，则己方兵力增加60，士气提升3级"},
        // texts from the tables: type, conditions and value1 read as integers, value2 as given
        {"1", "0", "0", "12.9", "x", "攻+12", "攻击力提升12点"},
        {"3", "5", "0", "7", "4", "[连击]破甲7", "若连续获胜时，则降低对方7点战力，持续4回合"},
    };
    // In the case with "12.9" the value is cut to 12, not rounded to 13. Its "x" appears in
    // neither text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type.dump() + " " + c.cond1.dump() + " " + c.cond2.dump());
        const auto texts = CardDataManager::getSkillInfo(c.type, c.cond1, c.cond2, c.value1, c.value2);
        EXPECT_EQ(texts["short"], c.shortText);
        EXPECT_EQ(texts["detail"], c.detail);
    }
}

// A card carries two sets of skill keys, its own and those of its faction, and each reader must
// use its own set. Cards 2032 and 2031 show texts of the same skill type and conditions, so only
// the values 30 and 20 tell the two apart.
TEST_F(Tables, CardSkillAndRaceSkillTextsComeFromTheCardsKeys) {
    const auto own = CardDataManager::getCardSkillText(cardOf(2032));  // type 3, conditions 2 and 3, 30 and 2
    EXPECT_EQ(own["short"], "[克制][血少]破甲30");
    EXPECT_EQ(own["detail"], "若克制对方元素时且生命低于一半时，则降低对方30点战力，持续2回合");

    const auto race3 = CardDataManager::getCardGroupSkillText(cardOf(2031));  // faction 3
    EXPECT_EQ(race3["short"], "[克制][血少]破甲20");
    EXPECT_EQ(race3["detail"], "若克制对方元素时且生命低于一半时，则降低对方20点战力，持续2回合");
    const auto race1 = CardDataManager::getCardGroupSkillText(cardOf(2001));  // faction 1, condition 1
    EXPECT_EQ(race1["short"], "[先手]攻+10");
    EXPECT_EQ(race1["detail"], "先手出牌时攻击力提升10点");
    // This card has no faction keys at all, and the result is the same pair of texts as for skill
    // type 0.
    const auto none = CardDataManager::getCardGroupSkillText(cardOf(2041));  // faction 0
    EXPECT_EQ(none, json({{"short", "无"}, {"detail", "无"}}));
    // Changes the filled card, not the table, to show that the text follows the keys the card
    // holds now.
    Card zero = cardOf(2031);
    zero.set("gskilleffecttype", 0);
    EXPECT_EQ(CardDataManager::getCardGroupSkillText(zero)["detail"], "无");
}

// The awakened form is found from any form of its type, itself included: 2021, 2022 and 2024 all
// give 2024. The result is -1 for a type without such a form and also for an unknown id, so
// callers can't tell these two cases apart.
TEST_F(Tables, AwakenedFormsAndTheLevelChain) {
    const std::pair<int, int> awakened[] = {{2021, 2024},   {2022, 2024}, {2024, 2024}, {2071, 2073},
                                            {80031, 80034}, {2031, -1},   {2001, -1},   {9999, -1}};
    for (const auto& [id, expected] : awakened) EXPECT_EQ(CardDataManager::getAwakendCardId(id), expected) << id;

    // The next form is not the id plus one: 2001 leads to 2012, because both are filed under type
    // 201 at successive levels.
    const std::pair<int, int> next[] = {{2021, 2022}, {2022, 2023}, {2001, 2012}, {2071, 2072}};
    for (const auto& [id, expected] : next) {
        const auto* row = CardDataManager::getCardInfoWithNextLevel(id);
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ((*row)["cardid"], std::to_string(expected)) << id;
    }
    // The awakened form at the next level is no step of the chain.
    for (int top : {2023, 2072, 2061, 2012}) EXPECT_EQ(CardDataManager::getCardInfoWithNextLevel(top), nullptr) << top;
}

// The rarity is compared as text, so "01" is not taken for "1". A rarity without a match costs
// 4294967295, the largest uint32_t, so adding to that result would wrap round.
TEST_F(Tables, SmeltCostsMatchTheRarityTextExactly) {
    const std::pair<std::string, uint32_t> cases[] = {{"1", 100},         {"3", 800},          {"5", 5000},
                                                      {"9", 4294967295u}, {"01", 4294967295u}, {"", 4294967295u}};
    for (const auto& [rarity, cost] : cases) EXPECT_EQ(CardDataManager::GetSmeltCost(rarity), cost) << rarity;
}

// These readers start from a card id, but the level table is looked up by the card's rarity. Cards
// of equal rarity share a row there.
TEST_F(Tables, LevelTableReaders) {
    // The total counts the levels already passed, so a card at level 1 has 0.
    EXPECT_EQ(CardDataManager::getSingleCardExpTotal(2021), 0);
    EXPECT_EQ(CardDataManager::getSingleCardExpTotal(2023), 300 + 750);    // rarity 3: level1 + level2
    // The level counts here, not the number of forms: 80034 stands at level 3 and sums levels 1
    // and 2. The second part, 1000, is what 80032 needs as its next step.
    EXPECT_EQ(CardDataManager::getSingleCardExpTotal(80034), 400 + 1000);  // awakened at level 3
    EXPECT_EQ(CardDataManager::getLevelupGainInfo(2021), 450u);
    EXPECT_DOUBLE_EQ(CardDataManager::getLevelupCoinCoeff(2021), 1.5);
    EXPECT_EQ(CardDataManager::getAwakenCoinCost(2071), 400000u);  // rarity 5 in the shipped table
    ASSERT_NE(CardDataManager::getSingleCardLevelInfo(2051), nullptr);
    EXPECT_EQ((*CardDataManager::getSingleCardLevelInfo(2051))["rarity"], "4");
    EXPECT_EQ(CardDataManager::getCardLevelInfo().size(), 5u);
}

// The failure value depends on the reader: 0 for amounts, null for rows. The zero from
// getSingleCardExpTotal is also the proper answer for a level 1 card, so only the log shows the
// difference.
TEST_F(Tables, AnUnknownCardGivesTheFailureValueAndOneLogLine) {
    clearLog();
    EXPECT_EQ(CardDataManager::getSingleCardExpTotal(9999), 0);
    EXPECT_EQ(warnings(), 1);
    clearLog();
    EXPECT_EQ(CardDataManager::getLevelupGainInfo(9999), 0u);
    EXPECT_EQ(CardDataManager::getSingleCardLevelInfo(9999), nullptr);
    EXPECT_EQ(CardDataManager::getCardInfoWithNextLevel(9999), nullptr);
    // Three calls since the last clearLog, one warning from each.
    EXPECT_EQ(warnings(), 3);
}

TEST_F(Tables, TypesAndTheirForms) {
    // 2006 and 5003 are the demo cards of the card draw's leave reveal; 8000, 4007, 4000 and 2000 fight the
    // simulated tutorial battles, 5010 and 5011 are the opening's reward cards.
    EXPECT_EQ(CardDataManager::getNumOfType(), 22);
    // Sorted here because the binary searches and the checks of first and last type need ascending
    // order.
    auto types = CardDataManager::getAllType();
    std::sort(types.begin(), types.end());
    EXPECT_TRUE(std::binary_search(types.begin(), types.end(), 2006));
    EXPECT_TRUE(std::binary_search(types.begin(), types.end(), 5003));
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("5003"), (std::vector<std::string>{"50039"}));
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("8000"), (std::vector<std::string>{"80003"}));
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("4007"), (std::vector<std::string>{"40071"}));
    // Card 2001 would suggest a type 200, but the type comes from the row's own column. The lowest
    // type is therefore 201, and asking for 200 gives an empty list and a top level of 0.
    EXPECT_EQ(types.front(), 201);
    EXPECT_EQ(types.back(), 10003);
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("202"), (std::vector<std::string>{"2021", "2022", "2023", "2024"}));
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("201"), (std::vector<std::string>{"2001", "2012"}));
    EXPECT_TRUE(CardDataManager::getCardListByType("200").empty());
    EXPECT_EQ(CardDataManager::getCardMaxReachableLevel("200"), 0);
    EXPECT_EQ(CardDataManager::getCardMaxReachableLevel("8003"), 3);  // the awakened form stands at the top level
}

// As text, "910" would come before "92", and "9" would count as a higher level than "10".
TEST_F(Tables, IdsAndLevelsAreComparedAsNumbers) {
    // The rows are deliberately out of order, so the expected 91, 92, 910 can't come from the
    // table's own sequence.
    putTable("cardbase", json::array({
                             {{"cardid", "92"}, {"cardtype", "9"}, {"level", "9"}, {"awaken", "0"}},
                             {{"cardid", "910"}, {"cardtype", "9"}, {"level", "10"}, {"awaken", "0"}},
                             {{"cardid", "91"}, {"cardtype", "9"}, {"level", "2"}, {"awaken", "0"}},
                         }));
    CardDataManager::reset();
    EXPECT_EQ(CardDataManager::getAllCardIdWithType("9"), (std::vector<std::string>{"91", "92", "910"}));
    EXPECT_EQ(CardDataManager::getCardMaxReachableLevel("9"), 10);
}

// In the entries checked, value is the number of the faction or element, one more than the index.
// It is a number here, while groupid in the table is text.
TEST_F(Tables, PickerEntriesOfFactionsAndElements) {
    const auto groups = CardDataManager::InitGroupListContent();
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0], json({{"type", 0}, {"value", 1}, {"text", "圣殿"}, {"isSelected", false}}));
    const auto elements = CardDataManager::InitElementListContent();
    ASSERT_EQ(elements.size(), 7u);
    EXPECT_EQ(elements[6], json({{"type", 2}, {"value", 7}, {"text", "暗"}, {"isSelected", false}}));
    auto copy = CardDataManager::getGroupInfo();
    copy[0]["groupid"] = "99";
    EXPECT_EQ(CardDataManager::getGroupInfo()[0]["groupid"], "1") << "a fresh copy each time";
    EXPECT_EQ(CardDataManager::getElementalInfo().size(), 7u);
}

// The search uses a full line with its indentation and line break, so a change to the output
// format fails this test as well as a missing picture.
TEST_F(Tables, PictureListNamesEachPictureOnce) {
    const auto text = CardDataManager::getNotPackagePic();
    const std::string line = "          <pathEntry path=\"asset/media/card_big_3004_1.jpg\"/>\n";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "cards 2041 and 30041 share it";
    EXPECT_NE(text.find("asset/media/card_head_202_4.png"), std::string::npos);
}

}  // namespace
}  // namespace zentrove
