#pragma once
// The deck editor against a scripted server: the owned cards and the stored
// decks come from the fixture's fields, the player's guide progress is set,
// and the card details are recorded instead of shown.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/CListItemRender.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/cardEdit/CModuleCardEdit.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/support/GameUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/cardEdit/CardEditDeckList.h"
#include "game/ui/cardEdit/CardEditSelectList.h"
#include "game/ui/cardEdit/CardEditView.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/scrollSelector/ScrollSelectUnit.h"
#include "game/ui/scrollSelector/ScrollSelectView.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class CardEditFixture : public GameUiTest {
protected:
    using json = Json;

    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles(
            {"msgbox.bundle", "card.bundle", "guidepig.bundle", "card_selector.bundle", "card_edit.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The details screen has its own tests; here only what the editor hands it counts.
        cardShow = replaceWithRecorder(modules, "CModuleCardShow");
        ASSERT_TRUE(cardShow);
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"status", "ok"}});
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, guideSteps(), level(), 30));
        scripted().onRequest(CModuleCardEdit::ROUTE_ALL_CARDS, [this](const json&) { return cardsReply; });
        scripted().onRequest(CModuleCardEdit::ROUTE_ALL_DECKS, [this](const json&) {
            return json{{"alldecks", decks}};
        });
        scripted().onRequest(CardEditView::ROUTE_SET_DECK, [this](const json&) { return saveReply; });
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }

    // Past the guided first edit, with eight-card decks and deck editing open.
    virtual std::map<std::string, int> guideSteps() const {
        return {{CardEditView::GUIDE, 2}, {"guide_card_edit_unlock", 1}, {"guide_eight_unlocked", 1}};
    }
    // Level 30: a cost limit of 70, which the tests' decks stay under.
    virtual int level() const { return 30; }

    // An owned-card item that carries its own stats.
    static json card(int orderId, int cardId, int level = 1, int rarity = 1) {
        return {{"uid", 101},       {"cardorderid", orderId}, {"cardid", cardId}, {"exp", 0},
                {"awaken", 0},      {"level", level},         {"rarity", rarity}, {"groupid", 1},
                {"elementalid", 1}, {"leadership", 2},        {"power", 100}};
    }
    // Card ids of distinct card types, from the card table.
    static int cardIdOf(int i) {
        static const int ids[] = {2001,  2012,  2021,  2031,  2041,   2051,   2061,   2071,
                                  30011, 30041, 30051, 80031, 100011, 100021, 100031, 20061};
        return ids[i % 16];
    }
    // Owned cards with order ids from..to (card ids of distinct types).
    static json ownedRange(int from, int to) {
        json out = json::array();
        for (int id = from; id <= to; ++id) out.push_back(card(id, cardIdOf(id - from)));
        return out;
    }
    static json deck(int deckId, const std::vector<int>& orderIds, bool isDefault = false) {
        return {{"uid", 101}, {"deckid", deckId}, {"isdefault", isDefault ? 1 : 0}, {"deckcontent", orderIds}};
    }
    // The stored decks, as game initialisation would have left them.
    void storeDecks() { CEngine::setData("CDataDeck", decks); }

    CModuleCardEdit* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardEdit>(CModuleCardEdit::NAME);
    }
    CardEditView* view() { return module() ? module()->view().get() : nullptr; }

    // Stores the decks, enters the editor and turns the loop until it shows.
    void enter(const json& params = nullptr) {
        storeDecks();
        CEngine::enterModule(CModuleCardEdit::NAME, params);
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the deck editor did not show";
        settle(200);
    }
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }

    static std::vector<int> idsOf(const UserCardUtil::List& list) {
        std::vector<int> out;
        for (const auto& c : list) out.push_back(c ? static_cast<int>(c->cardOrderId) : -1);
        return out;
    }
    // The order ids the select list's grid shows, resolved from its items.
    std::vector<int> selectShown() {
        std::vector<int> out;
        const auto& items = view()->selectList()->scrollBox()->dataProvider;
        for (const auto& item : *items) {
            auto r = UserCardUtil::recordOf(item);
            out.push_back(r ? static_cast<int>(r->cardOrderId) : -1);
        }
        return out;
    }
    // The deck grid's items: order ids of cards, 0 for an empty slot.
    std::vector<int> deckShown() {
        std::vector<int> out;
        for (const auto& item : *view()->deckList()->scrollBox()->dataProvider) {
            if (item.is_object() && item.contains("showEmpty")) {
                out.push_back(0);
                continue;
            }
            auto r = UserCardUtil::recordOf(item);
            out.push_back(r ? static_cast<int>(r->cardOrderId) : -1);
        }
        return out;
    }
    static std::vector<int> withEmpties(std::vector<int> ids, size_t minSize = 8) {
        while (ids.size() < minSize) ids.push_back(0);
        return ids;
    }

    // The pool cell of a list that shows the card of that order id.
    CListItemRender* cellOf(CListBase& list, int orderId) {
        for (const auto& u : list.scrollBox()->units()) {
            auto* cell = dynamic_cast<CListItemRender*>(u.get());
            auto r = cell ? UserCardUtil::recordOf(cell->data()) : nullptr;
            if (r && static_cast<int>(r->cardOrderId) == orderId && cell->visible()) return cell;
        }
        return nullptr;
    }
    bool tapCard(CListBase& list, int orderId) {
        auto* cell = cellOf(list, orderId);
        if (!cell) {
            ADD_FAILURE() << "no cell shows card " << orderId;
            return false;
        }
        const bool ok = ui().tap(*cell);
        if (!ok) ADD_FAILURE() << "tap card " << orderId << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    bool tapPart(const std::string& part) {
        const bool ok = ui().tap("CardEditView/**/" + part);
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    std::string text(const std::string& part) {
        auto tf = view()->textField(part);
        return tf ? tf->text() : "<none>";
    }

    // The option picker's row showing that text, tapped.
    bool pick(const std::string& rowText) {
        settle(100);
        auto* row = OptionPicker::row(ui(), rowText);
        if (!row) {
            ADD_FAILURE() << "the picker shows no row " << rowText;
            return false;
        }
        const bool ok = ui().tap(*row);
        settle();
        return ok;
    }
    // Closes the picker by a tap on its catcher beside the options, without a pick.
    bool dismissPicker() {
        settle(100);
        if (!pickerShown()) {
            ADD_FAILURE() << "no picker to dismiss";
            return false;
        }
        ui().tapAt(20, 620);
        settle();
        return !pickerShown();
    }
    bool pickerShown() { return OptionPicker::shown(); }

    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    std::string message() { return ui().shownMessage(); }
    std::string question() { return ui().shownMessage("QuestionBox"); }
    static std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }

    json guides = json::array();
    json cardsReply = {{"allcards", json::array()}};
    json decks = json::array();
    json saveReply = {{"status", "ok"}, {"alldecks", json::array()}};
    std::shared_ptr<Recording<CModuleBase>> cardShow;
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test
