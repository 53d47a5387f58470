/*
 * Carries a card-library test from server data to a visible screen and back. A test fills the
 * fields at the bottom, open() turns them into guide progress, account and decks, enters the
 * library module and advances time until the view is on the stage. The request handlers read the
 * same fields whenever a request comes in, so a change made later counts from the next request on.
 * Taps, texts and visibility are then looked up below CardLibraryView, while sales, capacity
 * raises and account fetches are recorded for comparison.
 */
#pragma once
// The card library against a scripted server: the owned cards, the decks and
// the account come from the fixture's fields, the sale and the capacity raise
// are answered and recorded, and the screens the library opens are recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/userCards/CDataCards.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/cardLib/CModuleCardLib.h"
#include "game/support/GameUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/cardLib/CardLibraryList.h"
#include "game/ui/cardLib/CardLibraryUnit.h"
#include "game/ui/cardLib/CardLibraryView.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class CardLibFixture : public GameUiTest {
protected:
    using json = Json;
    using V = CardLibraryView;

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        // The capacity is static and outlives a fixture, so it is set both here and in TearDown. A
        // test that needs another value sets it before open().
        CModuleCardCountsCheck::cardCapacity = CModuleCardCountsCheck::DEFAULT_CAPACITY;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "card.bundle", "card_selector.bundle", "card_lib.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleCardShow", "CModuleHeroCardEdit", "CModuleCardUpgraderGpu", "CModuleShop"}) {
            // Those screens have their own tests; here only what the library hands them counts.
            recorders[name] = replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]);
        }
        // The handlers capture this and read the fields when a request arrives, not now, so a test
        // may still assign guides, cards or replies after SetUp.
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(CModuleCardLib::ROUTE_ALL_CARDS, [this](const json&) { return cardsReply; });
        scripted().onRequest(CModuleCardLib::ROUTE_ALL_DECKS, [this](const json&) { return decksReply(); });
        scripted().onRequest(V::ROUTE_SELL, [this](const json& msg) {
            // The message is recorded before the reply is chosen, so a sale the server refuses
            // counts as sent too.
            sold.push_back(msg);
            return sellReply;
        });
        scripted().onRequest(V::ROUTE_ENHANCE, [this](const json& msg) {
            raises.push_back(msg);
            return raiseReply;
        });
        scripted().onRequest(CDataUserInfo::ROUTE_GET, [this](const json&) {
            // The account goes back exactly as the field holds it. A sale or raise does not alter
            // it here, so a changed coin or diamond value could come only from the client.
            ++accountFetches;
            return json{{"accountInfo", account}};
        });
        for (const char* d : {"CDataUserInfo", "CDataCards", "CDataDeck"}) CEngine::enterDataModule(d);
        // The scene beneath the library. Once the library is closed, or failed to open, this has
        // to be the running scene again.
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        CModuleCardCountsCheck::cardCapacity = CModuleCardCountsCheck::DEFAULT_CAPACITY;
        GameUiTest::TearDown();
    }

    // The card-upgrade feature open unless a test says otherwise.
    std::map<std::string, int> steps = {{GuideList::GUIDE_CARD_UP_UNLOCK, 1}};

    // An owned-card item carrying its own stats.
    static json card(int orderId, int cardId, int level = 1, int rarity = 1, const json& extra = json::object()) {
        // The element follows from the order id and stays within 1 to 7: id 6 gives 7, id 7 gives
        // 1.
        json c = {{"uid", 101},
                  {"cardorderid", orderId},
                  {"cardid", cardId},
                  {"exp", 0},
                  {"awaken", 0},
                  {"level", level},
                  {"rarity", rarity},
                  {"groupid", 1},
                  {"elementalid", 1 + orderId % 7},
                  {"leadership", 2},
                  {"power", 100}};
        // Extras come last and win over the defaults: {"awaken", 1} replaces the 0 above,
        // {"vipcard", 1} adds a key.
        for (const auto& [k, v] : extra.items()) c[k] = v;
        return c;
    }
    // The hero card as the server sends it.
    static json heroCard(int orderId, int skill = 1) {
        // Level 3 with a cardmaxlevel of 10 makes a row of three lit and seven dark stars. A skill
        // of 0 stands for a hero without one.
        return {{"uid", 101},
                {"cardorderid", orderId},
                {"cardid", 1011},
                {"exp", 0},
                {"level", 3},
                {"rarity", 5},
                {"groupid", 1},
                {"elementalid", 6},
                {"leadership", 0},
                {"power", 300},
                {"cardmaxlevel", 10},
                {"skilleffecttype", skill},
                {"headpic", "card_head_1011.png"}};
    }
    static json deck(int deckId, const std::vector<int>& orderIds) {
        return {{"uid", 101}, {"deckid", deckId}, {"isdefault", deckId == 1 ? 1 : 0}, {"deckcontent", orderIds}};
    }
    // n plain cards of rarity 1 with order ids 1..n.
    void ownCards(int n) {
        // The reply lists ids upwards, but the library shows the newest first: after ownCards(3)
        // row 0 is order id 3.
        json all = json::array();
        for (int i = 1; i <= n; ++i) all.push_back(card(i, 2001));
        cardsReply = {{"allcards", all}};
    }
    json decksReply() const { return json{{"alldecks", decks}}; }

    // Progress, account and decks set, the library entered and the loop turned until it shows.
    void prepare() {
        // Reads steps, account and decks as they are now, so a test has to change them before it
        // calls open() or prepare().
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, steps, 10, 30));
        CEngine::setData("CDataUserInfo", account);
        CEngine::setData("CDataDeck", decks);
        settle(100);
    }
    void open() {
        ASSERT_NO_FATAL_FAILURE(prepare());
        CEngine::enterModule(CModuleCardLib::NAME);
        // Waits at most 100 turns of 10 ms and stops as soon as the view is on a stage. The view
        // is asked anew on each turn because it is null until the module has made it.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the library did not show";
        settle(300);
    }

    CModuleCardLib* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardLib>(CModuleCardLib::NAME);
    }
    // Null while the library is closed, which the tests use as the sign that it has gone.
    CardLibraryView* view() { return module() ? module()->view().get() : nullptr; }
    void settle(double ms = 300) {
        // Time passes in steps of 20 ms, rounded up: 100 ms are five steps, 50 ms would be three.
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    bool tap(const std::string& part) {
        const bool ok = ui().tap("CardLibraryView/**/" + part);
        // The failure is not fatal, so the test runs on. Callers that cannot go on without the tap
        // assert the returned value.
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    std::string text(const std::string& part) { return ui().text("CardLibraryView/**/" + part).value_or("<none>"); }
    bool shown(const std::string& part) { return ui().visible("CardLibraryView/**/" + part); }
    std::string message() { return ui().shownMessage(); }
    std::string question() { return ui().shownMessage("QuestionBox"); }
    void dismiss() {
        // Without a message the tap would land on the screen below, so nothing is tapped then.
        if (!message().empty()) {
            ui().tapAt(5, 5);
            settle();
        }
    }
    bool answer(bool yes) {
        const bool ok = ui().tap(std::string("QuestionBox/**/") + (yes ? "confirmBtn" : "cancelBtn"));
        if (!ok) ADD_FAILURE() << "answer: " << ui().lastFailure();
        settle();
        return ok;
    }
    // Taps the reward box away once it takes taps, as a player would.
    void closeReward() {
        ASSERT_TRUE(QELDialogQueue::o().currentDialog()) << "no reward box";
        settle(1000);
        ui().tapAt(40, 40);
        settle(700);
    }
    // The index is the place in the shown list, not an order id. Null means no library, no list or
    // no row there.
    CardLibraryUnit* row(int index) { return view() && view()->list() ? view()->list()->rowAt(index) : nullptr; }
    // Brings the item's row into view and taps its sell-mode area.
    bool tapToSell(int index) {
        auto box = view()->list()->scrollBox();
        // Rows are recycled and a long list has fewer of them than cards, so the item is scrolled
        // into view before its row is looked up.
        box->scrollToIndex(static_cast<unsigned>(index), 0, 0);
        settle(100);
        auto* r = row(index);
        if (!r || !r->tapArea()) {
            ADD_FAILURE() << "no sell-mode row " << index;
            return false;
        }
        const bool ok = ui().tap(*r->tapArea());
        if (!ok) ADD_FAILURE() << "tap row " << index << ": " << ui().lastFailure();
        settle(700);
        return ok;
    }
    // The order ids of the shown list.
    std::vector<int> shownIds() {
        std::vector<int> out;
        for (const auto& c : view()->shownCards()) out.push_back(static_cast<int>(c->cardOrderId));
        return out;
    }
    static std::vector<int> idsOf(const UserCardUtil::List& list) {
        std::vector<int> out;
        // An empty entry becomes -1, so it shows up in a comparison instead of being dropped.
        for (const auto& c : list) out.push_back(c ? static_cast<int>(c->cardOrderId) : -1);
        return out;
    }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    static std::vector<int> storedIds() {
        auto* d = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
        // Reads the stored cards and not the view's. A store that is not loaded gives the same
        // empty list as a store without cards.
        return d && d->cards() ? idsOf(*d->cards()) : std::vector<int>{};
    }

    json guides = json::array();
    json cardsReply = {{"allcards", json::array()}};
    json decks = json::array();
    json account = {{"uid", 101}, {"level", 10}, {"coin", 1000}, {"diamond", 500}};
    json sellReply = {{"status", "ok"}};
    json raiseReply = {{"cap", 250}};
    // Both grow over the whole test. A test that loops over cases and checks the size clears them
    // itself.
    std::vector<json> sold, raises;
    int accountFetches = 0;
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test
