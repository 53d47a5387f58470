// The decompose screen against a scripted server: which cards it offers and in what order, the filters, the
// pick with its yield, the two questions, what success and a refusal leave, leaving, and an entry that fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/cardUpgrade/CardListScreenTest.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userCards/CDataCards.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/cardUpgrade/CModuleDecomposeGpu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardUpgrade/CardDecomposeViewAlt.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using C = CSelectListItemTypeConsts;
using R = CardUpgradeRules;

// Builds one row of the cardbase table. The numbers go in as text, as in the decompose rows. Just
// id, type, level, rarity and group differ between rows, so a difference in what the screen
// offers, sorts or filters comes from these or from the owned cards.
Json form(int id, int type, int level, int rarity, int group) {
    return {{"cardid", std::to_string(id)},
            {"cardtype", std::to_string(type)},
            {"level", std::to_string(level)},
            {"rarity", std::to_string(rarity)},
            {"awaken", "0"},
            {"groupid", std::to_string(group)},
            {"elementalid", "1"},
            {"leadership", "3"},
            {"power", "100"},
            {"skilleffecttype", "0"},
            {"skillcond_1", "0"},
            {"skillcond_2", "0"},
            {"skilleffectvalue_1", "0"},
            {"skilleffectvalue_2", "0"},
            {"headpic", "card_head_201_1.png"},
            {"originpic", "card_big_201_1.jpg"},
            {"thumbnail", "card_small_201_1.jpg"}};
}

// Holds both ends of the conversation: the server's answers are members that the handlers read,
// and the requests to decompose are collected for the checks. A test calls own() first, then
// open(), then picks with select(), which takes an order id and not a row number.
class DecomposeScreenTest : public CardListScreenTest<CModuleDecomposeGpu, CardDecomposeViewAlt> {
protected:
    void SetUp() override {
        CardListScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the set-up would go on with a half-built engine.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // Recorders stand in for these two modules, so a test counts entries. The picker therefore
        // gives no answer of its own, and the filter test has to deliver the choice itself.
        picker = replaceWithRecorder(modules, "CModuleScrollSelector");
        shop = replaceWithRecorder(modules, "CModuleShop");
        ASSERT_TRUE(picker && shop);
        // Type 501 (S, faction 1) has two forms; 401 and 402 are A cards; 301 is a B card.
        putTable("cardbase", Json::array({form(5011, 501, 1, 5, 1), form(5012, 501, 2, 5, 1), form(4011, 401, 1, 4, 2),
                                          form(4021, 402, 1, 4, 1), form(3011, 301, 3, 3, 1)}));
        // An S card gives 10 fragments and an A card 1. Rarity 3 has no row, in line with B cards
        // not being offered.
        putTable("decompose", Json::array({{{"rarity", "5"}, {"fragment", "10"}, {"coin", "50000"}},
                                           {{"rarity", "4"}, {"fragment", "1"}, {"coin", "10000"}}}));
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"CARD_NAME_501", "星辰"},
                                                  {"CARD_NAME_401", "月影"},
                                                  {"CARD_NAME_402", "烈风"},
                                                  {"CARD_NAME_301", "寒霜"}}));
        CardDataManager::reset();
        for (const char* d : {"CDataUserInfo", "CDataCards", "CDataDeck"}) CEngine::enterDataModule(d);
        // The handlers capture this and read the members when a request comes in, so a test can
        // change a reply between two entries without registering again. With answersAtOnce() false
        // no handler is set, and the request waits for scripted().reply().
        if (answersAtOnce())
            scripted().onRequest(CModuleDecomposeGpu::ROUTE_FRAGMENTS, [this](const Json&) { return fragmentReply; });
        // The card list is answered at once in both fixtures, so in the late-reply tests the
        // fragment count is what holds up the entry.
        scripted().onRequest(CModuleDecomposeGpu::ROUTE_ALL_CARDS, [this](const Json&) { return allCards; });
        if (answersAtOnce())
            scripted().onRequest(CardDecomposeViewAlt::ROUTE_DECOMPOSE, [this](const Json& msg) {
                asked.push_back(msg);
                return decomposeReply;
            });
        // This scene lies under the module's. When it is the running scene again, the module has
        // taken its own scene down or has not shown one.
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        CardListScreenTest::TearDown();
        CardDataManager::reset();
    }
    // False: the fragment count and the decompose wait for the test's reply.
    virtual bool answersAtOnce() const { return true; }

    // The cards the server lists, and the decks; order id 6 stands in a deck that is not the default one.
    void own(const Json& items, const Json& decks = twoDecks({6})) {
        // Fills the decks and the coins on the client, but the cards just on the server's side:
        // the client gets them when the module is entered. No fragment count is set here, so one
        // found in CDataUserInfo later came from the module.
        CEngine::setData("CDataDeck", decks);
        CEngine::setData("CDataUserInfo", {{"coin", 0}, {"diamond", 0}});
        allCards = {{"allcards", items}, {"cardcap", 60}};
        settle(50);
    }
    void open() {
        CEngine::enterModule(CModuleDecomposeGpu::NAME);
        // The view may not exist yet while the replies are on their way, so its pointer is tested
        // before its stage. The loop ends after at most 200 steps, so an entry that fails ends in
        // the assertion and not in a hang.
        for (int i = 0; i < 200 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the screen did not show";
        settle(400);
    }
    std::string yield() {
        auto tf = std::dynamic_pointer_cast<platform::display::TextField>(
            platform::display::findDescendant(view()->part2(), "fragment"));
        return tf ? tf->text() : "<none>";
    }
    // Grey means that the button has a filter on it. It does not mean that the button is disabled:
    // a tap on it still arrives and has to be ignored by the view.
    bool grey() { return !view()->part("decomposeBtn")->filters().empty(); }
    // This "nocard" belongs to the preview and shows while nothing is picked.
    // view()->part("nocard") is the notice for an empty list, so on entry with cards the first is
    // visible and the second is not.
    bool placeholderShown() { return platform::display::findDescendant(view()->part2(), "nocard")->visible(); }
    std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }
    // The texts of the queued dialog open now; empty when none is open.
    std::string queuedText() {
        // A dialog that is closed but still the current one counts as none, so its old texts are
        // not taken for a new reward.
        auto d = QELDialogQueue::o().currentDialog();
        if (!d || d->closed()) return "";
        std::string all;
        // The walk is a named std::function because it calls itself for the children. It goes
        // depth first and ends each text with "|", so a search for a piece of text does not depend
        // on how the dialog is nested.
        std::function<void(platform::display::DisplayObject&)> walk = [&](platform::display::DisplayObject& o) {
            if (auto* tf = dynamic_cast<platform::display::TextField*>(&o)) all += tf->text() + "|";
            if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) walk(*child);
        };
        walk(*d);
        return all;
    }

    // Four offered cards (two A of exp 20 and 100 at one level, one S at level 1 and 2 each) and what never is.
    Json usual() {
        // Each card left out fails for its own reason: 4 is a B card, 5 a VIP card, 6 stands in a
        // deck, 9 is the hero. Card 8 is an S card whose id 9999 has no cardbase row: it counts as
        // eligible but gets no row. That makes six eligible cards (1, 2, 3, 7, 8 and 10) and five
        // rows.
        Json hero = {{"uid", 101},      {"cardorderid", 9}, {"cardid", 1011},   {"exp", 0},
                     {"level", 1},      {"rarity", 5},      {"groupid", 2},     {"elementalid", 6},
                     {"leadership", 1}, {"power", 1},       {"cardmaxlevel", 5}};
        return Json::array({ownedCard(1, 5011, 1, 5, 1), ownedCard(2, 4011, 1, 4, 2, {{"exp", 100}}),
                            ownedCard(3, 4021, 1, 4, 1, {{"exp", 20}}), ownedCard(4, 3011, 3, 3, 1),
                            ownedCard(5, 5011, 1, 5, 1, {{"vipcard", true}}), ownedCard(6, 5011, 1, 5, 1),
                            ownedCard(7, 5012, 2, 5, 1), ownedCard(8, 9999, 1, 5, 1), hero,
                            ownedCard(10, 4011, 1, 4, 2)});
    }

    std::shared_ptr<RecordingModule> picker, shop;
    std::shared_ptr<QCpuLayerScene> starter;
    // The decompose requests in the order they came. It is filled by the handler from SetUp, so it
    // stays empty when answersAtOnce() is false, and a test with several cases must clear it
    // itself.
    std::vector<Json> asked;
    Json allCards;
    Json fragmentReply = {{"fragmentInfo", 7}};
    Json decomposeReply = {{"status", 200}};
};

TEST_F(DecomposeScreenTest, OffersOnlyFreeASCardsSortedByNumbers) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    // No B card, VIP card, deck card, hero or unknown card; rarity, then level, then exp as numbers (20 before 100).
    ASSERT_EQ(view()->eligibleCount(), 6u) << "the unknown card is eligible but never listed";
    // The A cards 10, 3 and 2 come first, all at level 1 with exp 0, 20 and 100, then the S cards
    // 1 and 7 at levels 1 and 2. Compared as text, "100" would stand before "20" and cards 2 and 3
    // would change places.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{10, 3, 2, 1, 7}));
    const auto& rows = view()->dataProvider();
    // Row 0 is card 10, an A card, and row 3 is card 1, an S card, so both rows of the decompose
    // table are looked up.
    EXPECT_EQ(LooseValue::text(rows[0]["fragment"]), "1");
    EXPECT_EQ(LooseValue::text(rows[3]["fragment"]), "10");
    EXPECT_EQ(LooseValue::text(rows[3]["coin"]), "50000");
    EXPECT_EQ(view()->text("fragment"), "7") << "this entry's count";
    // The count from the server goes into the user data on entry. Later gains stay in the view
    // until the screen is left.
    EXPECT_EQ(CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>("CDataUserInfo")->fragment(), 7u);
    EXPECT_EQ(yield(), "× 0");
    EXPECT_TRUE(grey());
    EXPECT_TRUE(placeholderShown());
    EXPECT_FALSE(view()->cardView()->visible());
    EXPECT_FALSE(view()->part("nocard")->visible());
    EXPECT_FALSE(view()->part("ruleContent")->visible());
    EXPECT_FALSE(gpu()->part2()->visible());
    // The list is read afresh on every entry and stored.
    auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->cards();
    ASSERT_TRUE(cards);
    // The whole list is stored, all ten cards, not just the ones this screen offers.
    EXPECT_EQ(cards->size(), usual().size());
}

TEST_F(DecomposeScreenTest, WithNothingToDecomposeTheNoticeOffersTheShop) {
    // Two cards left out for different reasons, the rarity and the deck, so the list is empty
    // although the player owns cards.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({ownedCard(4, 3011, 3, 3, 1), ownedCard(6, 5011, 1, 5, 1)})));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocard")->visible());
    ASSERT_TRUE(tapPart("goShopBtn"));
    EXPECT_EQ(shop->entered(), 1);
    ASSERT_TRUE(tapPart("decomposeBtn"));
    EXPECT_EQ(ui().shownMessage("QuestionBox"), "") << "no pick: the button does nothing";
}

TEST_F(DecomposeScreenTest, APickShowsItsYieldAndPreviewAndTappingAgainClearsIt) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(1));
    EXPECT_EQ(view()->pickedOrderId(), 1);
    EXPECT_EQ(yield(), "× 10");
    EXPECT_FALSE(grey());
    EXPECT_FALSE(placeholderShown());
    ASSERT_TRUE(view()->cardView()->visible());
    ASSERT_TRUE(view()->cardView()->cardinfo());
    EXPECT_EQ(view()->cardView()->cardinfo()->cardid(), 5011);
    // Another row takes the pick; the first is drawn unmarked.
    ASSERT_NO_FATAL_FAILURE(select(3));
    EXPECT_EQ(view()->pickedOrderId(), 3);
    EXPECT_EQ(yield(), "× 1");
    int marked = 0;
    // Counts the marks over all rows: if the first row had kept its mark, the sum would be 2.
    for (const auto& r : view()->dataProvider()) marked += LooseValue::flag(r["isSelected"]) ? 1 : 0;
    EXPECT_EQ(marked, 1);
    // The preview opens the card's details.
    ASSERT_TRUE(ui().tap(*view()->cardView())) << ui().lastFailure();
    settle(300);
    ASSERT_EQ(details->entered(), 1);
    // Card 3 has the form 4021, so the details get the card picked last and not the one picked
    // first.
    EXPECT_EQ(LooseValue::whole(details->enters.back()["card"]["cardid"]), 4021);
    // Selecting the row that is already picked takes the pick back, and the order id 0 stands for
    // no pick.
    ASSERT_NO_FATAL_FAILURE(select(3));
    EXPECT_EQ(view()->pickedOrderId(), 0);
    EXPECT_EQ(yield(), "× 0");
    EXPECT_TRUE(grey());
    EXPECT_TRUE(placeholderShown());
    EXPECT_FALSE(view()->cardView()->visible());
}

TEST_F(DecomposeScreenTest, AGrownCardIsAskedAboutWithTheWarningFirst) {
    struct Case {
        const char* what;
        int oid;
        bool warned;
    } cases[] = {{"level 1, no exp", 1, false}, {"level 2", 7, true}, {"exp 20", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(own(usual()));
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(select(c.oid));
        ASSERT_TRUE(tapPart("decomposeBtn"));
        settle(1200);
        // Both texts stand in one question box, the warning directly before the question, so a
        // single confirm or cancel answers them together.
        const std::string expected = (c.warned ? lang("CARD_DECOMPOSE_MSG2") : "") + lang("CARD_DECOMPOSE_MSG1");
        EXPECT_EQ(ui().shownMessage("QuestionBox"), expected);
        ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn")) << ui().lastFailure();
        settle(600);
        EXPECT_TRUE(asked.empty()) << "cancel sends nothing";
        EXPECT_EQ(view()->pickedOrderId(), c.oid) << "cancel changes nothing";
        CEngine::exitModule(CModuleDecomposeGpu::NAME);
        settle(400);
    }
    // If a missing text came back as its key, the comparison above would hold with keys on both
    // sides. These two lines make sure that real texts were compared.
    EXPECT_NE(lang("CARD_DECOMPOSE_MSG1"), "CARD_DECOMPOSE_MSG1");
    EXPECT_NE(lang("CARD_DECOMPOSE_MSG2"), "CARD_DECOMPOSE_MSG2");
}

TEST_F(DecomposeScreenTest, SuccessShowsTheFragmentsAddsThemAndRemovesTheCard) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({ownedCard(1, 5011, 1, 5, 1), ownedCard(10, 4011, 1, 4, 2)})));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(1));
    ASSERT_TRUE(tapPart("decomposeBtn"));
    settle(1200);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    settle(800);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(LooseValue::whole(asked[0]["cardOid"]), 1);
    EXPECT_NE(queuedText().find("× 10"), std::string::npos) << "the reward shows 10 fragments: " << queuedText();
    // The scripted card list still holds card 1, so its row goes because the view removes it, not
    // because a fresh list came without it.
    EXPECT_EQ(rowIds(), std::vector<int64_t>{10});
    EXPECT_EQ(view()->eligibleCount(), 1u);
    // The 7 from the entry and the 10 for an S card give 17. The A card further down makes it 18.
    EXPECT_EQ(view()->fragments(), 17u);
    EXPECT_EQ(view()->text("fragment"), "17");
    EXPECT_EQ(view()->pickedOrderId(), 0);
    EXPECT_EQ(yield(), "× 0");
    EXPECT_TRUE(grey());
    EXPECT_FALSE(view()->part("nocard")->visible());
    // This tap closes the reward dialog before the next card is picked. The same is done again
    // further down before the close button is tapped.
    ui().tapAt(480, 320);
    settle(1200);
    // The last card: an A card adds 1 and the notice shows.
    ASSERT_NO_FATAL_FAILURE(select(10));
    ASSERT_TRUE(tapPart("decomposeBtn"));
    settle(1200);
    // Card 10 is at level 1 without exp, so the question comes without the warning.
    EXPECT_EQ(ui().shownMessage("QuestionBox"), lang("CARD_DECOMPOSE_MSG1"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    settle(800);
    EXPECT_EQ(view()->fragments(), 18u);
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocard")->visible());
    // Leaving writes the count back and takes the scene down.
    auto* user = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>("CDataUserInfo");
    // The view already shows 18 while the user data still holds the entry's 7, so other code that
    // reads CDataUserInfo while the screen is open gets the old count.
    EXPECT_EQ(user->fragment(), 7u) << "written when leaving, not before";
    ui().tapAt(480, 320);
    settle(1200);
    ASSERT_TRUE(tapPart("closeBtn"));
    EXPECT_EQ(user->fragment(), 18u);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

TEST_F(DecomposeScreenTest, ARefusalShowsTheServersMessageAndChangesNothing) {
    struct Case {
        const char* what;
        Json reply;
        std::string shown;
    } cases[] = {
        {"an error with its message", {{"errcode", 203}, {"errmsg", "卡组中的卡牌不能分解"}}, "卡组中的卡牌不能分解"},
        {"no status 200 and no message", {{"status", 500}}, "CARD_DECOMPOSE_ERR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture. Without the clear the second case would find two requests
        // and fail the check for exactly one.
        asked.clear();
        decomposeReply = c.reply;
        ASSERT_NO_FATAL_FAILURE(own(usual()));
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_NO_FATAL_FAILURE(select(1));
        ASSERT_TRUE(tapPart("decomposeBtn"));
        settle(1200);
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
        settle(800);
        ASSERT_EQ(asked.size(), 1u);
        // The first case expects the server's words as they are. The second names a language key,
        // which is looked up here because a reply without errmsg falls back to the game's own
        // text.
        const std::string shown = c.shown == "CARD_DECOMPOSE_ERR" ? lang(c.shown) : c.shown;
        EXPECT_EQ(ui().shownMessage(), shown);
        EXPECT_EQ(rowIds(), (std::vector<int64_t>{10, 3, 2, 1, 7}));
        EXPECT_EQ(view()->fragments(), 7u);
        // After a refusal the pick and its yield remain, so the player can try again without
        // choosing anew.
        EXPECT_EQ(view()->pickedOrderId(), 1) << "the pick stays";
        EXPECT_EQ(yield(), "× 10");
        ASSERT_TRUE(ui().tap("MessageBox"));
        settle(400);
        CEngine::exitModule(CModuleDecomposeGpu::NAME);
        settle(400);
    }
}

TEST_F(DecomposeScreenTest, TheFiltersOfferRaceAndRarityAndKeepEachOther) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    const auto& rarities = *view()->filterEntries(C::SSLIST_FILTER_RARITY);
    // The entries are "all" with the value 0, then A and S. B is missing because such cards are
    // not offered, and "all" is marked at the start.
    ASSERT_EQ(rarities.size(), 3u);
    EXPECT_EQ(LooseValue::whole(rarities[0]["value"]), 0);
    EXPECT_EQ(LooseValue::whole(rarities[1]["value"]), 4);
    EXPECT_EQ(LooseValue::whole(rarities[2]["value"]), 5);
    EXPECT_TRUE(LooseValue::flag(rarities[0]["isSelected"]));
    ASSERT_TRUE(tapPart("filterBtn"));
    EXPECT_TRUE(view()->filterBar()->visible());
    EXPECT_TRUE(view()->catcher()->visible());
    ASSERT_TRUE(ui().tap(*view()->part("filterRarityBtnText"))) << ui().lastFailure();
    settle(400);
    EXPECT_FALSE(view()->filterBar()->visible());
    ASSERT_EQ(picker->entered(), 1);
    // The pick is made before the filter changes, so that the 0 checked below shows the change
    // clearing it. Card 1 is still listed then, so the pick is dropped even when its row remains.
    ASSERT_NO_FATAL_FAILURE(select(1));
    // The picker answers: the rarity 5, then the race 0; the rarity stays applied, the pick goes.
    view()->_onFilterListChanged(rarities[2]);
    settle(300);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 7}));
    EXPECT_EQ(view()->pickedOrderId(), 0);
    EXPECT_EQ(view()->text("filterRarityBtnText"), lang("SSLIST_RARITY_5"));
    view()->_onFilterListChanged({{"type", C::SSLIST_FILTER_RACE}, {"text", "all"}, {"value", 0}});
    settle(300);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{1, 7}));
    // The value is text here and a number above, and the view has to take both. Rarity 5 still
    // applies: the S cards 1 and 7 are of faction 1, so nothing is left.
    view()->_onFilterListChanged({{"type", C::SSLIST_FILTER_RACE}, {"text", "二"}, {"value", "2"}});
    settle(300);
    EXPECT_TRUE(rowIds().empty()) << "faction 2 has no S card";
    EXPECT_TRUE(view()->part("nocard")->visible());
    view()->_onFilterListChanged({{"type", C::SSLIST_FILTER_RARITY}, {"text", "all"}, {"value", 0}});
    settle(300);
    // With the rarity back at "all", faction 2 still applies: cards 10 and 2 remain, and the A
    // card 3 drops out because it is of faction 1.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{10, 2}));
    // A tap on the catcher hides the bar.
    ASSERT_TRUE(tapPart("filterBtn"));
    ASSERT_TRUE(ui().tap(*view()->catcher()));
    settle(200);
    EXPECT_FALSE(view()->filterBar()->visible());
    EXPECT_FALSE(view()->catcher()->visible());
}

TEST_F(DecomposeScreenTest, TheRulePanelOpensAndCloses) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapPart("ruleBtn"));
    EXPECT_TRUE(view()->part("ruleContent")->visible());
    ASSERT_TRUE(tapPart("okBtn"));
    EXPECT_FALSE(view()->part("ruleContent")->visible());
}

// Covers a failure of either request. In the second case the fragment count has already come when
// the card list fails, so the entry has to be given up halfway.
TEST_F(DecomposeScreenTest, AFailedEntryShowsNothingAndGivesTheBundleBack) {
    struct Case {
        const char* what;
        Json fragments, cards;
    } cases[] = {
        {"the fragment count fails", {{"errcode", 500}}, nullptr},
        {"the card list fails", {{"fragmentInfo", 3}}, {{"errcode", 500}}},
    };
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    const Json good = allCards;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each case, so a use left behind by one case shows up there. A bundle
        // without a count is taken as 0.
        const auto before = GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0);
        fragmentReply = c.fragments;
        // A null in the table means that the good list is sent. It has to be set again each time
        // because allCards keeps its value from one case to the next.
        allCards = c.cards.is_null() ? good : c.cards;
        CEngine::enterModule(CModuleDecomposeGpu::NAME);
        settle(1500);
        EXPECT_FALSE(module()->scene());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0), before);
        EXPECT_EQ(ui().shownMessage(), "") << "no message";
        CEngine::exitModule(CModuleDecomposeGpu::NAME);
        settle(200);
    }
    // A later entry that succeeds shows the screen with that entry's count.
    fragmentReply = {{"fragmentInfo", 4}};
    allCards = good;
    ASSERT_NO_FATAL_FAILURE(open());
    // The 4 belongs to this entry; a 3 would be left over from the failed one.
    EXPECT_EQ(view()->text("fragment"), "4");
}

// A logout clears the stack under the module, which stays entered: the next entry opens the screen again, and the
// use of the bundle the cleared screen held goes back.
TEST_F(DecomposeScreenTest, AScreenClearedByOthersOpensAgainOnTheNextEntry) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    const auto before = GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0);
    ASSERT_NO_FATAL_FAILURE(open());
    // Holding the first scene keeps it alive, so the second cannot get the same address and the
    // comparison below really shows a new scene.
    auto first = module()->scene();
    while (QELDirector::o().runningScene() != starter) QELDirector::o().popScene();
    settle(200);
    // Popping the scenes does not go through the module, so it still counts as entered. The next
    // entry must open a screen all the same.
    ASSERT_TRUE(module()->isEnter());
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_NE(module()->scene(), first);
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    // One use for the screen now open. If the cleared screen had kept its use, the count would be
    // two above the start.
    EXPECT_EQ(GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0), before + 1);
    CEngine::exitModule(CModuleDecomposeGpu::NAME);
    settle(300);
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0), before);
}

TEST_F(DecomposeScreenTest, TheScreenWithAPickMatchesTheReference) {
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_201_1.png", "card_big_201_1.jpg", "card_small_201_1.jpg"}));
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(select(1));
    // Puts the list at its first row, so the picture does not depend on where selecting card 1
    // left it.
    gpu()->ScrollToDisplayIndex(0);
    settle(800);
    expectScreenLikeReference(ui(), "decompose_screen.png");
}

// Replies that come after the screen or the entry is gone touch nothing.
class DecomposeLateReplyTest : public DecomposeScreenTest {
protected:
    // SetUp asks this after the object is fully built, so the override takes effect and both
    // handlers are left out.
    bool answersAtOnce() const override { return false; }
};

TEST_F(DecomposeLateReplyTest, AnEntryLeftWhileLoadingShowsNothingLaterAndGivesTheBundleBack) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    const auto before = GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0);
    CEngine::enterModule(CModuleDecomposeGpu::NAME);
    settle(600);
    EXPECT_EQ(scripted().waitingCount(), 1) << "the fragment count waits";
    CEngine::exitModule(CModuleDecomposeGpu::NAME);
    settle(200);
    // True means that the request was still waiting, so the answer really arrives after the exit.
    // The 5 must not get into the user data, which stays at 0 because own() sets no count.
    EXPECT_TRUE(scripted().reply(CModuleDecomposeGpu::ROUTE_FRAGMENTS, {{"fragmentInfo", 5}}));
    settle(600);
    EXPECT_FALSE(module()->scene());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(GpuBundleManager::o().count(CModuleDecomposeGpu::GPU_BUNDLE).value_or(0), before);
    EXPECT_EQ(CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>("CDataUserInfo")->fragment(), 0u);
}

TEST_F(DecomposeLateReplyTest, ADecomposeAnsweredAfterLeavingChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(own(usual()));
    // open() cannot be used here: it would wait for a screen that does not show until the fragment
    // count is answered, and that reply has to be given by hand in between.
    CEngine::enterModule(CModuleDecomposeGpu::NAME);
    settle(300);
    ASSERT_TRUE(scripted().reply(CModuleDecomposeGpu::ROUTE_FRAGMENTS, {{"fragmentInfo", 7}}));
    for (int i = 0; i < 200 && !(view() && view()->stage()); ++i) advance(10);
    ASSERT_TRUE(view() && view()->stage());
    settle(400);
    ASSERT_NO_FATAL_FAILURE(select(1));
    ASSERT_TRUE(tapPart("decomposeBtn"));
    settle(1200);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    settle(300);
    // Left from outside while the overlay waits (a logout, say): the overlay goes with the screen.
    CEngine::exitModule(CModuleDecomposeGpu::NAME);
    settle(300);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(ui().visible("CModuleNetworkLoading.blocker")) << "no overlay stays";
    EXPECT_TRUE(scripted().reply(CardDecomposeViewAlt::ROUTE_DECOMPOSE, {{"status", 200}}));
    settle(800);
    // The 7 came with the entry. Had the late success been counted, the S card would have made it
    // 17.
    EXPECT_EQ(CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>("CDataUserInfo")->fragment(), 7u);
    EXPECT_EQ(queuedText(), "") << "no reward for a screen that is gone";
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
}

}  // namespace
}  // namespace zentrove::test
