/*
 * Narrows the shared gate to one fixed script, leaving callers only the closing callback to
 * choose.
 */
#pragma once
#include <functional>

#include "game/ui/battle/guide/GuideGateEndView.h"

namespace zentrove::battleguide2 {

// The closing gate of tutorial battle 2.
class BattleGuideGateEndView2 : public battleguide::GuideGateEndView {
public:
    // Must stay apart from the pointer frames of the same clip, 1, 2, 4 and 6 in BattleGuideView2.
    static constexpr int TIP_FRAME = 7;

    explicit BattleGuideGateEndView2(std::function<void()> onClosed = nullptr);
    std::string className() const override { return "BattleGuideGateEndView2"; }
};

}  // namespace zentrove::battleguide2
