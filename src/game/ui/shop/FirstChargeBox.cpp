/*
 * Offers the first-charge package and claims it through the shop module. A tap on the action
 * closes the box, asks the shop to open the package, and shows the cards from the reply in a
 * reward box.
 */
#include "game/ui/shop/FirstChargeBox.h"

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/utils/CToolLog.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/ui/common/RewardBox.h"

namespace zentrove {

std::shared_ptr<FirstChargeBox> FirstChargeBox::pop() {
    auto box = std::make_shared<FirstChargeBox>();
    box->show();
    return box;
}

void FirstChargeBox::buildContent() {
    onTap("closeBtn", [this] { close(); });
    onTap("doBtn", [this] { claim(); });
}

std::vector<RewardItem> FirstChargeBox::cardRewards(const Json& reply) {
    std::vector<RewardItem> out;
    // A reply without a "data" array gives an empty list. With data [12, 30] the result is two
    // "cardid" entries, 12 and then 30.
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return out;
    for (const auto& id : reply["data"]) out.push_back({"cardid", id});
    return out;
}

void FirstChargeBox::claim() {
    // Closing comes first, so the box goes even when no shop module is found. The tap wrapper in
    // ShopBox holds a strong reference, which keeps this object alive until claim() returns.
    close();
    auto& modules = CEngine::sharedEngine().moduleManager();
    auto* shop = modules.getModuleAs<CModuleShopBase>(SHOP_MODULE);
    if (!shop) {
        CToolLog::o().warn(std::string(SHOP_MODULE) + " cannot open card packages: first-charge package " +
                           std::to_string(PACKAGE) + " not claimed");
        return;
    }
    // The shop holds the card library back while it asks; the cards shown, the hold goes.
    shop->openCardPackage(PACKAGE, [](const Json& reply) {
        // Runs after the box has closed, so it uses static members and looks the check module up
        // again.
        RewardBox::popWithData(CARDS_TEXT, cardRewards(reply));
        if (auto* check = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(
                CModuleCardCountsCheck::NAME))
            check->setToBlock(false);
    });
}

}  // namespace zentrove
