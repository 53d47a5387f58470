#include "game/ui/battle/gpu/SBattleCardView.h"

#include "game/ui/battle/BattleCardView.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

SBattleCardView::SBattleCardView(BattleCardView* cpuCardView) : QELSprite("SBattleCardView"), _cpuCardView(cpuCardView) {
    setPivotX(Card_Width / 2);
    setPivotY(Card_Hegith / 2);
    _scardContainer = std::make_shared<platform::gpu::GpuSprite>();
    addChild(_scardContainer);
}

SBattleCardView::~SBattleCardView() = default;

void SBattleCardView::dispose() { QELSprite::dispose(); }

}  // namespace zentrove
