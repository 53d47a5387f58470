// The arithmetic of levelling a card: which owned cards may be eaten, the exp each brings, the preview's walk up
// the level chain, the coin cost, the auto-pick and the numeric sorts, on small tables made for each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/utils/CSelectListItemTypeConsts.h"
#include "game/data/card/CardDataManager.h"
#include "game/support/GameTest.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"

namespace zentrove::test {
namespace {

using R = CardUpgradeRules;

Json form(int id, int type, int level, int rarity, int group, int awaken = 0, int leadership = 2, int power = 100) {
    return {{"cardid", std::to_string(id)},
            {"cardtype", std::to_string(type)},
            {"level", std::to_string(level)},
            {"rarity", std::to_string(rarity)},
            {"awaken", std::to_string(awaken)},
            {"groupid", std::to_string(group)},
            {"elementalid", "1"},
            {"leadership", std::to_string(leadership)},
            {"power", std::to_string(power)},
            {"headpic", "card_head_" + std::to_string(type) + "_1.png"}};
}

class CardUpgradeRulesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Json cards = Json::array();
        for (int l = 1; l <= 5; ++l) cards.push_back(form(9010 + l, 901, l, 1, 1));  // a chain to level 5
        for (int l = 1; l <= 4; ++l) cards.push_back(form(9020 + l, 902, l, 1, 1));  // one to level 4
        for (int l = 1; l <= 3; ++l) cards.push_back(form(9030 + l, 903, l, 2, 2));
        cards.push_back(form(9041, 904, 1, 4, 3));
        cards.push_back(form(9042, 904, 2, 4, 3));
        cards.push_back(form(9043, 904, 3, 4, 3, 1));  // the awakened form ends the chain
        cards.push_back(form(2001, 201, 1, 1, 0));     // an exp card with an "xdata" row
        cards.push_back(form(2999, 299, 1, 1, 0));     // one without
        putTable("cardbase", cards);
        auto lv = [](int r, int a, int b, int c, int d, int gain) {
            return Json{{"rarity", std::to_string(r)},  {"level1", std::to_string(a)},
                        {"level2", std::to_string(b)},  {"level3", std::to_string(c)},
                        {"level4", std::to_string(d)},  {"level5", "99999999"},
                        {"gain", std::to_string(gain)}, {"coincoeff", "10"}};
        };
        putTable("cardLevelup", Json::array({lv(1, 25, 50, 75, 100, 5), lv(2, 100, 150, 200, 250, 10),
                                             lv(3, 500, 800, 1100, 1200, 20), lv(4, 1000, 1300, 1600, 1800, 50)}));
        putTable("xdata",
                 Json::array({{{"id", "1"}, {"name", "好友"}, {"level", "3"}}, {{"id", "2001"}, {"expAdd", "150"}}}));
        addLanguageTexts({{"CARD_NAME_901", "甲"},
                          {"CARD_NAME_902", "乙"},
                          {"CARD_NAME_903", "丙"},
                          {"CARD_NAME_904", "丁"},
                          {"CARD_NAME_201", "经验卡"},
                          {"CARD_NAME_299", "无名经验卡"}});
        CardDataManager::reset();
    }
    void TearDown() override {
        CardDataManager::reset();
        GameTest::TearDown();
    }
    static std::shared_ptr<UserCardData> owned(int oid, int cardid, int exp = 0, bool vip = false) {
        const auto* row = CardDataManager::getCardBaseInfoByCardID(cardid);
        Json item = row ? *row : Json{{"cardid", cardid}, {"cardtype", cardid / 10}};
        item["cardorderid"] = oid;
        item["cardid"] = cardid;
        item["exp"] = exp;
        item["vipcard"] = vip;
        return std::make_shared<UserCardData>(item);
    }
    static Json row(int oid, int cardid, int exp = 0) { return R::rowOf(*owned(oid, cardid, exp)); }
};

TEST_F(CardUpgradeRulesTest, MaterialsLeaveOutHeroVipDeckMembersAndTheCardItself) {
    auto card = owned(1, 9011);
    auto hero = std::make_shared<UserCardData>(
        Json{{"cardorderid", 2}, {"cardid", 1011}, {"cardtype", 101}, {"level", 1}, {"rarity", 5}, {"groupid", 3}});
    R::List all{card, hero, owned(3, 9021, 0, true), owned(4, 9021), owned(5, 9031), owned(6, 9041), owned(7, 2001)};
    DeckData main, other;
    main.deckcontent = Json::array({5});
    other.deckcontent = Json::array({"6"});  // a deck that is not the default one counts too, ids as text too
    auto ids = [](const R::List& l) {
        std::vector<int> v;
        for (const auto& c : l) v.push_back(static_cast<int>(c->cardOrderId));
        return v;
    };
    EXPECT_EQ(ids(R::materials(*card, all, {main, other}, false)), (std::vector<int>{4, 7}));
    EXPECT_EQ(ids(R::materials(*card, all, {}, false)), (std::vector<int>{4, 5, 6, 7}));
    // Awakening: only the card's faction and rarity (9021 is faction 1, rarity 1 as 9011 is; 2001 is faction 0).
    EXPECT_EQ(ids(R::materials(*card, all, {main, other}, true)), (std::vector<int>{4}));
    auto rare = owned(10, 9041);
    R::List rares{rare, owned(11, 9042), owned(12, 9041), owned(13, 9031), owned(14, 9041)};
    main.deckcontent = Json::array({14});
    EXPECT_EQ(ids(R::materials(*rare, rares, {main}, true)), (std::vector<int>{11, 12}));
}

TEST_F(CardUpgradeRulesTest, MaterialExpByKindLevelAndOwnExp) {
    struct Case {
        const char* what;
        int cardid, exp;
        uint32_t expected;
    } cases[] = {
        {"level 1: own exp and the rarity's gain", 9011, 7, 7 + 5},
        {"rarity 2 at level 3 with 40 exp: the requirements below its level too", 9033, 40, 40 + 100 + 150 + 10},
        {"an exp card: its xdata exp alone, its own exp and gain left out", 2001, 30, 150},
        {"an exp card without an xdata row brings nothing", 2999, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(R::materialExp(row(1, c.cardid, c.exp)), c.expected) << c.what;
    EXPECT_TRUE(row(1, 123456).is_null()) << "a card id the table lacks makes no row";
}

TEST_F(CardUpgradeRulesTest, PreviewWalksLevelsAndStopsAtTheCap) {
    // Level 1 with 10 exp, fed the exp card (150): 25, 50 and 75 consumed, level 4 at 10 / 100.
    auto p = R::preview(9011, 1, 10, 150, 5);
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.cardid, 9014);
    EXPECT_EQ(p.exp, 10u);
    EXPECT_EQ(p.barMax, 100u);
    ASSERT_EQ(p.overUpgrade.size(), 3u);
    EXPECT_EQ(p.overUpgrade[0].needexp, 25u);
    EXPECT_EQ(p.overUpgrade[0].cardid, 9012);
    EXPECT_EQ(p.overUpgrade[2].needexp, 75u);
    EXPECT_EQ(p.overUpgrade[2].cardid, 9014);
    EXPECT_EQ(R::coinCost(150, CardDataManager::getLevelupCoinCoeff(9011)), 1500u);

    // A type whose top form is level 4: the walk stops there with a full bar of the last requirement.
    auto cap = R::preview(9021, 1, 10, 150, 4);
    EXPECT_EQ(cap.level, 4);
    EXPECT_EQ(cap.exp, 75u);
    EXPECT_EQ(cap.barMax, 75u);
    EXPECT_EQ(cap.overUpgrade.size(), 2u) << "the level-up that reaches the cap is no intermediate step";

    // Within the level nothing moves; at the cap itself a true update shows the last requirement, full.
    auto still = R::preview(9011, 1, 10, 14, 5);
    EXPECT_EQ(std::make_tuple(still.level, still.exp, still.barMax, still.overUpgrade.size()),
              std::make_tuple(1, 24u, 25u, std::size_t{0}));
    auto top = R::preview(9024, 4, 0, 5000, 4, true);
    EXPECT_EQ(std::make_tuple(top.level, top.exp, top.barMax), std::make_tuple(4, 75u, 75u));
    // An awakened form ends the chain: exp past the last plain form stays in it.
    auto rare = R::preview(9042, 2, 0, 5000, 3);
    EXPECT_EQ(std::make_tuple(rare.level, rare.cardid, rare.exp), std::make_tuple(2, 9042, 5000u));
}

TEST_F(CardUpgradeRulesTest, ExpFullOnlyWhenTheCapIsReached) {
    EXPECT_FALSE(R::isExpFull(9011, 1, 0, 249, 5));  // 25 + 50 + 75 + 100 = 250 reaches level 5
    EXPECT_TRUE(R::isExpFull(9011, 1, 0, 250, 5));
    EXPECT_TRUE(R::isExpFull(9011, 1, 100, 150, 5));
    EXPECT_FALSE(R::isExpFull(9021, 1, 0, 149, 4));
    EXPECT_TRUE(R::isExpFull(9021, 1, 0, 150, 4));
}

TEST_F(CardUpgradeRulesTest, AutoPickKeepsTheFirstCopyOfEachTypeAndSkipsWhatIsDear) {
    auto never = [](uint32_t) { return false; };
    // Three level-1, exp-0 copies: the first in order id stays.
    std::vector<Json> three{row(30, 9031), row(10, 9031), row(20, 9031)};
    EXPECT_EQ(R::autoPick(three, 0, never), (std::vector<int64_t>{20, 30}));
    // Exp cards, precious, levelled, experienced and selected rows are passed over; one copy per type gives nothing.
    Json chosen = row(8, 9011);
    chosen["isSelected"] = true;
    std::vector<Json> dear{row(1, 2001), row(2, 2001), row(3, 9041),    row(4, 9041),
                           row(7, 9012), chosen,       row(6, 9011, 5), row(9, 9021)};
    EXPECT_EQ(R::autoPick(dear, 0, never), std::vector<int64_t>{});
    EXPECT_EQ(R::autoPick({}, 0, never), std::vector<int64_t>{});
    // The cap test comes before each row: the pick that crosses it is the last.
    std::vector<Json> many{row(1, 9021), row(2, 9021), row(3, 9021), row(4, 9021), row(5, 9021)};
    auto full = [](uint32_t add) { return R::isExpFull(9011, 1, 0, add, 5); };  // 5 exp each: never full
    EXPECT_EQ(R::autoPick(many, 0, full).size(), 4u);
    auto tight = [](uint32_t add) { return add >= 8; };
    EXPECT_EQ(R::autoPick(many, 0, tight), (std::vector<int64_t>{2, 3}));
}

TEST_F(CardUpgradeRulesTest, SortsCompareNumbers) {
    auto withPower = [&](int oid, int cardid, int power, int leadership) {
        Json r = row(oid, cardid);
        r["power"] = std::to_string(power);
        r["leadership"] = std::to_string(leadership);
        return r;
    };
    auto order = [](const std::vector<Json>& rows) {
        std::vector<int64_t> v;
        for (const auto& r : rows) v.push_back(R::num(r, "cardorderid"));
        return v;
    };
    std::vector<Json> rows{withPower(1, 9011, 120, 9), withPower(2, 9021, 95, 10), withPower(3, 9031, 1000, 2)};
    struct Case {
        int sortType;
        std::vector<int64_t> expected;
    } cases[] = {
        {CSelectListItemTypeConsts::SSLIST_SORT_POWER_LH, {2, 1, 3}},
        {CSelectListItemTypeConsts::SSLIST_SORT_POWER_HL, {3, 1, 2}},
        {CSelectListItemTypeConsts::SSLIST_SORT_LEADERSHIP_LH, {3, 1, 2}},
        {CSelectListItemTypeConsts::SSLIST_SORT_ORDERID_HL, {3, 2, 1}},
        {CSelectListItemTypeConsts::SSLIST_SORT_RARITY_HL, {3, 1, 2}},  // rarity 2 first; then type 901 before 902
    };
    for (const auto& c : cases) {
        std::string key;
        bool desc = false;
        ASSERT_TRUE(R::sortKeyOf(c.sortType, key, desc)) << c.sortType;
        auto copy = rows;
        R::sortRows(copy, key, desc);
        EXPECT_EQ(order(copy), c.expected) << key << (desc ? " falling" : " rising");
    }
    std::string key;
    bool desc = false;
    EXPECT_FALSE(R::sortKeyOf(28, key, desc));
    // Card types as numbers: 10001 after 201 when rising.
    std::vector<Json> types{row(1, 9011), row(2, 2001)};
    types[0]["cardtype"] = "10001";
    R::sortRows(types, "level", false);
    EXPECT_EQ(order(types), (std::vector<int64_t>{2, 1}));
}

}  // namespace
}  // namespace zentrove::test
