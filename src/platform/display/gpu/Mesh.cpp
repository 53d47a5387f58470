/*
 * Works out the box and the touch area of a mesh straight from its vertex and index lists, with
 * nothing cached, so edits to the lists count at once.
 */
#include "platform/display/gpu/Mesh.h"

#include <algorithm>

namespace zentrove::platform::gpu {

display::Rectangle Mesh::localBounds() const {
    if (_vertices.empty()) return {};
    // Starts from a real vertex, not from 0, so a mesh away from the origin gets a tight box.
    double l = _vertices[0].x, t = _vertices[0].y, r = l, b = t;
    for (const auto& v : _vertices) {
        l = std::min(l, v.x);
        t = std::min(t, v.y);
        r = std::max(r, v.x);
        b = std::max(b, v.y);
    }
    return {l, t, r - l, b - t};
}

bool Mesh::hitContent(display::Point p) const {
    auto side = [](const Vertex& a, const Vertex& b, display::Point q) {
        return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
    };
    // Written as i + 2 so that short lists cannot wrap the unsigned size; one or two left-over
    // indices are ignored.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        int ia = _indices[i], ib = _indices[i + 1], ic = _indices[i + 2];
        auto n = static_cast<int>(_vertices.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        double d1 = side(_vertices[ia], _vertices[ib], p), d2 = side(_vertices[ib], _vertices[ic], p),
               d3 = side(_vertices[ic], _vertices[ia], p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Mixed signs mean outside, whatever the winding; zero is on an edge and counts as a hit.
        // For (0,0), (10,0), (0,10), the point (2,2) gives 20, 60, 20 and hits; (12,2) gives 20,
        // -40, 120 and misses.
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace zentrove::platform::gpu
