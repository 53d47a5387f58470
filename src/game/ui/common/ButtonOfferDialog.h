#pragma once
#include <functional>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"

namespace zentrove {

// What the review request and the energy offer share: a queued dialog of one
// panel of "msgbox.bundle" that closes by its two buttons only. The buttons
// work from the start of the entry; closing removes their listeners, runs the
// confirm callback once and then the base's close.
class ButtonOfferDialog : public QELDialogBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* PANEL_BUNDLE = "msgbox.bundle";

protected:
    ButtonOfferDialog(const std::string& nodeName, std::string panelClass, std::string confirmName, Callback onConfirm);
    void onInitialize() override;
    void showMessage() override;
    void onDialogEntryComplete() override {}
    void closeDialog() override;
    // The confirm button's work; it ends by closing the dialog.
    virtual void onConfirmTap() = 0;

    platform::display::DisplayObjectPtr _confirmBtn;
    platform::display::DisplayObjectPtr _cancelBtn;

private:
    void removeButtonListeners();

    std::string _panelClass;
    std::string _confirmName;
    Callback _onConfirm;
    platform::Listener _confirmListener;
    platform::Listener _cancelListener;
};

}  // namespace zentrove
