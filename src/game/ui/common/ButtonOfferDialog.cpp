/*
 * Runs a two-button dialog whose panel class and confirm button are chosen by the caller.
 * onInitialize() creates the panel and finds the buttons, showMessage() makes them respond, and
 * closeDialog() silences them, runs the stored callback and hands over to the base class.
 */
#include "game/ui/common/ButtonOfferDialog.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

ButtonOfferDialog::ButtonOfferDialog(const std::string& nodeName, std::string panelClass, std::string confirmName,
                                     Callback onConfirm)
    : _panelClass(std::move(panelClass)), _confirmName(std::move(confirmName)), _onConfirm(std::move(onConfirm)) {
    setName(nodeName);
    // Both listeners are made once and kept, because removal has to name the same objects that
    // were added.
    _confirmListener = platform::listener([this] { onConfirmTap(); });
    _cancelListener = platform::listener([this] { closeDialog(); });
}

void ButtonOfferDialog::onInitialize() {
    if (auto cls = CClass::getClassDirect(_panelClass, PANEL_BUNDLE)) _msgboxMC = cls->create();
    // Without a panel both buttons stay null, which the methods below check for.
    if (!_msgboxMC) {
        std::string line = "[";
        line.append(name()).append("] no panel ").append(_panelClass).append(" in ").append(PANEL_BUNDLE);
        CToolLog::o().error(line);
        return;
    }
    addChild(_msgboxMC);
    if (_msgboxMC->isContainer()) {
        auto& panel = static_cast<DisplayObjectContainer&>(*_msgboxMC);
        _confirmBtn = panel.getChildByName(_confirmName);
        _cancelBtn = panel.getChildByName("cancelBtn");
    }
}

void ButtonOfferDialog::showMessage() {
    QELDialogBase::showMessage();
    // The buttons work during the entry already.
    if (_confirmBtn) _confirmBtn->addEventListener(MouseEvent::CLICK, _confirmListener);
    if (_cancelBtn) _cancelBtn->addEventListener(MouseEvent::CLICK, _cancelListener);
}

void ButtonOfferDialog::removeButtonListeners() {
    if (_confirmBtn) _confirmBtn->removeEventListener(MouseEvent::CLICK, _confirmListener);
    if (_cancelBtn) _cancelBtn->removeEventListener(MouseEvent::CLICK, _cancelListener);
}

void ButtonOfferDialog::closeDialog() {
    // Comes first so that no further tap is taken while the dialog closes.
    removeButtonListeners();
    // The member is emptied before the call, so a repeated close, even from inside the callback,
    // does not run it twice.
    if (auto confirm = std::exchange(_onConfirm, nullptr)) confirm();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
