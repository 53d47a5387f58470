#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"
#include "platform/display/gpu/GpuRenderer.h"

struct SDL_Surface;

namespace zentrove::platform::display {

// The screen of the runtime: one SDL renderer (the window's, or headless a
// software renderer on a surface of the window size, which needs no video
// driver), the classic stage in screen pixels above the GPU renderer's tree,
// pointer input (mouse to the classic stage; presses that reach the stage,
// and their moves and releases, to the GPU tree), and the frame: enter-frame
// on the classic tree, then the GPU renderer's animations, then drawing.
class Screen {
public:
    explicit Screen(Runtime& runtime);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    static Screen* current();

    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    RenderContext& renderContext() { return *_rc; }
    int width() const { return _stage->stageWidth(); }
    int height() const { return _stage->stageHeight(); }

    // The GPU renderer (one at a time): made on the stage with the factory for its root.
    gpu::GpuRenderer& createGpuRenderer(gpu::GpuRenderer::RootFactory factory, const Rectangle& viewport);
    gpu::GpuRenderer* gpu() { return _gpu.get(); }

    // A new full-screen size (the window was resized); "resize" goes to the stage.
    void resize(int width, int height);

    // Draws one frame now (the runtime's draw phase does it every frame). A
    // frame in which nothing that shows has changed since the last one drawn is
    // not drawn again, nor presented, unless forced.
    void renderFrame(bool force = false);
    // Frames drawn so far (those skipped as unchanged not counted).
    uint64_t framesDrawn() const { return _framesDrawn; }
    // The next frame is drawn whatever it shows (the picture was lost or covered).
    void redrawNextFrame() { _drawnHash.reset(); }
    // The last frame's pixels as an ARGB surface owned by the caller.
    SDL_Surface* readFrame();
    bool saveScreenshot(const std::string& path);

    // Pointer input in screen pixels, as the SDL events deliver it.
    void mouseDown(double x, double y);
    void mouseMove(double x, double y);
    void mouseUp(double x, double y);

private:
    void onSdlEvent(const SDL_Event& e);
    void enterFrame();
    void makeOffscreen(int w, int h);
    // Everything that changes what a frame shows: both trees, the screen's size, the GPU renderer's state.
    uint64_t frameHash() const;

    Runtime& _runtime;
    SDL_Surface* _target = nullptr;
    SDL_Renderer* _ownRenderer = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<RenderContext> _rc;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<gpu::GpuRenderer> _gpu;
    std::vector<Runtime::HookId> _hooks;
    uint64_t _sdlListener = 0;
    double _lastFrameMs = -1;
    std::optional<uint64_t> _drawnHash;
    uint64_t _framesDrawn = 0;
    bool _imageInit = false;
};

}  // namespace zentrove::platform::display
