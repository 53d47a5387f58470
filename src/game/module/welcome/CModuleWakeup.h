#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/OwnedTimers.h"

namespace zentrove {

class QELLayerScene;
class WakeupView;

// The wake-up opening of a new player: loads its particles and sound, shows
// its view in a scene of its own and leaves it, group and all, on exit. The
// view exits the module itself when its dialog has run out.
class CModuleWakeup : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleWakeup";
    static constexpr const char* ASSET_GROUP = "wakeUp";
    static constexpr const char* PARTICLE_FILE = "particle/ghostfire.pex";
    static constexpr const char* TEXTURE_FILE = "particle/ghostfire.png";
    static constexpr const char* SOUND_FILE = "sfx_op.mp3";

    CModuleWakeup();
    ~CModuleWakeup() override;

    // The view of this enter, or null while loading and after exit.
    const std::shared_ptr<WakeupView>& view() const { return _view; }
    const std::shared_ptr<QELLayerScene>& scene() const { return _scene; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void show();
    void takeDown();

    LoadingHold _overlay;
    std::shared_ptr<QELLayerScene> _scene;
    std::shared_ptr<WakeupView> _view;
    // The group's load belongs to this enter only.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
