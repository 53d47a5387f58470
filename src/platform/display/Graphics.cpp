/*
 * Records shapes as data and replays them on each draw. The draw calls copy the current fill and
 * line style into the stored shape, so later style changes affect only later shapes. Bounds, hit
 * test, hash and drawing all read the same two lists. Rectangles are drawn before ellipses,
 * whatever the order of the calls.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"

namespace zentrove::platform::display {

namespace {
// Negative sizes draw towards the other side.
void normalize(double& x, double& y, double& w, double& h) {
    // For example, x 10 with w -4 becomes x 6 with w 4, the same area.
    if (w < 0) {
        x += w;
        w = -w;
    }
    if (h < 0) {
        y += h;
        h = -h;
    }
}
}  // namespace

void Graphics::drawRect(double x, double y, double w, double h) {
    if (!_fill) return;
    normalize(x, y, w, h);
    _rects.push_back({{x, y, w, h}, _rgb, _alpha});
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    normalize(x, y, w, h);
    if (!_fill && _lineWidth <= 0) return;
    _ellipses.push_back({{x, y, w, h}, _fill, _rgb, _alpha, _lineWidth, _lineRgb, _lineAlpha});
}

namespace {
// The ellipse with its outline's outer half.
Rectangle outerBounds(const Graphics::Ellipse& e) {
    // The outline is centred on the path, so half of it lies outside: a width of 20 with a line of
    // 4 starts 2 earlier and spans 24.
    const double half = e.lineWidth / 2;
    return {e.rect.x - half, e.rect.y - half, e.rect.width + e.lineWidth, e.rect.height + e.lineWidth};
}

// Whether p lies inside the ellipse of that centre and radii.
bool insideEllipse(Point p, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (p.x - cx) / rx, dy = (p.y - cy) / ry;
    return dx * dx + dy * dy <= 1;
}

constexpr int ELLIPSE_SEGMENTS = 64;
}  // namespace

Rectangle Graphics::bounds() const {
    Rectangle r;
    for (const auto& f : _rects) r = r.united(f.rect);
    for (const auto& e : _ellipses) r = r.united(outerBounds(e));
    return r;
}

void Graphics::hash(ContentHash& h) const {
    h.add(static_cast<uint64_t>(_rects.size()));
    for (const auto& f : _rects) {
        for (double v : {f.rect.x, f.rect.y, f.rect.width, f.rect.height, f.alpha}) h.add(v);
        h.add(static_cast<uint64_t>(f.rgb));
    }
    h.add(static_cast<uint64_t>(_ellipses.size()));
    for (const auto& e : _ellipses) {
        // An unfilled ellipse adds -1 in place of its fill alpha, which sets it apart from one
        // filled with alpha 0.
        for (double v :
             {e.rect.x, e.rect.y, e.rect.width, e.rect.height, e.filled ? e.fillAlpha : -1.0, e.lineWidth, e.lineAlpha})
            h.add(v);
        // The line colour is masked to 24 bits by lineStyle, so the shifted fill colour does not
        // overlap it.
        h.add(static_cast<uint64_t>(e.fillRgb) << 24 | e.lineRgb);
    }
}

bool Graphics::covers(Point p) const {
    for (const auto& f : _rects) {
        if (f.rect.contains(p)) return true;
    }
    for (const auto& e : _ellipses) {
        const double cx = e.rect.x + e.rect.width / 2, cy = e.rect.y + e.rect.height / 2;
        const double rx = e.rect.width / 2, ry = e.rect.height / 2, half = e.lineWidth / 2;
        if (e.filled && insideEllipse(p, cx, cy, rx, ry)) return true;
        // The outline is hit inside the outer ellipse but not the inner one: radius 10 with a line
        // of 4 covers 8 to 12. When the line is thicker than the shape, the inner radius is 0 or
        // less, nothing counts as inner, and the middle is hit too.
        if (e.lineWidth > 0 && insideEllipse(p, cx, cy, rx + half, ry + half) &&
            !insideEllipse(p, cx, cy, rx - half, ry - half))
            return true;
    }
    return false;
}

void Graphics::draw(RenderContext& rc, const Matrix& m, double alpha) const {
    for (const auto& f : _rects) rc.fillRect(f.rect, m, f.rgb, f.alpha * alpha);
    for (const auto& e : _ellipses) {
        const double cx = e.rect.x + e.rect.width / 2, cy = e.rect.y + e.rect.height / 2;
        const double rx = e.rect.width / 2, ry = e.rect.height / 2;
        auto at = [&](int i, double grow) {
            const double t = 2 * M_PI * i / ELLIPSE_SEGMENTS;
            // Radii stop at 0; otherwise the inner edge of a very thick outline would come out on
            // the opposite side.
            return Point{cx + std::max(0.0, rx + grow) * std::cos(t), cy + std::max(0.0, ry + grow) * std::sin(t)};
        };
        std::vector<RenderContext::Vertex> v;
        std::vector<int> idx;
        if (e.filled) {
            v.push_back({cx, cy, 0, 0, e.fillRgb, e.fillAlpha});
            for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
                const Point q = at(i, 0);
                v.push_back({q.x, q.y, 0, 0, e.fillRgb, e.fillAlpha});
                idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ELLIPSE_SEGMENTS});
            }
            rc.drawTriangles(nullptr, v, idx, m, alpha);
        }
        if (e.lineWidth > 0) {
            // A ring of quads between the outline's inner and outer edge.
            v.clear();
            idx.clear();
            const double half = e.lineWidth / 2;
            for (int i = 0; i < ELLIPSE_SEGMENTS; ++i) {
                const Point in = at(i, -half), out = at(i, half);
                v.push_back({in.x, in.y, 0, 0, e.lineRgb, e.lineAlpha});
                v.push_back({out.x, out.y, 0, 0, e.lineRgb, e.lineAlpha});
                // Point i owns vertices 2i (inner) and 2i + 1 (outer). The last quad joins 126 and
                // 127 back to 0 and 1, closing the ring.
                const int a = 2 * i, b = 2 * ((i + 1) % ELLIPSE_SEGMENTS);
                idx.insert(idx.end(), {a, a + 1, b, b, a + 1, b + 1});
            }
            rc.drawTriangles(nullptr, v, idx, m, alpha);
        }
    }
}

}  // namespace zentrove::platform::display
