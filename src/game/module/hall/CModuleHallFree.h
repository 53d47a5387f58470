#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class HallFreeIntroView;

// The free-fight lobby: asks the free-fight count under the network overlay,
// then lays the lobby over the running classic scene. The hall art must be
// loaded before. It exits itself only when its first request fails.
class CModuleHallFree : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHallFree";
    static constexpr const char* ROUTE_TIMES = "main.battleHandler.getFreeBattleTimes";

    CModuleHallFree();
    ~CModuleHallFree() override;

    // The lobby while it is shown; none once closed or gone with its scene.
    std::shared_ptr<HallFreeIntroView> view() const;
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onTimes(const Json& reply);
    void _takeDown();

    // Weak: the lobby belongs to the scene it lies on.
    std::weak_ptr<HallFreeIntroView> _view;
    LoadingHold _loading;
    platform::Guard _entry;
};

}  // namespace zentrove
