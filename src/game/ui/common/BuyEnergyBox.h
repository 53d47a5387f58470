#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QELDialogBase.h"

namespace zentrove {

// The queued offer of the first energy purchase, over a dimmed screen; it
// closes by its buttons only.
class BuyEnergyBox : public QELDialogBase {
public:
    using Callback = std::function<void()>;
    static constexpr const char* PANEL_CLASS = "messagebox.buyEnergy";
    static constexpr const char* PANEL_BUNDLE = "msgbox.bundle";

    explicit BuyEnergyBox(Callback onConfirm = nullptr);
    std::string className() const override { return "BuyEnergyBox"; }
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::BuyEnergyBox"; }

    static std::shared_ptr<BuyEnergyBox> popWithData(Callback onConfirm = nullptr);

protected:
    void onInitialize() override;
    void showMessage() override;
    void onDialogEntryComplete() override {}
    void closeDialog() override;

private:
    void removeButtonListeners();

    Callback _onConfirm;
    platform::display::DisplayObjectPtr _confirmBtn;
    platform::display::DisplayObjectPtr _cancelBtn;
    std::shared_ptr<platform::display::DisplayObject> _backdrop;
    platform::Listener _buyListener;
    platform::Listener _cancelListener;
};

}  // namespace zentrove
