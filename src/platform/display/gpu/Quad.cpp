/*
 * Fills the quad's rectangle from its own origin with its colour, and adds that colour to the
 * properties inherited from DisplayObject, in a table built on first use.
 */
#include "platform/display/gpu/Quad.h"

#include "platform/display/RenderContext.h"

namespace zentrove::platform::gpu {

const PropertyTable& Quad::classProperties() {
    static const PropertyTable table = [] {
        PropertyTable t(&DisplayObject::classProperties());
        t.number<Quad>("color", &Quad::color, &Quad::setColor);
        return t;
    }();
    return table;
}

void Quad::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    rc.fillRect({0, 0, _w, _h}, m, _color, a);
}

}  // namespace zentrove::platform::gpu
