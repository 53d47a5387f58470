#pragma once
// The director's runtime pieces, shared by its phase and blast sources.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "game/ui/battleMovie/BattleSoldierLayer.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObject.h"
#include "platform/tween/Animatable.h"

namespace zentrove {

class BattleTower;

namespace movie {
// A uniform choice among the values, drawn from the battle's random source.
int pick(std::initializer_list<int> values);
// Uniform in [from, to).
double uniform(double from, double to);
bool living(const BattleSoldier& s);
void removeFromParent(const platform::display::DisplayObjectPtr& o);

// Seconds from the losing castle's break to the end.
constexpr double END_DELAY = 1;

// The director's frame update on the movie clock: the milliseconds since the
// previous frame, 0 on the first.
class FrameTicker : public platform::Animatable {
public:
    explicit FrameTicker(std::function<void(double)> fn) : _fn(std::move(fn)) {}
    void advanceTime(double seconds) override {
        if (!_fn) return;
        const double delta = _first ? 0 : seconds * 1000;
        _first = false;
        auto fn = _fn;
        fn(delta);
    }
    bool isComplete() const override { return !_fn; }
    void stop() { _fn = nullptr; }

private:
    std::function<void(double)> _fn;
    bool _first = true;
};
}  // namespace movie

struct BattleMovieRootView::Runtime {
    platform::display::DisplayObjectPtr background;
    std::shared_ptr<BattleSoldierLayer> soldierLayer;
    std::shared_ptr<BattleEffectLayer> effectLayer;
    BattleSoldierLayer::Soldiers leftSoldiers, rightSoldiers;
    std::shared_ptr<BattleTower> leftTower, rightTower;
    platform::display::DisplayObjectPtr skip;
    platform::display::DisplayObjectPtr critClip;
    std::shared_ptr<movie::FrameTicker> ticker;
    std::function<void(const std::string&)> onPhase;
    platform::Subscription touches;
    platform::Subscriptions animations;
    platform::Guard guard;
};

}  // namespace zentrove
