#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Guard.h"

namespace zentrove {

class BattleView;
class BattleCardView;
namespace platform::gpu {
class Quad;
}

// One card striking another in the attacker's element: a burst of the
// element's colour flies from the attacker to the target on the GPU layer,
// then the target shatters (dark: fades out in its row). Calls its
// completion once. Make it with std::make_shared.
class SHitEffectBase : public std::enable_shared_from_this<SHitEffectBase> {
public:
    static constexpr double FromDeltaY_Mine = -30;
    static constexpr double FromDeltaY_Oppo = 40;
    // Seconds of the flight.
    static constexpr double FLIGHT_SECONDS = 0.3;

    SHitEffectBase(BattleView* battleView, BattleCardView* fromCardView, BattleCardView* targetCardView,
                   std::function<void()> onComplete = nullptr);
    virtual ~SHitEffectBase();

    // The effect of an element id: 2 fire, 3 thunder, 4 wind, 5 earth, 6 light, 7 dark, anything else water.
    static std::shared_ptr<SHitEffectBase> make(int elementalId, BattleView* battleView, BattleCardView* fromCardView,
                                                BattleCardView* targetCardView, std::function<void()> onComplete);

    virtual void showEffect();
    virtual void complete();

    virtual const char* elementName() const = 0;
    // The burst's colour, 0xRRGGBB.
    virtual uint32_t color() const = 0;
    // The element's sound and its time after showEffect, in seconds.
    virtual const char* soundName() const = 0;
    virtual double soundTime() const = 0;
    // The burst (for tests); none before showEffect and after the flight.
    const std::shared_ptr<platform::gpu::Quad>& burst() const { return _burst; }

protected:
    virtual void _playSound();
    virtual void _showEffect();
    virtual void bombCard();

    std::weak_ptr<BattleCardView> _fromCardView;
    std::weak_ptr<BattleCardView> _targetCardView;
    std::function<void()> _onComplete;
    std::shared_ptr<platform::gpu::Quad> _burst;
    bool _completed = false;
};

}  // namespace zentrove
