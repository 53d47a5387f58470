#pragma once
#include "engine/module/CModuleBase.h"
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
    // The request is on its way and the overlay is up for it.
    bool _waiting = false;
};

}  // namespace zentrove
