#pragma once
#include <functional>

#include "game/ui/battle/gpu/SBattleGateView.h"
#include "platform/Json.h"

namespace zentrove::battleguide {

// The opening gate of the simulated battles: enters their ready module and
// shows the tutorial's tip and titles.
class BattleGateGuideView : public SBattleGateView {
public:
    BattleGateGuideView(std::function<void()> onClosed, Json params);
    std::string className() const override { return "BattleGateGuideView"; }

    void _enterReadyModule() override;
    void refreshData() override;
    // The tutorial battle shown: 1 or 2 (missing means 1).
    int level() const;

protected:
    Json _params;
};

}  // namespace zentrove::battleguide
