// The hero growth screen's faction unlock and choice, skill choice and resets.
#include <gtest/gtest.h>

#include "engine/event/CEventConsts.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/heroCard/HeroEditTestSupport.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"

namespace zentrove {
namespace {

using json = Json;
using V = CardHeroEditView;

// Adds the scroll picker, through which the faction and the skill are both chosen, to the shared
// fixture of the growth screen.
class HeroEditChoice : public test::HeroEditFixture {
protected:
    // Gives the picker only while it is on the stage, so a picker that was closed counts as none
    // even if its module still holds a view.
    ScrollSelectView* picker() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleScrollSelector>(CModuleScrollSelector::NAME);
        return m && m->view() && m->view()->stage() ? m->view().get() : nullptr;
    }
    bool waitPicker() {
        // Waits up to one second for the picker, then runs a frame before its rows are looked for.
        for (int i = 0; i < 100 && !picker(); ++i) advance(10);
        ui().frame();
        return picker() != nullptr;
    }
    // Taps the picker's row of that index.
    bool pick(int index) {
        // Rows are matched by their own index and not by the order in which they are found.
        for (auto* n : ui().findAll("ScrollSelectView/**"))
            if (auto* r = dynamic_cast<ScrollSelectUnit*>(n); r && r->index() == index) {
                auto c = test::UiDriver::screenCentre(*r);
                ui().mouseDown(c.x, c.y);
                ui().mouseUp(c.x, c.y);
                settle();
                // Returns at once, as the tap may have closed the picker and the nodes found
                // before it should not be walked any further.
                return true;
            }
        return false;
    }
};

TEST_F(HeroEditChoice, AHeroWithoutTheFactionSkillIsOfferedItForItsPrice) {
    // 19999 exp is one short of the price of 20000.
    setAccount(30, 19999, 10);
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(text("GroupNameText"), "开启势力！");
    ASSERT_TRUE(tap("groupNameBtn"));
    // A faction that is not unlocked leads to the question about its price and not to the picker.
    EXPECT_FALSE(picker());
    EXPECT_EQ(question(), "确认消耗20000EXP开启英雄势力技能吗？");
    ASSERT_TRUE(confirm());
    EXPECT_EQ(message(), lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
    // The price is checked on the client, so nothing is sent and nothing is booked as spent.
    EXPECT_TRUE(sentOf(V::ROUTE_SKILL_TREE).empty());
    EXPECT_EQ(CHeroCard::skillCostExp, 0u);
}

TEST_F(HeroEditChoice, TheUnlockedFactionIsNoneUntilChosenAndTheChoiceTakesTheGroupsRow) {
    // Exactly the price, so the unlock must go through and leave 20000 - 20000 = 0 in the pool.
    setAccount(30, 20000, 10);
    scripted().onRequest(V::ROUTE_SKILL_TREE, json{{"status", "ok"}});
    scripted().onRequest(V::ROUTE_GROUP, json{{"status", "ok"}});
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tap("groupNameBtn"));
    ASSERT_TRUE(confirm());
    ASSERT_EQ(sentOf(V::ROUTE_SKILL_TREE).size(), 1u);
    EXPECT_EQ(sentOf(V::ROUTE_SKILL_TREE)[0], (json{{"skillId", 41}}));
    EXPECT_EQ(CHeroCard::skillCostExp, 20000u);
    // Skill 41 is the last in the tree, at place 15 of 0 to 15.
    EXPECT_EQ(card().get("skillTree")[15], 1);
    EXPECT_EQ(text("GroupNameText"), lang("NONE_TEXT"));
    EXPECT_EQ(text("exp_pool_text"), "0");
    // Now the button opens the picker: none first, then the groups in table order.
    ASSERT_TRUE(tap("groupNameBtn"));
    ASSERT_TRUE(waitPicker());
    const auto& list = *view()->factionList();
    const json groups = CardDataManager::getGroupInfo();
    // The list has one entry more than the table, for none at the front. That is why entry 2 is
    // the second group.
    ASSERT_EQ(list.size(), groups.size() + 1);
    EXPECT_EQ(list[0]["value"], 0);
    EXPECT_EQ(list[0]["isSelected"], true);
    EXPECT_EQ(list[2]["value"], 2);
    EXPECT_EQ(list[2]["text"], lang("GROUP_NAME_2"));
    ASSERT_TRUE(pick(2));
    ASSERT_EQ(sentOf(V::ROUTE_GROUP).size(), 1u);
    EXPECT_EQ(sentOf(V::ROUTE_GROUP)[0], (json{{"groupid", 2}}));
    EXPECT_EQ(card().intValue("groupid"), 2);
    EXPECT_EQ(text("GroupNameText"), lang("GROUP_NAME_2"));
    json row;
    for (const auto& r : groups)
        if (r.value("groupid", json()) == json("2")) row = r;
    ASSERT_TRUE(row.is_object());
    // The choice copies the group's whole row onto the card, so each field is compared, not just
    // the id.
    for (auto it = row.begin(); it != row.end(); ++it) EXPECT_EQ(card().get(it.key()), it.value()) << it.key();
    EXPECT_EQ((*view()->factionList())[2]["isSelected"], true);
    EXPECT_EQ((*view()->factionList())[0]["isSelected"], false);
}

TEST_F(HeroEditChoice, FactionAndSkillChoicesThatFailChangeNothing) {
    // The server's text is shown if there is one, else "fail!". A status of 200 is no success on
    // the group route, which wants "ok".
    struct Case {
        const char* button;
        const char* route;
        json reply;
        std::string shown;
    } cases[] = {{"groupNameBtn", V::ROUTE_GROUP, {{"errcode", 3}, {"errmsg", "势力不对"}}, "势力不对"},
                 {"groupNameBtn", V::ROUTE_GROUP, {{"status", 200}}, "fail!"},
                 {"skillNameBtn", V::ROUTE_SKILL, {{"errcode", 3}, {"errmsg", "技能不对"}}, "技能不对"},
                 {"skillNameBtn", V::ROUTE_SKILL, {{"status", "no"}}, "fail!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // Set before entering, since the screen reads the hero on entry. Group 1 and skill 11 are
        // chosen, and places 0 and 15 of the tree are learned, so both buttons open their picker.
        heroReply = {{"heroCard", hero({{"groupid", 1},
                                        {"skilltype", 11},
                                        {"skilleffecttype", 11},
                                        {"skillTree", tree({{0, 1}, {15, 1}})}})}};
        scripted().onRequest(c.route, c.reply);
        ASSERT_NO_FATAL_FAILURE(enter());
        const std::string before = text(std::string(c.button) == "groupNameBtn" ? "GroupNameText" : "skillNameText");
        ASSERT_TRUE(tap(c.button));
        ASSERT_TRUE(waitPicker());
        const auto sentBefore = sentOf(c.route).size();
        // Row 0 is none, which differs from both current choices, so a change made despite the
        // failure would show on the card.
        ASSERT_TRUE(pick(0));
        EXPECT_EQ(sentOf(c.route).size(), sentBefore + 1);
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(card().intValue("groupid"), 1);
        EXPECT_EQ(card().intValue("skilltype"), 11);
        EXPECT_EQ(card().intValue("skilleffecttype"), 11);
        EXPECT_EQ(text(std::string(c.button) == "groupNameBtn" ? "GroupNameText" : "skillNameText"), before);
        dismiss();
        // The screen is closed so that the next case enters afresh with an unchanged hero.
        ASSERT_TRUE(tap("closeBtn"));
        // Replaces the failing answer, so it is not left behind on the route.
        scripted().onRequest(c.route, json{{"status", "ok"}});
    }
}

TEST_F(HeroEditChoice, AHeroThatLearnedOnlyTheFactionSkillHasAGreySkillButton) {
    heroReply = {{"heroCard", hero({{"skillTree", tree({{15, 1}})}})}};
    ASSERT_NO_FATAL_FAILURE(enter());
    // The one entry is none: the faction skill is learned but cannot be chosen as the hero's
    // skill.
    ASSERT_EQ(view()->skillList()->size(), 1u);
    EXPECT_FALSE(part("skillNameBtn")->filters().empty());
    EXPECT_EQ(text("skillNameText"), lang("NONE_TEXT"));
    // The result is not asserted, as a tap on the grey button may be refused; what counts is that
    // no picker opens and nothing is sent.
    ui().tap("CardHeroEditView/**/skillNameBtn");
    settle();
    EXPECT_FALSE(picker());
    EXPECT_TRUE(sentOf(V::ROUTE_SKILL).empty());
}

TEST_F(HeroEditChoice, TheSkillListHoldsTheLearnedSkillsAtTheirLevelsAndChoosingNoneClearsTheSkill) {
    // 11 at level 2 (its row has only the first value of level 2), 21 at level 1, the faction skill.
    heroReply = {{"heroCard", hero({{"skilltype", 11},
                                    {"skilleffecttype", 11},
                                    {"skilleffectvalue_1", 5},
                                    {"skillTree", tree({{0, 2}, {5, 1}, {15, 1}})}})}};
    scripted().onRequest(V::ROUTE_SKILL, json{{"status", "ok"}});
    ASSERT_NO_FATAL_FAILURE(enter());
    const auto& list = *view()->skillList();
    // None, 11 and 21 make three; the faction skill is left out here as well.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1]["value"], 11);
    EXPECT_EQ(list[1]["skillvalue1"], "5");
    // A value missing from the table becomes an empty text and does not fall back to that of level
    // 1.
    EXPECT_EQ(list[1]["skillvalue2"], "");
    EXPECT_EQ(list[1]["isSelected"], true);
    EXPECT_EQ(list[2]["value"], 21);
    EXPECT_EQ(list[2]["skillvalue1"], "3");
    EXPECT_EQ(list[2]["skillvalue2"], "3");
    EXPECT_EQ(text("skillNameText"), list[1]["text"].get<std::string>());
    EXPECT_TRUE(part("skillNameBtn")->filters().empty());
    ASSERT_TRUE(tap("skillNameBtn"));
    ASSERT_TRUE(waitPicker());
    ASSERT_TRUE(pick(0));
    ASSERT_EQ(sentOf(V::ROUTE_SKILL).size(), 1u);
    EXPECT_EQ(sentOf(V::ROUTE_SKILL)[0], (json{{"skillId", 0}}));
    EXPECT_EQ(card().intValue("skilltype"), 0);
    // The skill's id goes to 0, but the fields that describe it become empty text.
    for (const char* k : {"skillcond_1", "skillcond_2", "skilleffecttype", "skilleffectvalue_1", "skilleffectvalue_2"})
        EXPECT_EQ(card().get(k), "") << k;
    EXPECT_EQ(text("skillNameText"), lang("NONE_TEXT"));
    EXPECT_EQ(text("awakenSkill"), lang("NONE_TEXT"));
    // Choosing 21 takes its row's figures at level 1.
    ASSERT_TRUE(tap("skillNameBtn"));
    ASSERT_TRUE(waitPicker());
    ASSERT_TRUE(pick(2));
    EXPECT_EQ(sentOf(V::ROUTE_SKILL).back(), (json{{"skillId", 21}}));
    EXPECT_EQ(card().intValue("skilltype"), 21);
    // The effect type comes from the skill's row and is not the skill's id: 21 has 12. The values
    // keep the table's text form.
    EXPECT_EQ(card().get("skilleffecttype"), "12");
    EXPECT_EQ(card().get("skilleffectvalue_1"), "3");
    EXPECT_EQ(card().get("skilleffectvalue_2"), "3");
}

class HeroEditReset : public test::HeroEditFixture {};

TEST_F(HeroEditReset, ADiamondResetAtLevel37GivesTheInitialHeroAndAWholePool) {
    // 600 diamonds are exactly the price asked for below, so the reset must go through.
    setAccount(37, 5000000, 600);
    // 1500000 of the 5000000 exp are spent. The reset gives them back, so the pool then shows the
    // full 5000000.
    costs(1200000, 300000);
    heroReply = {{"heroCard", hero({{"leadership", 6},
                                    {"power", 4},
                                    {"level", 2},
                                    {"cardmaxlevel", 4},
                                    {"groupid", 3},
                                    {"photo", 3},
                                    {"skilltype", 11},
                                    {"skilleffecttype", 11},
                                    {"skillTree", tree({{0, 1}, {15, 1}})}})}};
    scripted().onRequest(V::ROUTE_RESET, json{{"status", "ok"}});
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FALSE(ui().visible("CardHeroEditView/**/viplogo"));
    ASSERT_TRUE(tap("resetBtn"));
    EXPECT_EQ(question(), lang("HEROCARD_MSG_RESET", {{"value1", 600}}));
    ASSERT_TRUE(confirm());
    ASSERT_EQ(sentOf(V::ROUTE_RESET).size(), 1u);
    // The reset does not just clear: at this account level the hero starts again at 3 of 5 stars,
    // up from the 2 of 4 it came with.
    EXPECT_EQ(card().intValue("level"), 3);
    EXPECT_EQ(card().intValue("cardmaxlevel"), 5);
    EXPECT_EQ(card().leadership(), 1);
    EXPECT_EQ(card().power(), 1);
    EXPECT_EQ(card().intValue("groupid"), 0);
    EXPECT_EQ(card().intValue("skilltype"), 0);
    // The chosen photo 3 goes back to picture 1.
    EXPECT_EQ(card().text("originpic"), CHeroCardInfo::originPic(1));
    EXPECT_EQ(card().get("skillTree"), tree({}));
    EXPECT_EQ(CHeroCard::attriCostExp, 0u);
    EXPECT_EQ(CHeroCard::skillCostExp, 0u);
    EXPECT_EQ(text("exp_pool_text"), "5000000");
    EXPECT_EQ(text("GroupNameText"), "开启势力！");
    EXPECT_EQ(view()->stars().size(), 5u);
    // The screen's own record is left as it came.
    EXPECT_EQ(view()->record()->leadership, 6);
}

TEST_F(HeroEditReset, TooFewDiamondsOpenTheNoDiamondDialogAndSendNothing) {
    // One diamond short of the price.
    setAccount(37, 5000000, 599);
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tap("resetBtn"));
    ASSERT_TRUE(confirm());
    // The first question is accepted, and a second one takes the place of the request.
    EXPECT_EQ(question(), lang("NO_DIAMOND_TIP"));
    EXPECT_TRUE(sentOf(V::ROUTE_RESET).empty());
}

TEST_F(HeroEditReset, AFreeResetCountOfMinusOneCountsAsNoneLeft) {
    // No free reset is left at a count of -1, at a count of 0, or when the status is -1, whatever
    // count comes with it.
    for (const json& reply : {json{{"status", 200}, {"leftTimes", -1}}, json{{"status", -1}, {"leftTimes", 3}},
                              json{{"status", 200}, {"leftTimes", 0}}}) {
        SCOPED_TRACE(reply.dump());
        freeReply = reply;
        ASSERT_NO_FATAL_FAILURE(enter());
        EXPECT_FALSE(ui().visible("CardHeroEditView/**/viplogo"));
        ASSERT_TRUE(tap("resetBtn"));
        EXPECT_EQ(question(), lang("HEROCARD_MSG_RESET", {{"value1", 600}}));
        // Cancelled, so the next case starts from a hero that was not reset.
        ui().tap("QuestionBox/**/cancelBtn");
        settle();
        ASSERT_TRUE(tap("closeBtn"));
    }
    EXPECT_TRUE(sentOf(V::ROUTE_RESET_FREE).empty());
}

TEST_F(HeroEditReset, FreeResetsCountDownAndThenTheDiamondResetIsOffered) {
    // With no diamonds at all, a free reset that asked for the price would fail here.
    setAccount(37, 5000000, 0);
    freeReply = {{"status", 200}, {"leftTimes", 2}};
    costs(1000, 0);
    scripted().onRequest(V::ROUTE_RESET_FREE, json{{"status", 200}});
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(module()->freeResetCount(), 2);
    EXPECT_TRUE(ui().visible("CardHeroEditView/**/viplogo"));
    // The values are the counts left after each reset, 2 going to 1 and then 0. The logo goes with
    // the last one.
    for (int left : {1, 0}) {
        ASSERT_TRUE(tap("resetBtn"));
        EXPECT_EQ(question(), lang("HEROCARD_MSG_FREERESET"));
        ASSERT_TRUE(confirm());
        EXPECT_EQ(view()->freeResets(), left);
        EXPECT_EQ(CHeroCard::attriCostExp, 0u);
        EXPECT_EQ(ui().visible("CardHeroEditView/**/viplogo"), left > 0);
    }
    EXPECT_EQ(sentOf(V::ROUTE_RESET_FREE).size(), 2u);
    // The third press finds no free reset and asks for diamonds again.
    ASSERT_TRUE(tap("resetBtn"));
    EXPECT_EQ(question(), lang("HEROCARD_MSG_RESET", {{"value1", 600}}));
}

TEST_F(HeroEditReset, AServerWithNoFreeResetLeftSaysSoAndKeepsTheHero) {
    // The client counts one free reset left, but the server refuses it below with -1, and the
    // server's word decides.
    freeReply = {{"status", 200}, {"leftTimes", 1}};
    costs(1000, 0);
    heroReply = {{"heroCard", hero({{"leadership", 3}})}};
    scripted().onRequest(V::ROUTE_RESET_FREE, json{{"status", -1}});
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tap("resetBtn"));
    ASSERT_TRUE(confirm());
    EXPECT_EQ(message(), lang("HEROCARD_MSG_FREERESET_ERR1"));
    EXPECT_EQ(card().leadership(), 3);
    // The 1000 exp stay booked as spent, in step with the leadership of 3 that was kept.
    EXPECT_EQ(CHeroCard::attriCostExp, 1000u);
}

}  // namespace
}  // namespace zentrove
