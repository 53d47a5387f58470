#pragma once
#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// Ties the music and effect switches to the player's settings for the time of
// normal play; on exit it ends the music.
class CModuleSound : public CModuleBase {
public:
    CModuleSound();

    // Entering again while entered does nothing.
    void enter(const Params& params = nullptr) override;

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void _onSoundSettingChanged(const Json& data);

    platform::Guard _guard;  // the bus may outlive the module
    platform::Listener _settingListener;
};

}  // namespace zentrove
