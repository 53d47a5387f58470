#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"

namespace zentrove {

class SBattleGateView;

// Fetches the duel and shows the opening gate over a new paired scene; the
// gate enters the ready module when it is half open.
class CModuleBattleLoading : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleLoading";

    CModuleBattleLoading();

    SBattleGateView* gate() const { return _gate.get(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void bothReady();

    std::shared_ptr<SBattleGateView> _gate;
    bool _artReady = false;
    bool _serverReady = false;
    LoadingHold _overlay;
    platform::Guard _guard;
};

}  // namespace zentrove
