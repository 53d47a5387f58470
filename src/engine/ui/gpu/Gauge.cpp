/*
 * Adopts the first child of the bundle's content as the bar and shows a ratio of it by changing
 * scale and texture coordinates together.
 */
#include "engine/ui/gpu/Gauge.h"

#include <algorithm>

namespace zentrove {

const platform::PropertyTable& Gauge::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&GpuSprite::classProperties());
        t.number<Gauge>("ratio", &Gauge::ratio, &Gauge::setRatio);
        return t;
    }();
    return table;
}

void Gauge::initialization(const std::shared_ptr<platform::gpu::GpuSprite>& content) {
    if (!content || content->numChildren() == 0) return;
    auto first = content->getChildAt(0);
    _gagueImage = std::dynamic_pointer_cast<platform::gpu::Image>(first);
    addChild(first);
}

void Gauge::setRatio(double value) {
    // NaN is turned away here because clamp would let it through.
    if (value == _ratio || std::isnan(value)) return;
    _ratio = std::clamp(value, 0.0, 1.0);
    setScaleX(_ratio);
    if (_gagueImage) {
        // Vertices 1 and 3 are the right edge: at 0.25 the left quarter of the picture fills a
        // quarter of the width, unstretched.
        _gagueImage->setTexCoords(1, _ratio, 0);
        _gagueImage->setTexCoords(3, _ratio, 1);
    }
}

void Gauge::setEditableProperties(const Json& p) {
    if (p.is_object() && p.contains("ratio") && p["ratio"].is_number()) setRatio(p["ratio"].get<double>());
}

}  // namespace zentrove
