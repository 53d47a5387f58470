#include "game/ui/shop/FirstChargeBox.h"

#include "engine/utils/CToolLog.h"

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
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return out;
    for (const auto& id : reply["data"]) out.push_back({"cardid", id});
    return out;
}

void FirstChargeBox::claim() {
    close();
    // The claim itself (the package request, its dialogs, then cardRewards into
    // the reward dialogs with CARDS_TEXT) belongs to the shop module.
    CToolLog::o().warn("CModuleShop.openCardPackage is not built yet: first-charge package " + std::to_string(PACKAGE) +
                       " not claimed");
}

}  // namespace zentrove
