#pragma once
#include <memory>
#include <string>

#include "engine/ui/gpu/QELLayer.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove::platform {
class Event;
class Tween;
namespace display {
class TimelineClip;
}
namespace gpu {
class ParticleSystem;
}
}  // namespace zentrove::platform

namespace zentrove {

// The wake-up opening on screen: drifting ghost fire on the GPU tree and the
// opening dialog on the classic tree above it, in four parts. Each part ends at
// its stop frame and waits for a finger to lift anywhere (on the GPU stage, or
// on the dialog, which keeps its presses from the GPU stage) or for 3 s; after
// the fourth the view hands the player over to the first tutorial.
class WakeupView : public QELLayer {
public:
    static constexpr const char* BUNDLE = "gameopening.bundle";
    static constexpr const char* DIALOG_CLASS = "qel.zentrove.opendialog";
    // The particle configuration and its texture share this name in the asset group.
    static constexpr const char* PARTICLE = "ghostfire";
    static constexpr const char* SOUND = "sfx_op";
    static constexpr int PART_ONE_END = 43;
    static constexpr int PART_TWO_END = 76;
    static constexpr int PART_THREE_END = 107;
    static constexpr int WAIT_MS = 3000;
    static constexpr double EMITTER_X = 240;
    static constexpr double EMITTER_Y = 160;
    static constexpr double PARTICLE_SCALE = 2;
    static constexpr double PARTICLE_START_ALPHA = 0.3;
    static constexpr double FADE_SECONDS = 2;
    static constexpr const char* NEXT_MODULE = "CModuleFirstGuide";

    WakeupView();
    ~WakeupView() override;
    std::string className() const override { return "WakeupView"; }

    // Stops hearing touches, takes the particles, their fade, the dialog and the timer away; safe twice.
    void dispose() override;

    // 0 to 3: the parts whose end has been reached, less one (0 also before the first stop).
    unsigned step() const { return _step; }
    bool clickable() const { return _clickable; }
    bool autoAdvance() const { return _autoAdvance; }
    bool waiting() const { return _timer != 0; }
    const std::shared_ptr<platform::gpu::ParticleSystem>& particles() const { return _particles; }
    const std::shared_ptr<platform::display::DisplayObject>& dialog() const { return _dialog; }

protected:
    void initialize() override;

private:
    void buildParticles();
    void fetchDialog();
    void showDialog(const std::shared_ptr<platform::display::DisplayObject>& clip);
    void onTouch(platform::Event& e);
    void advance();
    // Plays on to the stop frame (0: the last one); there the wait for the next part begins.
    void playPart(int stopFrame, unsigned nextStep);
    void partEnded(unsigned nextStep);
    void armTimer();
    void clearTimer();
    void removeDialog();
    void handOver();

    std::shared_ptr<platform::gpu::ParticleSystem> _particles;
    std::shared_ptr<platform::Tween> _fade;
    std::shared_ptr<platform::display::DisplayObject> _dialog;
    platform::display::TimelineClip* _reel = nullptr;
    unsigned _step = 0;
    bool _clickable = false;
    bool _autoAdvance = false;
    bool _disposed = false;
    platform::TimerId _timer = 0;
    platform::Subscription _touches;
    platform::Subscription _dialogLifts;
    // The wait, the class fetch and the frame watches: none calls back once the view is gone.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
