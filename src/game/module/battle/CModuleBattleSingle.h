#pragma once
#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

// Asks the server for a single duel, then enters the battle.
class CModuleBattleSingle : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleSingle";

    CModuleBattleSingle();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    platform::Guard _guard;
    // The overlay's wait while the request is on its way.
    LoadingHold _overlay;
};

}  // namespace zentrove
