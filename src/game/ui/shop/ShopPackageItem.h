#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

class QCpuImageLoader;

// One package tile: the normal face of a priced package (picture, text,
// price, buy and ten-draw buttons, discount badge), the claim panel of a
// free one, and the lock panel of the faction tile below its level.
class ShopPackageItem : public CListItemRender {
public:
    static constexpr const char* BUNDLE = "shop.bundle";
    static constexpr const char* CLASS_TILE = "qel.game.view.shop.CardPackage";
    static constexpr const char* CLASS_CLAIM = "qel.game.view.shop.CardPackage2";
    static constexpr const char* CLASS_LOCK = "qel.game.view.shop.LockPanel";
    static constexpr const char* DISCOUNT_TEXT = "限时";
    static constexpr const char* DISCOUNT_UNIT = "折";
    static constexpr const char* ENTER_TEXT = "点击进入";
    static constexpr const char* UNLOCK_TEXT = "级解锁";
    static constexpr const char* GUIDE_SHOP = "guide_first_in_shop";
    static constexpr const char* FACTION_TILE = "1013";

    ShopPackageItem();
    ~ShopPackageItem() override;
    std::string className() const override { return "ShopPackageItem"; }

    void refreshData() override;
    void destroy() override;
    // The guide clip at frame 8 on this tile.
    void addGuideMC();
    bool hasGuideMC() const { return _guideMC != nullptr; }

    // The discount badge's second text for a factor ("8.0折" for 0.8).
    static std::string discountText(double discount);
    // The lowest faction level of the table's rows, compared as numbers; none without rows.
    static std::optional<double> factionUnlockLevel(const Json& xdataDic);

    platform::display::DisplayObject* part(const std::string& name) const;
    const platform::display::DisplayObjectPtr& claimPanel() const { return _claim; }
    const platform::display::DisplayObjectPtr& lockPanel() const { return _lock; }
    bool takesTaps() const { return _tapsOn; }
    const std::shared_ptr<QCpuImageLoader>& picture() const { return _picture; }

protected:
    void onInitialize() override;

private:
    void build();
    void onTap(int count);
    void drawFaction();

    platform::display::DisplayObjectPtr _tile;
    platform::display::DisplayObjectPtr _claim;
    platform::display::DisplayObjectPtr _lock;
    platform::display::DisplayObjectPtr _guideMC;
    std::shared_ptr<QCpuImageLoader> _picture;
    bool _tapsOn = true;
    platform::Subscriptions _clicks;
    platform::Subscriptions _claimClicks;
};

}  // namespace zentrove
