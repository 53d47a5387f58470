// The level-up screen against a scripted server: the materials it offers, the preview and coin cost of a
// selection, the questions before eating dear cards, the request and what success and failure leave, and the
// list tools, on a card table of the test's own.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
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
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewAlt.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/common/RewardBoxCard.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListCollection.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

using C = CSelectListItemTypeConsts;

// Drives the card level-up screen end to end against a scripted server and a small card table
// built here. A test first fills the collection with own(), then enters the screen with open(),
// since the list and the preview are built from the data present on entry. Taps go through the
// real parts, while requests land in vectors and a stub holds the result animation until the test
// calls endResult. Exp, coin and level figures all follow from the tables put in SetUp, so
// changing a number there shifts expectations across many tests. A second fixture reruns the same
// setup with the tutorial unfinished and walks its steps.
Json form(int id, int type, int level, int rarity, int group, int leadership = 2, int power = 100) {
    return {{"cardid", std::to_string(id)},
            {"cardtype", std::to_string(type)},
            {"level", std::to_string(level)},
            {"rarity", std::to_string(rarity)},
            {"awaken", "0"},
            {"groupid", std::to_string(group)},
            {"elementalid", "1"},
            {"leadership", std::to_string(leadership)},
            {"power", std::to_string(power)},
            {"headpic", "card_head_201_1.png"},
            {"originpic", "card_big_201_1.jpg"},
            {"thumbnail", "card_small_201_1.jpg"}};
}

// Builds a card as the player's collection holds it, with numbers where the table rows carry
// strings. The defaults describe a level-1, rarity-1 card without exp. Level and rarity are not
// looked up in the table, so a caller using a card of another rarity has to pass it, as owned(5,
// 9031, 1, 2) does.
Json owned(int oid, int cardid, int level = 1, int rarity = 1, int exp = 0, const Json& extra = Json::object()) {
    Json c = {{"uid", 101},     {"cardorderid", oid}, {"cardid", cardid}, {"exp", exp},
              {"level", level}, {"rarity", rarity},   {"groupid", 1},     {"elementalid", 1},
              {"awaken", 0},    {"leadership", 2},    {"power", 100},     {"vipcard", false}};
    // Extras are written last so that they override a default, which is how a test turns vipcard
    // on.
    for (const auto& [k, v] : extra.items()) c[k] = v;
    return c;
}

// An empty part counts as not found. std::string::find returns 0 for an empty needle, so without
// this check a language text that came back empty would match any dialog.
bool contains(const std::string& all, const std::string& part) {
    return !part.empty() && all.find(part) != std::string::npos;
}

// Shared setup for the screen tests. The lambdas given to the server and to the result player
// capture this fixture and read its members when called, so a test may set upgradeReply after the
// screen is already open.
class CardUpgradeScreenTest : public CardUpgraderScreenTest<CardUpgradeViewAlt> {
protected:
    void SetUp() override {
        CardUpgraderScreenTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before anything builds on the base's work.
        if (HasFatalFailure()) return;
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The recorder stands in for the selector module that a filter opens. It counts entries
        // and keeps the last parameters, which lets a test compare the offered list without a real
        // picker on the stage.
        picker = replaceWithRecorder(modules, "CModuleScrollSelector");
        ASSERT_TRUE(picker);
        Json cards = Json::array();
        // Type 901 has five forms, 9011 to 9015, whose figures rise with the level: form 9014 gets
        // leadership 1 + 4 = 5 and power 100 + 20 * 4 = 180. Those are the after-upgrade values
        // the preview tests expect.
        for (int l = 1; l <= 5; ++l) cards.push_back(form(9010 + l, 901, l, 1, 1, 1 + l, 100 + 20 * l));
        // Type 902 ends at level 4 and type 903 at level 3, so the tests of the cap can use a card
        // that runs out of forms before the level table runs out of columns.
        for (int l = 1; l <= 4; ++l) cards.push_back(form(9020 + l, 902, l, 1, 1));
        for (int l = 1; l <= 3; ++l) cards.push_back(form(9030 + l, 903, l, 2, 2));
        cards.push_back(form(9041, 904, 1, 4, 3));
        cards.push_back(form(2001, 201, 1, 1, 0));
        cards.push_back(form(1501, 150, 1, 1, 1));  // sorts before the exp card
        putTable("cardbase", cards);
        // One row per rarity. Column levelN is the exp needed to leave level N, gain is what a
        // plain level-1 card of that rarity gives as material, and coincoeff is the coins paid per
        // point of exp. A rarity-1 material thus gives 5 exp and costs 5 * 10 = 50 coins.
        auto lv = [](int r, int a, int b, int c, int d, int gain) {
            return Json{{"rarity", std::to_string(r)},  {"level1", std::to_string(a)},
                        {"level2", std::to_string(b)},  {"level3", std::to_string(c)},
                        {"level4", std::to_string(d)},  {"level5", "99999999"},
                        {"gain", std::to_string(gain)}, {"coincoeff", "10"}};
        };
        putTable("cardLevelup", Json::array({lv(1, 25, 50, 75, 100, 5), lv(2, 100, 150, 200, 250, 10),
                                             lv(3, 500, 800, 1100, 1200, 20), lv(4, 1000, 1300, 1600, 1800, 50)}));
        // Card 2001 has its own exp value here. It gives 150 instead of the 5 its rarity would
        // give, and so costs 1500 coins.
        putTable("xdata", Json::array({{{"id", "2001"}, {"expAdd", "150"}}}));
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts({{"CARD_NAME_901", "甲"},
                                                  {"CARD_NAME_902", "乙"},
                                                  {"CARD_NAME_903", "丙"},
                                                  {"CARD_NAME_904", "丁"},
                                                  {"CARD_NAME_201", "经验卡"},
                                                  {"CARD_NAME_150", "戊"}}));
        // The reset follows the tables and texts and comes before the data modules are entered, so
        // that card data read from here on comes from the test's own rows.
        CardDataManager::reset();
        for (const char* d : {"CDataUserInfo", "CDataCards", "CDataDeck"}) CEngine::enterDataModule(d);
        scripted().onRequest(CardUpgradeViewAlt::ROUTE_UPGRADE, [this](const Json& msg) {
            asked.push_back(msg);
            return upgradeReply;
        });
        scripted().onRequest(CardUpgradeViewAlt::ROUTE_ALL_CARDS, [this](const Json&) { return allCards; });
        // Replaces the animation with a stub that keeps the result and the completion callback.
        // The screen goes on to the new level and its message when the callback runs, so a test
        // can check the state before and after that moment.
        CardUpgradeViewAlt::resultPlayer() = [this](CardUpgradeViewGpu&, const CardUpgradeViewAlt::Result& r,
                                                    std::function<void()> done) {
            played.push_back(r);
            endResult = std::move(done);
        };
        scripted().onRequest(GuideService::ROUTE_GET, [this](const Json&) { return Json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, [this](const Json& m) {
            passed.push_back(m);
            return Json{{"guide", m["guide"]}, {"step", 1}};
        });
        // The tutorial is behind the player unless a test says otherwise.
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {{"gcard_upgrade", 3}}, 10, 30));
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        // The player hook is reached through the class and outlives the fixture. It has to be put
        // back before the fixture goes, because the stub captures this.
        CardUpgradeViewAlt::resultPlayer() = CardUpgradeViewAlt::playResultOverlay;
        // The stored callback is dropped before the base tears the screen down, so nothing it
        // holds lives on past that point.
        endResult = nullptr;
        CardUpgraderScreenTest::TearDown();
        CardDataManager::reset();
    }

    void own(const Json& items, const Json& decks = Json::array(), int coin = 100000) { ownCards(items, decks, coin); }
    void open(int oid) { enterFor(oid, false); }
    // The text of the queued message open now; empty when none is open.
    std::string queuedText() {
        auto d = QELDialogQueue::o().currentDialog();
        if (!std::dynamic_pointer_cast<RewardBoxMsg>(d) || d->closed())
            return d ? std::string("<").append(d->qualifiedClassName()).append(d->closed() ? " closed>" : ">")
                     : "<none>";
        std::string all;
        // A std::function is needed because the lambda calls itself for the children.
        std::function<void(platform::display::DisplayObject&)> walk = [&](platform::display::DisplayObject& o) {
            // The bar after each field keeps neighbouring texts apart, so a searched phrase cannot
            // match across the end of one field and the start of the next.
            if (auto* tf = dynamic_cast<platform::display::TextField*>(&o)) all += tf->text() + "|";
            if (auto* c = dynamic_cast<platform::display::DisplayObjectContainer*>(&o))
                for (const auto& child : c->children()) walk(*child);
        };
        walk(*d);
        return all;
    }

    std::shared_ptr<RecordingModule> picker;
    std::shared_ptr<QCpuLayerScene> starter;
    std::vector<Json> asked, passed;
    Json upgradeReply, guides = Json::array();
    std::vector<CardUpgradeViewAlt::Result> played;
    std::function<void()> endResult;
};

TEST_F(CardUpgradeScreenTest, OffersNoHeroVipDeckMemberNorTheCardItself) {
    Json hero = {{"uid", 101},   {"cardorderid", 1}, {"cardid", 1011},  {"exp", 0},   {"level", 1},       {"rarity", 5},
                 {"groupid", 3}, {"elementalid", 6}, {"leadership", 1}, {"power", 1}, {"cardmaxlevel", 5}};
    // Each owned card but two has one reason to be left out: 1 is the hero, 2 is the card being
    // upgraded, 3 sits in the default deck, 5 in a deck that is not the default, and 7 is a vip
    // card. Cards 3, 4 and 7 share the id 9021, so the exclusion must go by the order id and the
    // flag, not by the card id.
    ASSERT_NO_FATAL_FAILURE(
        own(Json::array({hero, owned(2, 9011, 1, 1, 10), owned(3, 9021), owned(4, 9021), owned(5, 9031, 1, 2),
                         owned(6, 2001), owned(7, 9021, 1, 1, 0, {{"vipcard", true}})}),
            Json::array({{{"deckid", 1}, {"isdefault", 1}, {"deckcontent", Json::array({3})}},
                         {{"deckid", 2}, {"isdefault", 0}, {"deckcontent", Json::array({5})}}})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    auto ids = rowIds();
    // This test is about which cards are offered, so the ids are sorted to leave the list's own
    // order out of it.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int64_t>{4, 6}));
    EXPECT_FALSE(view()->part("nocardMC")->visible());
    EXPECT_EQ(view()->text("selectTxt"), "0张");
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_EQ(view()->text("userCoin"), "100000");
    // The preview stands on the card itself: level 1 with 10 of 25.
    EXPECT_EQ(gpu()->text("exp"), "经验值：10 / 25");
    EXPECT_NEAR(gpu()->barShare("bar"), 10.0 / 25, 0.02);
    EXPECT_FALSE(gpu()->part("bar2")->visible());
}

TEST_F(CardUpgradeScreenTest, AnEmptyListShowsItsSign) {
    // The one other card is in the deck, which leaves no material although the collection is not
    // empty.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(3, 9021)}),
                                Json::array({{{"deckid", 1}, {"isdefault", 1}, {"deckcontent", Json::array({3})}}})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_TRUE(view()->dataProvider().empty());
    EXPECT_TRUE(view()->part("nocardMC")->visible());
}

TEST_F(CardUpgradeScreenTest, TheExpCardPreviewsThreeLevelsAndCostsPerExp) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011, 1, 1, 10), owned(6, 2001), owned(8, 9021)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    // The 10 exp on the card and the 150 from the material make 160. Leaving levels 1, 2 and 3
    // takes 25, 50 and 75, which leaves 10 of the 100 needed at level 4. That gives three passed
    // levels and a cost of 150 * 10 = 1500.
    ASSERT_NO_FATAL_FAILURE(select(6));
    EXPECT_EQ(view()->selectCount(), 1u);
    EXPECT_EQ(view()->text("selectTxt"), "1张");
    EXPECT_EQ(gpu()->text("exp"), "经验值：10 / 100");
    EXPECT_EQ(view()->preview().level, 4);
    EXPECT_EQ(view()->preview().overUpgrade.size(), 3u);
    EXPECT_EQ(view()->text("coin"), "1500");
    // Past a level only the second bar shows; the after-upgrade stats are the level-4 form's.
    EXPECT_FALSE(gpu()->part("bar")->visible());
    EXPECT_TRUE(gpu()->part("bar2")->visible());
    EXPECT_EQ(gpu()->text("newLeader"), "5");
    EXPECT_EQ(gpu()->text("newPower"), "180");
    EXPECT_EQ(gpu()->text("leader"), "2");
    // Taking it back restores the card's own figures.
    ASSERT_NO_FATAL_FAILURE(select(6));
    EXPECT_EQ(view()->selectCount(), 0u);
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_EQ(gpu()->text("exp"), "经验值：10 / 25");
    EXPECT_EQ(gpu()->text("newLeader"), "2");
}

TEST_F(CardUpgradeScreenTest, ATypeEndingAtLevelFourStopsThereWithAFullBar) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9021, 1, 1, 10), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    // The same 160 exp pays 25 and 50 and leaves 85, more than the 75 of level 3. Type 902 has no
    // form above level 4, so the display stays at a full 75 / 75 and lists two passed levels,
    // where type 901 would list three and carry the rest over.
    ASSERT_NO_FATAL_FAILURE(select(6));
    EXPECT_EQ(gpu()->text("exp"), "经验值：75 / 75");
    EXPECT_EQ(view()->preview().overUpgrade.size(), 2u);
    EXPECT_NEAR(gpu()->barShare("bar2"), 1.0, 0.02);
}

TEST_F(CardUpgradeScreenTest, QuestionsComeBeforeTheRequestLevelledFirst) {
    // Each case names a material and the question it must raise. The last one is both levelled and
    // precious and expects the level question; as a single confirmation then sends the request,
    // the second question is not asked on top.
    struct Case {
        const char* what;
        Json material;
        std::string question;  // empty: the request goes at once
    } cases[] = {
        {"a plain level-1 card", owned(5, 9021), ""},
        {"a card with exp", owned(5, 9021, 1, 1, 3), "CARD_UPGRADE_WARN2"},
        {"a precious card", owned(5, 9041, 1, 4), "CARD_UPGRAD_WARN1"},
        {"a levelled precious card asks about its level", owned(5, 9041, 2, 4), "CARD_UPGRADE_WARN2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        asked.clear();
        // The error reply leaves the target card as it was and ends every case with the same
        // failure message, so the cases stay independent of each other.
        upgradeReply = {{"errcode", 500}};
        ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), c.material})));
        ASSERT_NO_FATAL_FAILURE(open(2));
        ASSERT_NO_FATAL_FAILURE(select(5));
        ASSERT_TRUE(tapPart("upgradeButton"));
        if (c.question.empty()) {
            EXPECT_EQ(asked.size(), 1u);
        } else {
            EXPECT_TRUE(asked.empty());
            auto& lang = CToolLanguage::o();
            // The dialog text is the question followed by the shared confirmation line. Nothing
            // may have been sent while it is open.
            EXPECT_EQ(ui().shownMessage("QuestionBox"),
                      lang.getLanguageString(c.question) + lang.getLanguageString("CARD_UPGRADE_CONFIRM"));
            settle(1200);
            ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
            settle(400);
            EXPECT_EQ(asked.size(), 1u);
        }
        // The failure message, then the screen closes for the next case.
        settle(1200);
        EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_ERR"));
        ASSERT_TRUE(ui().tap("MessageBox"));
        settle(400);
        // The screen is left and entered again in each pass because own() replaces the collection,
        // and the next list has to be built from the new cards.
        CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
        settle(400);
    }
}

TEST_F(CardUpgradeScreenTest, NoCoinAndNoSelectionSendNothing) {
    // With 1000 coins the exp card is out of reach. The empty selection is tried first, since
    // afterwards a material is chosen and that message can no longer appear.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001)}), Json::array(), 1000));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_TRUE(tapPart("upgradeButton"));
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_ERR_CARD"));
    ASSERT_TRUE(ui().tap("MessageBox"));
    settle(400);
    ASSERT_NO_FATAL_FAILURE(select(6));  // 1500 coins for 150 exp, 1000 owned
    ASSERT_TRUE(tapPart("upgradeButton"));
    EXPECT_TRUE(asked.empty());
    // This checks that the shortage is not reported as a missing selection; the wording of the
    // message shown instead is left open.
    EXPECT_NE(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_ERR_CARD"));
}

TEST_F(CardUpgradeScreenTest, SuccessRemovesTheEatenRowsPlaysTheResultAndShowsTheNewLevel) {
    ASSERT_NO_FATAL_FAILURE(
        own(Json::array({owned(2, 9011, 1, 1, 10), owned(6, 2001), owned(8, 9021), owned(9, 9031, 1, 2)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(6));
    ASSERT_NO_FATAL_FAILURE(select(8));
    // The reply agrees with the local sums: materials 6 and 8 give 150 + 5 = 155, with the 10
    // already there that makes 165, and 25 + 50 + 75 = 150 pays for three levels, leaving 15 at
    // level 4.
    upgradeReply = {{"expNew", 15}, {"cardIdNew", 9014}, {"cardLevelNew", 4}};
    ASSERT_TRUE(tapPart("upgradeButton"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["cardOid"], 2);
    EXPECT_EQ(asked[0]["costCardsOid"], Json::array({6, 8}));
    // The eaten rows are gone as soon as the reply is in, while the result is still playing. The
    // card's new id and level are checked after endResult has run.
    EXPECT_EQ(rowIds(), std::vector<int64_t>{9});
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].cardIdNew, 9014u);
    EXPECT_EQ(played[0].expAdd, 155u);
    EXPECT_EQ(played[0].overUpgrade.size(), 3u);
    EXPECT_DOUBLE_EQ(played[0].expOld, 10);
    EXPECT_DOUBLE_EQ(played[0].expNew, 15);
    // While the result plays the queue holds its dialogs; the player's tap ends it.
    ASSERT_TRUE(endResult);
    endResult();
    settle(1200);
    EXPECT_EQ(view()->cardId(), 9014);
    EXPECT_EQ(view()->cardLevel(), 4);
    EXPECT_EQ(view()->text("coin"), "0");
    EXPECT_EQ(view()->text("selectTxt"), "0张");
    EXPECT_EQ(gpu()->text("exp"), "经验值：15 / 100");
    EXPECT_EQ(gpu()->text("leader"), "5");
    EXPECT_EQ(gpu()->text("newLeader"), "5") << "no level gained since: the after figures are the card's own";
    EXPECT_EQ(gpu()->text("newPower"), "180");
    EXPECT_PRED2(contains, queuedText(),
                 CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_SUCCESS2", {{"value1", "甲"}, {"value2", 4}}));
}

TEST_F(CardUpgradeScreenTest, ReachingTheCapClosesTheScreenAfterItsMessage) {
    // The card is at level 3 with 70 of 75, so any material carries it to 9024, the last form of
    // its type.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9021, 3, 1, 70), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(6));
    upgradeReply = {{"expNew", 75}, {"cardIdNew", 9024}, {"cardLevelNew", 4}};
    ASSERT_TRUE(tapPart("upgradeButton"));
    ASSERT_TRUE(endResult);
    endResult();
    settle(1200);
    EXPECT_PRED2(contains, queuedText(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_LEVEL_MAX"));
    settle(1000);
    // The tap dismisses the cap message, and the screen closes after that. On its way out it asks
    // the server for all cards, which is why that route is the last one sent.
    ui().tapAt(40, 40);
    settle(800);
    EXPECT_EQ(scripted().routesSent().back(), CardUpgradeViewAlt::ROUTE_ALL_CARDS);
    EXPECT_FALSE(module()->isEnter());
}

TEST_F(CardUpgradeScreenTest, TheResultOverlayPlaysOverTheSceneAndItsEndTapShowsTheNewLevel) {
    // Puts the real overlay back in place of the stub from SetUp. endResult stays empty in this
    // test, so the end has to come from a tap on the stage.
    CardUpgradeViewAlt::resultPlayer() = CardUpgradeViewAlt::playResultOverlay;
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011, 1, 1, 10), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(6));
    upgradeReply = {{"expNew", 15}, {"cardIdNew", 9014}, {"cardLevelNew", 4}};
    ASSERT_TRUE(tapPart("upgradeButton"));
    // The scene is held in a local because the overlay is looked up in the same layer again after
    // it has gone.
    auto gpuScene = QELDirector::o().currentGpuScene();
    ASSERT_TRUE(gpuScene);
    auto overlay = gpuScene->aboveLayer().getChildByName("CardUpgradeAnimationView");
    ASSERT_TRUE(overlay) << "the result plays on the paired scene's GPU above layer";
    // Nothing of the result shows before the player ends the overlay.
    settle(6000);
    EXPECT_EQ(view()->cardId(), 9011);
    EXPECT_FALSE(contains(queuedText(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_SUCCESS2",
                                                                             {{"value1", "甲"}, {"value2", 4}})));
    ui().tapAt(480, 320);
    settle(1200);
    EXPECT_FALSE(gpuScene->aboveLayer().getChildByName("CardUpgradeAnimationView")) << "the overlay takes itself down";
    EXPECT_EQ(view()->cardId(), 9014);
    EXPECT_PRED2(contains, queuedText(),
                 CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_SUCCESS2", {{"value1", "甲"}, {"value2", 4}}));
}

TEST_F(CardUpgradeScreenTest, FailureKeepsTheSelectionAndLetsQueuedDialogsOpen) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011, 1, 1, 10), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(6));
    // Three ways to fail: an error code, a reply without the new card's id and level, and a
    // complete reply whose card id is not in the table. All must end the same way, with no result
    // played and no row removed. The selection survives each pass, so the next one can tap the
    // button without choosing again.
    for (const Json& bad : {Json{{"errcode", 202}, {"errmsg", "材料无效"}}, Json{{"expNew", 1}},
                            Json{{"expNew", 1}, {"cardIdNew", 123456}, {"cardLevelNew", 2}}}) {
        SCOPED_TRACE(bad.dump());
        upgradeReply = bad;
        ASSERT_TRUE(tapPart("upgradeButton"));
        settle(1200);
        EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_ERR"));
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(view()->selectCount(), 1u);
        EXPECT_EQ(rowIds(), std::vector<int64_t>{6});
        // Back on the current card until the selection changes.
        EXPECT_EQ(gpu()->text("exp"), "经验值：10 / 25");
        ASSERT_TRUE(ui().tap("MessageBox"));
        settle(600);
    }
    // Do-not-disturb is off again: a queued message opens at once.
    RewardBoxMsg::popWithData("别的奖励");
    settle(1200);
    EXPECT_PRED2(contains, queuedText(), "别的奖励");
}

TEST_F(CardUpgradeScreenTest, AutoPickTakesTwoOfThreeCopiesAndSkipsTheDear) {
    ASSERT_NO_FATAL_FAILURE(
        own(Json::array({owned(2, 9011), owned(10, 9031, 1, 2), owned(11, 9031, 1, 2), owned(12, 9031, 1, 2),
                         owned(13, 2001), owned(14, 2001), owned(15, 9041, 1, 4), owned(16, 9041, 1, 4)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_TRUE(tapPart("lazyBtn"));
    std::vector<int64_t> picked;
    for (const auto& [oid, cardid] : view()->selectedItems()) picked.push_back(oid);
    EXPECT_EQ(picked, (std::vector<int64_t>{11, 12}));
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_LAZY_MSG2"));
    // The picked rows lead the list.
    const auto order = rowIds();
    // Guards the range below, which reads two elements from the start.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(std::vector<int64_t>(order.begin(), order.begin() + 2), (std::vector<int64_t>{11, 12}));
    // Two rarity-2 materials at 10 exp each, at 10 coins per exp, make 200.
    EXPECT_EQ(view()->text("coin"), std::to_string(2 * 10 * 10));
}

// A filter's caption lies over the middle of its button: a tap on it opens that filter's list and takes the bar
// away.
TEST_F(CardUpgradeScreenTest, ATapOnAFilterCaptionOpensItsList) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    const struct {
        const char* caption;
        int kind;
    } cases[] = {{"filterRaceBtnText", C::SSLIST_FILTER_RACE},
                 {"filterLevelBtnText", C::SSLIST_FILTER_LEVEL},
                 {"filterAttrBtnText", C::SSLIST_FILTER_ELEMENT},
                 {"filterRarityBtnText", C::SSLIST_FILTER_RARITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // The bar is opened anew in each pass because choosing a filter hides it.
        ASSERT_TRUE(tapPart("filterButton"));
        ASSERT_TRUE(view()->filterBar()->visible());
        // One recorder serves all four filters, so the test compares with the count before the tap
        // rather than with a fixed number.
        const int before = picker->entered();
        ASSERT_TRUE(ui().tap(*view()->part(c.caption))) << ui().lastFailure();
        settle(400);
        ASSERT_EQ(picker->entered(), before + 1);
        EXPECT_EQ(ParamRef::get<Json>(picker->lastEnter()["data"]), view()->filterEntries(c.kind));
        EXPECT_FALSE(view()->filterBar()->visible());
    }
}

TEST_F(CardUpgradeScreenTest, AFilterClearsTheSelectionASortKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001), owned(8, 9021), owned(9, 9031, 1, 2)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(8));
    // The handlers are called directly with what the selector would hand back, which leaves the
    // picker out of this test. Card 8 has rarity 1 and gives 5 exp, hence the 50 coins that must
    // survive the sort.
    view()->_onSortListChanged({{"type", C::SSLIST_SORT_POWER_HL}, {"text", "x"}, {"value", C::SSLIST_SORT_POWER_HL}});
    settle();
    EXPECT_EQ(view()->selectCount(), 1u);
    EXPECT_EQ(view()->coinCost(), 50u);
    view()->_onFilterListChanged({{"type", C::SSLIST_FILTER_RARITY}, {"text", "稀有度1"}, {"value", 1}});
    settle();
    EXPECT_EQ(view()->selectCount(), 0u);
    EXPECT_EQ(view()->coinCost(), 0u);
    auto ids = rowIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int64_t>{6, 8}));
    EXPECT_EQ(view()->text("filterRarityBtnText"), "稀有度1");
    // The same kind again replaces its value.
    view()->_onFilterListChanged({{"type", C::SSLIST_FILTER_RARITY}, {"text", "稀有度2"}, {"value", 2}});
    settle();
    EXPECT_EQ(rowIds(), std::vector<int64_t>{9});
}

// Rows leave the view and their renderers serve other rows; coming back, a chosen row still shows it is chosen.
TEST_F(CardUpgradeScreenTest, AChosenRowStaysMarkedAfterScrollingAwayAndBack) {
    Json cards = Json::array({owned(2, 9011)});
    // Twelve copies of the same card, order ids 10 to 21, make the list long enough to scroll the
    // first row away. The mark must therefore follow the order id, as the card id is the same in
    // every row.
    for (int oid = 10; oid < 22; ++oid) cards.push_back(owned(oid, 2001));
    ASSERT_NO_FATAL_FAILURE(own(cards));
    ASSERT_NO_FATAL_FAILURE(open(2));
    const auto first = rowIds().front();
    ASSERT_NO_FATAL_FAILURE(select(first));
    const int last = static_cast<int>(rowIds().size()) - 1;
    gpu()->ScrollToDisplayIndex(last);
    settle(800);
    gpu()->ScrollToDisplayIndex(0);
    settle(800);
    // The renderer is fetched after the scrolling, since the one that drew this row before may now
    // serve another.
    auto* row = gpu()->GetItemRendererAtIndex(0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->marked());
    EXPECT_TRUE(row->part("selectedBg") && row->part("selectedBg")->visible());
    // One tap takes the choice back.
    ASSERT_TRUE(ui().tap(*row->selectArea())) << ui().lastFailure();
    settle(500);
    EXPECT_EQ(view()->selectCount(), 0u);
}

TEST_F(CardUpgradeScreenTest, TheBundleUseIsCountedOncePerScreenAndGivenBackOnExit) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001)})));
    // A bundle without a count reads as 0, so the test compares against the state before entry.
    // The second entry must bring the count to the same value as the first, which would show a use
    // left behind or given back twice.
    const auto before = GpuBundleManager::o().count("card_upgrade_item").value_or(0);
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_EQ(GpuBundleManager::o().count("card_upgrade_item").value_or(0), before + 1);
    ASSERT_TRUE(tapPart("closeButton"));
    settle(800);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(GpuBundleManager::o().count("card_upgrade_item").value_or(0), before);
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_EQ(GpuBundleManager::o().count("card_upgrade_item").value_or(0), before + 1);
}

TEST_F(CardUpgradeScreenTest, TheScreenWithASelectionMatchesTheReference) {
    // The pictures named in the card rows have to be in place before the screen opens and asks for
    // them.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_201_1.png", "card_big_201_1.jpg", "card_small_201_1.jpg"}));
    ASSERT_NO_FATAL_FAILURE(own(Json::array(
        {owned(2, 9011, 1, 1, 10), owned(6, 2001), owned(8, 9021), owned(9, 9031, 2, 2, 40), owned(10, 9041, 1, 4)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_NO_FATAL_FAILURE(select(8));
    gpu()->ScrollToDisplayIndex(0);
    settle(800);
    test::expectScreenLikeReference(ui(), "upgrade_screen.png");
}

TEST_F(CardUpgradeScreenTest, AfterEnterRunsOnlyForTheEntryThatGaveItAndTheAwakenFlagOpensTheAwakening) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001)})));
    auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->cards();
    ASSERT_TRUE(cards && !cards->empty());
    // The record lives in the fixture and the callback in this test's scope, so both outlast every
    // entry below that refers to them.
    record = cards->front();
    int calls = 0;
    auto after = ParamRef::callback([&](const Json&) { ++calls; });
    const auto uses = [] { return GpuBundleManager::o().count("card_upgrade_item").value_or(0); };
    const int before = uses();
    // An entry is a list of the card record, the awaken flag and, if wanted, a function to run
    // after the screen has opened.
    CEngine::enterModule(CModuleCardUpgraderGpu::NAME,
                         Json::array({ParamRef::ref(record), false, ParamRef::ref(after)}));
    settle(800);
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_EQ(calls, 1);
    CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
    settle(400);
    // From the library: two items, no function; the earlier one is not run again.
    CEngine::enterModule(CModuleCardUpgraderGpu::NAME, Json::array({ParamRef::ref(record), false}));
    settle(800);
    ASSERT_TRUE(view() && view()->stage());
    EXPECT_EQ(calls, 1);
    CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
    settle(400);
    EXPECT_EQ(uses(), before);
    // The awaken flag opens the awakening screen over the same GPU half; leaving gives the bundle use back.
    CEngine::enterModule(CModuleCardUpgraderGpu::NAME, Json::array({ParamRef::ref(record), true}));
    settle(800);
    ASSERT_TRUE(module()->view());
    EXPECT_EQ(module()->view()->className(), "CardAwakenViewAlt");
    EXPECT_EQ(uses(), before + 1);
    CEngine::exitModule(CModuleCardUpgraderGpu::NAME);
    settle(400);
    EXPECT_FALSE(module()->scene());
    EXPECT_EQ(uses(), before);
    // A malformed entry opens nothing and does not crash; the next proper one opens the screen.
    CEngine::enterModule(CModuleCardUpgraderGpu::NAME, Json::array({42}));
    settle(400);
    EXPECT_FALSE(module()->scene());
    EXPECT_EQ(uses(), before);
    CEngine::enterModule(CModuleCardUpgraderGpu::NAME, Json::array({ParamRef::ref(record), false}));
    settle(800);
    EXPECT_TRUE(view() && view()->stage());
}

// The guided first upgrade (the tutorial behind step 2).
class CardUpgradeGuideTest : public CardUpgradeScreenTest {
protected:
    // The base setup marks the tutorial as finished, so the lower progress has to be loaded after
    // it and before a test opens the screen.
    void SetUp() override {
        CardUpgradeScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guide.bundle", "guidepig.bundle", "card.bundle"}));
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, {{"gcard_upgrade", 1}}, 10, 30));
    }
    // A part counts as dimmed when it carries any display filter.
    bool dimmed(const std::string& name) { return !view()->part(name)->filters().empty(); }
    // Gives -1 when there is no guide clip or it is not a timeline. In this walk the frame runs
    // two ahead of the step: step 1 shows frame 3, step 2 frame 4, step 3 frame 5 and step 5 frame
    // 7.
    int clipFrame() {
        auto* tl = dynamic_cast<platform::display::TimelineClip*>(view()->guideClip().get());
        return tl ? tl->currentFrame() : -1;
    }
    // Waits even after a failed tap and returns the tap's own outcome, so the caller can assert on
    // it.
    bool tapNode(const platform::display::DisplayObject& node) {
        const bool ok = ui().tap(node);
        settle(400);
        return ok;
    }
};

TEST_F(CardUpgradeGuideTest, LeadsFromTheExpCardToTheRewardsAndCloses) {
    // Card 1501 would sort ahead of the exp card. Its presence shows that the guide moves 2001 to
    // the front rather than finding it there.
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011, 1, 1, 10), owned(5, 1501), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_EQ(view()->guideStep(), 1);
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{6, 5})) << "the exp card leads whatever the order";
    EXPECT_EQ(clipFrame(), 3);
    EXPECT_FALSE(view()->part("closeButton")->visible());
    for (const char* n : {"filterButton", "sortButton", "allButton", "lazyBtn"}) EXPECT_TRUE(dimmed(n)) << n;
    EXPECT_FALSE(gpu()->list()->isEnabled());
    EXPECT_FALSE(gpu()->list()->touchable());

    // With the list disabled, a tap on the clip moves the guide on but chooses nothing.
    ASSERT_TRUE(tapNode(*view()->guideClip()));
    EXPECT_TRUE(view()->selectedItems().empty()) << "the list under the guide takes no taps";
    EXPECT_EQ(view()->guideStep(), 2);
    EXPECT_EQ(clipFrame(), 4);
    ASSERT_TRUE(view()->guideRowLayer());
    // From step 2 a layer of its own stands for the first row. Tapping it selects the exp card
    // although the list beneath stays disabled.
    ASSERT_TRUE(tapNode(*view()->guideRowLayer()));
    EXPECT_EQ(view()->guideStep(), 3);
    EXPECT_EQ(clipFrame(), 5);
    EXPECT_EQ(view()->selectedItems().count(6), 1u) << "the tap took the exp card";
    EXPECT_EQ(view()->selectedItems().size(), 1u);
    EXPECT_EQ(view()->expAdd(), 150u);
    EXPECT_EQ(view()->text("coin"), "1500");

    // 10 + 150 exp pays 25 + 50 + 75 for three levels and leaves 10.
    upgradeReply = {{"expNew", 10}, {"cardIdNew", 9014}, {"cardLevelNew", 4}};
    ASSERT_TRUE(tapPart("upgradeButton")) << ui().lastFailure();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(view()->guideStep(), 4);
    ASSERT_TRUE(endResult);
    endResult();
    settle(1200);
    // Step 4 lasts while the result plays, and ending it leads to step 5. The first progress
    // report has been sent by now; the second follows when the last clip is tapped and the guide
    // returns to step 0.
    EXPECT_EQ(view()->guideStep(), 5);
    EXPECT_PRED2(contains, queuedText(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_MSG_LEVEL_MAX"));
    EXPECT_EQ(passed.size(), 1u);
    ui().tapAt(40, 40);
    settle(800);
    EXPECT_EQ(clipFrame(), 7);
    ASSERT_TRUE(tapNode(*view()->guideClip()));
    EXPECT_EQ(view()->guideStep(), 0);
    EXPECT_EQ(passed.size(), 2u);
    EXPECT_TRUE(view()->part("closeButton")->visible());
    for (const char* n : {"filterButton", "sortButton", "allButton", "lazyBtn"}) EXPECT_FALSE(dimmed(n)) << n;
    EXPECT_TRUE(gpu()->list()->isEnabled());
    // Two card rewards, the second closing the deck overview and the screen.
    bool overviewClosed = false;
    platform::Subscriptions ears;
    // The listener is in place before the rewards are tapped away, because the event comes with
    // the closing of the second one.
    ears.listen(CEventBus::sharedBus(), "close_cardgroup_panel", [&] { overviewClosed = true; });
    // The rewards come through the dialog queue one at a time, so each has to be closed before the
    // next can be current.
    for (int i = 0; i < 2; ++i) {
        settle(1200);
        auto d = QELDialogQueue::o().currentDialog();
        ASSERT_TRUE(d && std::dynamic_pointer_cast<RewardBoxCard>(d)) << "reward " << i;
        ui().tapAt(40, 40);
        settle(800);
    }
    settle(800);
    EXPECT_TRUE(overviewClosed);
    EXPECT_FALSE(module()->isEnter());
}

TEST_F(CardUpgradeGuideTest, WithoutTheExpCardTheOrderStays) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(5, 1501), owned(8, 9021)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    EXPECT_EQ(view()->guideStep(), 1);
    // Without 2001 nothing is moved to the front: 1501 stays ahead of 9021.
    EXPECT_EQ(rowIds(), (std::vector<int64_t>{5, 8}));
}

TEST_F(CardUpgradeGuideTest, AFailedGuidedUpgradeGivesTheScreenBack) {
    ASSERT_NO_FATAL_FAILURE(own(Json::array({owned(2, 9011), owned(6, 2001)})));
    ASSERT_NO_FATAL_FAILURE(open(2));
    ASSERT_TRUE(tapNode(*view()->guideClip()));
    ASSERT_TRUE(view()->guideRowLayer());
    ASSERT_TRUE(tapNode(*view()->guideRowLayer()));
    upgradeReply = {{"errcode", 500}};
    ASSERT_TRUE(tapPart("upgradeButton"));
    settle(1200);
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString("CARD_UPGRADE_ERR"));
    // The guide ends at once rather than going back a step. The lock on the list, the dimmed
    // buttons and the hidden close button must all be undone, or the player would be stuck on the
    // screen.
    EXPECT_EQ(view()->guideStep(), 0);
    EXPECT_FALSE(view()->guideClip());
    EXPECT_TRUE(view()->part("closeButton")->visible());
    for (const char* n : {"filterButton", "sortButton", "allButton", "lazyBtn"}) EXPECT_FALSE(dimmed(n)) << n;
    EXPECT_TRUE(gpu()->list()->isEnabled());
    EXPECT_TRUE(passed.empty()) << "the guide's step is not passed";
}

}  // namespace
}  // namespace zentrove::test
