/*
 * Brings the deck overview up for a test and offers short calls to drive and read it. SetUp
 * registers replies that look at the fixture's fields when a request arrives, so a test can still
 * fill them afterwards; prepare() then writes level, VIP and guide steps into the game's data and
 * reloads the decks. open() does this, enters the module and waits for the view. The calls that
 * tap let the loop run on before they return, so the next read sees the result, and the readers
 * look the view up afresh and report its absence instead of failing on it.
 */
#pragma once
// The deck overview against a scripted server: the owned cards and the decks
// answered from the fixture's fields, the player's account, VIP level and
// guide progress set, and the screens the overview opens recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/deck/CDataDeck.h"
#include "game/module/cardGroup/CModuleCardGroup.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/support/GameUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/cardGroup/CardGroupList.h"
#include "game/ui/cardGroup/CardGroupMainView.h"
#include "game/ui/cardGroup/CardGroupUint.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class CardGroupFixture : public GameUiTest {
protected:
    using json = Json;

    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked before going on without a working game.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles(
            {"msgbox.bundle", "card.bundle", "guidepig.bundle", "card_selector.bundle", "card_group.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleCardShow", "CModuleCardEdit", "CModuleCardLib", "CModuleShareWeibo",
                                 "CModuleVip", "CModulePlayerInfo"}) {
            // Those screens have their own tests; here only what the overview hands them counts.
            recorders[name] = replaceWithRecorder(modules, name);
            // A null recorder means that the replacement did not work; going on would make later
            // checks dereference null.
            ASSERT_TRUE(recorders[name]);
        }
        // The list is read at request time, so the progress that prepare() loads later is what the
        // reply holds.
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(CModuleCardGroup::ROUTE_ALL_CARDS, [this](const json&) { return cardsReply; });
        scripted().onRequest(CDataDeck::ROUTE_GET_ALL_DECKS, [this](const json&) { return json{{"alldecks", decks}}; });
        // The deck module is missing here on purpose: prepare() enters it once the test has set
        // its decks.
        for (const char* d : {"CDataUserInfo", "CDataUserVipInfo", "CDataCards"}) CEngine::enterDataModule(d);
        // A scene beneath the overview, so tests can check that closing or failing leads back to
        // it.
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }

    // Every tutorial of the overview passed, eight-card decks and deck editing unlocked.
    std::map<std::string, int> steps = {{"gcard_deck_edit", 3},        {"gcard_upgrade", 1},
                                        {"guide_card_edit_unlock", 1}, {"gudie_card_up_unlock", 1},
                                        {"guide_eight_unlocked", 1},   {"guide6", 1}};
    int level = 2;  // a cost limit of 14
    int vip = 0;

    // An owned card of the card table with that order id and level.
    static json card(int orderId, int cardId, int cardLevel = 1) {
        Card row;
        // The card table is needed only for the thumbnail; the other values are made up here.
        row.initWithCardid(cardId);
        // Rarity and element follow from the order id, so neighbouring cards differ: order id 7
        // gives rarity 1 + 7 % 5 = 3 and element 1 + 7 % 7 = 1.
        return {{"uid", 101},         {"cardorderid", orderId},
                {"cardid", cardId},   {"exp", 0},
                {"level", cardLevel}, {"rarity", 1 + orderId % 5},
                {"groupid", 1},       {"elementalid", 1 + orderId % 7},
                {"leadership", 2},    {"power", 120},
                {"awaken", 0},        {"thumbnail", row.text("thumbnail")}};
    }
    // The deck's content lists order ids, which name single owned cards, and not card ids, which
    // several owned cards can share.
    static json deck(int deckId, bool isDefault, const json& orderIds) {
        return {{"uid", 101}, {"deckid", deckId}, {"isdefault", isDefault ? 1 : 0}, {"deckcontent", orderIds}};
    }
    // n cards 1..n of card 2001, each of that level.
    void ownCards(int n, int cardLevel = 1) {
        json all = json::array();
        for (int i = 1; i <= n; ++i) all.push_back(card(i, 2001, cardLevel));
        cardsReply = {{"allcards", all}};
    }

    // The progress, account and decks set as game initialisation leaves them.
    void prepare() {
        // Held replies wait for scripted().reply.
        if (!holdSetDefault)
            scripted().onRequest(CardGroupMainView::ROUTE_SET_DEFAULT, [this](const json& msg) {
                // Recorded before the answer goes out; the reply field is read at this moment, so
                // a test may change it up to the tap.
                setDefaultSent.push_back(msg);
                return setDefaultReply;
            });
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, steps, level, 30));
        // The same level goes into the guide progress and the account, so unlocks and the cost
        // limit agree.
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", level}, {"nickname", "卡牌大师"}, {"headpic", ""}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", vip}});
        // The module may still hold the decks of an earlier open(). Entering it anew makes it
        // request them again, and the wait after it lets the reply arrive.
        CEngine::exitDataModule("CDataDeck");
        CEngine::enterDataModule("CDataDeck");
        settle(100);
    }
    // Enters the overview and turns the loop until it is up.
    void open() {
        // Assertions in a helper only leave the helper, so callers wrap open() in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_NO_FATAL_FAILURE(prepare());
        CEngine::enterModule(CModuleCardGroup::NAME);
        // Waits at most 100 turns of 10 ms, one second of game time, and stops as soon as the view
        // is on the stage.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the overview did not show";
        settle(300);
    }

    CModuleCardGroup* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardGroup>(CModuleCardGroup::NAME);
    }
    // The pointer is borrowed from the module and ends with the view, so call this again after
    // anything that may close the overview.
    CardGroupMainView* view() { return module() ? module()->view().get() : nullptr; }
    void settle(double ms = 300) {
        // Time passes in steps of 20 ms, so 300 ms are 15 turns of the loop, which lets one reply
        // or event lead to the next.
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    bool tap(const std::string& part) {
        const bool ok = ui().tap("CardGroupMainView/**/" + part);
        // Reports the failure without ending the test; callers that cannot go on check the
        // returned value.
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    std::string text(const std::string& part) { return ui().text("CardGroupMainView/**/" + part).value_or("<none>"); }
    platform::display::TextField* label(const std::string& part) {
        // Null both when nothing has that name and when the object found is not a text field.
        return dynamic_cast<platform::display::TextField*>(ui().find("CardGroupMainView/**/" + part));
    }
    platform::display::DisplayObject* part(const std::string& name) {
        return ui().find("CardGroupMainView/**/" + name);
    }
    // Opens the deck switch and picks that deck's entry.
    void pickDeck(int deckId) {
        ASSERT_TRUE(tap("card_switch_btn"));
        for (int i = 0; i < 100 && !OptionPicker::shown(); ++i) advance(10);
        ASSERT_TRUE(OptionPicker::shown()) << "the picker did not show";
        ui().frame();
        // The row is found by the name the deck rules give, so this also works for a position
        // without a stored deck.
        auto* row = OptionPicker::row(ui(), DeckScreenRules::deckName(deckId));
        ASSERT_NE(row, nullptr) << deckId;
        ASSERT_TRUE(ui().tap(*row)) << ui().lastFailure();
        settle();
    }
    std::string message() { return ui().shownMessage(); }
    void dismiss() {
        // Without a box the tap would land on the overview itself, so nothing is tapped then.
        if (!message().empty()) {
            ui().tapAt(5, 5);
            settle();
        }
    }
    // The grid's items as "card <order id>" or "empty".
    std::vector<std::string> gridItems() {
        std::vector<std::string> out;
        if (!view() || !view()->list()) return out;
        for (const auto& item : *view()->list()->content()) {
            // The empty marker is checked before a card record is looked up. An item that is
            // neither shows as "?", so it stands out in a comparison and keeps its position.
            if (item.is_object() && item.contains("showEmpty")) out.push_back("empty");
            else if (auto rec = UserCardUtil::recordOf(item))
                out.push_back("card " + std::to_string(int(rec->cardOrderId)));
            else out.push_back("?");
        }
        return out;
    }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    // The stored decks' default flags, by position.
    static std::vector<bool> defaultFlags() {
        std::vector<bool> out;
        // An empty result means that the deck module is not entered, or that it holds no decks.
        if (auto* d = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"))
            for (const auto& deck : d->decks()) out.push_back(deck.isDefault);
        return out;
    }

    json guides = json::array();
    json cardsReply = {{"allcards", json::array()}};
    json decks = json::array();
    json setDefaultReply = {{"status", "ok"}};
    // Read by prepare() only. A handler registered by an earlier prepare() stays, so set this
    // before the first one.
    bool holdSetDefault = false;
    // Not cleared by open(), so a test that opens the overview several times clears it itself.
    std::vector<json> setDefaultSent;
    // Keyed by the name of the replaced module; a name that SetUp does not list yields a null
    // pointer.
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test
