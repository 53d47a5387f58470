#pragma once
// The card catalogue against a scripted server: a card table of the test's own
// rows, the owned types answered from the fixture's field, and card details
// recorded instead of shown.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/handbook/CModuleHandbook.h"
#include "game/support/GameUiTest.h"
#include "game/support/OptionPicker.h"
#include "game/ui/handbook/HandBookMainView.h"
#include "game/ui/handbook/HandbookCard.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// A card-table row as the tables give it: every value a text.
inline Json cardRow(int cardid, int type, int rarity, int groupid, const std::string& headpic = "card_head_201_1.png",
                    const std::string& showinbook = "1") {
    return {{"cardid", std::to_string(cardid)},
            {"cardtype", std::to_string(type)},
            {"level", "1"},
            {"rarity", std::to_string(rarity)},
            {"awaken", "0"},
            {"groupid", std::to_string(groupid)},
            {"elementalid", "1"},
            {"showinbook", showinbook},
            {"headpic", headpic},
            {"leadership", "2"},
            {"power", "100"}};
}

// Types 301..3nn, one row each (card id type * 10 + 1), in races 1 to 4 and rarities 1 to 5 by turns.
inline Json manyTypes(int n) {
    Json rows = Json::array();
    for (int i = 0; i < n; ++i) rows.push_back(cardRow((301 + i) * 10 + 1, 301 + i, 1 + i % 5, 1 + i % 4));
    return rows;
}

class HandbookFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card_selector.bundle", "handbook.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_0000.png", "card_head_201_1.png", "card_head_202_1.png"}));
        details = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleCardShow");
        ASSERT_TRUE(details);
        scripted();
        starter = std::make_shared<QCpuLayerScene>("starter");
        QELDirector::o().pushScene(starter);
        settle(100);
    }
    void TearDown() override {
        GameUiTest::TearDown();
        // The table rows of this test must not serve the next one.
        CardDataManager::reset();
    }

    // The card table of the test; its types the language table does not name are named "卡<type>".
    void useCards(Json rows) {
        std::map<std::string, std::string> names;
        for (const auto& row : rows) {
            const std::string key = "CARD_NAME_" + row.value("cardtype", std::string());
            if (!CToolLanguage::o().hasLanguageString(key)) names[key] = "卡" + row.value("cardtype", std::string());
        }
        ASSERT_NO_FATAL_FAILURE(addLanguageTexts(names));
        putTable("cardbase", std::move(rows));
        CardDataManager::reset();
    }
    // The reply telling which types the player has owned: {type: [ids]}.
    void own(const Json& owned) { reply = {{"cards", owned.dump()}}; }

    // Enters the catalogue, answered with the fixture's reply (without open a request waits
    // for scripted().reply), and turns the loop until its pages are up and the pictures are in.
    void open() {
        scripted().onRequest(CModuleHandbook::ROUTE_GET, [this](const Json&) { return reply; });
        CEngine::enterModule(CModuleHandbook::NAME);
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the catalogue did not show";
        settle(300);
    }

    CModuleHandbook* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHandbook>(CModuleHandbook::NAME);
    }
    HandBookMainView* view() { return module() ? module()->view().get() : nullptr; }
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    static std::string path(const std::string& part) { return "HandBookMainView/**/" + part; }
    bool tap(const std::string& part) {
        const bool ok = ui().tap(path(part));
        if (!ok) ADD_FAILURE() << "tap " << part << ": " << ui().lastFailure();
        settle();
        return ok;
    }
    std::string text(const std::string& part) { return ui().text(path(part)).value_or("<none>"); }
    bool shown(int slot) { return ui().visible(path("card" + std::to_string(slot))); }
    // The card ids the shown slots hold, slot 1 first.
    std::vector<int> shownCards() {
        std::vector<int> out;
        for (int i = 1; i <= HandBookMainView::SLOTS; ++i)
            if (shown(i)) out.push_back(view()->slot(i - 1)->card().cardid());
        return out;
    }
    std::string pictureOf(int slot) {
        auto* s = view()->slot(slot - 1);
        return s && s->picture() ? s->picture()->source() : "<none>";
    }
    // Opens the filter bar, the picker from one of its buttons, and picks the row of that text.
    void choose(const std::string& button, const std::string& row) {
        if (!view()->filterBar()->visible()) {
            ASSERT_TRUE(tap("filterBtn"));
        }
        // The caption covers the button's middle: the press goes beside it.
        ASSERT_TRUE(ui().tapInside(path("filterBar/" + button))) << ui().lastFailure();
        settle();
        for (int i = 0; i < 100 && !OptionPicker::shown(); ++i) advance(10);
        ASSERT_TRUE(OptionPicker::shown()) << "the picker did not show";
        ui().frame();
        auto* r = OptionPicker::row(ui(), row);
        ASSERT_NE(r, nullptr) << row;
        ASSERT_TRUE(ui().tap(*r)) << ui().lastFailure();
        settle();
    }
    static std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

    Json reply = {{"cards", "{}"}};
    std::shared_ptr<RecordingModule> details;
    std::shared_ptr<QCpuLayerScene> starter;
};

}  // namespace zentrove::test
