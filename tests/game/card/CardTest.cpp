/*
 * Checks how a Card reads its values and how it is filled. The CardValues tests set keys on a bare
 * card and need no tables. The CardRecord tests use the demo tables: a card takes its table row
 * first and then the record's keys over it, so the record wins. An ordinary id without a row is
 * refused, while the hero card is filled from its record alone.
 */
#include <gtest/gtest.h>

#include "game/card/CardTables.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using CardRecord = test::CardTables;

// Values may arrive as number, text, bool or null, and reading never fails. Fractions are cut
// toward zero, so 12.9 gives 12 and -3.7 gives -3. Spaces around a number are ignored, and 1e12 is
// held at 2147483647 instead of overflowing. Whatever is not a number, true included, gives 0.
TEST(CardValues, PowerAndLeadershipAreReadAsIntegers) {
    const std::pair<json, int> cases[] = {{"12", 12}, {"", 0},      {12.9, 12},   {-3.7, -3}, {"abc", 0},
                                          {true, 0},  {nullptr, 0}, {" 40 ", 40}, {"7.5", 7}, {1e12, 2147483647}};
    for (const auto& [value, expected] : cases) {
        Card card;
        card.set("power", value);
        card.set("leadership", value);
        EXPECT_EQ(card.power(), expected) << value.dump();
        EXPECT_EQ(card.leadership(), expected) << value.dump();
    }
    Card card;
    EXPECT_FALSE(card.used());
    card.set("used", true);
    EXPECT_TRUE(card.used());
    EXPECT_TRUE(card.toJson()["used"]);
}

// Text that is a number counts by its value, so "0.0" is unset just as "0" is.
TEST(CardValues, UsedIsAFlagReadLikeEveryOtherFlag) {
    // A word such as "abc" or "no" used to count as used here while the table flags read it as unset.
    const std::pair<json, bool> cases[] = {{true, true},     {false, false}, {1, true},      {0, false},
                                           {"1", true},      {"0", false},   {"0.0", false}, {"true", true},
                                           {"false", false}, {"abc", false}, {"no", false},  {nullptr, false}};
    for (const auto& [value, expected] : cases) {
        Card card;
        card.set("used", value);
        EXPECT_EQ(card.used(), expected) << value.dump();
    }
}

// The record's power "999" replaces the table's value, while leadership is missing from the record
// and keeps the table's 5.
TEST_F(CardRecord, FilledFromTheTableThenTheServerRecordWins) {
    Card card;
    ASSERT_TRUE(
        card.initWithData(json{{"cardid", 2022}, {"cardorderid", 105}, {"power_actual", 333}, {"power", "999"}}));
    EXPECT_EQ(card.power(), 999);
    EXPECT_EQ(card.leadership(), 5);  // from the table
    // The base row has no such key, so its presence shows that the card is filled from the
    // enhanced row.
    EXPECT_EQ(card.get("cardmaxlevel"), 3);
    EXPECT_EQ(card.get("cardname"), "烈焰剑士");
    EXPECT_EQ(card.get("cardorderid"), 105);
    EXPECT_EQ(card.get("power_actual"), 333);
    EXPECT_EQ(card.text("originpic"), "card_big_202_2.jpg");
}

TEST_F(CardRecord, TheHeroCardIsFilledFromItsOwnRecord) {
    // The hero card has no row in the card table: a duel's record of it is all there is.
    const json record{{"cardid", 1011},   {"cardorderid", 101}, {"level", 3},
                      {"leadership", 4},  {"power", 2},         {"elementalid", 6},
                      {"strength", 1200}, {"used", true},       {"headpic", "card_head_101_1.png"}};
    Card hero;
    // Cleared so that the next check counts only this fill: the hero card's missing row is
    // expected and must not be logged.
    clearLog();
    EXPECT_TRUE(hero.initWithData(record));
    EXPECT_EQ(warnings(), 0);
    EXPECT_EQ(hero.leadership(), 4);
    EXPECT_EQ(hero.power(), 2);
    EXPECT_TRUE(hero.used());
    EXPECT_EQ(hero.get("strength"), 1200);
    EXPECT_EQ(hero.text("headpic"), "card_head_101_1.png");
    // Keys that the record did not bring must stay absent, so a reader of a hero card can't count
    // on a name or on needexp.
    EXPECT_FALSE(hero.has("cardname")) << "no table keys";
    EXPECT_FALSE(hero.has("needexp"));
    // It still takes part in element restraint through its own element.
    Card dark;
    ASSERT_TRUE(dark.initWithCardid(2071));
    EXPECT_TRUE(CardDataManager::isCardElementalRestrict(hero, dark));
}

// The record has a power of 50, yet it must not be copied. A half-filled card would otherwise look
// usable to a caller that ignores the result.
TEST_F(CardRecord, AnOrdinaryIdWithoutRowCopiesNothingAndSaysSo) {
    Card card;
    clearLog();
    EXPECT_FALSE(card.initWithData(json{{"cardid", 2099}, {"power", 50}}));
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(card.toJson(), json({{"used", false}}));
    Card other;
    // A record that is not an object is refused in the same way, leaving the card as it was built.
    EXPECT_FALSE(other.initWithData(json("not a record")));
    EXPECT_EQ(other.toJson(), json({{"used", false}}));
}

}  // namespace
}  // namespace zentrove
