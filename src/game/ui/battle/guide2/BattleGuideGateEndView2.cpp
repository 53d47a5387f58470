/*
 * Supplies the second battle's clip, tip frame, opponent title and analytics events to the shared
 * gate, which does the rest.
 */
#include "game/ui/battle/guide2/BattleGuideGateEndView2.h"

#include <utility>

namespace zentrove::battleguide2 {

BattleGuideGateEndView2::BattleGuideGateEndView2(std::function<void()> onClosed)
    : GuideGateEndView({"battleGuide2", TIP_FRAME, "白龙团长", "EVENT_BATTLE_GUIDE_2_7", "EVENT_BATTLE_GUIDE_2_8"},
                       std::move(onClosed)) {}

}  // namespace zentrove::battleguide2
