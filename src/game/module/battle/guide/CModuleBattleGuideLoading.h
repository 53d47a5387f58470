#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"

namespace zentrove {

namespace battleguide {
class BattleGateGuideView;
}

// Stores the level's canned duel and shows the opening gate of a simulated battle.
class CModuleBattleGuideLoading : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleGuideLoading";

    CModuleBattleGuideLoading();

    battleguide::BattleGateGuideView* gate() const { return _gate.get(); }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    std::shared_ptr<battleguide::BattleGateGuideView> _gate;
    platform::Guard _guard;
};

}  // namespace zentrove
