/*
 * Asks the font registry by name at each draw, so registering or unregistering a bitmap font also
 * changes fields that already exist.
 */
#include "platform/display/gpu/bundle/BundleTextField.h"

#include "platform/display/gpu/bundle/BitmapFont.h"

namespace zentrove::platform::gpu {

bool BundleTextField::usesBitmapFont() const { return BitmapFont::get(fontName()) != nullptr; }

void BundleTextField::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    if (auto font = BitmapFont::get(fontName())) {
        display::Rectangle b = localBounds();
        // The mask keeps only the 24 colour bits as tint.
        font->draw(rc, text(), b.width, b.height, fontSize(), hAlign(), vAlign(),
                   static_cast<uint32_t>(color()) & 0xFFFFFF, m, a);
        return;
    }
    GpuTextField::drawContent(rc, m, a);
}

}  // namespace zentrove::platform::gpu
