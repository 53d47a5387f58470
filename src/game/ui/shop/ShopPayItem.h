#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class QCpuImageLoader;
class ShopPayment;

// A tile of the recharge or VIP package list: the free face or the price
// (a blank, the yuan and ".00" in a smaller size, centred with its currency
// mark on the buy button), the picture, the rebate badge, and one purchase per tap.
class ShopPayItem : public CListItemRender {
public:
    static constexpr const char* BUNDLE = "shop.bundle";
    static constexpr double CENTS_SIZE = 20;

    ShopPayItem(const char* artClass, std::weak_ptr<ShopPayment> payment);
    ~ShopPayItem() override;

    void refreshData() override;
    void destroy() override;

    // " 30.00" for 30.
    static std::string priceText(const Json& rmb);
    platform::display::DisplayObject* part(const std::string& name) const;
    const std::shared_ptr<QCpuImageLoader>& picture() const { return _picture; }

protected:
    void onInitialize() override;
    // The tile's own parts (diamonds, the badge's text).
    virtual void drawExtras(const Json& record, bool free) = 0;
    // Whether the tap may go on to pay (the VIP tile refuses lower levels).
    virtual bool mayBuy(const Json&) { return true; }
    void setBadge(const std::string& text, std::optional<double> size = std::nullopt);

private:
    void build();
    void onTap();
    void drawPrice(const Json& record);

    const char* _artClass;
    std::weak_ptr<ShopPayment> _payment;
    platform::display::DisplayObjectPtr _tile;
    std::shared_ptr<QCpuImageLoader> _picture;
    platform::Subscriptions _clicks;
    std::optional<double> _badgeSize;
};

}  // namespace zentrove
