#pragma once
// What the tests of the screens over the GPU card list share: the art of the list and its pickers, card details
// recorded, the module with its two halves, the rows shown, a tap on a row's select area and one on a named part
// of the screen; and owned cards and decks as the server sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// An owned card of the card list reply, with the fields the screens read; `extra` overrides or adds.
inline Json ownedCard(int oid, int cardid, int level, int rarity, int group, const Json& extra = Json::object()) {
    Json c = {{"uid", 101},     {"cardorderid", oid}, {"cardid", cardid}, {"exp", 0},
              {"level", level}, {"rarity", rarity},   {"groupid", group}, {"elementalid", 1},
              {"awaken", 0},    {"leadership", 3},    {"power", 100},     {"vipcard", false}};
    for (const auto& [k, v] : extra.items()) c[k] = v;
    return c;
}

// The default deck, empty, and a second deck holding these order ids.
inline Json twoDecks(std::vector<int> oids) {
    return Json::array({{{"deckid", 1}, {"isdefault", 1}, {"deckcontent", Json::array()}},
                        {{"deckid", 2}, {"isdefault", 0}, {"deckcontent", Json(oids)}}});
}

template <class Module, class View>
class CardListScreenTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card_selector.bundle", "card_lib.bundle"}));
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"smallcard"}));
        ASSERT_NO_FATAL_FAILURE(copyGpuBundles({"card_upgrade_item"}));
        details = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleCardShow");
        ASSERT_TRUE(details);
    }
    Module* module() { return CEngine::sharedEngine().moduleManager().getModuleAs<Module>(Module::NAME); }
    View* view() { return module() ? dynamic_cast<View*>(module()->view().get()) : nullptr; }
    CardUpgradeViewGpu* gpu() { return module() ? module()->gpuView().get() : nullptr; }
    void settle(double ms = 300) {
        for (double t = 0; t < ms; t += 20) advance(20);
    }
    std::vector<int64_t> rowIds() {
        std::vector<int64_t> v;
        for (const auto& r : view()->dataProvider()) v.push_back(CardUpgradeRules::num(r, "cardorderid"));
        return v;
    }
    int indexOf(int64_t oid) {
        const auto ids = rowIds();
        const auto at = std::find(ids.begin(), ids.end(), oid);
        return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
    }
    // The shown renderer of the row of that order id, scrolled to; null when there is no such row.
    CardItemRendererGpu* rowOf(int64_t oid) {
        const int index = indexOf(oid);
        if (index < 0) return nullptr;
        gpu()->ScrollToDisplayIndex(index);
        settle(500);
        return gpu()->GetItemRendererAtIndex(index);
    }
    // Taps the select area of the shown row of that order id, through the GPU list.
    void select(int64_t oid) {
        ASSERT_GE(indexOf(oid), 0) << "no row " << oid;
        auto* row = rowOf(oid);
        ASSERT_TRUE(row) << "row " << oid << " is not shown";
        ASSERT_TRUE(ui().tap(*row->selectArea())) << ui().lastFailure();
        settle(500);
    }
    bool tapPart(const std::string& name) {
        auto p = view()->part(name);
        const bool ok = p && p->visible() && ui().tap(*p);
        settle(400);
        return ok;
    }

    std::shared_ptr<RecordingModule> details;
};

}  // namespace zentrove::test
