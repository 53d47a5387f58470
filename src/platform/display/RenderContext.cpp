/*
 * Draws rectangles, textured quads and triangle meshes through an SDL renderer, on the screen or
 * into a texture. Each draw first drops what is transparent, clipped away or out of view, then
 * places its corners with the matrix and picks the simplest SDL call that can show the shape.
 * Nested clips live on a stack whose top is mirrored into the renderer, and rendering to a texture
 * sets that stack aside for the while. With the software renderer, large textured triangles are
 * cut up first, and turned quads may be filled straight into the target surface.
 */
#include "platform/display/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/display/SoftwareTriangle.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

namespace {
// The newest context. Each one remembers its predecessor in _previous and puts it back on
// destruction, so contexts must end in the reverse order of their creation.
RenderContext* g_current = nullptr;

// Rounds to the nearest step and clamps: 0.5 gives 128, and anything above 1 gives 255.
Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

SDL_Color color(uint32_t rgb, double alpha) {
    return {static_cast<Uint8>((rgb >> 16) & 0xFF), static_cast<Uint8>((rgb >> 8) & 0xFF),
            static_cast<Uint8>(rgb & 0xFF), channel(alpha)};
}

// SDL 2.26's software triangle filler multiplies a vertex's texel coordinate by
// the triangle's doubled area in half-pixel units (eight times its area) in a
// 32-bit int; past 2^31 it reads outside the texture and crashes. Triangles
// keep that product under half the limit: when one would not, every triangle
// of the draw is cut at its edges' midpoints into four, the same number of
// times for all, so neighbours share the new corners and no seam opens.
constexpr double kSoftwareTriangleLimit = 1073741824.0;  // 2^30
// Each cut makes four triangles, so this bounds the output at 65536 pieces per triangle.
constexpr int kMaxSplitDepth = 8;

// How many times a triangle must be cut in four to stay under the limit.
int splitsNeeded(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int tw, int th) {
    // The cross product of two edges is twice the triangle's area in pixels.
    double area2 = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                             static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0;
    for (const SDL_Vertex* v : {&a, &b, &c}) {
        texel = std::max({texel, std::fabs(v->tex_coord.x * static_cast<double>(tw)),
                          std::fabs(v->tex_coord.y * static_cast<double>(th))});
    }
    // Half-pixel units double both axes, hence the factor 4. A triangle with legs of 1000 pixels
    // and texels up to 1024 gives 1025 * 1000000 * 4, about 4.1e9; one cut brings it to 1.03e9,
    // below the limit, so the depth is 1.
    double product = (texel + 1.0) * area2 * 4.0;
    int depth = 0;
    while (product >= kSoftwareTriangleLimit && depth < kMaxSplitDepth) {
        // A cut quarters the area. The texel coordinate is taken as unchanged, since the piece at
        // the far corner keeps the largest one.
        product /= 4;
        ++depth;
    }
    return depth;
}

// Gives the same result for (a, b) and (b, a), so two triangles that share an edge get the
// identical new corner. The channel sum is computed as int and cannot overflow a byte.
SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid8 = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    SDL_Vertex m;
    m.position = {(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f};
    m.color = {mid8(a.color.r, b.color.r), mid8(a.color.g, b.color.g), mid8(a.color.b, b.color.b),
               mid8(a.color.a, b.color.a)};
    return m;
}

// Replaces a triangle by its three corner pieces and the middle one, each with the winding of the
// original, until depth runs out. Appends 3 * 4^depth vertices to out.
void splitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth,
                   std::vector<SDL_Vertex>& out) {
    if (depth <= 0) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        return;
    }
    SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitTriangle(a, ab, ca, depth - 1, out);
    splitTriangle(ab, b, bc, depth - 1, out);
    splitTriangle(ca, bc, c, depth - 1, out);
    splitTriangle(ab, bc, ca, depth - 1, out);
}
}  // namespace

// Hands the triangles to SDL, cut up first where the software renderer needs it. Untextured draws
// and other renderers pass straight through.
void RenderContext::renderGeometry(SDL_Texture* tex, const SDL_Vertex* v, int count, const int* idx, int indices) {
    if (!tex || !_software) {
        SDL_RenderGeometry(_renderer, tex, v, count, idx, indices);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // The deepest cut that any triangle needs is used for the whole draw.
    int depth = 0;
    for (int i = 0; i + 2 < indices; i += 3)
        depth = std::max(depth, splitsNeeded(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], tw, th));
    if (depth == 0) {
        SDL_RenderGeometry(_renderer, tex, v, count, idx, indices);
        return;
    }
    std::vector<SDL_Vertex> pieces;
    // Each level multiplies the vertex count by four: 6 indices at depth 2 become 96 vertices.
    pieces.reserve(static_cast<size_t>(indices) << (2 * depth));
    for (int i = 0; i + 2 < indices; i += 3) splitTriangle(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], depth, pieces);
    // The pieces are written out in drawing order, three vertices each, so no index list is
    // needed.
    SDL_RenderGeometry(_renderer, tex, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
}

RenderContext::RenderContext(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : _renderer(renderer), _softwareTarget(softwareTarget), _previous(g_current) {
    g_current = this;
    _software = softwareRenderer(renderer);
}

// Tells the software renderer by the name SDL reports. A null renderer or a failed query counts as
// not software.
bool RenderContext::softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::string_view(info.name) == "software";
}

RenderContext::~RenderContext() {
    // The renderer frees its textures with itself; no texture may keep a handle to them.
    Texture::forgetAllHandles();
    if (g_current == this) g_current = _previous;
}

RenderContext* RenderContext::current() { return g_current; }

// Stores the new clip already cut by the one below, so the top entry alone is the effective clip.
// A clip from 50 to 200 pushed inside one from 0 to 100 becomes 50 to 100. Pair each push with a
// popClip.
void RenderContext::pushClip(const Rectangle& rect) {
    Rectangle r = _clips.empty() ? rect : _clips.back().intersected(rect);
    _clips.push_back(r);
    applyClip();
}

void RenderContext::popClip() {
    if (!_clips.empty()) _clips.pop_back();
    applyClip();
}

// Brings the renderer's clip in line with the top of the stack, so it must run after every change
// to _clips. With no entry, clipping is switched off.
void RenderContext::applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rectangle& r = _clips.back();
    // Edges are rounded outward to whole pixels, so partly covered ones stay visible: 10.2 to 20.6
    // becomes 10 to 21.
    int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
    int rr = static_cast<int>(std::ceil(r.right())), bb = static_cast<int>(std::ceil(r.bottom()));
    SDL_Rect sr{l, t, std::max(0, rr - l), std::max(0, bb - t)};
    SDL_RenderSetClipRect(_renderer, &sr);
}

// True when b cannot touch the visible area: the top clip or, without one, the whole current
// target, be it a texture or the screen. The test errs towards drawing; if the output size cannot
// be read, nothing counts as outside.
bool RenderContext::outsideView(const Rectangle& b) const {
    // A margin of two pixels: the renderer rounds corners to whole pixels its own way.
    constexpr double kMargin = 2;
    double l = 0, t = 0, r = 0, bottom = 0;
    if (!_clips.empty()) {
        const Rectangle& c = _clips.back();
        l = std::floor(c.x);
        t = std::floor(c.y);
        r = std::ceil(c.right());
        bottom = std::ceil(c.bottom());
    } else {
        int w = 0, h = 0;
        if (SDL_Texture* target = SDL_GetRenderTarget(_renderer)) {
            SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
        } else if (SDL_GetRendererOutputSize(_renderer, &w, &h) != 0) {
            return false;
        }
        r = w;
        bottom = h;
    }
    return b.right() < l - kMargin || b.x > r + kMargin || b.bottom() < t - kMargin || b.y > bottom + kMargin;
}

void RenderContext::fillRect(const Rectangle& local, const Matrix& m, uint32_t rgb, double alpha) {
    if (local.isEmpty() || alpha <= 0 || clipEmpty()) return;
    if (outsideView(m.applyBounds(local))) return;
    SDL_Color c = color(rgb, alpha);
    ++_drawCalls;
    if (m.isAxisAligned()) {
        // Under a negative scale the corners swap; applyBounds still yields a positive width and
        // height.
        Rectangle r = m.applyBounds(local);
        // An opaque fill looks the same without blending and spares the renderer the mixing.
        SDL_SetRenderDrawBlendMode(_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_FRect fr{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                     static_cast<float>(r.height)};
        SDL_RenderFillRectF(_renderer, &fr);
        return;
    }
    Point p[4] = {m.apply({local.x, local.y}), m.apply({local.right(), local.y}), m.apply({local.x, local.bottom()}),
                  m.apply({local.right(), local.bottom()})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{static_cast<float>(p[i].x), static_cast<float>(p[i].y)}, c, {0, 0}};
    // The corners are in the order top left, top right, bottom left, bottom right; the two
    // triangles share the diagonal from 1 to 2.
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, idx, 6);
}

void RenderContext::drawTexture(Texture& texture, double w, double h, const Matrix& m, double alpha, uint32_t tint,
                                const Point* uv, bool smoothing) {
    if (alpha <= 0 || w == 0 || h == 0 || clipEmpty()) return;
    // A negative w or h extends the quad to the left of or above its origin, so the box starts at
    // the smaller end.
    if (outsideView(m.applyBounds({std::min(0.0, w), std::min(0.0, h), std::fabs(w), std::fabs(h)}))) return;
    Texture* source = &texture;
    Rectangle f = texture.frame();
    if (smoothing && texture.mipMapping() && f.width > 0 && f.height > 0) {
        // The level whose pixels come nearest one per target pixel, never below it.
        double sx = std::hypot(m.a, m.b) * std::fabs(w) / f.width, sy = std::hypot(m.c, m.d) * std::fabs(h) / f.height;
        double scale = std::max(sx, sy);
        // Each halving of the drawn size asks for one level more: a scale of 0.2 gives log2(5) =
        // 2.32 and so level 2. From 0.5 upwards the texture itself is used.
        int k = scale > 0 && scale < 0.5 ? static_cast<int>(std::floor(std::log2(1 / scale))) : 0;
        // When a level is not available, the next larger one is tried, down to the texture itself.
        for (; k > 0; --k) {
            if (auto level = texture.mipLevel(k)) {
                double lw = level->width(), lh = level->height();
                double rw = texture.root().width(), rh = texture.root().height();
                source = level.get();
                // The same region, in the level's pixels.
                f = {f.x * lw / rw, f.y * lh / rh, f.width * lw / rw, f.height * lh / rh};
                break;
            }
        }
    }
    SDL_Texture* tex = source->handle(_renderer);
    if (!tex) return;
    // The scale mode is kept by the SDL texture, which other draws may share, so it is set for
    // each draw.
    SDL_SetTextureScaleMode(tex, smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    ++_drawCalls;
    SDL_Color c = color(tint, alpha);
    if (!uv) {
        // A plain copy works for upright quads that are not mirrored. Anything else, or custom uv,
        // goes through geometry, whose vertices carry the tint themselves.
        if (m.isAxisAligned() && m.a * w > 0 && m.d * h > 0) {
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            // At least one texel is copied, even when the frame is narrower than that.
            SDL_Rect src{static_cast<int>(f.x), static_cast<int>(f.y), std::max(1, static_cast<int>(f.width)),
                         std::max(1, static_cast<int>(f.height))};
            SDL_FRect dst{static_cast<float>(m.tx), static_cast<float>(m.ty), static_cast<float>(m.a * w),
                          static_cast<float>(m.d * h)};
            SDL_RenderCopyF(_renderer, tex, &src, &dst);
            return;
        }
    }
    static const Point whole[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    const Point* t = uv ? uv : whole;
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return;
    const Point corner[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Point p = m.apply(corner[i]);
        v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
        v[i].color = c;
        // uv runs from 0 to 1 across the frame, while SDL wants fractions of the whole texture. A
        // frame at x 64 and 32 wide in a 256 wide texture maps u = 0.5 to 80 / 256 = 0.3125.
        v[i].tex_coord = {static_cast<float>((f.x + t[i].x * f.width) / tw),
                          static_cast<float>((f.y + t[i].y * f.height) / th)};
    }
    if (fillTurnedQuad(*source, tex, v)) return;
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    renderGeometry(tex, v, 4, idx, 6);
}

// Fills the quad directly in the software target. Each refusal comes before anything is drawn, so
// on false the caller can still send the same vertices through renderGeometry.
bool RenderContext::fillTurnedQuad(Texture& source, SDL_Texture* tex, const SDL_Vertex (&v)[4]) {
    // While a render target texture is set, drawing belongs there and not in the window's surface.
    if (!_software || !_softwareTarget || SDL_GetRenderTarget(_renderer)) return false;
    SDL_Surface* target = _softwareTarget;
    if (target->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(target)) return false;
    Uint32 format = 0;
    int tw = 0, th = 0;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (SDL_QueryTexture(tex, &format, nullptr, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        SDL_GetTextureBlendMode(tex, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) {
        return false;
    }
    // A quad no edge of which runs along an axis, or one turned by a quarter: the renderer takes
    // a quad along the axes for a rectangle, and copies a quarter-turned one mirrored.
    const auto slanted = [&](int i, int j) {
        return v[i].position.x != v[j].position.x && v[i].position.y != v[j].position.y;
    };
    // Here the edge from corner 0 to 1 runs vertically and the one from 0 to 2 horizontally.
    const bool quarterTurn = v[0].position.x == v[1].position.x && v[0].position.y != v[1].position.y &&
                             v[0].position.y == v[2].position.y && v[0].position.x != v[2].position.x;
    if (!quarterTurn && (!slanted(0, 1) || !slanted(0, 2) || !slanted(1, 3) || !slanted(2, 3))) return false;
    const int idx[6] = {0, 1, 2, 1, 3, 2};
    for (int i = 0; i < 6; i += 3) {
        // Quads this large go back to renderGeometry, which cuts them up.
        if (splitsNeeded(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], tw, th) > 0) return false;
    }
    // Corners and texels as the renderer rounds them: whole pixels in its half-pixel fixed point.
    TrianglePoint s[4], d[4];
    for (int i = 0; i < 4; ++i) {
        // Casting drops the fraction before the doubling, so a corner at 10.7 lands on pixel 10
        // and is passed as 20.
        s[i] = {static_cast<int>(v[i].tex_coord.x * static_cast<float>(tw)),
                static_cast<int>(v[i].tex_coord.y * static_cast<float>(th))};
        d[i] = {static_cast<int>(v[i].position.x) * 2, static_cast<int>(v[i].position.y) * 2};
        if (s[i].x < 0 || s[i].y < 0 || s[i].x > tw || s[i].y > th) return false;
    }
    // A region less than a texel across would read past its edge.
    if (s[0].x == s[1].x || s[0].y == s[2].y || s[2].x == s[3].x || s[1].y == s[3].y) return false;
    TriangleClip clip{0, 0, target->w, target->h};
    if (!_clips.empty()) {
        const Rectangle& r = _clips.back();
        // The same outward rounding as in applyClip, so both ways of drawing cut at the same
        // pixels.
        int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
        clip = {l, t, std::max(0, static_cast<int>(std::ceil(r.right())) - l),
                std::max(0, static_cast<int>(std::ceil(r.bottom())) - t)};
    }
    // The texels as held now (ours, or the renderer's own picture of the texture): never made again
    // for this, which would hold the texture twice.
    const Texture::HeldPixels held(source, _renderer);
    // The texel corners were computed for tw by th, so held pixels of another size cannot be used.
    if (!held.pixels() || held.width() != tw || held.height() != th) return false;
    const TriangleTexels texels{held.pixels(), held.width(), held.height(), held.pitch()};
    // What the renderer still holds goes first, so the order of drawing stays.
    SDL_RenderFlush(_renderer);
    ++_turnedFills;
    // One colour is enough: drawTexture gives all four corners the same tint and alpha.
    const SDL_Color c = v[0].color;
    for (int i = 0; i < 6; i += 3) {
        fillTexturedTriangle(texels, s[idx[i]], s[idx[i + 1]], s[idx[i + 2]], *target, d[idx[i]], d[idx[i + 1]],
                             d[idx[i + 2]], c.r, c.g, c.b, c.a, clip);
    }
    return true;
}

// Draws an indexed mesh, in plain vertex colours when texture is null. If a texture is given but
// has no handle, nothing is drawn.
void RenderContext::drawTriangles(Texture* texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices, const Matrix& m, double alpha) {
    if (vertices.empty() || alpha <= 0 || clipEmpty()) return;
    // Placed first: a mesh wholly off the view neither draws nor makes its texture's handle.
    std::vector<SDL_Vertex> v(vertices.size());
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Point p = m.apply({vertices[i].x, vertices[i].y});
        v[i].position = {static_cast<float>(p.x), static_cast<float>(p.y)};
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // The box stays inside out if no vertex had a usable position; the view test is skipped then.
    if (minX <= maxX && minY <= maxY && outsideView({minX, minY, maxX - minX, maxY - minY})) return;
    SDL_Texture* tex = texture ? texture->handle(_renderer) : nullptr;
    if (texture && !tex) return;
    // Without a texture, a size of 1 by 1 keeps the divisions below defined.
    int tw = 1, th = 1;
    Rectangle f{0, 0, 1, 1};
    if (tex) {
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        f = texture->frame();
    }
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& s = vertices[i];
        // The mesh's alpha scales each vertex's own: 0.5 on a vertex at 0.5 gives 0.25, or 64 of
        // 255.
        v[i].color = color(s.rgb, s.alpha * alpha);
        v[i].tex_coord = {static_cast<float>((f.x + s.u * f.width) / tw),
                          static_cast<float>((f.y + s.v * f.height) / th)};
    }
    std::vector<int> idx;
    idx.reserve(indices.size());
    for (int i : indices) {
        if (i >= 0 && static_cast<size_t>(i) < v.size()) idx.push_back(i);
    }
    // Rounds down to whole triangles, so 7 indices leave 6.
    idx.resize(idx.size() / 3 * 3);
    ++_drawCalls;
    if (!idx.empty()) {
        renderGeometry(tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    }
}

// Runs draw with target as the destination, then restores the previous target and clips. That
// state is held in locals, so calls may nest. Without clear, the texture's former content stays
// underneath.
void RenderContext::renderToTexture(SDL_Texture* target, const std::function<void()>& draw, bool clear,
                                    uint32_t clearArgb) {
    SDL_Texture* old = SDL_GetRenderTarget(_renderer);
    // The clips are in the old target's coordinates and would cut the new one wrongly. Clips that
    // draw leaves on the stack are dropped when the saved ones return.
    auto savedClips = std::move(_clips);
    _clips.clear();
    if (SDL_SetRenderTarget(_renderer, target) != 0) {
        // If the target cannot be set, draw does not run and the clips go back untouched.
        _clips = std::move(savedClips);
        return;
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (clear) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, (clearArgb >> 16) & 0xFF, (clearArgb >> 8) & 0xFF, clearArgb & 0xFF,
                               (clearArgb >> 24) & 0xFF);
        SDL_RenderClear(_renderer);
    }
    draw();
    // The old target must be back before applyClip runs, because the clip is set on the current
    // target.
    SDL_SetRenderTarget(_renderer, old);
    _clips = std::move(savedClips);
    applyClip();
}

// Draws into a temporary texture and copies the pixels to a new ARGB surface, which the caller
// must free. Returns null for an empty size or when the texture or the surface cannot be created.
SDL_Surface* RenderContext::renderToSurface(int w, int h, const std::function<void()>& draw, uint32_t clearArgb) {
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Texture* target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) return nullptr;
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderToTexture(
        target,
        [&] {
            draw();
            // The read happens inside the callback, while the temporary texture is still the
            // render target; afterwards it would take pixels from the previous one.
            if (out) SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch);
        },
        true, clearArgb);
    SDL_DestroyTexture(target);
    return out;
}

}  // namespace zentrove::platform::display
