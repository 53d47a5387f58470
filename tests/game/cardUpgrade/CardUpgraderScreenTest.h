#pragma once
// What the level-up and the awakening screen tests share: the player's cards and decks, the entry for one card,
// the module with its two halves, and taps on the GPU list's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "game/cardUpgrade/CardListScreenTest.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/UserCardsParser.h"
#include "game/module/cardUpgrade/CModuleCardUpgraderGpu.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "game/ui/cardUpgrade/CardUpgradeRules.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "platform/ui/Button.h"

namespace zentrove::test {

template <class View>
class CardUpgraderScreenTest : public CardListScreenTest<CModuleCardUpgraderGpu, View> {
protected:
    using Base = CardListScreenTest<CModuleCardUpgraderGpu, View>;
    using Base::advance;
    using Base::module;
    using Base::settle;
    using Base::view;

    // The owned cards (as getAllCards gives them), the decks and the coins; the card list route answers the same.
    void ownCards(const Json& items, const Json& decks, int coin) {
        UserCardsParser parser;
        const auto* list = parser.initWithData({{"allcards", items}}, true);
        ASSERT_TRUE(list);
        CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->setCards(*list, false);
        CEngine::setData("CDataDeck", decks);
        CEngine::setData("CDataUserInfo", {{"coin", coin}, {"diamond", 0}});
        allCards = {{"allcards", items}, {"cardcap", 60}};
        settle(50);
    }
    // Enters the module for the owned card of that order id and turns the loop until the screen shows.
    void enterFor(int oid, bool awaken) {
        auto* cards = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards")->cards();
        ASSERT_TRUE(cards);
        for (const auto& c : *cards)
            if (static_cast<int>(c->cardOrderId) == oid) record = c;
        ASSERT_TRUE(record);
        CEngine::enterModule(CModuleCardUpgraderGpu::NAME, Json::array({ParamRef::ref(record), awaken}));
        for (int i = 0; i < 200 && !(view() && view()->stage()); ++i) advance(10);
        ASSERT_TRUE(view() && view()->stage()) << "the screen did not show";
        settle(400);
    }
    std::shared_ptr<UserCardData> record;
    Json allCards;
};

}  // namespace zentrove::test
