#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

// Where things stand on the screen, for tests that check no part of a
// screen lies over another.
namespace zentrove::test {

using Quad = std::array<platform::display::Point, 4>;

// The first node of that name under the node, depth first.
inline const platform::display::DisplayObject* findNamed(const platform::display::DisplayObject& node,
                                                         const std::string& name) {
    const auto* c = dynamic_cast<const platform::display::DisplayObjectContainer*>(&node);
    if (!c) return nullptr;
    for (const auto& child : c->children()) {
        if (child->name() == name) return child.get();
        if (const auto* deeper = findNamed(*child, name)) return deeper;
    }
    return nullptr;
}

// A node's corners on the screen, turned as it is drawn.
inline Quad cornersOf(const platform::display::DisplayObject& node) {
    const auto b = node.localBounds();
    return {node.localToGlobal({b.x, b.y}), node.localToGlobal({b.x + b.width, b.y}),
            node.localToGlobal({b.x + b.width, b.y + b.height}), node.localToGlobal({b.x, b.y + b.height})};
}

// Whether two convex quads share more than a hairline (separating axes).
inline bool overlap(const Quad& p, const Quad& q) {
    for (const Quad* poly : {&p, &q}) {
        for (int i = 0; i < 4; ++i) {
            const auto a = (*poly)[i], b = (*poly)[(i + 1) % 4];
            const double nx = a.y - b.y, ny = b.x - a.x, len = std::hypot(nx, ny);
            if (len == 0) continue;
            double pmin = 1e18, pmax = -1e18, qmin = 1e18, qmax = -1e18;
            for (const auto& v : p) {
                const double d = (v.x * nx + v.y * ny) / len;
                pmin = std::min(pmin, d), pmax = std::max(pmax, d);
            }
            for (const auto& v : q) {
                const double d = (v.x * nx + v.y * ny) / len;
                qmin = std::min(qmin, d), qmax = std::max(qmax, d);
            }
            if (pmax <= qmin + 0.5 || qmax <= pmin + 0.5) return false;
        }
    }
    return true;
}

}  // namespace zentrove::test
