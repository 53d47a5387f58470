#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ViewRef.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class BattleView;
class BattleCardView;
class BattleGpuView;
class SBattleCardView;
class QEL3DImage;
namespace platform {
class Tween;
}

// A card striking the opposing player: the card, drawn once into a
// perspective image on top of the GPU layer, wobbles, swells, tilts, flies at
// the other side's panel, shakes the screen at the impact and flies back;
// then the card view shows again where it stood. Fixed times at every battle
// speed. Make it with std::make_shared; one object serves one crash. The GPU
// layer holds it while it runs: when the layer, the screen or the card goes,
// the image and its texture are freed and the tweens stopped.
class SCrashCardBase : public std::enable_shared_from_this<SCrashCardBase> {
public:
    // The strike point's x on the GPU layer, where the image's place goes.
    static constexpr double STRIKE_X = 432.95;
    // The image turns about the card's middle.
    static constexpr double CENTER_X = 96, CENTER_Y = 104.5;
    static constexpr double WOBBLE_DEGREES = 30;
    static constexpr double WOBBLE_SECONDS = 0.1;  // each way
    static constexpr double SWELL_SCALE = 1.1;
    static constexpr double SWELL_SECONDS = 0.2;
    static constexpr double TILT_X_DEGREES = 30;
    static constexpr double TILT_Z_DEGREES = 7;
    static constexpr double TILT_SECONDS = 0.1;
    static constexpr double STRIKE_SCALE = 0.5;
    static constexpr double STRIKE_SECONDS = 0.5;  // each way
    static constexpr double IMPACT_SECONDS = SWELL_SECONDS + TILT_SECONDS + STRIKE_SECONDS;
    static constexpr double END_SECONDS = IMPACT_SECONDS + STRIKE_SECONDS;

    SCrashCardBase(BattleView* battleView, BattleCardView* cpuCardView, std::function<void()> onComplete = nullptr,
                   bool bigShake = false);
    virtual ~SCrashCardBase();

    // Removes and frees the image, shows the card view again and calls back once.
    virtual void complete();
    virtual void showEffect();

    bool bigShake() const { return _bigShake; }
    // The perspective image while the crash runs; none before and after.
    const std::shared_ptr<QEL3DImage>& image3d() const { return _image3d; }
    bool running() const { return _running; }

protected:
    // The side's tweens of the image (none in the base).
    virtual void _showEffect();

    // The common tweens with the side's tilt and strike point.
    struct Side {
        double tiltX;
        double tiltZ;
        double dipY;
        double strikeY;
    };
    void runTweens(const Side& side);
    // Whether the strike point lies right of the card's twin.
    bool strikesRight() const;
    // The shake and the sounds at the turn of the strike.
    virtual void _impact();
    // The big shake of the struck side.
    virtual void startBigShake() = 0;

    ViewRef<BattleGpuView> _battleGpuView;
    ViewRef<BattleView> _battleView;
    ViewRef<BattleCardView> _cpuCardView;
    std::weak_ptr<SBattleCardView> _targetCardView;
    std::function<void()> _onComplete;
    bool _bigShake = false;
    std::shared_ptr<QEL3DImage> _image3d;

private:
    void watch();
    void onFrame();
    // Ends without the completion call (the layer or the screen is going).
    void stop();
    void release();

    std::vector<std::shared_ptr<platform::Tween>> _tweens;
    platform::Listener _frameWatch;
    bool _running = false;
    bool _completed = false;
};

}  // namespace zentrove
