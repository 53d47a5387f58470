#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/display/Matrix.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace zentrove::platform::display {

class Texture;

// Draws through one SDL renderer: filled rectangles, textured quads and
// triangle lists under an affine transform, with a stack of axis-aligned clips.
// Axis-aligned, unmirrored quads take the renderer's plain copy path; anything
// rotated, mirrored or with its own texture coordinates goes through geometry.
class RenderContext {
public:
    // A software renderer's picture, when given, lets turned quads be filled in it directly.
    explicit RenderContext(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The context the screen draws with, or none.
    static RenderContext* current();

    SDL_Renderer* sdl() const { return _renderer; }
    // Whether the renderer is SDL's software one (its textures are pictures in memory).
    static bool softwareRenderer(SDL_Renderer* renderer);

    // Clips are in target pixels; each push intersects with the one below.
    void pushClip(const Rectangle& rect);
    void popClip();
    bool clipEmpty() const { return !_clips.empty() && _clips.back().isEmpty(); }

    void fillRect(const Rectangle& local, const Matrix& m, uint32_t rgb, double alpha);
    // Draws the texture stretched over (0, 0, w, h) in local space; uv gives the
    // four corners' texture coordinates (top-left, top-right, bottom-left,
    // bottom-right, 0 to 1 over the texture's frame), none for the whole frame.
    // Smoothing filters linearly when scaled (off: nearest pixel); a texture
    // with mipmaps drawn at less than half its size samples its nearest smaller level.
    void drawTexture(Texture& texture, double w, double h, const Matrix& m, double alpha, uint32_t tint = 0xFFFFFF,
                     const Point* uv = nullptr, bool smoothing = true);

    struct Vertex {
        double x, y;  // local
        double u, v;  // 0 to 1 over the texture's frame
        uint32_t rgb;
        double alpha;
    };
    void drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       const Matrix& m, double alpha);

    // Runs draw with a fresh transparent target of w x h pixels (clips reset)
    // and gives its pixels as a new ARGB surface; none when targets fail.
    SDL_Surface* renderToSurface(int w, int h, const std::function<void()>& draw, uint32_t clearArgb = 0);
    // Runs draw into the given target texture, cleared first when asked.
    void renderToTexture(SDL_Texture* target, const std::function<void()>& draw, bool clear, uint32_t clearArgb = 0);

    // Drawings made (those wholly outside the clip or the target are skipped, not counted).
    uint64_t drawCalls() const { return _drawCalls; }
    // Turned pictures filled by our own filler rather than the renderer's (tests, measurements).
    uint64_t turnedFills() const { return _turnedFills; }
    // Whether something with these bounds in target pixels would show nothing:
    // wholly outside the clip, or the target when there is none.
    bool outsideView(const Rectangle& targetBounds) const;

private:
    void applyClip();
    // Draws triangles; on the software renderer, those too large for its
    // texture stepping are cut into smaller ones first.
    void renderGeometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int indices);
    // Fills a turned quad (corners 0 1 2 3 as drawTexture makes them) straight into the
    // software target, as the renderer would; false when it must go to the renderer.
    bool fillTurnedQuad(Texture& source, SDL_Texture* tex, const SDL_Vertex (&v)[4]);

    SDL_Renderer* _renderer;
    SDL_Surface* _softwareTarget;
    std::vector<Rectangle> _clips;
    uint64_t _drawCalls = 0;
    uint64_t _turnedFills = 0;
    bool _software = false;
    RenderContext* _previous = nullptr;
};

}  // namespace zentrove::platform::display
