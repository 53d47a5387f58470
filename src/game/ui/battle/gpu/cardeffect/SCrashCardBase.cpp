#include "game/ui/battle/gpu/cardeffect/SCrashCardBase.h"

#include "engine/sound/CSoundManager.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/BattleCardView.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
// The card view's place is its top-left corner; the strike point is where its centre goes.
constexpr double HALF_W = 96, HALF_H = 104.5;
bool& shakeNoted() {
    static bool noted = false;
    return noted;
}
}  // namespace

SCrashCardBase::SCrashCardBase(BattleView*, BattleCardView* cpuCardView, std::function<void()> onComplete,
                               bool bigShake)
    : _onComplete(std::move(onComplete)), _bigShake(bigShake) {
    if (cpuCardView) _cpuCardView = std::static_pointer_cast<BattleCardView>(cpuCardView->shared_from_this());
}

SCrashCardBase::~SCrashCardBase() = default;

void SCrashCardBase::showEffect() {
    auto card = _cpuCardView.lock();
    if (!card) {
        complete();
        return;
    }
    _homeX = card->x();
    _homeY = card->y();
    _showEffect();
}

void SCrashCardBase::_showEffect() {
    auto card = _cpuCardView.lock();
    if (!card) {
        complete();
        return;
    }
    auto self = shared_from_this();
    // Out: the wobble and tilt before the strike, then the strike and the way back.
    platform::TweenLib::delayedCall(OUT_SECONDS, [self] {
        auto c = self->_cpuCardView.lock();
        if (!c) {
            self->complete();
            return;
        }
        platform::TweenLib::to(c, STRIKE_SECONDS,
                               {.props = {{"x", STRIKE_X - HALF_W}, {"y", self->strikeY() - HALF_H}},
                                .ease = platform::Ease::cubicIn,
                                .onComplete = [self] {
                                    self->_impact();
                                    auto back = self->_cpuCardView.lock();
                                    if (!back) {
                                        self->complete();
                                        return;
                                    }
                                    platform::TweenLib::to(back, STRIKE_SECONDS,
                                                           {.props = {{"x", self->_homeX}, {"y", self->_homeY}},
                                                            .ease = platform::Ease::cubicOut,
                                                            .onComplete = [self] { self->complete(); }});
                                }});
    });
}

void SCrashCardBase::_impact() {
    auto& sound = CSoundManager::getInstance();
    if (_bigShake) {
        sound.playSoundByName("hitcard_over6");
        sound.playSoundByName("hitcard_qiangli");
    } else {
        sound.playSoundByName("s_skill_28");
    }
    if (!shakeNoted()) {
        shakeNoted() = true;
        CToolLog::o().info("screen shakes are not built yet: the crash plays without one");
    }
}

void SCrashCardBase::complete() {
    if (_completed) return;
    _completed = true;
    if (auto c = _cpuCardView.lock()) {
        c->setX(_homeX);
        c->setY(_homeY);
    }
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

}  // namespace zentrove
