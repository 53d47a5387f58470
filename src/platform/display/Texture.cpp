#include "platform/display/Texture.h"

#include <SDL.h>

#include <unordered_set>

#include "platform/display/BitmapData.h"

namespace zentrove::platform::display {

namespace {
// Never destroyed: textures held by other statics may go after it.
std::unordered_set<Texture*>& live() {
    static auto* set = new std::unordered_set<Texture*>();
    return *set;
}
}  // namespace

Texture::Texture() { live().insert(this); }

Texture::~Texture() {
    live().erase(this);
    if (_handle) SDL_DestroyTexture(_handle);
    if (_surface) SDL_FreeSurface(_surface);
}

void Texture::forgetAllHandles() {
    for (Texture* t : live()) t->forgetHandle();
}

void Texture::releaseAllHandles() {
    for (Texture* t : live()) t->releaseHandle();
}

void Texture::releaseHandle() {
    if (_handle) SDL_DestroyTexture(_handle);
    forgetHandle();
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = conv;
        if (!surface) return nullptr;
    }
    t->_surface = surface;
    t->_frame = {0, 0, static_cast<double>(surface->w), static_cast<double>(surface->h)};
    return t;
}

std::shared_ptr<Texture> Texture::fromBitmapData(const BitmapData& data) {
    if (!data.surface()) return nullptr;
    return fromSurface(SDL_DuplicateSurface(data.surface()));
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region) {
    if (!parent) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->_parent = parent;
    Rectangle local = region.intersected({0, 0, parent->width(), parent->height()});
    t->_frame = {parent->frame().x + local.x, parent->frame().y + local.y, local.width, local.height};
    return t;
}

SDL_Texture* Texture::handle(SDL_Renderer* renderer) {
    if (_parent) return _parent->handle(renderer);
    if (_disposed || !renderer) return nullptr;
    if (_handle && _owner == renderer) return _handle;
    if (_handle) SDL_DestroyTexture(_handle);
    _handle = makeHandle(renderer);
    _owner = _handle ? renderer : nullptr;
    if (_handle) SDL_SetTextureBlendMode(_handle, SDL_BLENDMODE_BLEND);
    return _handle;
}

SDL_Texture* Texture::makeHandle(SDL_Renderer* renderer) {
    return _surface ? SDL_CreateTextureFromSurface(renderer, _surface) : nullptr;
}

void Texture::dispose() {
    if (_parent) return;  // a region frees nothing of its atlas
    if (_handle) SDL_DestroyTexture(_handle);
    if (_surface) SDL_FreeSurface(_surface);
    _handle = nullptr;
    _owner = nullptr;
    _surface = nullptr;
    _disposed = true;
}

}  // namespace zentrove::platform::display
