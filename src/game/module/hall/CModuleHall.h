#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class HallChooseModeView;
class QCpuLayerScene;

// The hall: loads the hall art under the blank overlay, then pushes the mode
// choice on a classic scene of its own. The lobbies lay their views over it.
class CModuleHall : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleHall";

    CModuleHall();
    ~CModuleHall() override;

    const std::shared_ptr<HallChooseModeView>& view() const { return _view; }
    const std::shared_ptr<QCpuLayerScene>& scene() const { return _scene; }
    bool loading() const { return _loading.held(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _show();
    void _takeDown();

    std::shared_ptr<HallChooseModeView> _view;
    std::shared_ptr<QCpuLayerScene> _scene;
    LoadingHold _loading;
    // Reset on exit: a load finishing after it finds nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
