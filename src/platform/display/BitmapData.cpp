/*
 * Keeps a picture as one 32-bit ARGB surface in memory and hands out a texture made from it on
 * demand. The constructors and decoders settle the pixel format, so the pixel methods can address
 * each pixel as one 32-bit word. Methods that change the pixels of an existing picture drop the
 * cached texture and raise the version, which Bitmap::hashContent reads to notice new content.
 * Code that writes through surface() bypasses both steps. A picture without a surface acts as 0 x
 * 0.
 */
#include "platform/display/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillArgb) : _transparent(transparent) {
    // Negative sizes become 0 and large ones stop at 8192, so the picture can be smaller than
    // asked for; callers should read width() and height() back.
    width = std::clamp(width, 0, 8192);
    height = std::clamp(height, 0, 8192);
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // An opaque picture has its alpha bits forced on: a fill of 0x00123456 is stored as
    // 0xFF123456.
    if (_surface) SDL_FillRect(_surface, nullptr, transparent ? fillArgb : (fillArgb | 0xFF000000u));
}

BitmapData::BitmapData(SDL_Surface* surface) {
    // The given surface is freed once its converted copy exists or the conversion has failed, so
    // the caller must not touch it afterwards. A failed conversion leaves a 0 x 0 picture.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = conv;
    }
    _surface = surface;
}

BitmapData::~BitmapData() { dispose(); }

std::shared_ptr<BitmapData> BitmapData::tiled(int across, int down) const {
    across = std::max(across, 1);
    down = std::max(down, 1);
    int w = width(), h = height();
    // The constructor's size limit applies here too: a picture 3000 wide repeated 3 times asks for
    // 9000, gets 8192, and the last tile is clipped by the blit.
    auto out = std::make_shared<BitmapData>(w * across, h * down, true, 0);
    if (!_surface || !out->_surface) return out;
    // A straight copy of each tile, alpha included, not a blend over the transparent fill.
    SDL_BlendMode mode;
    // The blend mode belongs to the source surface, so it is saved here and put back after the
    // loop; otherwise later blits from this picture would change.
    SDL_GetSurfaceBlendMode(_surface, &mode);
    SDL_SetSurfaceBlendMode(_surface, SDL_BLENDMODE_NONE);
    for (int y = 0; y < down; ++y) {
        for (int x = 0; x < across; ++x) {
            SDL_Rect dst{x * w, y * h, w, h};
            SDL_BlitSurface(_surface, nullptr, out->_surface, &dst);
        }
    }
    SDL_SetSurfaceBlendMode(_surface, mode);
    ++out->_version;
    return out;
}

std::shared_ptr<BitmapData> BitmapData::decode(const std::string& bytes) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close the stream, on failure as well, so it must not be closed again
    // here.
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return nullptr;
    return std::make_shared<BitmapData>(s);
}

std::shared_ptr<BitmapData> BitmapData::decode(const std::string& bytes, Format format) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = format == Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // The format-specific loaders leave the stream open, unlike IMG_Load_RW above, so it is closed
    // before the result is checked.
    SDL_RWclose(rw);
    if (!s) return nullptr;
    return std::make_shared<BitmapData>(s);
}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    return std::make_shared<BitmapData>(s);
}

int BitmapData::width() const { return _surface ? _surface->w : 0; }
int BitmapData::height() const { return _surface ? _surface->h : 0; }

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Reading outside the picture gives 0, the same value as a fully transparent black pixel.
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
    // x indexes whole pixels.
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch)[x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return;
    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_surface->pixels) + y * _surface->pitch)[x] =
        _transparent ? argb : (argb | 0xFF000000u);
    _texture.reset();
    ++_version;
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!_surface) return;
    SDL_Rect sr{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    SDL_FillRect(_surface, &sr, _transparent ? argb : (argb | 0xFF000000u));
    _texture.reset();
    ++_version;
}

bool BitmapData::draw(DisplayObject& source, const Matrix& matrix) {
    RenderContext* rc = RenderContext::current();
    if (!rc || !_surface) return false;
    // The old pixels go in first so the drawing lands over them.
    auto under = Texture::fromSurface(SDL_DuplicateSurface(_surface));
    SDL_Surface* out = rc->renderToSurface(_surface->w, _surface->h, [&] {
        if (under) {
            SDL_Texture* t = under->handle(rc->sdl());
            if (t) {
                // Blending is off so the old pixels arrive with their exact alpha.
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
                SDL_RenderCopy(rc->sdl(), t, nullptr, nullptr);
            }
        }
        // render() applies the source's own transformation first, so its inverse is put in front
        // of matrix to cancel it. A source at x = 100 with an identity matrix is therefore drawn
        // at 0.
        source.render(*rc, source.transformationMatrix().inverted().then(matrix), 1);
    });
    if (!out) return false;
    if (!_transparent) {
        SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
        for (int y = 0; y < out->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
            // Drawing may have left partly transparent pixels; an opaque picture needs full alpha
            // again before this surface becomes its own.
            for (int x = 0; x < out->w; ++x) row[x] |= 0xFF000000u;
        }
    }
    // The old surface is released only now that its replacement is complete.
    SDL_FreeSurface(_surface);
    _surface = out;
    _texture.reset();
    ++_version;
    return true;
}

bool BitmapData::savePng(const std::string& path) const { return _surface && IMG_SavePNG(_surface, path.c_str()) == 0; }

void BitmapData::dispose() {
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    _texture.reset();
    ++_version;
}

std::shared_ptr<Texture> BitmapData::texture() {
    // Made on first use after a change; without a surface the result stays null.
    if (!_texture && _surface) _texture = Texture::fromBitmapData(*this);
    return _texture;
}

}  // namespace zentrove::platform::display
