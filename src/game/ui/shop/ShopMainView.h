#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class CModuleShopBase;
class ShopAfterBuyGpuView;
class ShopChargeView;
class ShopPackageView;
class ShopVIPView;

// The shop's screen over the container clip of "shop.bundle": the header's
// coins, diamonds, tickets and luck, and four view states (packages, the
// cards just bought, recharge, VIP packages) with their buttons, pay tabs,
// rebate tip and the first-visit guide. Its bus events carry the module's
// name so that the main and the faction shop never hear each other.
class ShopMainView : public QCpuLayer {
public:
    static constexpr const char* NAME = "CShopView";
    static constexpr const char* SHOW_CARDS = "qelt.game.ui.shop.showcards";
    static constexpr const char* HIDE_MAIN = "qelt.game.ui.shop.hideMain";
    static constexpr const char* PACKAGE_DRAWN = "icon_package_cmp";
    static constexpr const char* GUIDE_SHOP = "guide_first_in_shop";
    static constexpr const char* GUIDE_COIN = "guide_first_buy_coin_package";
    static constexpr const char* GUIDE_CLIP = "guide5";
    static constexpr const char* VIP_MODULE = "CModuleVip";
    static constexpr const char* LUCK_RULE = "每次抽取精品包可增加5点幸运值，幸运值越高，越容易获得S卡哦！";
    static constexpr const char* LUCK_RULE2 = "每次抽取势力包可增加2点幸运值，幸运值越高，越容易获得S卡哦！";
    static constexpr const char* APP_STORE = "App Store";
    static constexpr double COIN_SHORT_FROM = 10000000;
    static constexpr double DIAMOND_SHORT_FROM = 100000;
    static constexpr int GUIDE_COINS = 10000;

    enum State { PACKAGES = 0, AFTER_BUY = 1, RECHARGE = 2, VIP = 3 };

    ShopMainView(platform::display::DisplayObjectPtr clip, std::shared_ptr<ShopAfterBuyGpuView> list, int state);
    ~ShopMainView() override;
    std::string className() const override { return NAME; }

    // The luck number's colour by tier.
    static uint32_t luckColor(double luck);

    void setModuleName(const std::string& name);
    const std::string& moduleName() const { return _moduleName; }
    std::string showCardsEvent() const { return SHOW_CARDS + _moduleName; }
    std::string hideMainEvent() const { return HIDE_MAIN + _moduleName; }

    void setSellData(const Json& records);
    const Json& getSellData() const;
    // Removes the first record of that id and redraws the tiles.
    void deletePackage(const Json& id);

    void showPackageView();
    void showAfterBuyView(const Json& cards);
    void showRecharge();
    void showVIP();
    void enableAliPayInApp(bool valid);
    void refreshRebateTip(const Json& reply);

    int viewState() const { return _state; }
    int guideCounter() const { return _guideCounter; }
    // The guide clip while it is on the screen.
    const platform::display::DisplayObjectPtr& guideClip() const { return _guideClip; }
    platform::display::DisplayObject* part(const std::string& path) const;
    ShopPackageView* packageView() const { return _packages.get(); }
    ShopChargeView* chargeView() const { return _charge.get(); }
    ShopVIPView* vipView() const { return _vip.get(); }
    ShopAfterBuyGpuView* afterBuyView() const { return _list.get(); }
    CModuleShopBase* module() const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void showHeader(const Json& account);
    void setPartVisible(const std::string& path, bool visible);
    void setFrame(const std::string& path, int frame);
    void wire(const std::string& path, std::function<void()> action);
    void enterRechargeState();
    void enterVipState();
    void onClose();
    void onPayTab(bool alipay);
    void onPackageDrawn();
    void guideCheck();
    void diamondTipCheck();
    void putGuideClip(int frame, std::function<void()> onTap);
    void dropGuideClip();
    void onHideMain();
    void onShowCards(const Json& data);
    bool isAliPayAllowed(bool valid) const;

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<ShopAfterBuyGpuView> _list;
    int _state = PACKAGES;
    std::string _moduleName;
    Json _pendingSell = Json::array();
    bool _hasPendingSell = false;
    int _guideCounter = 0;
    std::shared_ptr<ShopPackageView> _packages;
    std::shared_ptr<ShopChargeView> _charge;
    std::shared_ptr<ShopVIPView> _vip;
    platform::display::DisplayObjectPtr _guideClip;
    platform::Subscription _guideTap;
    platform::Subscription _guideHitTap;
    platform::Subscriptions _clicks;
    platform::Subscriptions _bus;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
