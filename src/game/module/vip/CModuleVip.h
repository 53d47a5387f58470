#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class VipMainView;

// The VIP panel: entered with nothing or {showBrief: true} (the overview
// alone), it loads the panel's art and asks for the VIP info together under
// the loading overlay, then lays the panel over the running classic scene.
// A failure of either shows nothing.
class CModuleVip : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleVip";
    static constexpr const char* BUNDLE = "vip.bundle";
    static constexpr const char* CLASS_NAME = "game.vip.main";
    static constexpr const char* ROUTE_INFO = "main.vipHandler.queryUserVipInfo";

    CModuleVip();
    ~CModuleVip() override;

    const std::shared_ptr<VipMainView>& view() const { return _view; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void tryShow();
    void drop();

    platform::display::DisplayObjectPtr _clip;
    Json _info;
    bool _brief = false;
    bool _clipLoaded = false;
    bool _infoLoaded = false;
    bool _opening = false;
    std::shared_ptr<VipMainView> _view;
    LoadingHold _loading;
    // Reset on exit: what answers after it finds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
