/*
 * Links the GPU stage to the program's loop: a zero-delay timer builds the root, each frame drives
 * the juggler and the enter-frame events, and screen presses become touch events. Time and touches
 * depend on _started, drawing only on _suspended. One weak target is kept from press to release,
 * so moves and the release go to the object first hit, wherever the point is by then.
 */
#include "platform/display/gpu/GpuRenderer.h"

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/ScratchVector.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::gpu {

namespace {
GpuRenderer* g_current = nullptr;
}

GpuRenderer* GpuRenderer::current() { return g_current; }

GpuRenderer::GpuRenderer(RootFactory rootFactory, const display::Rectangle& viewport, double stageWidth,
                         double stageHeight)
    : _factory(std::move(rootFactory)),
      _viewport(viewport),
      _stage(std::make_shared<GpuStage>(stageWidth, stageHeight)) {
    if (g_current) notice("a second GPU renderer replaces the one alive");
    g_current = this;
    // The context is "ready" on the next turn of the loop, never inside the constructor.
    if (Runtime* rt = Runtime::current()) {
        rt->timers().setTimeout(0, _guard.wrap([this] { makeRoot(); }));
    }
}

GpuRenderer::~GpuRenderer() {
    // A renderer that was replaced must not clear the pointer to its successor.
    if (g_current == this) g_current = nullptr;
}

void GpuRenderer::makeRoot() {
    if (_root || !_factory) return;
    _root = _factory();
    if (!_root) {
        notice("the GPU root could not be made");
        return;
    }
    // The root is on the stage before ROOT_CREATED is sent, so listeners can already use it there.
    _stage->addChildAt(_root, 0);
    dispatchEventWith(ROOT_CREATED);
}

void GpuRenderer::start() {
    _started = true;
    _suspended = false;
}

void GpuRenderer::stop(bool suspendRendering) {
    _started = false;
    // No ENDED event is sent for the dropped touch; later moves and the release find no target.
    _touch.reset();
    _suspended = suspendRendering;
}

void GpuRenderer::advanceTime(double seconds) {
    if (!_started) return;
    _juggler.advanceTime(seconds);
    // Listeners may change the tree, so the walk goes over a collected list; objects added
    // meanwhile wait for the next frame.
    ScratchVector<display::DisplayObjectPtr> all;
    _stage->collect(*all);
    for (auto& o : *all) {
        if (!o->hasEventListener(display::DisplayEvents::ENTER_FRAME)) continue;
        if (!o->stage()) continue;  // removed by an earlier listener of this frame
        o->dispatchEventWith(display::DisplayEvents::ENTER_FRAME, false, seconds);
    }
}

void GpuRenderer::render(display::RenderContext& rc) {
    if (_suspended) return;
    double s = contentScaleFactor();
    rc.pushClip(_viewport);
    // Scales first, then shifts: at scale 2 with the viewport at x 100, stage x 50 lands on 200.
    // screenToStage undoes this in reverse order.
    _stage->render(rc, display::Matrix::scaling(s, s).then(display::Matrix::translation(_viewport.x, _viewport.y)), 1);
    rc.popClip();
}

display::Point GpuRenderer::screenToStage(double x, double y) const {
    double s = contentScaleFactor();
    // A viewport of zero width gives scale 0, which cannot be divided by.
    if (s == 0) s = 1;
    return {(x - _viewport.x) / s, (y - _viewport.y) / s};
}

void GpuRenderer::sendTouch(const char* phase, double screenX, double screenY) {
    if (!_touch) return;
    // The lock keeps the target alive while its listeners run; a target already gone gets no
    // event.
    auto target = _touch->target.lock();
    if (!target) return;
    display::Point p = screenToStage(screenX, screenY);
    Touch t{_touchId, phase, p.x, p.y, target.get()};
    TouchEvent e(t);
    target->dispatchEvent(e);
}

void GpuRenderer::touchBegan(double screenX, double screenY) {
    if (!_started || !_root) return;
    display::Point p = screenToStage(screenX, screenY);
    display::DisplayObject* hit = _stage->hitTest(p, true);
    if (!hit) return;
    // Must be set before sendTouch, which reads the target from it.
    _touch = Active{hit->weak_from_this()};
    ++_touchId;
    sendTouch(TouchPhase::BEGAN, screenX, screenY);
}

void GpuRenderer::touchMoved(double screenX, double screenY) {
    if (_started) sendTouch(TouchPhase::MOVED, screenX, screenY);
}

void GpuRenderer::touchEnded(double screenX, double screenY) {
    if (_started) sendTouch(TouchPhase::ENDED, screenX, screenY);
    // Cleared even while stopped, so that no touch outlives its release.
    _touch.reset();
}

void GpuRenderer::contextRestored() {
    // Stale handles go first, so that listeners drawing on the event get new ones.
    display::Texture::releaseAllHandles();
    dispatchEventWith(CONTEXT_CREATED);
}

}  // namespace zentrove::platform::gpu
