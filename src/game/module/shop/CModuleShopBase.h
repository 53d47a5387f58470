#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class QCpuGpuScene;
class ShopAfterBuyGpuView;
class ShopMainView;

// What the main shop and the faction shop share: the art, the package list,
// the paired scene with the screen over the bought-cards list, and the
// purchase requests the screen's lists make. Every failure is shown here;
// callbacks only ever get a success.
class CModuleShopBase : public CModuleBase {
public:
    static constexpr const char* ROUTE_PACKAGES = "main.shopHandler.getCardPackages";
    static constexpr const char* ROUTE_OPEN = "main.shopHandler.openCardPackage";
    static constexpr const char* ROUTE_RECHARGE = "main.shopHandler.getRechargePackage";
    static constexpr const char* ROUTE_VIP = "main.shopHandler.getVipPackage";
    static constexpr const char* GPU_BUNDLE = "smallcard";
    static constexpr const char* BUNDLE = "shop.bundle";
    static constexpr const char* CARDSHOW_BUNDLE = "cardshow.bundle";
    static constexpr const char* CLASS_NAME = "qel.game.view.shop.Container";
    static constexpr const char* CARD_COUNTS = "CModuleCardCountsCheck";
    static constexpr const char* HUB = "CModuleMainSceneGpu";
    static constexpr const char* GUIDE_COIN = "guide_first_buy_coin_package";
    static constexpr const char* NOT_RECHARGED_QUESTION = "您没有充值过，无法领取，现在去充值吗？";
    // The language key of what an opening without cards says.
    static constexpr const char* EMPTY_OPENING = "SHOP_OPEN_NO_CARD";
    static constexpr int ERR_NO_MONEY = 2002;
    static constexpr int ERR_NOT_RECHARGED = 11002;
    static constexpr int FIRST_CHARGE = 1004;

    // The view states of the screen.
    enum ViewState { PACKAGES = 0, AFTER_BUY = 1, RECHARGE = 2, VIP = 3 };

    using ReplyCallback = std::function<void(const Json&)>;

    ~CModuleShopBase() override;

    // showAfter before showRecharge before showVip; packages otherwise.
    static int viewStateOf(const Json& params);
    // The records left for a player of that level: rows "package_<id>_level" of
    // the table hide every record of that id while the level is below theirs.
    static Json gateByLevel(const Json& records, double level, const Json& xdataDic);
    // Ids compared as values: 1004 and "1004" are one package.
    static bool sameId(const Json& a, const Json& b);
    // The id as text ("" for what is no id).
    static std::string idText(const Json& id);

    // Buys and opens a package; the callback gets the whole success reply.
    void openCardPackage(const Json& packageId, ReplyCallback callback, int numOpen = 1);
    void getRechargePackage(ReplyCallback callback);
    void getVipPackage(ReplyCallback callback);

    ShopMainView* mainView() const { return _view.get(); }
    ShopAfterBuyGpuView* afterBuyView() const { return _list.get(); }
    const Json& enterParam() const { return _params; }
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }
    bool isFaction() const { return _faction; }

protected:
    CModuleShopBase(std::string name, bool faction);
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void loadArt();
    void requestPackages();
    void build(const Json& reply);
    void afterPush(const Json& reply);
    void onOpened(const Json& packageId, const Json& reply, const ReplyCallback& callback);
    void showOpenFailure(const Json& packageId, const Json& reply);
    void leaveWithArtMissing(const std::string& what);
    // A request under the overlay, lifted when the reply comes or the module goes; a request of the
    // visit (the screen's lists) is dropped with its overlay when the shop exits.
    void ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply, bool ofVisit = false);
    void takeDown();

    bool _faction = false;
    Json _params = Json::object();
    std::shared_ptr<ShopMainView> _view;
    std::shared_ptr<ShopAfterBuyGpuView> _list;
    std::shared_ptr<QCpuGpuScene> _scene;
    LoadingHold _loading;
    std::map<uint64_t, LoadingHold> _waits;
    std::map<uint64_t, LoadingHold> _visitWaits;
    uint64_t _nextWait = 0;
    // Art, the list and the scene's push of one visit: reset on exit.
    platform::Guard _entry;
    // Purchase replies: they outlive a visit (the hub's gift box opens without the shop).
    platform::Guard _life;
};

// The shop's failure text: "errmsg", or the network message for a failure the call layer made.
std::string shopFailureText(const Json& reply);
// The reply's "errcode" as a whole number; 0 without one.
int shopErrcode(const Json& reply);

}  // namespace zentrove
