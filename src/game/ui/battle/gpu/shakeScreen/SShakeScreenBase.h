#pragma once
#include <functional>
#include <memory>

#include "engine/ui/ViewRef.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class BattleView;
class BattleGpuView;

// Jolts the battle's GPU layer on a fixed number of its display frames, the
// amplitude falling every frame; the classic layer is hidden meanwhile so only
// the GPU layer is seen moving. Subclasses supply the motion. Make it with
// std::make_shared; one object serves one shake. The GPU layer holds it while
// it runs; when the layer or the screen goes it stops and puts back what it moved.
class SShakeScreenBase : public std::enable_shared_from_this<SShakeScreenBase> {
public:
    explicit SShakeScreenBase(BattleView* battleView, std::function<void()> onComplete = nullptr);
    virtual ~SShakeScreenBase();

    virtual void showEffect();
    // Ends now without the completion call (the layer or the screen is going).
    void stop();
    bool running() const { return _running; }
    double cameraShake() const { return _cameraShake; }

    // A whole-number jolt of the amplitude: a random share of it less its half, truncated toward zero.
    static double jolt(double amplitude);

protected:
    // Once at the start, on every shaking frame (after the amplitude fell) and once at the end.
    virtual void _initShake() {}
    virtual void _onShake() {}
    virtual void _endShake() {}

    ViewRef<BattleGpuView> _battleGpuView;
    ViewRef<BattleView> _battleView;
    std::function<void()> _onComplete;
    double _cameraShake = 45;
    double _shakeSpeed = 3;

private:
    void onFrame();
    void finish(bool callBack);

    platform::Listener _frameHandler;
    bool _running = false;
};

}  // namespace zentrove
