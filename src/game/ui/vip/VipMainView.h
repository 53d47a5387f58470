#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

class CReuseScrollGrid;
class QCpuImageLoader;
class VipBriefView;

// The VIP panel over a dimmed screen: the player's head, VIP mark and time
// left, the benefit table of the three levels with today's claims, the way to
// the overview and to the shop. In brief mode it shows the overview alone.
class VipMainView : public QCpuLayer {
public:
    static constexpr const char* NAME = "VipMainView";
    static constexpr int GRID_W = 812, GRID_H = 360, ROW_W = 812, ROW_H = 68, POOL = 10;
    static constexpr double GRID_X = 74, GRID_Y = 184, AVATAR_SCALE = 0.7;
    static constexpr const char* ROUTE_DIAMOND = "main.vipHandler.getVipDiamond";
    static constexpr const char* ROUTE_ENERGY = "main.vipHandler.getVipEnergy";
    static constexpr const char* ROUTE_HAMBURG = "main.vipHandler.getVipCardHamburg";
    static constexpr const char* ROUTE_BCARD = "main.vipHandler.getVipCardB";
    static constexpr const char* ROUTE_ACARD = "main.vipHandler.getVipCardA";
    static constexpr const char* ROUTE_SCARD = "main.vipHandler.getVipCardS";
    static constexpr const char* EVENT_BUY = "EVENT_VIP_BUY";
    static constexpr const char* EVENT_BRIEF = "EVENT_VIP_BRIEF_CLICK";
    static constexpr const char* EVENT_LABEL = "mainScene";

    VipMainView(platform::display::DisplayObjectPtr clip, Json info, bool brief);
    ~VipMainView() override;
    std::string className() const override { return NAME; }

    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    const std::shared_ptr<CReuseScrollGrid>& list() const { return _list; }
    const Json& rows() const { return *_rows; }
    const Json& info() const { return _info; }

    // The claim route of a row's claim kind ("" for none).
    static const char* claimRoute(const std::string& kind);
    // The analytics event, the shop on its VIP packages, and the panel gone.
    static void goShopping();

protected:
    void onDispose() override;

private:
    void buildPanel();
    void showStatus();
    void openBrief();
    void claim(const Json& row);
    void onClaimed(const std::string& kind, const Json& reply);
    static void showSuccess(const std::string& kind, const Json& reply);
    static void askNotVip();
    void wire(const std::string& part, std::function<void()> fn);
    platform::display::DisplayObjectPtr part(const std::string& name) const;

    platform::display::DisplayObjectPtr _clip;
    Json _info;
    bool _brief = false;
    std::shared_ptr<CReuseScrollGrid> _list;
    std::shared_ptr<Json> _rows = std::make_shared<Json>(Json::array());
    std::shared_ptr<QCpuImageLoader> _avatar;
    std::shared_ptr<VipBriefView> _overview;
    std::vector<platform::Listener> _taps;
    // Replies of the claims; reset on dispose so a late one touches nothing.
    platform::Guard _guard;
};

}  // namespace zentrove
