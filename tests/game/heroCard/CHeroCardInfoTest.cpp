/*
 * Checks how a hero record from the wire is read into CHeroCardInfo and turned into a Card or a
 * UserCardData. wireHero supplies the common input, and initWithData fills the typed fields and
 * keeps other keys for extra. Conversion reads the fields when it is called, so a test can change
 * groupid in between, and it merges in the faction row from the group table. The starting card
 * needs no record, just the player's level.
 */
#include <gtest/gtest.h>

#include "game/card/CardTables.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/ui/battle/object/Card.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using HeroRecord = test::CardTables;

// The keys cover three outcomes: read into a field (level), kept for extra (skilleffecttype), or
// both (skilleffectvalue_1). uid and the two maxima are later checked to be missing from converted
// records.
json wireHero() {
    return json{{"uid", 77},
                {"cardid", 1011},
                {"cardtype", 101},
                {"level", 3},
                {"cardmaxlevel", 4},
                {"leadership", 5},
                {"maxleadership", 9},
                {"power", 2},
                {"maxpower", 9},
                {"photo", 3},
                {"rarity", 3},
                {"groupid", 3},
                {"elementalid", 6},
                {"skilltype", 21},
                {"skilleffecttype", 12},
                {"skillcond_1", 1},
                {"skillcond_2", 0},
                {"skilleffectvalue_1", 5},
                {"skilleffectvalue_2", 3},
                {"skillTree", {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}}};
}

TEST_F(HeroRecord, ParsesTypedFieldsAndKeepsTheRest) {
    CHeroCardInfo info;
    info.initWithData(wireHero());
    EXPECT_EQ(info.uid, 77);
    EXPECT_EQ(info.maxLevel, 4);
    EXPECT_EQ(info.leadership, 5);
    EXPECT_EQ(info.photo, 3);
    EXPECT_EQ(info.skilltype, 21);
    EXPECT_EQ(info.skillvalue1, 5);
    EXPECT_EQ(info.skillvalue2, 3);
    EXPECT_EQ(info.skillTree.size(), 16u);
    EXPECT_EQ(info.extra("skilleffecttype"), 12);
    EXPECT_EQ(info.extra("skilleffectvalue_1"), 5) << "kept under its wire name too";
    EXPECT_TRUE(info.extra("level").is_null()) << "typed keys are not kept twice";

    // A second object changes only what it carries.
    info.initWithData(json{{"leadership", 6}, {"photo", "2"}});
    EXPECT_EQ(info.leadership, 6);
    // The text "2" arrives as the number 2; power and groupid, absent from this object, keep their
    // earlier values.
    EXPECT_EQ(info.photo, 2);
    EXPECT_EQ(info.power, 2);
    EXPECT_EQ(info.groupid, 3);
    // Input that is not an object is ignored and does not reset the fields.
    info.initWithData("not an object");
    EXPECT_EQ(info.leadership, 6);
}

TEST_F(HeroRecord, ConvertsWithPortraitFactionAndSkills) {
    CHeroCardInfo info;
    info.initWithData(wireHero());
    const Card card = info.convertToCard();
    EXPECT_EQ(card.cardid(), 1011);
    EXPECT_EQ(card.intValue("cardtype"), 101);
    EXPECT_EQ(card.intValue("level"), 3);
    EXPECT_EQ(card.intValue("cardmaxlevel"), 4);
    EXPECT_EQ(card.leadership(), 5);
    EXPECT_EQ(card.power(), 2);
    // The wire record has no needexp; conversion fills in -1.
    EXPECT_EQ(card.intValue("needexp"), -1);
    // The pictures follow photo, not the card id: photo 3 gives 1013 while cardid stays 1011.
    EXPECT_EQ(card.text("originpic"), "card_big_1013.jpg");
    EXPECT_EQ(card.text("thumbnail"), "card_small_1013.jpg");
    EXPECT_EQ(card.text("headpic"), "card_head_1013.png");
    EXPECT_EQ(card.intValue("skilltype"), 21);
    EXPECT_EQ(card.intValue("skilleffectvalue_2"), 3);
    EXPECT_EQ(card.text("grouppic"), "group_3.png");
    EXPECT_EQ(card.intValue("gskillcond_2"), 3) << "the faction row is merged";
    EXPECT_FALSE(card.has("maxleadership"));
    EXPECT_FALSE(card.has("maxpower"));
    EXPECT_FALSE(card.text("cardname").empty());
    EXPECT_EQ(card.get("skillTree").size(), 16u);
}

TEST_F(HeroRecord, FactionFieldsByGroup) {
    CHeroCardInfo info;
    info.initWithData(wireHero());
    // Group 0 and an unknown group differ: with 0 the gskill fields read as empty texts, with 99
    // they are left out.
    info.groupid = 0;
    Card none = info.convertToCard();
    EXPECT_FALSE(none.has("grouppic"));
    EXPECT_EQ(none.get("gskilleffecttype"), "");
    EXPECT_EQ(none.get("gskilleffectvalue_2"), "");

    info.groupid = 99;  // no row in the group table
    Card unknown = info.convertToCard();
    EXPECT_FALSE(unknown.has("grouppic"));
    EXPECT_FALSE(unknown.has("gskilleffecttype"));

    putTable("group", json::array({{{"groupid", "2"}, {"gskilleffecttype", "7"}}}));
    info.groupid = 2;
    EXPECT_EQ(info.convertToCard().intValue("gskilleffecttype"), 7) << "text 2 equals number 2";
}

TEST_F(HeroRecord, InitialCardByPlayerLevel) {
    // Ten player levels make one star, rounded down and capped at 5: 37 gives 3, and 80 gives 5,
    // not 8.
    const std::pair<int, int> cases[] = {{1, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {37, 3}, {50, 5}, {80, 5}};
    for (const auto& [playerLevel, stars] : cases) {
        const Card card = CHeroCardInfo::makeInitCardData(playerLevel);
        EXPECT_EQ(card.intValue("level"), stars) << playerLevel;
        EXPECT_EQ(card.intValue("rarity"), stars) << playerLevel;
    }
    const Card card = CHeroCardInfo::makeInitCardData(37);
    EXPECT_EQ(card.intValue("cardmaxlevel"), 5);
    EXPECT_EQ(card.leadership(), 1);
    EXPECT_EQ(card.power(), 1);
    EXPECT_EQ(card.intValue("groupid"), 0);
    EXPECT_EQ(card.intValue("skilltype"), 0);
    EXPECT_EQ(card.text("originpic"), "card_big_1011.jpg");
    EXPECT_EQ(card.get("skillTree"), json(std::vector<int>(16, 0)));
}

TEST_F(HeroRecord, OwnedCardRecordHasNoOrderId) {
    CHeroCardInfo info;
    info.initWithData(wireHero());
    const UserCardData owned = info.convertToUsrCardData();
    EXPECT_EQ(owned.cardId, 1011);
    EXPECT_TRUE(owned.isHeroCard);
    // NaN stands for an absent id. It equals nothing, itself included, so EXPECT_EQ could not
    // check it. The uid is NaN although the record came with 77.
    EXPECT_TRUE(std::isnan(owned.cardOrderId));
    EXPECT_TRUE(std::isnan(owned.uid));
}

}  // namespace
}  // namespace zentrove
