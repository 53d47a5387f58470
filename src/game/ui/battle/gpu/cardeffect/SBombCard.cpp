#include "game/ui/battle/gpu/cardeffect/SBombCard.h"

#include "engine/sound/CSoundManager.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

void SBombCard::bomb(BattleCardView* battleCardView, std::function<void()> onComplete) {
    auto card = battleCardView ? std::static_pointer_cast<BattleCardView>(battleCardView->shared_from_this()) : nullptr;
    auto twin = card ? card->sBattleCardView() : nullptr;
    if (!card || !twin) {
        if (onComplete) onComplete();
        return;
    }
    CSoundManager::getInstance().playSoundByName("hitcard_sui");
    std::weak_ptr<BattleCardView> weakCard = card;
    const double speed = CSystemSettingManager::getBattleSpeed();
    // The twin is held by the callback so the fade ends even when the screen goes meanwhile.
    platform::TweenLib::to(twin, FADE_SECONDS / speed,
                           {.props = {{"alpha", 0}, {"scaleX", 1.15}, {"scaleY", 1.15}},
                            .ease = platform::Ease::linear,
                            .onComplete = [twin, weakCard, onComplete] {
                                twin->setAlpha(1);
                                twin->setScaleX(1);
                                twin->setScaleY(1);
                                if (auto c = weakCard.lock()) c->moveOut();
                                if (onComplete) onComplete();
                            }});
}

}  // namespace zentrove
