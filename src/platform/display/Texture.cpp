/*
 * Keeps a picture as an ARGB8888 surface and makes an SDL texture from it on demand, for one
 * renderer at a time. A region made by fromTexture holds only a frame and its parent, and requests
 * for handles, mip levels and held pixels end at the root. With a reload function the surface can
 * be freed after upload and fetched again by pixels(). All live textures are registered, so their
 * handles can be dropped together.
 */
#include "platform/display/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "platform/display/BitmapData.h"
#include "platform/display/RenderContext.h"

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

// Lets go of the handles without destroying them, for when the renderer is already gone: SDL frees
// a renderer's textures with it. releaseAllHandles destroys them and so needs the renderer alive.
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

// Takes ownership of the surface in every case. One in another format is converted and freed, and
// if the conversion fails the result is null with the original gone too.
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
    // Copied, so later changes to the bitmap's surface do not reach the texture.
    return fromSurface(SDL_DuplicateSurface(data.surface()));
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region) {
    if (!parent) return nullptr;
    std::shared_ptr<Texture> t(new Texture());
    t->_parent = parent;
    // The region is cut to the parent, and offsets add up through nested regions: (10, 5) within a
    // parent at (100, 50) gives a frame at (110, 55) of the root picture.
    Rectangle local = region.intersected({0, 0, parent->width(), parent->height()});
    t->_frame = {parent->frame().x + local.x, parent->frame().y + local.y, local.width, local.height};
    return t;
}

SDL_Texture* Texture::handle(SDL_Renderer* renderer) {
    if (_parent) return _parent->handle(renderer);
    if (_disposed || !renderer) return nullptr;
    if (_handle && _owner == renderer) return _handle;
    if (_handle) SDL_DestroyTexture(_handle);
    // The address belonged to the old handle, and makeHandle sets a new one only when it fills a
    // streaming texture.
    _handlePixels = nullptr;
    if (_reload) pixels();
    _handle = makeHandle(renderer);
    _owner = _handle ? renderer : nullptr;
    if (_handle) SDL_SetTextureBlendMode(_handle, SDL_BLENDMODE_BLEND);
    // The surface can go once uploaded because _reload can bring it back. With mip mapping it
    // stays, as the levels are halved from it.
    if (_handle && _reload && !_mipMapping && _surface) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    return _handle;
}

void Texture::dropPixelsOnUpload(std::function<SDL_Surface*()> reload) {
    Texture& r = root();
    if (r._disposed) return;
    r._reload = std::move(reload);
    // If the upload has already happened the pixels are freed now; otherwise handle() does it
    // after making the texture.
    if (r._handle && !r._mipMapping && r._surface) {
        SDL_FreeSurface(r._surface);
        r._surface = nullptr;
    }
}

// Fetches dropped pixels again on demand and keeps them. When the reload fails the result is null
// and the next call tries once more.
SDL_Surface* Texture::pixels() const {
    if (_surface || !_reload || _disposed) return _surface;
    SDL_Surface* s = _reload();
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    _surface = s;
    return _surface;
}

SDL_Texture* Texture::makeHandle(SDL_Renderer* renderer) {
    if (!_surface) return nullptr;
    // On the software renderer a texture is a picture in memory. Made streaming, its lock hands
    // out that picture itself, so turned drawings are filled from it and need no pixels of ours.
    if (RenderContext::softwareRenderer(renderer) && _surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(_surface) && !SDL_HasColorKey(_surface)) {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, _surface->w,
                                           _surface->h);
        void* to = nullptr;
        int pitch = 0;
        if (t && SDL_LockTexture(t, nullptr, &to, &pitch) == 0) {
            const size_t row = static_cast<size_t>(_surface->w) * 4;
            // Copied row by row because the two pitches may differ: a row 3 pixels wide is 12
            // bytes, but either side may pad it.
            for (int y = 0; y < _surface->h; ++y)
                std::memcpy(static_cast<uint8_t*>(to) + static_cast<ptrdiff_t>(y) * pitch,
                            static_cast<const uint8_t*>(_surface->pixels) + static_cast<ptrdiff_t>(y) * _surface->pitch,
                            row);
            SDL_UnlockTexture(t);
            // Remembered so that HeldPixels can tell whether a later lock returns this same
            // memory.
            _handlePixels = to;
            _handlePitch = pitch;
            return t;
        }
        if (t) SDL_DestroyTexture(t);
    }
    return SDL_CreateTextureFromSurface(renderer, _surface);
}

// Gives the root's pixels from its surface if there is one, otherwise by locking the streaming
// handle. An early return leaves the pixels unset. A lock lasts as long as this object, so the
// handle must outlive it.
Texture::HeldPixels::HeldPixels(const Texture& texture, SDL_Renderer* renderer) {
    const Texture& root = texture.root();
    if (root._disposed) return;
    if (SDL_Surface* s = root._surface) {
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s) || SDL_HasColorKey(s)) return;
        _pixels = s->pixels;
        _w = s->w;
        _h = s->h;
        _pitch = s->pitch;
        return;
    }
    if (!root._handle || !root._handlePixels || root._owner != renderer) return;
    void* at = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(root._handle, nullptr, &at, &pitch) != 0) return;
    // Recorded before the check below, so the destructor unlocks even when the pixels are refused.
    _locked = root._handle;
    // Only the very pixels written when the handle was made are known to hold the picture.
    if (at != root._handlePixels || pitch != root._handlePitch) return;
    _pixels = at;
    _w = static_cast<int>(root._frame.width);
    _h = static_cast<int>(root._frame.height);
    _pitch = pitch;
}

Texture::HeldPixels::~HeldPixels() {
    if (_locked) SDL_UnlockTexture(_locked);
}

void Texture::setMipMapping(bool on) {
    Texture& r = root();
    r._mipMapping = on;
    if (!on) r._mips.clear();
}

// Level 1 is half the size, and each further level halves the one before, made when first asked
// for and then kept. A 100 x 40 picture has 25 x 10 at level 2. Sides stop at 1, and asking beyond
// the 1 x 1 level gives null.
std::shared_ptr<Texture> Texture::mipLevel(int k) {
    Texture& r = root();
    if (&r != this) return r.mipLevel(k);
    if (!_mipMapping || k < 1 || _disposed || !pixels()) return nullptr;
    while (static_cast<int>(_mips.size()) < k) {
        SDL_Surface* above = _mips.empty() ? _surface : _mips.back()->_surface;
        if (!above || (above->w <= 1 && above->h <= 1)) return nullptr;
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, above->w / 2), std::max(1, above->h / 2), 32,
                                                           SDL_PIXELFORMAT_ARGB8888);
        if (!half) return nullptr;
        // Halving with linear filtering averages each 2 x 2 block.
        if (SDL_SoftStretchLinear(above, nullptr, half, nullptr) != 0) {
            SDL_FreeSurface(half);
            return nullptr;
        }
        auto level = fromSurface(half);
        if (!level) return nullptr;
        _mips.push_back(std::move(level));
    }
    return _mips[static_cast<size_t>(k) - 1];
}

void Texture::dispose() {
    if (_parent) return;  // a region frees nothing of its atlas
    _mips.clear();
    // Without the reload function and with _disposed set, neither pixels() nor handle() can bring
    // the picture back.
    _reload = nullptr;
    if (_handle) SDL_DestroyTexture(_handle);
    if (_surface) SDL_FreeSurface(_surface);
    forgetHandle();
    _surface = nullptr;
    _disposed = true;
}

}  // namespace zentrove::platform::display
