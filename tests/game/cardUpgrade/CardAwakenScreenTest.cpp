// The awakening screen against a scripted server: which cards it offers, the single choice with its price and
// preview, the coin and choice checks before the request, what success and failure leave, the sort, the rules
// panel and leaving, on a card table of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/ui/gpu/QELList.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/cardUpgrade/CardUpgraderScreenTest.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/cardUpgrade/CModuleCardUpgraderGpu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/CardAwakenViewAlt.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/cardUpgrade/anim/CardAwakenAnimationView.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/ui/Button.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using C = CSelectListItemTypeConsts;

// Builds one row of the card table with its numbers as text: form(9053, 905, 3, 2, 2, 200, 0, 1)
// gives level "3", power "200", awaken "0" and skilleffecttype "1". The pictures are the same for
// every row, so cards are told apart by id and numbers, not by art.
Json form(int id, int type, int level, int rarity, int group, int power, int awaken = 0, int skill = 0) {
    return {{"cardid", std::to_string(id)},
            {"cardtype", std::to_string(type)},
            {"level", std::to_string(level)},
            {"rarity", std::to_string(rarity)},
            {"awaken", std::to_string(awaken)},
            {"groupid", std::to_string(group)},
            {"elementalid", "1"},
            {"leadership", "3"},
            {"power", std::to_string(power)},
            {"skilleffecttype", std::to_string(skill)},
            {"skillcond_1", "0"},
            {"skillcond_2", "0"},
            {"skilleffectvalue_1", "30"},
            {"skilleffectvalue_2", "0"},
            {"headpic", "card_head_201_1.png"},
            {"originpic", "card_big_201_1.jpg"},
            {"thumbnail", "card_small_201_1.jpg"}};
}

// Type 905 (faction 2, rarity 2) tops at level 3 and awakens into 9059; the others feed it or must not.
class CardAwakenScreenTest : public CardUpgraderScreenTest<CardAwakenViewAlt> {
protected:
    void SetUp() override {
        CardUpgraderScreenTest::SetUp();
        // An assertion that failed in the base setup does not stop this function by itself, and
        // the steps below need what the base prepared.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The selector is replaced by a recorder, so tapping the sort button opens no real picker;
        // the tests read what was handed over and report the pick themselves.
        picker = replaceWithRecorder(modules, "CModuleScrollSelector");
        ASSERT_TRUE(picker);
        // 9059 shares type 905 and level 3 with 9053 and differs by its awaken mark. 9061 is
        // another type that still fits, while 9071 misses by faction, 9081 by rarity, and 9091 and
        // 9101 have faction 0.
        putTable("cardbase",
                 Json::array(
                     {form(9051, 905, 1, 2, 2, 120), form(9052, 905, 2, 2, 2, 95), form(9053, 905, 3, 2, 2, 200, 0, 1),
                      form(9059, 905, 3, 2, 2, 300, 1, 2), form(9061, 906, 1, 2, 2, 100), form(9071, 907, 1, 2, 1, 100),
                      form(9081, 908, 1, 1, 2, 100), form(9091, 909, 1, 2, 0, 100), form(9101, 910, 1, 1, 0, 100)}));
        // Makes the level-up row of one rarity. Only the rarity and the awakening price differ
        // between rows, so a wrong price points to a row of the wrong rarity.
        auto lv = [](int r, int coin) {
            return Json{{"rarity", std::to_string(r)},
                        {"level1", "100"},
                        {"level2", "200"},
                        {"level3", "300"},
                        {"level4", "400"},
                        {"level5", "99999999"},
                        {"gain", "10"},
                        {"coincoeff", "1"},
                        {"awakencoin", std::to_string(coin)}};
        };
        // The cards awakened here have rarity 2, so the price the tests expect is 50000; 1000 or
        // 200000 would mean a neighbouring row was read.
        putTable("cardLevelup", Json::array({lv(1, 1000), lv(2, 50000), lv(3, 200000)}));
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"CARD_NAME_905", "星辰"},
                                                  {"CARD_NAME_906", "月影"},
                                                  {"CARD_NAME_907", "烈风"},
                                                  {"CARD_NAME_908", "寒霜"},
                                                  {"CARD_NAME_909", "无名"},
                                                  {"CARD_NAME_910", "无名二"}}));
        // The card readers may hold rows of the previous table, so they are emptied once the new
        // tables are in and before the data modules and the screen use them.
        CardDataManager::reset();
        for (const char* d : {"CDataUserInfo", "CDataCards", "CDataDeck"}) CEngine::enterDataModule(d);
        // The reply is read when the request arrives, not when the handler is registered, so a
        // test can change awakenReply between two taps. Each message is kept for the checks on
        // what was sent, or that nothing was.
        scripted().onRequest(CardAwakenViewAlt::ROUTE_AWAKEN, [this](const Json& msg) {
            asked.push_back(msg);
            return awakenReply;
        });
        // Answers with the current allCards in the same way, so a test can put a new card list or
        // an error in place just before the screen asks for it.
        scripted().onRequest("main.cardHandler.getAllCards", [this](const Json&) { return allCards; });
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        CardUpgraderScreenTest::TearDown();
        // Empties the readers again so that the next test does not see this test's rows.
        CardDataManager::reset();
    }

    // The card to awaken is order id 1 (9053, level 3 of 3) unless a test gives another; order id 8 is in a deck.
    void own(const Json& items, const Json& decks = twoDecks({8}), int coin = 100000) { ownCards(items, decks, coin); }
    void open(int oid = 1) { enterFor(oid, true); }
    // Collects the order ids of the marked rows in list order. It reads the data and not the drawn
    // rows, so it also sees rows scrolled out of view; what is drawn is checked through the item
    // renderer.
    std::vector<int64_t> selectedRows() {
        std::vector<int64_t> v;
        for (const auto& r : view()->dataProvider())
            if (LooseValue::flag(LooseValue::field(r, "isSelected")))
                v.push_back(CardUpgradeRules::num(r, "cardorderid"));
        return v;
    }
    int previewId() { return view()->previewCard().cardid(); }
    // Finds the animation by name on the current GPU scene at each call, and gives null when there
    // is no such scene or the animation has taken itself down. Tests therefore use it to ask
    // whether the animation is still there.
    std::shared_ptr<CardAwakenAnimationView> overlay() {
        auto scene = QELDirector::o().currentGpuScene();
        return scene ? std::dynamic_pointer_cast<CardAwakenAnimationView>(
                           scene->aboveLayer().getChildByName(CardAwakenAnimationView::NAME))
                     : nullptr;
    }
    // The text of the queued message open now; empty when none is open.
    std::string queuedText() {
        auto d = QELDialogQueue::o().currentDialog();
        // A dialog that has closed may still be the current one, so it is treated as no dialog.
        if (!d || d->closed()) return "";
        std::string all;
        // The walk calls itself for children, which a plain lambda held in auto could not do by
        // name, hence the std::function. The bar after each text keeps neighbouring fields from
        // running together into a false match.
        std::function<void(platform::display::DisplayObject&)> walk = [&](platform::display::DisplayObject& o) {
            if (auto* tf = dynamic_cast<platform::display::TextField*>(&o)) all += tf->text() + "|";
            if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) walk(*child);
        };
        walk(*d);
        return all;
    }
    std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

    // The card to awaken, three of its faction and rarity (one with a level), and cards that must not be offered.
    Json usual() {
        // For card 1 the offer is 2, 3 and 4. Card 5 falls out by faction, 6 by rarity, 7 by its
        // vipcard mark and 8 by its deck; 7 and 8 would fit otherwise, so each tests one rule
        // alone.
        return Json::array({ownedCard(1, 9053, 3, 2, 2), ownedCard(2, 9052, 2, 2, 2), ownedCard(3, 9051, 1, 2, 2),
                            ownedCard(4, 9061, 1, 2, 2), ownedCard(5, 9071, 1, 2, 1), ownedCard(6, 9081, 1, 1, 2),
                            ownedCard(7, 9061, 1, 2, 2, {{"vipcard", true}}), ownedCard(8, 9051, 1, 2, 2)});
    }

    std::shared_ptr<RecordingModule> picker;
    std::shared_ptr<QCpuLayerScene> starter;
    // The awakening requests in the order they arrived; empty means that a check stopped the tap
    // before the server was asked.
    std::vector<Json> asked;
    // An empty object counts as success, so only the tests of failure need to set a reply.
    Json awakenReply = Json::object();
};

TEST_F(CardAwakenScreenTest, OffersFreeCardsOfTheFactionAndRarityOnly) {
    // The hero has the wanted rarity 2 and faction 2 and stands in no deck, so none of those rules
    // is what keeps order id 9 out of the offer.
    Json hero = {{"uid", 101},   {"cardorderid", 9}, {"cardid", 1011},  {"exp", 0},   {"level", 1},       {"rarity", 2},
                 {"groupid", 2}, {"elementalid", 6}, {"leadership", 1}, {"power", 1}, {"cardmaxlevel", 5}};
    Json items = usual();
    items.push_back(hero);
    // Order id 8 stands only in a deck that is not the default one.
    ASSERT_NO_FATAL_FAILURE(own(items, twoDecks({8})));
    ASSERT_NO_FATAL_FAILURE(open());
    // Level rising first: 9051 (level 1) before 9052 (level 2), then the other type.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{3, 4, 2}));
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_FALSE(view()->part("nocardMC")->visible());
    EXPECT_FALSE(gpu()->part2()->visible()) << "the GPU preview stays hidden";
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_EQ(view()->text("userCoin"), "100000");
    EXPECT_EQ(previewId(), 9053) << "the preview starts on the card itself";
    EXPECT_EQ(view()->awakenedCardId(), 9059);
    Card awakened;
    ASSERT_TRUE(awakened.initWithCardid(9059));
    const std::string skill = LooseValue::text(CardDataManager::getCardSkillText(awakened)["short"]);
    // Two empty texts would also be equal, so the comparison below means something only if the
    // skill has a text. 9053 and 9059 have different skill types, 1 and 2, to tell their texts
    // apart.
    EXPECT_FALSE(skill.empty());
    EXPECT_EQ(view()->text("awakenSkill"), skill) << "the awakened form's skill, not the card's own";
    EXPECT_FALSE(view()->part("ruleContent")->visible());
}

TEST_F(CardAwakenScreenTest, ACardWithoutFactionGetsTheFactionlessOfItsRarity) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({ownedCard(1, 9091, 1, 2, 0), ownedCard(2, 9091, 1, 2, 0),
                                             ownedCard(3, 9101, 1, 1, 0), ownedCard(4, 9061, 1, 2, 2)})));
    ASSERT_NO_FATAL_FAILURE(open());
    // Order id 1 is the card itself, 3 has rarity 1 and 4 belongs to faction 2, which leaves only
    // 2. Faction 0 is matched like any other and does not open the offer to all factions.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{2}));
}

TEST_F(CardAwakenScreenTest, OneMaterialAtATimeSetsThePriceAndTheAwakenedPreview) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(3));
    EXPECT_EQ(selectedRows(), std::vector<int64_t>{3});
    EXPECT_EQ(view()->chosenOrderId(), 3);
    // The price comes from the level-up row of rarity 2, and choosing a material is what brings it
    // in; before that the screen shows 0.
    EXPECT_EQ(view()->coinCost(), 50000u);
    EXPECT_EQ(view()->text("coin"), "50000");
    EXPECT_EQ(previewId(), 9059);
    ASSERT_TRUE(view()->cardView()->cardinfo());
    EXPECT_EQ(view()->cardView()->cardinfo()->cardid(), 9059) << "the face shows the awakened form";
    // A second row takes the choice from the first.
    ASSERT_NO_FATAL_FAILURE(select(2));
    EXPECT_EQ(selectedRows(), std::vector<int64_t>{2});
    EXPECT_EQ(view()->chosenOrderId(), 2);
    EXPECT_EQ(view()->chosenCardId(), 9052);
    // Index 0 is order id 3, as the list stands 3, 4, 2. The data marks were checked above; this
    // checks that the row losing the choice was also drawn again.
    EXPECT_FALSE(gpu()->GetItemRendererAtIndex(0)->marked()) << "the first row is drawn unselected";
    // The chosen row again gives the choice back.
    ASSERT_NO_FATAL_FAILURE(select(2));
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_EQ(view()->chosenOrderId(), 0);
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_EQ(previewId(), 9053);
}

TEST_F(CardAwakenScreenTest, CoinsAreCheckedBeforeTheChoice) {
    // The two cases fix the order of the checks. With nothing chosen the price is 0, so a purse of
    // 0 is enough and the missing card is reported; with a material the price is 50000 and a purse
    // of 49999 is one coin short.
    struct Case {
        const char* what;
        int coin;
        bool choose;
        std::string message;
    } cases[] = {
        {"nothing chosen, no coin: the price 0 passes, the choice fails", 0, false, "CARD_UPGRADE_ERR_CARD"},
        {"a material dearer than the purse", 49999, true, "NO_COIN_TIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(own(usual(), twoDecks({8}), c.coin));
        ASSERT_NO_FATAL_FAILURE(open());
        if (c.choose) {
            ASSERT_NO_FATAL_FAILURE(select(3));
        }
        ASSERT_TRUE(tapPart("awakenButton"));
        EXPECT_EQ(ui().shownMessage(), lang(c.message));
        EXPECT_TRUE(asked.empty()) << "no request";
        // The box is closed and the module left, so that the next case enters afresh with its own
        // purse and without a choice from this one.
        ASSERT_TRUE(ui().tap("MessageBox"));
        settle(400);
        CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
        settle(400);
    }
}

TEST_F(CardAwakenScreenTest, WithNoMaterialTheSignShowsAndTheButtonAsksForOne) {
    // The only other card has rarity 1, so the offer is empty although the player owns a second
    // card.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({ownedCard(1, 9053, 3, 2, 2), ownedCard(2, 9081, 1, 1, 2)})));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocardMC")->visible());
    ASSERT_TRUE(tapPart("awakenButton"));
    EXPECT_EQ(ui().shownMessage(), lang("CARD_UPGRADE_ERR_CARD"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(CardAwakenScreenTest, SuccessRemovesTheRowPlaysTheAnimationAndCongratulatesWithTheName) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(3));
    ASSERT_TRUE(tapPart("awakenButton"));
    ASSERT_EQ(asked.size(), 1u);
    // cardOid is the card being awakened and costCardOid the one given up; swapped, the server
    // would consume the wrong card.
    EXPECT_EQ(asked[0]["cardOid"], 1);
    EXPECT_EQ(asked[0]["costCardOid"], 3);
    // The consumed row leaves the list as soon as the reply is in, while the preview changes only
    // after the animation.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{4, 2}));
    EXPECT_DOUBLE_EQ(gpu()->list()->verticalScrollPosition(), 0) << "the first row went: the list stands at row 0";
    auto anim = overlay();
    ASSERT_TRUE(anim) << "the animation plays on the paired scene's GPU above layer";
    ASSERT_TRUE(anim->cardView() && anim->consumedView());
    ASSERT_TRUE(anim->cardView()->cardinfo() && anim->consumedView()->cardinfo());
    // The animation shows the card as it was before awakening, 9053, next to the consumed 9051,
    // although the server has already answered.
    EXPECT_EQ(anim->cardView()->cardinfo()->cardid(), 9053);
    EXPECT_EQ(anim->consumedView()->cardinfo()->cardid(), 9051);
    // While it plays, queued dialogs wait and nothing of the result shows.
    RewardBoxMsg::popWithData("别的奖励");
    settle(2000);
    EXPECT_EQ(queuedText(), "");
    EXPECT_EQ(previewId(), 9053);
    // Waits for the end button and not for a fixed time, with a limit of 300 steps of 20 ms, or 6
    // seconds, so that an animation that never ends fails the assertion below and does not hang
    // the test.
    for (int i = 0; i < 300 && !anim->endButton(); ++i) advance(20);
    ASSERT_TRUE(anim->endButton());
    ASSERT_TRUE(ui().tapAt(480, 320));
    settle(1200);
    EXPECT_FALSE(overlay()) << "the animation takes itself down";
    EXPECT_EQ(previewId(), 9059);
    EXPECT_EQ(view()->chosenOrderId(), 0);
    EXPECT_EQ(view()->text("coin"), "0");
    // The expected message is put together from the language table, so it follows the wording
    // there. The loop ends because the name put in for {0} does not contain {0} itself.
    const std::string expected = lang("COMMON_CONGRATULATION") + "\n" + [&] {
        std::string t = lang("CARD_UPGRADE_MSG_AWAKEN");
        for (auto at = t.find("{0}"); at != std::string::npos; at = t.find("{0}")) t.replace(at, 3, "星辰");
        return t;
    }();
    EXPECT_EQ(ui().shownMessage(), expected);
    EXPECT_EQ(expected.find("{0}"), std::string::npos);
    // Do-not-disturb went off after it: the held message opens too.
    EXPECT_NE(queuedText().find("别的奖励"), std::string::npos);
    ui().tapAt(40, 40);
    settle(800);
    // Closing the queued message must not leave the screen; that is left to the confirmation of
    // the congratulation.
    EXPECT_TRUE(module()->isEnter());
    // Confirming the congratulation reads the cards again and leaves.
    allCards = {{"allcards", Json::array({ownedCard(1, 9059, 3, 2, 2, {{"awaken", 1}}), ownedCard(2, 9052, 2, 2, 2)})},
                {"cardcap", 60}};
    // The new card list has to be in place before this tap, because confirming is what sends the
    // request for it.
    ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
    settle(1200);
    EXPECT_EQ(scripted().routesSent().back(), "main.cardHandler.getAllCards");
    EXPECT_FALSE(module()->isEnter());
    auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->cards();
    ASSERT_TRUE(cards);
    // Eight cards were owned before and the reply lists two, so a size of 2 shows that the store
    // was replaced and not merged.
    EXPECT_EQ(cards->size(), 2u) << "the stored cards are the server's";
}

TEST_F(CardAwakenScreenTest, AfterSuccessTheListStandsAtTheRowBeforeTheRemovedOne) {
    Json items = Json::array({ownedCard(1, 9053, 3, 2, 2)});
    for (int oid = 2; oid <= 13; ++oid) items.push_back(ownedCard(oid, 9051, 1, 2, 2));
    // No card is in a deck here: the default decks hold order id 8, which would take one of the
    // twelve rows away.
    ASSERT_NO_FATAL_FAILURE(own(items, twoDecks({})));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(rowIds().size(), 12u);
    // A copy taken before the request, since the list loses a row afterwards.
    const auto ids = rowIds();
    ASSERT_NO_FATAL_FAILURE(select(ids[4]));
    ASSERT_TRUE(tapPart("awakenButton"));
    settle(600);
    EXPECT_EQ(rowIds().size(), 11u);
    // Row 3, the one before the removed row 4, at the top (the pick had scrolled row 4 there).
    EXPECT_NEAR(gpu()->list()->verticalScrollPosition(), 3 * CardUpgradeViewGpu::ROW_STEP, 1);
}

TEST_F(CardAwakenScreenTest, AnErrorKeepsTheChoiceAndTurnsDoNotDisturbOff) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(2));
    // One reply is an error object and the other is not an object at all; both must end in the
    // same message and leave the same state.
    for (const Json& bad : {Json{{"errcode", 202}, {"errmsg", "材料无效"}}, Json("oops")}) {
        SCOPED_TRACE(bad.dump());
        awakenReply = bad;
        // The material is not chosen again for the second round, so this tap also proves that the
        // first failure kept the choice; with it lost, no second request would be sent.
        ASSERT_TRUE(tapPart("awakenButton"));
        settle(1200);
        EXPECT_EQ(ui().shownMessage(), lang("CARD_UPGRADE_ERR"));
        EXPECT_FALSE(overlay());
        EXPECT_EQ(rowIds(), (std::vector<int64_t>{3, 4, 2}));
        EXPECT_EQ(view()->chosenOrderId(), 2);
        EXPECT_EQ(view()->text("coin"), "50000");
        EXPECT_EQ(previewId(), 9053) << "the preview is back on the card itself";
        ASSERT_TRUE(ui().tap("MessageBox"));
        settle(600);
    }
    EXPECT_EQ(asked.size(), 2u);
    // Do-not-disturb is off again: a queued message opens at once.
    RewardBoxMsg::popWithData("别的奖励");
    settle(1200);
    EXPECT_NE(queuedText().find("别的奖励"), std::string::npos);
}

TEST_F(CardAwakenScreenTest, SortingKeepsTheChoiceAndComparesNumbers) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    // The picker's options, in order, rising level marked.
    ASSERT_TRUE(tapPart("sortButton"));
    ASSERT_FALSE(picker->enters.empty());
    const auto& entries = *view()->sortEntries();
    std::vector<int> types;
    for (const auto& e : entries) types.push_back(LooseValue::whole(e["type"]));
    // The type numbers are fixed by position as well as by value: there is no 28 between 27 and
    // 29, and index 6 is type 27, power falling.
    EXPECT_EQ(types, (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 29}));
    for (const auto& e : entries) {
        EXPECT_EQ(LooseValue::flag(e["isSelected"]), LooseValue::whole(e["type"]) == C::SSLIST_SORT_LEVEL_LH);
    }
    EXPECT_EQ(LooseValue::text(entries[6]["text"]), lang("SSLIST_SORT_POWER_HL"));
    ASSERT_NO_FATAL_FAILURE(select(3));
    // Powers 120 (9051), 100 (9061) and 95 (9052): as numbers, 95 is the lowest.
    view()->_onSortListChanged({{"type", C::SSLIST_SORT_POWER_LH}, {"value", C::SSLIST_SORT_POWER_LH}});
    settle();
    // Compared as text the powers would run "100", "120", "95" and the rows 4, 3, 2, so this order
    // can only come from comparing numbers.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{2, 4, 3}));
    // The handler is called directly because the recorder in place of the picker never reports a
    // pick.
    view()->_onSortListChanged({{"type", C::SSLIST_SORT_POWER_HL}, {"value", C::SSLIST_SORT_POWER_HL}});
    settle();
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{3, 4, 2}));
    // Order id 3 has moved from the last row to the first, so the choice has to follow the order
    // id and not the row's position.
    EXPECT_EQ(selectedRows(), std::vector<int64_t>{3});
    EXPECT_EQ(view()->chosenOrderId(), 3);
    EXPECT_EQ(view()->text("coin"), "50000");
    view()->_onSortListChanged({{"type", 99}});  // no such order: nothing moves
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{3, 4, 2}));
}

TEST_F(CardAwakenScreenTest, ThePurseFollowsTheAccountPushShortened) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo_RemoteData, false,
                                             Json{{"coin", 12345678}});
    settle(100);
    // 12345678 is shown in units of ten thousand with the rest cut off, not rounded: 1234 and not
    // 1235.
    EXPECT_EQ(view()->text("userCoin"), "1234" + lang("UINT_WAN"));
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo_RemoteData, false,
                                             Json{{"coin", 9999999}});
    settle(100);
    // Just below ten million the number is still written out in full, so the short form starts
    // somewhere above 9999999 and not already at ten thousand.
    EXPECT_EQ(view()->text("userCoin"), "9999999");
}

TEST_F(CardAwakenScreenTest, TheRulesCoverTheScreenUntilOk) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("ruleBtn"));
    EXPECT_TRUE(view()->part("ruleContent")->visible());
    // A tap on a row under the panel reaches nothing.
    auto* row = gpu()->GetItemRendererAtIndex(0);
    // Makes sure a row is drawn at all; on an empty list the tap would select nothing with or
    // without the panel.
    ASSERT_TRUE(row);
    ui().tapAt(600, 150);
    settle(400);
    EXPECT_TRUE(selectedRows().empty());
    ui().tapAt(930, 40);  // where the close button lies
    settle(400);
    EXPECT_TRUE(module()->isEnter());
    ASSERT_TRUE(tapPart("okBtn"));
    EXPECT_FALSE(view()->part("ruleContent")->visible());
    // The same point as before the panel was closed, which shows that the earlier tap was stopped
    // by the panel and did not simply miss the row.
    ui().tapAt(600, 150);
    settle(400);
    EXPECT_EQ(selectedRows(), std::vector<int64_t>{3}) << "with the rules gone the row takes the tap";
}

TEST_F(CardAwakenScreenTest, TheFaceOpensTheDetailsOfThePreview) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(3));
    ASSERT_TRUE(ui().tap(*view()->cardView())) << ui().lastFailure();
    settle(400);
    ASSERT_EQ(details->enters.size(), 1u);
    // With a material chosen the preview is the awakened form, so the details get 9059 and not the
    // owned 9053.
    EXPECT_EQ(LooseValue::whole(details->enters[0]["card"]["cardid"]), 9059);
}

TEST_F(CardAwakenScreenTest, LeavingExitsAlsoWhenTheCardListFailsAndGivesTheBundleBack) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    // A bundle that is not loaded has no count, which is taken as 0. Comparing with the count
    // before entry keeps uses by others out of the result.
    const auto uses = [] { return GpuBundleManager::o().count("card_upgrade_item").value_or(0); };
    const int before = uses();
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(uses(), before + 1);
    // The screen reads the cards again on leaving. With an error as the answer it must still
    // close, and the stored cards must not be emptied by the failed reply.
    allCards = {{"errcode", 500}};
    ASSERT_TRUE(tapPart("closeButton"));
    settle(800);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(module()->scene());
    EXPECT_EQ(uses(), before);
    auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->cards();
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->size(), usual().size()) << "the stored cards stay";
    // Left while the animation plays: the held dialogs are let through.
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(3));
    ASSERT_TRUE(tapPart("awakenButton"));
    ASSERT_TRUE(overlay());
    // The module is left from outside, so the animation never reaches its own end, where
    // do-not-disturb would otherwise be turned off; the exit has to do that and return the bundle.
    CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
    settle(400);
    EXPECT_EQ(uses(), before);
    RewardBoxMsg::popWithData("别的奖励");
    settle(1200);
    EXPECT_NE(queuedText().find("别的奖励"), std::string::npos);
}

TEST_F(CardAwakenScreenTest, TheScreenWithAChoiceMatchesTheReference) {
    // These are the three pictures that form() names for every row, and they have to be in place
    // before the screen opens and loads them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_201_1.png", "card_big_201_1.jpg", "card_small_201_1.jpg"}));
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(3));
    // Choosing a row can move the list, so it is put back to the first row to give the picture a
    // fixed position.
    gpu()->ScrollToDisplayIndex(0);
    // Leaves time for the scrolling and the pictures to come to rest, since a frame caught in
    // movement would differ from the reference.
    settle(800);
    test::expectScreenLikeReference(ui(), "awaken_screen.png");
}

}  // namespace
}  // namespace zentrove::test
