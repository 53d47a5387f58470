#pragma once
#include <functional>

#include "game/ui/battle/guide/GuideGateEndView.h"

namespace zentrove::battleguide {

// The closing gate of the first tutorial battle.
class BattleGuideGateEndView : public GuideGateEndView {
public:
    static constexpr int TIP_FRAME = 8;

    explicit BattleGuideGateEndView(std::function<void()> onClosed = nullptr);
    std::string className() const override { return "BattleGuideGateEndView"; }
};

}  // namespace zentrove::battleguide
