/*
 * Picks the popup for each thing the player can run short of: coins and tickets get a plain
 * message, diamonds a question that leads to the shop, and energy goes to the energy manager.
 */
#include "game/ui/common/NoMoneyDialog.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"

namespace zentrove {

std::function<bool(platform::display::DisplayObject&)> NoMoneyDialog::showRechargeOnShopView;

void NoMoneyDialog::reset() { showRechargeOnShopView = nullptr; }

void NoMoneyDialog::popNoCoinDialog() { MessageBox::popWithData(CToolLanguage::o().getLanguageString("NO_COIN_TIP")); }

void NoMoneyDialog::popNoDiamondDialog() {
    QuestionBox::popWithData(CToolLanguage::o().getLanguageString("NO_DIAMOND_TIP"), [] {
        // The scene is looked up when the player confirms, not when the question appears, because
        // it may have changed in between.
        if (auto scene = QELDirector::o().currentCpuScene()) {
            auto& normal = scene->normalLayer();
            // The order of the tests matters: child 0 exists only in a filled layer, and calling
            // an empty std::function throws. If any test fails, the shop module is entered
            // instead.
            if (normal.numChildren() > 0 && showRechargeOnShopView && showRechargeOnShopView(*normal.getChildAt(0)))
                return;
        }
        CEngine::enterModule("CModuleShop", {{"showRecharge", true}});
    });
}

void NoMoneyDialog::popNoTicketDialog() {
    MessageBox::popWithData(CToolLanguage::o().getLanguageString("NO_TICKET_TIP"));
}

void NoMoneyDialog::popNoEnergyDialog() { CEnergyManager::popBuyEnergy("NO_ENERGY_TIP"); }

}  // namespace zentrove
