#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/TimelinePlayhead.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/tween/Animatable.h"

namespace zentrove::platform::gpu {

class GpuBundle;
struct GpuBundleLayout;

// A timeline clip of a GPU bundle: frames of placed children, played at the
// bundle's frame rate (shared by every clip of the bundle, so changing it
// changes them all). It advances on the GPU juggler while it is on the stage;
// a clip that reaches its last frame calls its completion function and goes
// on from frame 1 (unless the function stops it).
class BundleClip : public GpuSprite, public display::TimelinePlayhead, public Animatable {
public:
    // The symbol must be a clip of the layout.
    BundleClip(std::weak_ptr<const GpuBundle> bundle, std::shared_ptr<const GpuBundleLayout> layout, std::string symbol,
               std::shared_ptr<double> fps);
    ~BundleClip() override;
    std::string className() const override { return "MovieClip"; }

    int currentFrame() const override { return _frame; }
    int totalFrames() const override { return _total; }

    const std::string& symbol() const { return _symbol; }
    double fps() const { return _fps ? *_fps : 30; }
    // Called when the clip reaches its last frame.
    std::function<void()> onComplete;
    bool loop = true;

    void advanceTime(double seconds) override;

protected:
    void enterFrame(int frame) override;
    std::string labelOf(int frame) const override;
    std::string clipName() const override { return _symbol; }

private:
    void onStage(bool on);

    std::weak_ptr<const GpuBundle> _bundle;
    std::string _symbol;
    std::shared_ptr<const GpuBundleLayout> _layout;
    int _total = 0;
    struct Shown {
        std::string key, symbol;
        display::DisplayObjectPtr object;
    };
    std::vector<Shown> _shown;
    std::shared_ptr<double> _fps;
    int _frame = 0;
    double _carry = 0;
    bool _onJuggler = false;
    Listener _added, _removed;
};

}  // namespace zentrove::platform::gpu
