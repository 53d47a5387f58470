#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/ui/common/ButtonOfferDialog.h"

namespace zentrove {

// The queued offer of the first energy purchase, over a dimmed screen; it
// closes by its buttons only.
class BuyEnergyBox : public ButtonOfferDialog {
public:
    static constexpr const char* PANEL_CLASS = "messagebox.buyEnergy";

    explicit BuyEnergyBox(Callback onConfirm = nullptr);
    std::string className() const override { return "BuyEnergyBox"; }
    std::string qualifiedClassName() const override { return "qelt.game.ui.common::BuyEnergyBox"; }

    static std::shared_ptr<BuyEnergyBox> popWithData(Callback onConfirm = nullptr);

protected:
    void showMessage() override;
    void onConfirmTap() override;

private:
    std::shared_ptr<platform::display::DisplayObject> _backdrop;
};

}  // namespace zentrove
