/*
 * Keeps a texture that can be a render target, and draws into it, clears it or reads it back
 * through the current render context. Creation only fixes the size; the SDL texture comes from
 * makeHandle, which needs a renderer. Drawing and clearing raise the content version, which an
 * Image showing this texture puts in its hash, so the change is noticed.
 */
#include "platform/display/gpu/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"

namespace zentrove::platform::gpu {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    // The constructor is private, so make_shared could not reach it.
    std::shared_ptr<RenderTexture> t(new RenderTexture());
    // Sizes are held to 1 to 8192 a side: 0 becomes 1, and 10000 becomes 8192.
    t->_frame = {0, 0, static_cast<double>(std::clamp(width, 1, 8192)),
                 static_cast<double>(std::clamp(height, 1, 8192))};
    return t;
}

SDL_Texture* RenderTexture::makeHandle(SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       static_cast<int>(_frame.width), static_cast<int>(_frame.height));
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A fresh target starts transparent.
    SDL_Texture* old = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, t) == 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderTarget(renderer, old);
    }
    return t;
}

bool RenderTexture::draw(display::DisplayObject& object, const display::Matrix* matrix, double alpha) {
    auto* rc = display::RenderContext::current();
    if (!rc) return false;
    SDL_Texture* t = handle(rc->sdl());
    if (!t) return false;
    // Undoing the object's own transform first lets the given matrix take its place. With the
    // object at x 50 and a matrix moving by 10, the parent moves by -40, and 50 - 40 gives 10.
    display::Matrix parent = matrix ? object.transformationMatrix().inverted().then(*matrix) : display::Matrix{};
    rc->renderToTexture(
        t, [&] { object.render(*rc, parent, alpha); }, false);
    ++_contentVersion;
    return true;
}

void RenderTexture::clear() {
    auto* rc = display::RenderContext::current();
    if (!rc) return;
    if (SDL_Texture* t = handle(rc->sdl()))
        rc->renderToTexture(
            t, [] {}, true, 0);
    ++_contentVersion;
}

SDL_Surface* RenderTexture::readPixels() {
    auto* rc = display::RenderContext::current();
    if (!rc) return nullptr;
    SDL_Texture* t = handle(rc->sdl());
    if (!t) return nullptr;
    int w = static_cast<int>(_frame.width), h = static_cast<int>(_frame.height);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // SDL reads from the current target, so the read runs while this texture is the target,
    // without clearing it first. The surface has the same size and format as the texture.
    rc->renderToTexture(
        t, [&] { SDL_RenderReadPixels(rc->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch); }, false);
    return out;
}

}  // namespace zentrove::platform::gpu
