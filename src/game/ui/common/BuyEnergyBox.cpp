#include "game/ui/common/BuyEnergyBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/module/energy/CEnergyManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

BuyEnergyBox::BuyEnergyBox(Callback onConfirm) : _onConfirm(std::move(onConfirm)) {
    setName("BuyEnergyBox");
    _buyListener = platform::listener([this] {
        CEnergyManager::_request_recharge_energy();
        closeDialog();
    });
    _cancelListener = platform::listener([this] { closeDialog(); });
}

std::shared_ptr<BuyEnergyBox> BuyEnergyBox::popWithData(Callback onConfirm) {
    auto box = std::make_shared<BuyEnergyBox>(std::move(onConfirm));
    box->_setDialogStyle(STYLE_VERTICAL_NOEASTOUT);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void BuyEnergyBox::onInitialize() {
    if (auto cls = CClass::getClassDirect(PANEL_CLASS, PANEL_BUNDLE)) _msgboxMC = cls->create();
    if (!_msgboxMC) {
        CToolLog::o().error(std::string("[BuyEnergyBox] no panel ") + PANEL_CLASS + " in " + PANEL_BUNDLE);
        return;
    }
    addChild(_msgboxMC);
    if (_msgboxMC->isContainer()) {
        auto& panel = static_cast<DisplayObjectContainer&>(*_msgboxMC);
        _confirmBtn = panel.getChildByName("buyBtn");
        _cancelBtn = panel.getChildByName("cancelBtn");
    }
}

void BuyEnergyBox::showMessage() {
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
    QELDialogBase::showMessage();
    if (_confirmBtn) _confirmBtn->addEventListener(MouseEvent::CLICK, _buyListener);
    if (_cancelBtn) _cancelBtn->addEventListener(MouseEvent::CLICK, _cancelListener);
}

void BuyEnergyBox::removeButtonListeners() {
    if (_confirmBtn) _confirmBtn->removeEventListener(MouseEvent::CLICK, _buyListener);
    if (_cancelBtn) _cancelBtn->removeEventListener(MouseEvent::CLICK, _cancelListener);
}

void BuyEnergyBox::closeDialog() {
    removeButtonListeners();
    if (auto confirm = std::move(_onConfirm)) {
        _onConfirm = nullptr;
        confirm();
    }
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
