/*
 * Hands the shared closing gate the first tutorial battle's clip, tip frame, opponent name and
 * event name.
 */
#include "game/ui/battle/guide/BattleGuideGateEndView.h"

#include <utility>

namespace zentrove::battleguide {

BattleGuideGateEndView::BattleGuideGateEndView(std::function<void()> onClosed)
    : GuideGateEndView({"battleGuide1", TIP_FRAME, "大嘴", nullptr, "EVENT_BATTLE_GUIDE_1_10"}, std::move(onClosed)) {}

}  // namespace zentrove::battleguide
