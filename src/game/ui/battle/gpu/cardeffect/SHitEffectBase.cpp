#include "game/ui/battle/gpu/cardeffect/SHitEffectBase.h"

#include <cmath>

#include "engine/sound/CSoundManager.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "game/ui/battle/gpu/cardeffect/SBombCard.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectAn.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectFeng.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectGuang.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectHuo.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectLei.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectShui.h"
#include "game/ui/battle/gpu/cardeffect/SHitEffectTu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/Quad.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {
constexpr double BURST_SIZE = 48;

std::weak_ptr<BattleCardView> weakOf(BattleCardView* view) {
    if (!view) return {};
    return std::static_pointer_cast<BattleCardView>(view->shared_from_this());
}
}  // namespace

SHitEffectBase::SHitEffectBase(BattleView*, BattleCardView* fromCardView, BattleCardView* targetCardView,
                               std::function<void()> onComplete)
    : _fromCardView(weakOf(fromCardView)),
      _targetCardView(weakOf(targetCardView)),
      _onComplete(std::move(onComplete)) {}

SHitEffectBase::~SHitEffectBase() {
    if (_burst && _burst->parent()) _burst->parent()->removeChild(_burst.get());
}

std::shared_ptr<SHitEffectBase> SHitEffectBase::make(int elementalId, BattleView* battleView,
                                                     BattleCardView* fromCardView, BattleCardView* targetCardView,
                                                     std::function<void()> onComplete) {
    auto args = [&]<class T>() {
        return std::make_shared<T>(battleView, fromCardView, targetCardView, std::move(onComplete));
    };
    switch (elementalId) {
        case 2: return args.operator()<SHitEffectHuo>();
        case 3: return args.operator()<SHitEffectLei>();
        case 4: return args.operator()<SHitEffectFeng>();
        case 5: return args.operator()<SHitEffectTu>();
        case 6: return args.operator()<SHitEffectGuang>();
        case 7: return args.operator()<SHitEffectAn>();
        default: return args.operator()<SHitEffectShui>();
    }
}

void SHitEffectBase::showEffect() {
    auto from = _fromCardView.lock();
    auto target = _targetCardView.lock();
    if (!from || !target) {
        complete();
        return;
    }
    from->hideAllContEffect();
    target->hideAllContEffect();
    _playSound();
    _showEffect();
}

void SHitEffectBase::_playSound() {
    auto name = std::string(soundName());
    const double t = soundTime();
    if (t <= 0) {
        CSoundManager::getInstance().playSoundByName(name);
        return;
    }
    platform::TweenLib::delayedCall(t, [name] { CSoundManager::getInstance().playSoundByName(name); });
}

void SHitEffectBase::_showEffect() {
    auto from = _fromCardView.lock();
    auto target = _targetCardView.lock();
    auto fromTwin = from ? from->sBattleCardView() : nullptr;
    auto targetTwin = target ? target->sBattleCardView() : nullptr;
    auto* layer = fromTwin ? fromTwin->parent() : nullptr;
    if (!fromTwin || !targetTwin || !layer) {
        bombCard();
        return;
    }
    _burst = std::make_shared<platform::gpu::Quad>(BURST_SIZE, BURST_SIZE, color());
    _burst->setPivotX(BURST_SIZE / 2);
    _burst->setPivotY(BURST_SIZE / 2);
    _burst->setX(fromTwin->x());
    _burst->setY(fromTwin->y() + (from->isMyCard() ? FromDeltaY_Mine : FromDeltaY_Oppo));
    _burst->setRotation(std::atan2(targetTwin->y() - _burst->y(), targetTwin->x() - _burst->x()) * 180 / M_PI);
    layer->addChild(_burst);
    auto self = shared_from_this();
    platform::TweenLib::to(_burst, FLIGHT_SECONDS,
                           {.props = {{"x", targetTwin->x()}, {"y", targetTwin->y()}, {"scaleX", 2}, {"scaleY", 2}},
                            .ease = platform::Ease::linear,
                            .onComplete = [self] {
                                if (self->_burst && self->_burst->parent())
                                    self->_burst->parent()->removeChild(self->_burst.get());
                                self->_burst.reset();
                                self->bombCard();
                            }});
}

void SHitEffectBase::bombCard() {
    auto self = shared_from_this();
    SBombCard::bomb(_targetCardView.lock().get(), [self] { self->complete(); });
}

void SHitEffectBase::complete() {
    if (_completed) return;
    _completed = true;
    if (auto v = _fromCardView.lock()) v->showAllContEffect();
    if (auto v = _targetCardView.lock()) v->showAllContEffect();
    auto done = std::move(_onComplete);
    _onComplete = nullptr;
    if (done) done();
}

}  // namespace zentrove
