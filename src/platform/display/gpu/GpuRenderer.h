#pragma once
#include <functional>
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/Rectangle.h"
#include "platform/display/gpu/GpuStage.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/tween/Juggler.h"

namespace zentrove::platform::display {
class RenderContext;
}

namespace zentrove::platform::gpu {

// The GPU display library's instance: a stage in design units shown at a
// viewport in screen pixels, a root made from a given factory once the
// drawing context is ready ("rootCreated", after the constructor has
// returned), and three states: started (animations advance, touches are
// handled, the tree is drawn), stopped (drawn only) and stopped with drawing
// suspended (nothing).
class GpuRenderer : public EventDispatcher {
public:
    static constexpr const char* ROOT_CREATED = "rootCreated";
    static constexpr const char* CONTEXT_CREATED = "context3DCreate";
    using RootFactory = std::function<display::DisplayObjectPtr()>;

    GpuRenderer(RootFactory rootFactory, const display::Rectangle& viewport, double stageWidth = 960,
                double stageHeight = 640);
    ~GpuRenderer() override;

    // The instance alive, or none.
    static GpuRenderer* current();

    void start();
    void stop(bool suspendRendering = false);
    bool isStarted() const { return _started; }
    bool renderingSuspended() const { return _suspended; }

    GpuStage& stage() { return *_stage; }
    const std::shared_ptr<GpuStage>& stagePtr() const { return _stage; }
    // None until "rootCreated".
    const display::DisplayObjectPtr& root() const { return _root; }
    const display::Rectangle& viewPort() const { return _viewport; }
    void setViewPort(const display::Rectangle& v) { _viewport = v; }
    double contentScaleFactor() const { return _stage->stageWidth() > 0 ? _viewport.width / _stage->stageWidth() : 1; }

    bool multitouchEnabled = false;
    bool handleLostContext = true;
    bool simulateMultitouch = false;
    bool enableErrorChecking = false;
    int antiAliasing = 0;

    // One frame: the juggler, then enter-frame events (started only).
    void advanceTime(double seconds);
    // The animations of the GPU tree; frozen while stopped.
    Juggler& juggler() { return _juggler; }
    void render(display::RenderContext& rc);

    // Screen points of a press that reached the classic stage, its moves and its release.
    void touchBegan(double screenX, double screenY);
    void touchMoved(double screenX, double screenY);
    void touchEnded(double screenX, double screenY);
    bool touching() const { return _touch.has_value(); }

    // The drawing context was lost and is back: textures are made again from their pixels.
    void contextRestored();

    display::Point screenToStage(double x, double y) const;

private:
    void makeRoot();
    void sendTouch(const char* phase, double screenX, double screenY);

    RootFactory _factory;
    display::Rectangle _viewport;
    std::shared_ptr<GpuStage> _stage;
    display::DisplayObjectPtr _root;
    bool _started = false;
    bool _suspended = false;
    struct Active {
        std::weak_ptr<display::DisplayObject> target;
    };
    std::optional<Active> _touch;
    int _touchId = 0;
    Juggler _juggler;
    Guard _guard;
};

}  // namespace zentrove::platform::gpu
