// The hero growth screen's entry, leadership, power, the star cut, the pool
// and its bar, closing into the owned cards, and the tutorial.
#include <gtest/gtest.h>

#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/data/userCards/CDataCards.h"
#include "game/heroCard/HeroEditTestSupport.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowView.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/TimelineClip.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using V = CardHeroEditView;

// The fixture's guide progress counts this screen's tutorial step as passed, so closing and the
// other buttons can be tapped from the start. Account, costs and replies are set before enter(),
// since the screen is built from what the entry requests return.
class HeroEditScreen : public test::HeroEditFixture {};

// A count in ten-thousands as the screen abbreviates it.
std::string wan(const char* n) { return std::string(n).append(CToolLanguage::o().getLanguageString("UINT_WAN")); }

// The pool is the account's exp less both costs: 12000000 - 1000000 - 1000000 = 10000000, which
// lands exactly on the point where the figure turns to ten-thousands. The total after the slash is
// the exp before any cost, 12000000.
TEST_F(HeroEditScreen, TheScreenShowsTheHerosFiguresThePoolAndTheDiamonds) {
    setAccount(30, 12000000, 123456);
    costs(1000000, 1000000);
    heroReply = {{"heroCard", hero({{"leadership", 4}, {"power", 6}, {"level", 2}, {"cardmaxlevel", 4}})}};
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_FALSE(module()->loading());
    EXPECT_EQ(text("leaderShipValueText"), "4");
    EXPECT_EQ(text("powerValueText"), "6");
    // Each bar is a clip whose frame number is the value itself, so leadership 4 rests on frame 4.
    // The cast gives null for an absent part or one of another type, hence the assert before
    // either pointer is used.
    auto* lead = dynamic_cast<platform::display::TimelineClip*>(part("leaderbarMC"));
    auto* pow = dynamic_cast<platform::display::TimelineClip*>(part("powerbarMC"));
    ASSERT_TRUE(lead && pow);
    EXPECT_EQ(lead->currentFrame(), 4);
    EXPECT_EQ(pow->currentFrame(), 6);
    // Below 10000000 in full, from it on in ten-thousands.
    EXPECT_EQ(text("exp_pool_text"), wan("1000"));
    EXPECT_EQ(text("all_exp_value_text"), std::string("/ ").append(wan("1200")));
    // 123456 diamonds show as 12 ten-thousands with the remainder dropped. Diamonds are shortened
    // far below the pool's limit of 10000000, so the two texts do not share one threshold.
    EXPECT_EQ(text("diamondText"), wan("12"));
    // The row holds as many stars as cardmaxlevel, 4, and the first ones up to level, 2, are lit.
    // The x comparison further down holds the list to left-to-right order.
    ASSERT_EQ(view()->stars().size(), 4u);
    EXPECT_EQ(view()->stars()[0]->name(), "lightStar");
    EXPECT_EQ(view()->stars()[1]->name(), "lightStar");
    EXPECT_EQ(view()->stars()[2]->name(), "emptyStar");
    EXPECT_EQ(view()->stars()[3]->name(), "emptyStar");
    EXPECT_LT(view()->stars()[0]->x(), view()->stars()[1]->x());
    // The pool is 10000000 of 12000000.
    auto* mask = ui().find("CardHeroEditView/**/expbar/barMask");
    ASSERT_TRUE(mask);
    // 382 is the width of a full bar, so ten twelfths of it is about 318.3. The half unit of
    // tolerance leaves room for rounding of the drawn width.
    EXPECT_NEAR(mask->width(), 382.0 * 10000000 / 12000000, 0.5);
    EXPECT_EQ(CHeroCard::attriCostExp, 1000000u);
    EXPECT_EQ(CHeroCard::skillCostExp, 1000000u);
    EXPECT_EQ(card().cardid(), 1011);
    EXPECT_TRUE(ui().visible("CardHeroEditView/**/closeBtn"));
}

TEST_F(HeroEditScreen, TheScreenRedrawsWhenTheAccountOrTheWorkingCardIsAnnounced) {
    setAccount(30, 1000000, 10);
    ASSERT_NO_FATAL_FAILURE(enter());
    // The account changes while the screen stays up and no route is asked again, so the new
    // figures can come only from the screen hearing of the data change.
    setAccount(30, 2000000, 777);
    settle();
    EXPECT_EQ(text("diamondText"), "777");
    EXPECT_DOUBLE_EQ(view()->account()->exp, 2000000);
    // Another hero screen stores the card: this one follows.
    Card changed = card();
    // card() hands out a const reference to the live working card, so the change is made on a copy
    // and reaches the screen through setCard. The maximum of 4 differs from the 5 the screen
    // opened with, which makes the star count show a rebuild.
    changed.setLeadership(7);
    changed.set("cardmaxlevel", 4);
    // The cost is a plain static field, written before setCard so that the redraw set off by the
    // card already reads it: 2000000 - 0 - 500000 = 1500000.
    CHeroCard::skillCostExp = 500000;
    CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard")->setCard(changed, true);
    settle();
    EXPECT_EQ(text("leaderShipValueText"), "7");
    EXPECT_EQ(view()->stars().size(), 4u);
    EXPECT_EQ(text("exp_pool_text"), "1500000");
    auto* lead = dynamic_cast<platform::display::TimelineClip*>(part("leaderbarMC"));
    ASSERT_TRUE(lead);
    EXPECT_EQ(lead->currentFrame(), 7);
}

// An exp of 0 must not be divided by, and costs above the exp must not give a negative width. With
// exp 1000 and costs of 250 each, 500 of 1000 is left, half of 382, so 191.
TEST_F(HeroEditScreen, TheBarStaysInsideItsRangeAndAnExpOfZeroMeasuresNothing) {
    struct Case {
        double exp, attr, skill, width;
    } cases[] = {{0, 0, 0, 0}, {1000, 3000, 0, 0}, {1000, 0, 0, 382}, {1000, 250, 250, 191}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exp) + " " + std::to_string(c.attr));
        setAccount(30, c.exp, 10);
        costs(c.attr, c.skill);
        // Each case enters the module anew because the costs arrive with the entry replies;
        // changing them under an open screen would not reach it.
        ASSERT_NO_FATAL_FAILURE(enter());
        auto* mask = ui().find("CardHeroEditView/**/expbar/barMask");
        ASSERT_TRUE(mask);
        EXPECT_NEAR(mask->width(), c.width, 0.5);
        // Only the bar is held to its range: for exp 1000 and cost 3000 the text reads -2000. The
        // cast to a whole number is needed because std::to_string of a double would append six
        // decimals.
        EXPECT_EQ(text("exp_pool_text"), std::to_string(static_cast<long long>(c.exp - c.attr - c.skill)));
        ASSERT_TRUE(tap("closeBtn"));
        EXPECT_FALSE(module()->isEnter());
    }
}

// Going from 8 to 9 costs 30000000, and the account holds just that with no costs against it. It
// fixes the comparison as "at least the price", the counterpart of the test with one exp too
// little.
TEST_F(HeroEditScreen, LeadershipEightAsksTheLastPriceAndAPoolEqualToItIsEnough) {
    setAccount(30, 30000000, 10);
    heroReply = {{"heroCard", hero({{"leadership", 8}})}};
    scripted().onRequest(V::ROUTE_LEADERSHIP, json{{"status", "ok"}});
    ASSERT_NO_FATAL_FAILURE(enter());
    // The reference is taken before the tap and read after the reply, so the list it names shows
    // what the step announced.
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    ASSERT_TRUE(tap("upgradeLeaderBtn"));
    EXPECT_EQ(question(), lang("HEROCARD_MSG_QUEST_LVUP_LEAD", {{"value1", wan("3000")}}));
    ASSERT_TRUE(confirm());
    ASSERT_EQ(sentOf(V::ROUTE_LEADERSHIP).size(), 1u);
    // The request names neither the level nor the price, and the reply is a bare ok. The 9 and the
    // added cost below are therefore the client's own reckoning once the server agrees.
    EXPECT_EQ(sentOf(V::ROUTE_LEADERSHIP)[0], json::object());
    EXPECT_EQ(card().leadership(), 9);
    EXPECT_EQ(text("leaderShipValueText"), "9");
    // The price is added to the spent exp while the account's exp stays as it is: 0 + 30000000
    // spent leaves a pool of 30000000 - 30000000 = 0.
    EXPECT_EQ(CHeroCard::attriCostExp, 30000000u);
    EXPECT_EQ(text("exp_pool_text"), "0");
    EXPECT_FALSE(announced.empty());
    // At 9 the step is refused before any question.
    ASSERT_TRUE(tap("upgradeLeaderBtn"));
    EXPECT_EQ(question(), "");
    EXPECT_EQ(message(), lang("HEROCARD_MSG_IS_MAX"));
    EXPECT_EQ(sentOf(V::ROUTE_LEADERSHIP).size(), 1u);
}

// The price depends on the value the hero has now, such as 120000 for leadership at 3 and 12000000
// at 7. The question is put even when the pool is too small; the refusal comes after confirming.
TEST_F(HeroEditScreen, APoolOneBelowThePriceIsRefusedWithoutARequest) {
    struct Case {
        const char* button;
        const char* route;
        const char* questionKey;
        const char* key;
        int from;
        double price;
        std::string shown;
    } cases[] = {
        {"upgradePowerBtn", V::ROUTE_POWER, "HEROCARD_MSG_QUEST_LVUP_POWER", "power", 1, 30000, "30000"},
        {"upgradeLeaderBtn", V::ROUTE_LEADERSHIP, "HEROCARD_MSG_QUEST_LVUP_LEAD", "leadership", 3, 120000, "120000"},
        // 9999999 would show in full; 12000000 in ten-thousands.
        {"upgradeLeaderBtn", V::ROUTE_LEADERSHIP, "HEROCARD_MSG_QUEST_LVUP_LEAD", "leadership", 7, 12000000,
         wan("1200")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button + std::string(" from ") + std::to_string(c.from));
        // No costs are set here, so the pool equals the exp. For the first case that is 29999
        // against a price of 30000.
        setAccount(30, c.price - 1, 10);
        heroReply = {{"heroCard", hero({{c.key, c.from}})}};
        ASSERT_NO_FATAL_FAILURE(enter());
        ASSERT_TRUE(tap(c.button));
        EXPECT_EQ(question(), lang(c.questionKey, {{"value1", c.shown}}));
        ASSERT_TRUE(confirm());
        EXPECT_EQ(message(), lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
        EXPECT_TRUE(sentOf(c.route).empty());
        // The key is a char pointer, so it is wrapped in a string to compare the text and not the
        // address. It picks the one value the refused step would have raised.
        EXPECT_EQ(std::string(c.key) == "power" ? card().power() : card().leadership(), c.from);
        EXPECT_EQ(CHeroCard::attriCostExp, 0u);
        // A shown message box takes the next tap as its own dismissal, so it is cleared before
        // closeBtn is pressed.
        dismiss();
        ASSERT_TRUE(tap("closeBtn"));
    }
}

// The reply's errcode is looked at before its status, and errmsg is shown where there is one.
// Without an errcode, a status other than ok gives the step's own text: "fail!" for power and
// CARD_UPGRADE_ERR for the star cut.
TEST_F(HeroEditScreen, RefusedStepsShowTheServersWordsAndChangeNothing) {
    struct Case {
        const char* button;
        const char* route;
        json reply;
        std::string shown;
    } cases[] = {
        {"upgradeLeaderBtn", V::ROUTE_LEADERSHIP, {{"errcode", 3003}, {"errmsg", "经验不足啊"}}, "经验不足啊"},
        {"upgradePowerBtn", V::ROUTE_POWER, {{"errcode", 500}, {"errmsg", "服务器忙"}}, "服务器忙"},
        // An errcode wins over a status that says ok.
        {"upgradePowerBtn", V::ROUTE_POWER, {{"errcode", 202}, {"errmsg", "网络断开"}, {"status", "ok"}}, "网络断开"},
        {"upgradePowerBtn", V::ROUTE_POWER, {{"status", "no"}}, "fail!"},
        // The call layer's own failure carries no words: the network's are shown.
        {"upgradeLeaderBtn", V::ROUTE_LEADERSHIP, {{"errcode", 203}}, lang("HEROCARD_MSG_NETWORK_ERR")},
        {"upgradeLevelBtn", V::ROUTE_STAR, {{"status", 0}}, lang("CARD_UPGRADE_ERR")},
        {"upgradeLevelBtn", V::ROUTE_STAR, {{"errcode", 9}, {"errmsg", "不行"}, {"status", "ok"}}, "不行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // With 100000000 exp and next to no costs the client has no ground to refuse, so the
        // request goes out and the refusal can come only from the reply.
        setAccount(30, 100000000, 10);
        // The two costs are small, unequal and not zero, so a step that charged its price, cleared
        // a cost or mixed the two up would show in the checks below.
        costs(5, 7);
        heroReply = {{"heroCard", hero({{"leadership", 2}, {"power", 2}})}};
        scripted().onRequest(c.route, c.reply);
        ASSERT_NO_FATAL_FAILURE(enter());
        // Several cases share a route and the record of sent requests runs on through the loop, so
        // the count is taken as a difference of one.
        const auto sentBefore = sentOf(c.route).size();
        ASSERT_TRUE(tap(c.button));
        ASSERT_TRUE(confirm());
        EXPECT_EQ(sentOf(c.route).size(), sentBefore + 1);
        EXPECT_EQ(message(), c.shown);
        EXPECT_EQ(card().leadership(), 2);
        EXPECT_EQ(card().power(), 2);
        EXPECT_EQ(card().intValue("cardmaxlevel"), 5);
        EXPECT_EQ(CHeroCard::attriCostExp, 5u);
        EXPECT_EQ(CHeroCard::skillCostExp, 7u);
        dismiss();
        ASSERT_TRUE(tap("closeBtn"));
        // The refusal is taken off the route once its case is over. A later case on the same route
        // registers its own reply again before entering.
        scripted().onRequest(c.route, json{{"status", "ok"}});
    }
}

// Each cut is priced by the current cardmaxlevel: 2000000 at 5 and 5000000 at 4. At 3 there is
// nothing left to cut and the tap is refused without a question.
TEST_F(HeroEditScreen, TheStarCutTakesTheRepliesStarsAndAsksTheNextPrice) {
    setAccount(30, 8000000, 10);
    heroReply = {{"heroCard", hero({{"level", 4}, {"cardmaxlevel", 5}})}};
    json starReply = {{"status", "ok"}, {"maxlevel", 4}, {"level", 2}};
    // The handler holds starReply by reference, so assigning the variable later changes what the
    // next request gets. The variable must therefore outlive every request made to this route.
    scripted().onRequest(V::ROUTE_STAR, [&starReply](const json&) { return starReply; });
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tap("upgradeLevelBtn"));
    EXPECT_EQ(question(), lang("HEROCARD_MSG_QUEST_SUB_STAR", {{"value1", "2000000"}}));
    ASSERT_TRUE(confirm());
    ASSERT_EQ(sentOf(V::ROUTE_STAR).size(), 1u);
    // The server's figures, not the client's guess.
    EXPECT_EQ(card().intValue("cardmaxlevel"), 4);
    // The reply takes the level from 4 to 2 although 4 would still fit under the new maximum, so a
    // client that only capped the level would fail here.
    EXPECT_EQ(card().intValue("level"), 2);
    ASSERT_EQ(view()->stars().size(), 4u);
    EXPECT_EQ(view()->stars()[1]->name(), "lightStar");
    EXPECT_EQ(view()->stars()[2]->name(), "emptyStar");
    EXPECT_EQ(CHeroCard::attriCostExp, 2000000u);
    EXPECT_EQ(text("exp_pool_text"), "6000000");
    ASSERT_TRUE(tap("upgradeLevelBtn"));
    EXPECT_EQ(question(), lang("HEROCARD_MSG_QUEST_SUB_STAR", {{"value1", "5000000"}}));
    // The second answer is put in place between the question and the confirm, which is early
    // enough because the request is not sent before the confirm.
    starReply = {{"status", "ok"}, {"maxlevel", 3}, {"level", 2}};
    ASSERT_TRUE(confirm());
    EXPECT_EQ(card().intValue("cardmaxlevel"), 3);
    // Costs add up over the cuts: 2000000 + 5000000 = 7000000 of the 8000000 exp.
    EXPECT_EQ(CHeroCard::attriCostExp, 7000000u);
    EXPECT_EQ(view()->stars().size(), 3u);
    ASSERT_TRUE(tap("upgradeLevelBtn"));
    EXPECT_EQ(question(), "");
    EXPECT_EQ(message(), lang("HEROCARD_MSG_IS_MAX"));
    EXPECT_EQ(sentOf(V::ROUTE_STAR).size(), 2u);
}

// Here the module and the stack of scenes are watched more than the figures. The fixture's starter
// is the scene that has to be running whenever the edit screen is not up.
class HeroEditEntry : public test::HeroEditFixture {};

// Each round breaks one of the three entry routes while the other two answer as usual, so a
// failure at any of them has to abandon the whole entry.
TEST_F(HeroEditEntry, AFailedEntryRequestShowsNoScreenAndLeavesTheModuleToBeEnteredAnew) {
    for (const char* route : {CModuleHeroCardEdit::ROUTE_FREE_RESETS, CModuleHeroCardEdit::ROUTE_COST_EXP,
                              CModuleHeroCardEdit::ROUTE_HERO_CARD}) {
        SCOPED_TRACE(route);
        scripted().onRequest(route, json{{"errcode", 500}, {"errmsg", "服务器维护中"}});
        // The module is entered directly because the fixture's enter() asserts that the screen
        // appears, and here it must not.
        CEngine::enterModule(CModuleHeroCardEdit::NAME);
        settle(500);
        // The module object exists even after the failed entry, which is why isEnter() and view()
        // can be asked. Both must say that nothing is open, or the next entry would be taken for a
        // repeat.
        ASSERT_TRUE(module());
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(module()->view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_TRUE(ui().findAll("CardHeroEditView").empty());
        EXPECT_FALSE(ui().visible("NetworkLoadingView"));
        EXPECT_EQ(message(), "服务器维护中");
        dismiss();
        // The next tap, with the server well again, shows the screen.
        if (std::string(route) == CModuleHeroCardEdit::ROUTE_FREE_RESETS)
            scripted().onRequest(route, [this](const json&) { return freeReply; });
        // The route is compared as a string since two char pointers compare by address. Putting
        // back the handler that reads the fixture's field ends the failure, so the following round
        // breaks one route alone.
        if (std::string(route) == CModuleHeroCardEdit::ROUTE_COST_EXP)
            scripted().onRequest(route, [this](const json&) { return costReply; });
        if (std::string(route) == CModuleHeroCardEdit::ROUTE_HERO_CARD)
            scripted().onRequest(route, [this](const json&) { return heroReply; });
        ASSERT_NO_FATAL_FAILURE(enter());
        EXPECT_TRUE(module()->isEnter());
        ASSERT_TRUE(tap("closeBtn"));
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
    }
}

TEST_F(HeroEditEntry, TheCallbackRunsOnceTheSceneIsPushedAndTheEntryAsksTheThreeRoutes) {
    int called = 0;
    // The running scene is noted inside the callback itself. Checked after enter() alone, it would
    // not tell whether the scene was pushed before or after the callback ran.
    std::shared_ptr<QCpuLayerScene> runningThen;
    auto cb = ParamRef::callback([&](const json&) {
        ++called;
        runningThen = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene());
    });
    // The callback travels by reference inside a json array, the form in which the module takes
    // its entry parameters.
    ASSERT_NO_FATAL_FAILURE(enter(json::array({ParamRef::ref(cb)})));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(runningThen, module()->scene());
    for (const char* r : {CModuleHeroCardEdit::ROUTE_FREE_RESETS, CModuleHeroCardEdit::ROUTE_COST_EXP,
                          CModuleHeroCardEdit::ROUTE_HERO_CARD}) {
        ASSERT_EQ(sentOf(r).size(), 1u) << r;
        EXPECT_EQ(sentOf(r)[0], json::object()) << r;
    }
    // A second enter while the screen is up stacks nothing.
    CEngine::enterModule(CModuleHeroCardEdit::NAME);
    // The wait gives a wrongly repeated entry time to send its requests and show a second view
    // before both are counted.
    settle(300);
    EXPECT_EQ(ui().findAll("CardHeroEditView").size(), 1u);
    EXPECT_EQ(sentOf(CModuleHeroCardEdit::ROUTE_HERO_CARD).size(), 1u);
}

TEST_F(HeroEditEntry, TheCardDetailsHeroUpgradeOpensTheScreenAndThenClosesTheDetail) {
    auto cls = CClass::getClassDirect("qelt.cardShow", "cardshow.bundle");
    ASSERT_TRUE(cls);
    auto detail = std::make_shared<CardShowView>(cls->create());
    // CModuleCardShow is replaced by a recorder in this fixture, so the detail view is built by
    // hand from its bundle class and laid over the starter scene.
    starter->aboveLayer().addChild(detail);
    detail->refreshParams({{"showUpgrade", true}});
    detail->refreshWithData(CHeroCardInfo::makeInitCardData(30));
    ui().frame();
    ASSERT_TRUE(ui().visible("CardShowView/**/upgradeBtn")) << ui().whyNotVisible("CardShowView/**/upgradeBtn");
    ASSERT_TRUE(ui().tap("CardShowView/**/upgradeBtn"));
    // The tap itself enters the module, so enter() cannot be used. The loop is the same wait: at
    // most 100 turns of 10 ms, ended as soon as the view is on the stage.
    for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    // The detail's own closing, handed over as the callback, ran once the screen was up.
    EXPECT_EQ(recorders["CModuleCardShow"]->exited(), 1);
}

TEST_F(HeroEditEntry, ClosingCopiesTheHeroIntoTheOwnedCardsAndStoresTheList) {
    json owned = json::array();
    owned.push_back({{"uid", 101}, {"cardorderid", 7}, {"cardid", 2001}, {"level", 1}, {"exp", 0}});
    // The owned copy of the hero starts with other values than the hero reply, such as leadership
    // 1 against 5 and old.jpg as its picture, so each match after closing shows a value that was
    // copied over.
    owned.push_back({{"uid", 101},
                     {"cardorderid", 8},
                     {"cardid", 1011},
                     {"level", 0},
                     {"cardmaxlevel", 5},
                     {"leadership", 1},
                     {"power", 1},
                     {"groupid", 0},
                     {"elementalid", 6},
                     {"rarity", 1},
                     {"skilleffecttype", 0},
                     {"originpic", "old.jpg"}});
    CEngine::setData("CDataCards", owned);
    heroReply = {{"heroCard", hero({{"leadership", 5},
                                    {"power", 3},
                                    {"level", 2},
                                    {"cardmaxlevel", 4},
                                    {"groupid", 3},
                                    {"photo", 2},
                                    {"skillTree", tree({{15, 1}})}})}};
    ASSERT_NO_FATAL_FAILURE(enter());
    // Listening starts after the list was set and the screen entered, so the one event counted
    // belongs to closing.
    const auto& stored = heard(CDataEventConsts::KDataUserAllCards);
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(stored.size(), 1u);
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    ASSERT_TRUE(data && data->cards());
    ASSERT_EQ(data->cards()->size(), 2u);
    // The hero is found by its card and not by its place: it stands second and stays second, with
    // the other card untouched in front of it.
    const auto& heroCard = *(*data->cards())[1];
    EXPECT_EQ(heroCard.cardid(), 1011);
    EXPECT_EQ(heroCard.leadership, 5);
    EXPECT_EQ(heroCard.power, 3);
    EXPECT_EQ(heroCard.level, 2);
    EXPECT_EQ(heroCard.cardmaxlevel, 4);
    EXPECT_EQ(heroCard.groupid, 3);
    // The hero's reply carries a portrait number and no file names. The owned card needs the
    // names, so they are derived from portrait 2 and replace the old picture.
    EXPECT_EQ(heroCard.originpic, CHeroCardInfo::originPic(2));
    EXPECT_EQ(heroCard.headpic, CHeroCardInfo::headPic(2));
    EXPECT_EQ((*data->cards())[0]->cardid(), 2001);
}

// The owned list holds no card 1011 to copy into. Closing must still leave the module, but without
// announcing a list that did not change.
TEST_F(HeroEditEntry, ClosingWithoutAHeroAmongTheOwnedCardsStoresNothing) {
    json owned = json::array();
    owned.push_back({{"uid", 101}, {"cardorderid", 7}, {"cardid", 2001}, {"level", 1}, {"exp", 0}});
    CEngine::setData("CDataCards", owned);
    ASSERT_NO_FATAL_FAILURE(enter());
    const auto& stored = heard(CDataEventConsts::KDataUserAllCards);
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_FALSE(module()->isEnter());
    EXPECT_TRUE(stored.empty());
}

TEST_F(HeroEditEntry, TheDoorsEnterTheShopTheCardDetailAndTheSkillTreeWithTheSharedRecords) {
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_TRUE(tap("buyBtn"));
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 1);
    // The recorders put no screen of their own on top, so the edit screen can still be tapped
    // after the shop was entered. The face is tapped as an object, not by a path.
    ASSERT_TRUE(ui().tap(*view()->cardFace()));
    settle();
    ASSERT_EQ(recorders["CModuleCardShow"]->entered(), 1);
    const auto& shown = recorders["CModuleCardShow"]->lastEnter();
    // The detail is told to leave out its upgrade button, which is the button that would open this
    // same screen.
    EXPECT_EQ(shown["showUpgrade"], false);
    EXPECT_EQ(shown["card"]["cardid"], 1011);
    ASSERT_TRUE(tap("upgradeBtn"));
    ASSERT_EQ(recorders["CModuleHeroCardUpgrade"]->entered(), 1);
    const auto& up = recorders["CModuleHeroCardUpgrade"]->lastEnter();
    // These compare pointers, not contents: the skill tree gets the very record and account this
    // screen holds, so what it changes in them is seen here as well. A copy would fail.
    EXPECT_EQ(ParamRef::get<CHeroCardInfo>(up["heroCard"]), view()->record());
    EXPECT_EQ(ParamRef::get<CAccountInfo>(up["playerData"]), view()->account());
    EXPECT_EQ(view()->record()->leadership, 1);
}

class HeroEditTutorial : public test::HeroEditFixture {
protected:
    // No step is passed, neither the screen's own nor the one that opens card upgrading. SetUp
    // calls this after construction, so the override is the one in force when the progress is
    // loaded.
    std::map<std::string, int> guideSteps() const override { return {}; }
};

TEST_F(HeroEditTutorial, OnlyTheSkillTreeCanBePressedAndPressingItPassesTheStep) {
    ASSERT_FALSE(GuideService::inst().isGuide(V::GUIDE, 1));
    ASSERT_NO_FATAL_FAILURE(enter());
    EXPECT_FALSE(ui().visible("CardHeroEditView/**/closeBtn"));
    EXPECT_FALSE(part("resetBtn")->filters().empty());
    EXPECT_FALSE(part("editImageBtn")->filters().empty());
    // The hint lies under the lock, which covers everything but the skill-tree button.
    auto* hint = part(V::GUIDE_CLIP);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(test::UiDriver::isShown(*hint));
    // The lock takes the tap meant for another button.
    for (const char* name : {"upgradeLeaderBtn", "buyBtn"}) {
        // The press goes to the button's place on the screen. The fixture's tap() would record a
        // test failure when the button cannot be pressed, which is just what is wanted here.
        const auto at = test::UiDriver::screenCentre(*part(name));
        ui().tapAt(at.x, at.y);
        settle();
    }
    EXPECT_EQ(question(), "");
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 0);
    ASSERT_TRUE(tap("upgradeBtn"));
    EXPECT_EQ(recorders["CModuleHeroCardUpgrade"]->entered(), 1);
    // Pressing the button passes the step at once, and the checks after it see the screen released
    // without a new entry: closing is back, the filters are gone and the hint is removed.
    EXPECT_TRUE(GuideService::inst().isGuide(V::GUIDE, 1));
    EXPECT_TRUE(ui().visible("CardHeroEditView/**/closeBtn"));
    EXPECT_TRUE(part("resetBtn")->filters().empty());
    EXPECT_TRUE(part("editImageBtn")->filters().empty());
    EXPECT_FALSE(part(V::GUIDE_CLIP));
    // The same button was dead under the lock, so this shows that the lock itself is gone and not
    // just the hint.
    ASSERT_TRUE(tap("buyBtn"));
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 1);
}

class HeroEditScreenshot : public test::HeroEditFixture {};

TEST_F(HeroEditScreenshot, TheScreenMatchesTheReference) {
    // The pool is 12345678 - 130000 - 20000 = 12195678, so the picture covers the shortened form
    // of the pool as well as diamonds shown in full.
    setAccount(30, 12345678, 4321);
    costs(130000, 20000);
    heroReply = {{"heroCard", hero({{"leadership", 4},
                                    {"power", 3},
                                    {"level", 3},
                                    {"cardmaxlevel", 5},
                                    {"groupid", 2},
                                    {"skilltype", 11},
                                    {"skilleffecttype", 11},
                                    {"skilleffectvalue_1", 3},
                                    {"skillTree", tree({{0, 1}, {15, 1}})}})}};
    ASSERT_NO_FATAL_FAILURE(enter());
    // The extra second lets movement that runs by the clock come to rest, since the picture
    // compared depends on the moment it is taken.
    settle(1000);
    test::expectScreenLikeReference(ui(), "hero_card_edit.png");
}

}  // namespace
}  // namespace zentrove
