#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/common/RewardItem.h"
#include "game/ui/shop/ShopBox.h"
#include "platform/Json.h"

namespace zentrove {

// The first-charge gift box: its action claims the first-charge card package
// through the shop module's package opening; the box is gone while the
// claim runs.
class FirstChargeBox : public ShopBox {
public:
    static constexpr const char* ART = "messagebox.firstCharge.alert";
    static constexpr int PACKAGE = 1004;
    static constexpr const char* CARDS_TEXT = "恭喜获得卡牌";
    static constexpr const char* SHOP_MODULE = "CModuleShop";

    FirstChargeBox() : ShopBox("FirstChargeBox", ART) {}
    std::string className() const override { return "FirstChargeBox"; }

    static std::shared_ptr<FirstChargeBox> pop();

    // The cards of a claim's reply ("data": card ids) as a reward list, in order.
    static std::vector<RewardItem> cardRewards(const Json& reply);

protected:
    void buildContent() override;

private:
    void claim();
};

}  // namespace zentrove
