/*
 * Ties one SDL renderer, the classic stage and an optional GPU tree to the runtime's frame phases
 * and SDL events. The constructor takes the runtime's renderer or makes a software one, then
 * registers callbacks that hold this, so the destructor has to remove them before it frees what
 * they use. Drawing is skipped when a hash over both trees equals the one stored after the last
 * drawing. Pointer input goes to the stage first; the GPU tree gets presses through a stage
 * listener, and moves and releases while a touch lasts. Losing, uncovering or resizing the picture
 * clears the stored hash.
 */
#include "platform/display/Screen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Diagnostics.h"
#include "platform/ScratchVector.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Fonts.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

namespace {
Screen* g_screen = nullptr;
}

Screen* Screen::current() { return g_screen; }

Screen::Screen(Runtime& runtime) : _runtime(runtime) {
    if (g_screen) notice("a second screen replaces the one alive");
    g_screen = this;
    // IMG_Init returns the mask of formats it has ready. Only the PNG bit counts here, so missing
    // JPEG support still leaves _imageInit true.
    _imageInit = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) != 0;
    Fonts::setDefaultFile(runtime.settings().getString("display.font", Fonts::defaultFile()));

    int w = runtime.windowWidth(), h = runtime.windowHeight();
    if (runtime.renderer()) {
        _renderer = runtime.renderer();
        // The stage is sized in drawn pixels, not window units, which is why onSdlEvent has to
        // scale the pointer.
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    } else {
        makeOffscreen(w, h);
    }
    _rc = std::make_unique<RenderContext>(_renderer, _target);
    _stage = std::make_shared<Stage>(w, h);
    // A press that reaches the stage also starts a touch on the GPU tree at that point.
    _stage->addEventListener(MouseEvent::MOUSE_DOWN, listener([this](Event& e) {
                                 auto* m = e.as<MouseEvent>();
                                 if (m && _gpu) _gpu->touchBegan(m->stageX(), m->stageY());
                             }));

    _sdlListener = runtime.addSdlListener([this](const SDL_Event& e) { onSdlEvent(e); });
    _hooks.push_back(runtime.addHook(Runtime::Phase::EnterFrame, [this] { enterFrame(); }));
    _hooks.push_back(runtime.addHook(Runtime::Phase::Animate, [this] {
        // Microseconds become milliseconds here. The first frame has no predecessor, marked by the
        // negative _lastFrameMs, and counts as one nominal frame: at 60 frames a second 16.7 ms,
        // passed on as 0.0167 s.
        double now = static_cast<double>(_runtime.clock().nowMicros()) / 1000.0;
        double dt = _lastFrameMs < 0 ? 1000.0 / _runtime.frameRate() : now - _lastFrameMs;
        _lastFrameMs = now;
        if (_gpu) _gpu->advanceTime(dt / 1000.0);
    }));
    _hooks.push_back(runtime.addHook(Runtime::Phase::Draw, [this] { renderFrame(); }));
}

Screen::~Screen() {
    // The hooks and the SDL listener hold this, so they go first and no callback meets a
    // half-destroyed screen.
    for (auto id : _hooks) _runtime.removeHook(id);
    _runtime.removeSdlListener(_sdlListener);
    _gpu.reset();
    _stage.reset();
    _rc.reset();  // forgets every texture's handle before the renderer goes
    if (_ownRenderer) SDL_DestroyRenderer(_ownRenderer);
    if (_target) SDL_FreeSurface(_target);
    Fonts::shutdown();
    if (_imageInit) IMG_Quit();
    // A later screen may have taken the pointer over; then it must stay.
    if (g_screen == this) g_screen = nullptr;
}

void Screen::makeOffscreen(int w, int h) {
    // A zero or negative size becomes 1 pixel, so there is always a surface area to draw on.
    w = std::max(1, w);
    h = std::max(1, h);
    _target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    _ownRenderer = _target ? SDL_CreateSoftwareRenderer(_target) : nullptr;
    // On failure _renderer becomes null, and renderFrame returns before drawing anything.
    if (!_ownRenderer) notice(std::string("no offscreen drawing: ") + SDL_GetError());
    _renderer = _ownRenderer;
}

gpu::GpuRenderer& Screen::createGpuRenderer(gpu::GpuRenderer::RootFactory factory, const Rectangle& viewport) {
    // The new renderer is built before the assignment destroys the old one, so both exist for a
    // moment, and a reference returned by an earlier call dangles afterwards.
    _gpu = std::make_unique<gpu::GpuRenderer>(std::move(factory), viewport);
    return *_gpu;
}

void Screen::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (_ownRenderer) {
        // The offscreen picture follows the size; textures are made again for the new renderer.
        Texture::releaseAllHandles();
        // The handles had to go first, because destroying a renderer also frees the textures made
        // from it. The surface outlives the renderer that draws into it.
        SDL_DestroyRenderer(_ownRenderer);
        SDL_FreeSurface(_target);
        _rc.reset();
        makeOffscreen(width, height);
        _rc = std::make_unique<RenderContext>(_renderer, _target);
    }
    _stage->setSize(width, height);
    redrawNextFrame();
}

void Screen::enterFrame() {
    ScratchVector<DisplayObjectPtr> all;
    // Listeners may add or remove nodes, so the loop walks a list collected beforehand; a node
    // added meanwhile waits for the next frame.
    _stage->collect(*all);
    for (auto& o : *all) {
        if (!o->hasEventListener(DisplayEvents::ENTER_FRAME)) continue;
        if (!o->stage()) continue;  // taken off by an earlier listener of this frame
        o->dispatchEventWith(DisplayEvents::ENTER_FRAME);
    }
}

uint64_t Screen::frameHash() const {
    ContentHash h;
    h.add(_rc.get());
    h.add(static_cast<uint64_t>(width()) << 32 | static_cast<uint64_t>(height()));
    if (_gpu) {
        h.add(_gpu.get());
        h.add(static_cast<uint64_t>(_gpu->renderingSuspended()));
        const Rectangle& v = _gpu->viewPort();
        for (double d : {v.x, v.y, v.width, v.height, _gpu->stage().stageWidth(), _gpu->stage().stageHeight()})
            h.add(d);
        // A suspended renderer's tree is left out, so changes in it cause no redraw; resuming
        // changes the flag hashed above.
        if (!_gpu->renderingSuspended()) _gpu->stage().hashContent(h);
    }
    _stage->hashContent(h);
    return h.value;
}

void Screen::renderFrame(bool force) {
    if (!_renderer) return;
    // An empty _drawnHash, as redrawNextFrame leaves it, means draw. The hash comes last in the
    // test, so a forced frame does not walk the trees here.
    if (!force && _drawnHash && *_drawnHash == frameHash()) {
        _runtime.markFrameUnchanged();
        return;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    if (_gpu) _gpu->render(*_rc);
    _stage->render(*_rc, Matrix{}, 1);
    ++_framesDrawn;
    // Taken after drawing: a control lays itself out as it is drawn.
    _drawnHash = frameHash();
}

SDL_Surface* Screen::readFrame() {
    // The software renderer draws straight into _target, so a copy of it is the frame. A window's
    // renderer has to be read back instead.
    if (_target) return SDL_DuplicateSurface(_target);
    if (!_renderer) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

bool Screen::saveScreenshot(const std::string& path) {
    // Forced, because an unchanged frame would be skipped, and a window's back buffer cannot be
    // relied on once it has been presented.
    renderFrame(true);
    SDL_Surface* s = readFrame();
    if (!s) return false;
    // Opaque: the frame has no meaningful alpha.
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, which is in bytes, since a surface may pad them beyond w * 4.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) row[x] |= 0xFF000000u;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) notice("cannot write the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// The GPU tree is not called here: the constructor's stage listener starts the touch.
void Screen::mouseDown(double x, double y) { _stage->mouseDown(x, y); }

void Screen::mouseMove(double x, double y) {
    _stage->mouseMove(x, y);
    // Moves without a touch under way stop at the stage.
    if (_gpu && _gpu->touching()) _gpu->touchMoved(x, y);
}

void Screen::mouseUp(double x, double y) {
    _stage->mouseUp(x, y);
    if (_gpu && _gpu->touching()) _gpu->touchEnded(x, y);
}

void Screen::onSdlEvent(const SDL_Event& e) {
    // A window reports the pointer in its own units; the stage is in drawn pixels (they differ on high-density
    // screens).
    double sx = 1, sy = 1;
    // With 800 window units across 1600 drawn pixels sx is 2, so a press at 100 lands at 200.
    // Without a window, or with a zero side, the factors stay 1, which also avoids dividing by
    // zero.
    if (SDL_Window* w = _runtime.window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) {
            sx = static_cast<double>(width()) / ww;
            sy = static_cast<double>(height()) / wh;
        }
    }
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) mouseDown(e.button.x * sx, e.button.y * sy);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) mouseUp(e.button.x * sx, e.button.y * sy);
            break;
        case SDL_MOUSEMOTION: mouseMove(e.motion.x * sx, e.motion.y * sy); break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            Texture::releaseAllHandles();
            redrawNextFrame();
            if (_gpu && _gpu->handleLostContext) {
                _gpu->contextRestored();
            } else if (_gpu) {
                notice("the drawing context was lost and is not made again");
            }
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redrawNextFrame();
            // Only the runtime's own renderer follows the window; an offscreen picture keeps its
            // size.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && _runtime.renderer()) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(_renderer, &w, &h);
                resize(w, h);
            }
            break;
        default: break;
    }
}

}  // namespace zentrove::platform::display
