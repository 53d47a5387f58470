/*
 * Draws the ellipse as a fan of 48 triangles around its centre, while the hit test uses the exact
 * equation, so the two differ slightly at the rim.
 */
#include "platform/display/EllipseShape.h"

#include <cmath>
#include <vector>

#include "platform/display/RenderContext.h"

namespace zentrove::platform::display {

void EllipseShape::hashContent(ContentHash& h) const {
    DisplayObject::hashContent(h);
    for (double v : {_w, _h, _fillAlpha}) h.add(v);
    h.add(static_cast<uint64_t>(_rgb));
}

bool EllipseShape::hitContent(Point p) const {
    if (_w <= 0 || _h <= 0) return false;
    // Scales the point to a unit circle: for 100 by 50, (100, 25) gives 1 and hits, (0, 0) gives 2
    // and misses.
    const double dx = (p.x - _w / 2) / (_w / 2), dy = (p.y - _h / 2) / (_h / 2);
    return dx * dx + dy * dy <= 1;
}

void EllipseShape::drawContent(RenderContext& rc, const Matrix& m, double a) {
    if (_w <= 0 || _h <= 0) return;
    constexpr int SEGMENTS = 48;
    const double cx = _w / 2, cy = _h / 2;
    const double alpha = _fillAlpha * a;
    std::vector<RenderContext::Vertex> v;
    v.reserve(SEGMENTS + 1);
    v.push_back({cx, cy, 0, 0, _rgb, alpha});
    for (int i = 0; i < SEGMENTS; ++i) {
        const double t = 2 * M_PI * i / SEGMENTS;
        v.push_back({cx + cx * std::cos(t), cy + cy * std::sin(t), 0, 0, _rgb, alpha});
    }
    std::vector<int> idx;
    idx.reserve(SEGMENTS * 3);
    for (int i = 0; i < SEGMENTS; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        // The modulo closes the fan: the last triangle returns to vertex 1.
        idx.push_back(1 + (i + 1) % SEGMENTS);
    }
    rc.drawTriangles(nullptr, v, idx, m, 1);
}

}  // namespace zentrove::platform::display
