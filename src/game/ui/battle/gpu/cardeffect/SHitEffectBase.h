#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ViewRef.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/tween/TweenVars.h"

namespace zentrove {

class BattleView;
class BattleCardView;
class BattleGpuView;

namespace platform {
class DelayedCall;
class PropertyObject;
class Tween;
}  // namespace platform
namespace platform::display {
class DisplayObject;
class MovieClip;
}  // namespace platform::display
namespace platform::gpu {
class GpuBundle;
}

// One card striking another in the attacker's element. The attacker's twin
// lifts and its selection background glows in, the element's art plays (its
// subclass's steps), the target shatters (dark: fades away in its row), and
// the attacker settles back. Its times are fixed seconds at every battle
// speed and its classic clips advance one frame per display frame; bundle
// "smallcard" runs at 30 frames a second meanwhile and gets its rate back at
// the end. Calls its completion once: at the end, or at once (logged) when a
// view it needs is missing or goes away. Make it with std::make_shared.
class SHitEffectBase : public std::enable_shared_from_this<SHitEffectBase> {
public:
    static constexpr double FromDeltaY_Mine = -30;
    static constexpr double FromDeltaY_Oppo = 40;
    static constexpr const char* CLASSIC_BUNDLE = "battle_skill.bundle";
    // The lead-in and the tail: the lift (seconds, design pixels, scale) and the glow of the selection background.
    static constexpr double LIFT_SECONDS = 0.25, LIFT = 30, LIFT_SCALE = 1.1;
    static constexpr double GLOW_SECONDS = 7.0 / 60;
    static constexpr unsigned ART_FPS = 30;

    SHitEffectBase(BattleView* battleView, BattleCardView* fromCardView, BattleCardView* targetCardView,
                   std::function<void()> onComplete = nullptr);
    virtual ~SHitEffectBase();
    SHitEffectBase(const SHitEffectBase&) = delete;
    SHitEffectBase& operator=(const SHitEffectBase&) = delete;

    // The effect of an element id: 2 fire, 3 thunder, 4 wind, 5 earth, 6 light, 7 dark, anything else water.
    static std::shared_ptr<SHitEffectBase> make(int elementalId, BattleView* battleView, BattleCardView* fromCardView,
                                                BattleCardView* targetCardView, std::function<void()> onComplete);

    // The element id of a card's "elementalid": a whole number, 1 (water) for anything else.
    static int elementOf(const Json& elementalid);

    virtual void showEffect();
    // The settling tail; runs once, then the completion.
    virtual void complete();

    virtual const char* elementName() const = 0;
    // The element's sound and its time after showEffect in seconds (at or below 0: the next frame).
    virtual const char* soundName() const = 0;
    virtual double soundTime() const = 0;
    bool finished() const { return _finished; }

protected:
    virtual void _playSound();
    virtual void _showEffect();
    virtual void bombCard();
    // A clip of the classic skill bundle on the card view at its container plus (x, y) (the
    // attacker's shift when isFromCard), played to its last frame and removed, then callback.
    // None, and callback at once, when no clip can be made.
    virtual std::shared_ptr<platform::display::MovieClip> _showCpuEffect(BattleCardView* cardView,
                                                                         const std::string& className,
                                                                         std::function<void()> callback = nullptr,
                                                                         double x = 0, double y = 0,
                                                                         bool isFromCard = false);

    // What the element steps use.
    std::shared_ptr<BattleCardView> from() const { return _fromCardView.lock(); }
    std::shared_ptr<BattleCardView> target() const { return _targetCardView.lock(); }
    // The attacker's twin plus its container's offset; the target twin's place (the card's centre).
    struct Point {
        double x = 0, y = 0;
    };
    Point launchPoint() const;
    Point targetPoint() const;
    // GPU art of bundle "smallcard" on top of the GPU layer; none (logged) when it cannot be made.
    std::shared_ptr<platform::display::DisplayObject> _addGpuClip(const std::string& symbol, Point at, double scale);
    std::shared_ptr<platform::display::DisplayObject> _addGpuImage(const std::string& symbol, Point at);
    void _removeArt(const std::shared_ptr<platform::display::DisplayObject>& art);
    // A linear tween bound to this effect (ease and delay from vars); then runs after it, guarded.
    std::shared_ptr<platform::Tween> _tween(const std::shared_ptr<platform::PropertyObject>& target, double seconds,
                                            platform::TweenVars vars, std::function<void()> then = nullptr);
    void _after(double seconds, std::function<void()> fn);
    // Schedules the element's sound at soundTime().
    void _scheduleSound();
    // A guarded callback that holds this effect until it runs.
    std::function<void()> _step(std::function<void()> fn);

    ViewRef<BattleView> _battleView;
    ViewRef<BattleGpuView> _battleGpuView;
    std::weak_ptr<BattleCardView> _fromCardView;
    std::weak_ptr<BattleCardView> _targetCardView;
    std::function<void()> _onComplete;
    std::string _bundleName = "smallcard";
    double _speed = 1;
    std::weak_ptr<platform::gpu::GpuBundle> _gpuBundle;
    double _soundOffset = -11.0 / 30;

private:
    bool _viewsAlive() const;
    void _abandon(const std::string& why);
    void _finish();
    void _stopAll();
    void _restoreFps();
    void _warn(const std::string& what) const;

    unsigned _oldFps = 0;
    bool _fpsHeld = false;
    bool _started = false;
    bool _completing = false;
    bool _finished = false;
    platform::Guard _guard;
    std::vector<std::weak_ptr<platform::Tween>> _tweens;
    std::vector<std::weak_ptr<platform::DelayedCall>> _calls;
    std::vector<std::weak_ptr<platform::display::DisplayObject>> _art;
    std::weak_ptr<platform::DelayedCall> _watch;
};

}  // namespace zentrove
