#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class CModuleShopBase;
class CReuseScrollGrid;
class CListItemRender;
class ShopPayment;

// What the recharge list and the VIP package list share: the records of the
// last reply (all pay types), the current pay type, the row of tiles that
// shows the records of that type, and the one payment the tiles start.
class ShopPayList : public QCpuNode {
public:
    struct Layout {
        int width, height, tileWidth, tileHeight, gap, tiles;
    };
    using Request = void (CModuleShopBase::*)(std::function<void(const Json&)>);

    ShopPayList(const std::string& name, platform::display::DisplayObjectPtr clip, std::string moduleName,
                Layout layout, std::function<std::shared_ptr<CListItemRender>()> tile, Request request);
    ~ShopPayList() override;

    void show();
    void hide();
    void setPayType(const std::string& type);
    const std::string& payType() const { return _payType; }
    // The records of the current pay type, in the server's order.
    const Json& shown() const { return *_shown; }
    CReuseScrollGrid* grid() const { return _grid.get(); }
    const std::shared_ptr<ShopPayment>& payment() const { return _payment; }

protected:
    void onInitialize() override;

private:
    void fill(const Json& records);

    std::weak_ptr<platform::display::DisplayObject> _clip;
    std::string _moduleName;
    Layout _layout;
    std::function<std::shared_ptr<CListItemRender>()> _tile;
    Request _request;
    std::string _payType;
    Json _records = Json::array();
    std::shared_ptr<Json> _shown = std::make_shared<Json>(Json::array());
    std::shared_ptr<CReuseScrollGrid> _grid;
    std::shared_ptr<ShopPayment> _payment;
    platform::Subscriptions _bus;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
