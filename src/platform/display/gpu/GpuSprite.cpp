#include "platform/display/gpu/GpuSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::gpu {

namespace {
// A cached picture never grows past this many pixels a side.
constexpr double kMaxFlatSide = 4096;
}  // namespace

void GpuSprite::flatten() {
    _flattened = true;
    _flat.reset();
    ++_flatVersion;
    // The picture shows the subtree as it is now; without a renderer yet, as at the next frame.
    if (auto* rc = display::RenderContext::current()) makeFlat(*rc, globalMatrix());
}

void GpuSprite::unflatten() {
    _flattened = false;
    _flat.reset();
    ++_flatVersion;
}

void GpuSprite::dispose() {
    _flat.reset();
    DisplayObjectContainer::dispose();
}

void GpuSprite::hashContent(display::ContentHash& h) const {
    if (!_flattened) {
        DisplayObjectContainer::hashContent(h);
        return;
    }
    // What the children do meanwhile does not show.
    DisplayObject::hashContent(h);
    h.add(_flatVersion);
}

void GpuSprite::renderChildren(display::RenderContext& rc, const display::Matrix& m, double a) {
    if (!_flattened) {
        DisplayObjectContainer::renderChildren(rc, m, a);
        return;
    }
    if (!_flat) makeFlat(rc, m);
    if (_flat->texture) {
        rc.drawTexture(*_flat->texture, _flat->w, _flat->h, display::Matrix::translation(_flat->x, _flat->y).then(m),
                       a);
    }
}

void GpuSprite::makeFlat(display::RenderContext& rc, const display::Matrix& m) {
    {
        _flat = std::make_unique<FlatCache>();
        display::Rectangle b = localBounds();
        // Drawn at the scale it shows at now, so the picture stays sharp there.
        double sx = std::clamp(std::hypot(m.a, m.b), 0.01, 8.0), sy = std::clamp(std::hypot(m.c, m.d), 0.01, 8.0);
        int pw = static_cast<int>(std::ceil(b.width * sx)), ph = static_cast<int>(std::ceil(b.height * sy));
        if (!b.isEmpty() && pw > 0 && ph > 0 && pw <= kMaxFlatSide && ph <= kMaxFlatSide) {
            display::Matrix local = display::Matrix::translation(-b.x, -b.y).then(display::Matrix::scaling(sx, sy));
            SDL_Surface* s = rc.renderToSurface(pw, ph, [&] { DisplayObjectContainer::renderChildren(rc, local, 1); });
            *_flat = {b.x, b.y, pw / sx, ph / sy, display::Texture::fromSurface(s)};
        }
    }
}

}  // namespace zentrove::platform::gpu
