#include "platform/display/Graphics.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"

namespace zentrove::platform::display {

void Graphics::drawRect(double x, double y, double w, double h) {
    if (!_fill) return;
    // Negative sizes draw towards the other side.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
    _rects.push_back({{x, y, w, h}, _rgb, _alpha});
}

Rectangle Graphics::bounds() const {
    Rectangle r;
    for (const auto& f : _rects) r = r.united(f.rect);
    return r;
}

void Graphics::hash(ContentHash& h) const {
    h.add(static_cast<uint64_t>(_rects.size()));
    for (const auto& f : _rects) {
        for (double v : {f.rect.x, f.rect.y, f.rect.width, f.rect.height, f.alpha}) h.add(v);
        h.add(static_cast<uint64_t>(f.rgb));
    }
}

bool Graphics::covers(Point p) const {
    for (const auto& f : _rects) {
        if (f.rect.contains(p)) return true;
    }
    return false;
}

void Graphics::draw(RenderContext& rc, const Matrix& m, double alpha) const {
    for (const auto& f : _rects) rc.fillRect(f.rect, m, f.rgb, f.alpha * alpha);
}

}  // namespace zentrove::platform::display
