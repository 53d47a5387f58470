/*
 * Offers energy for sale over a dimmed screen: popWithData queues the box, showMessage lays the
 * shade, and a confirm tap sends the recharge request before closing.
 */
#include "game/ui/common/BuyEnergyBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/module/energy/CEnergyManager.h"
#include "platform/display/Shape.h"

namespace zentrove {

BuyEnergyBox::BuyEnergyBox(Callback onConfirm)
    : ButtonOfferDialog("BuyEnergyBox", PANEL_CLASS, "buyBtn", std::move(onConfirm)) {}

std::shared_ptr<BuyEnergyBox> BuyEnergyBox::popWithData(Callback onConfirm) {
    auto box = std::make_shared<BuyEnergyBox>(std::move(onConfirm));
    // The style is set before the queue gets the box, so it is in place whenever the queue shows
    // it.
    box->_setDialogStyle(STYLE_VERTICAL_NOEASTOUT);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void BuyEnergyBox::showMessage() {
    // Made once, so a repeated show does not stack a second shade and darken the screen further.
    if (!_backdrop) {
        const auto& cfg = CApplicationConfig::o();
        auto shade = std::make_shared<platform::display::Shape>();
        shade->setName("backdrop");
        shade->graphics().beginFill(0x000000, 0.3);
        shade->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
        shade->graphics().endFill();
        _backdrop = shade;
        addChild(_backdrop);
    }
    ButtonOfferDialog::showMessage();
}

void BuyEnergyBox::onConfirmTap() {
    CEnergyManager::_request_recharge_energy();
    closeDialog();
}

}  // namespace zentrove
