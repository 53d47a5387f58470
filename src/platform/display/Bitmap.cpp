/*
 * Draws the picture's current texture through the given matrix and alpha; with no data, or no
 * texture for it, nothing is drawn.
 */
#include "platform/display/Bitmap.h"

#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

void Bitmap::drawContent(RenderContext& rc, const Matrix& m, double a) {
    if (!_data) return;
    if (auto t = _data->texture()) rc.drawTexture(*t, t->width(), t->height(), m, a, 0xFFFFFF, nullptr, _smoothing);
}

}  // namespace zentrove::platform::display
