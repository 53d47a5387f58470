/*
 * Checks how one owned card is filled from a server item and how UserCardsParser collects such
 * cards. An item with its own stats keeps them; one without takes them from the row of its card
 * id, and a card that can get them from neither is left out by the parser. The hero card follows a
 * path of its own, with its race skill looked up by faction. Cloning and generateCardData are
 * tested on both kinds, because they do not carry the same fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/card/CardTables.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/cardGroup/UserCardsParser.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using OwnedCards = test::CardTables;

// Card id 1011 makes this the hero card. The item names its own skill but none of the gskill
// fields and no awaken, so those have to be filled in during parsing.
json heroItem(int groupid) {
    return {{"uid", 7},
            {"cardorderid", 101},
            {"cardid", 1011},
            {"exp", 0},
            {"vipcard", false},
            {"level", 2},
            {"cardmaxlevel", 5},
            {"groupid", groupid},
            {"elementalid", 6},
            {"rarity", 5},
            {"leadership", 3},
            {"power", 4},
            {"skilleffecttype", 1},
            {"skillcond_1", 1},
            {"skillcond_2", 0},
            {"skilleffectvalue_1", 20},
            {"skilleffectvalue_2", 0},
            {"originpic", "card_big_101_1.jpg"},
            {"thumbnail", "card_small_101_1.jpg"},
            {"headpic", "card_head_101_1.png"}};
}

TEST_F(OwnedCards, AnItemWithoutStatsTakesThemFromTheCardTable) {
    // Nothing but ids, exp and the VIP flag is given, so level 3, power 340 and the pictures all
    // come from row 2023. The flag arrives as the number 1 and must read as true.
    UserCardData card(json{{"uid", 7}, {"cardorderid", 230}, {"cardid", 2023}, {"exp", 12}, {"vipcard", 1}});
    ASSERT_TRUE(card.isParsed);
    EXPECT_EQ(card.cardOrderId, 230);
    EXPECT_EQ(card.cardType, 202);
    EXPECT_EQ(card.level, 3);
    EXPECT_EQ(card.rarity, 3);
    EXPECT_EQ(card.groupid, 2);
    EXPECT_EQ(card.elementalid, 2);
    EXPECT_EQ(card.leadership, 6);
    EXPECT_EQ(card.power, 340);
    EXPECT_EQ(card.awaken, 0);
    EXPECT_EQ(card.cardmaxlevel, 3);
    EXPECT_EQ(card.originpic, "card_big_202_3.jpg");
    EXPECT_EQ(card.headpic, "card_head_202_3.png");
    EXPECT_TRUE(card.vipcard);
    EXPECT_FALSE(card.isHeroCard);
    // -1 stands for a card whose item names no deck row.
    EXPECT_EQ(card.deckRowId, -1);
    EXPECT_EQ(card.exp, 12);
}

TEST_F(OwnedCards, AnItemWithStatsKeepsThemEvenAgainstTheTable) {
    const json forms = json::array({{{"cardid", 2021}, {"awaken", 0}}, {{"cardid", 2024}, {"awaken", 1}}});
    UserCardData card(json{{"uid", 7},
                           {"cardorderid", 5},
                           {"cardid", 2021},
                           {"level", 9},
                           {"groupid", 4},
                           {"elementalid", 7},
                           {"rarity", 1},
                           {"leadership", 11},
                           {"power", 12},
                           {"awaken", 0},
                           {"cardtypeArr", forms},
                           {"deckRowId", 2}});
    ASSERT_TRUE(card.isParsed);
    EXPECT_EQ(card.level, 9);
    EXPECT_EQ(card.rarity, 1);
    EXPECT_EQ(card.power, 12);
    // Once an item brings its stats the table is not used to fill gaps: the maximum level stays
    // NaN and the picture name empty, although card 2021 has a row. NaN equals nothing, itself
    // included, hence the isnan check.
    EXPECT_TRUE(std::isnan(card.cardmaxlevel));
    EXPECT_EQ(card.originpic, "");
    EXPECT_EQ(card.cardtypeArr, forms);
    EXPECT_EQ(card.deckRowId, 2);
}

TEST_F(OwnedCards, TheHeroCardTakesItsRaceSkillFromItsFaction) {
    UserCardData none(heroItem(0));
    ASSERT_TRUE(none.isParsed);
    EXPECT_TRUE(none.isHeroCard);
    EXPECT_EQ(none.cardType, 101);
    // Faction 0 means no race skill, so the gskill values are 0 while the card's own skill keeps
    // its 20.
    EXPECT_EQ(none.gskilleffecttype, 0);
    EXPECT_EQ(none.gskillcond_1, 0);
    EXPECT_EQ(none.gskilleffectvalue_1, 0);
    EXPECT_EQ(none.skilleffectvalue_1, 20);
    EXPECT_EQ(none.cardmaxlevel, 5);
    EXPECT_EQ(none.awaken, 0);
    EXPECT_EQ(none.thumbnail, "card_small_101_1.jpg");

    UserCardData three(heroItem(3));
    EXPECT_EQ(three.gskilleffecttype, 3);
    EXPECT_EQ(three.gskillcond_1, 2);
    EXPECT_EQ(three.gskillcond_2, 3);
    EXPECT_EQ(three.gskilleffectvalue_1, 20);
    EXPECT_EQ(three.gskilleffectvalue_2, 2);

    // The log is cleared first so that the count below covers only this card. An unknown faction
    // costs one warning and the race skill, but the card still counts as parsed.
    clearLog();
    UserCardData lost(heroItem(8));  // a faction the tables lack
    EXPECT_TRUE(lost.isParsed);
    EXPECT_EQ(lost.gskilleffecttype, 0);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(OwnedCards, CardTypeIsTheIdDividedByTen) {
    UserCardData card(json{{"cardorderid", 1}, {"cardid", 2001}});
    // 2001 / 10 gives 200 with the remainder dropped; the type is computed from the id and not
    // read from the table.
    EXPECT_EQ(card.cardType, 200) << "the table files 2001 under 201";
    EXPECT_EQ(card.cardmaxlevel, 2) << "its stats still come from its own row";
}

TEST_F(OwnedCards, ClonesOfOrdinaryCardsLoseTableOnlyFieldsAndTheHeroKeepsThem) {
    UserCardData card(json{{"uid", 7}, {"cardorderid", 230}, {"cardid", 2023}, {"exp", 12}, {"deckRowId", 1}});
    const auto copy = card.clone();
    EXPECT_EQ(copy->level, 3);
    EXPECT_EQ(copy->power, card.power);
    EXPECT_EQ(copy->deckRowId, 1);
    EXPECT_EQ(copy->cardOrderId, 230);
    // A clone of an ordinary card has its stats but neither maximum level nor picture names, so
    // code that needs those must keep hold of the original record.
    EXPECT_TRUE(std::isnan(copy->cardmaxlevel));
    EXPECT_EQ(copy->originpic, "");

    UserCardData hero(heroItem(3));
    const auto data = hero.generateCardData();
    EXPECT_EQ(data["isHeroCard"], true);
    // The maximum level goes out under the key maxlevel, though the item delivered it as
    // cardmaxlevel.
    EXPECT_EQ(data["maxlevel"], 5);
    EXPECT_EQ(data["gskillcond_2"], 3);
    const auto heroCopy = hero.clone();
    EXPECT_EQ(heroCopy->cardmaxlevel, 5);
    EXPECT_EQ(heroCopy->headpic, "card_head_101_1.png");
    EXPECT_EQ(heroCopy->gskilleffectvalue_2, 2);
    EXPECT_EQ(card.generateCardData()["isHeroCard"], false);
}

TEST_F(OwnedCards, ParserKeepsTheCardsItCouldFillAndAccumulates) {
    UserCardsParser parser;
    clearLog();
    // Both later items use card 2099, which has no table row. The one without stats is dropped
    // with a warning; the one with level and awaken is kept, which leaves 2 of 3.
    const auto* cards = parser.initWithData(
        json{{"allcards", json::array({{{"cardorderid", 1}, {"cardid", 2021}},
                                       {{"cardorderid", 2}, {"cardid", 2099}},  // no row, no stats
                                       {{"cardorderid", 3}, {"cardid", 2099}, {"awaken", 0}, {"level", 1}}})},
             {"cardcap", 60}});
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->size(), 2u);
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(parser.selectUserCardDataByOrderId(3)->cardId, 2099);
    EXPECT_EQ(parser.selectUserCardDataByOrderId(2), nullptr);
    // Cards from a second reply join the earlier ones: 2 + 1 = 3.
    parser.initWithData(json{{"allcards", json::array({{{"cardorderid", 4}, {"cardid", 2022}}})}});
    EXPECT_EQ(parser.cards().size(), 3u);

    UserCardsParser empty;
    EXPECT_EQ(empty.initWithData(json{{"allcards", json::array()}}), nullptr);
    EXPECT_EQ(empty.initWithData(json{{"errcode", 500}}), nullptr);
    // Entries that are not objects yield no card, and a reply without a single usable card gives
    // null like an empty one.
    EXPECT_EQ(empty.initWithData(json{{"allcards", json::array({1, "x", nullptr})}}), nullptr);
}

}  // namespace
}  // namespace zentrove
