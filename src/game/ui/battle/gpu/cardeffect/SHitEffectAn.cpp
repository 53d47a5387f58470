#include "game/ui/battle/gpu/cardeffect/SHitEffectAn.h"

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

void SHitEffectAn::bombCard() {
    auto target = _targetCardView.lock();
    auto twin = target ? target->sBattleCardView() : nullptr;
    if (!twin) {
        complete();
        return;
    }
    auto self = shared_from_this();
    std::weak_ptr<BattleCardView> weakTarget = target;
    // The twin is held by the tween's callback so the fade always ends.
    platform::TweenLib::to(twin, 29.0 / 30,
                           {.props = {{"alpha", 0}},
                            .ease = platform::Ease::cubicIn,
                            .delay = 7.0 / 30,
                            .onComplete = [self, twin, weakTarget] {
                                twin->setAlpha(1);
                                if (auto t = weakTarget.lock()) t->setVisible(false);
                                self->complete();
                            }});
}

}  // namespace zentrove
