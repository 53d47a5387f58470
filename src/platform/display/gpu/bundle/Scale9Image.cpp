/*
 * Draws a texture as up to nine pieces whose borders hold their size while the middle stretches.
 * The constructor fits the grid into the texture and starts at the texture's own size. drawContent
 * then works out matching source and target cuts for each axis and draws the cells that are not
 * empty.
 */
#include "platform/display/gpu/bundle/Scale9Image.h"

#include <algorithm>

#include "platform/display/RenderContext.h"

namespace zentrove::platform::gpu {

Scale9Image::Scale9Image(std::shared_ptr<display::Texture> texture, const display::Rectangle& grid)
    : _texture(std::move(texture)), _grid(grid) {
    double tw = _texture ? _texture->width() : 0, th = _texture ? _texture->height() : 0;
    // A grid beyond the texture is cut to it.
    _grid.x = std::clamp(_grid.x, 0.0, tw);
    _grid.y = std::clamp(_grid.y, 0.0, th);
    // Depends on x being clamped already: in a texture 100 wide, x 30 and width 90 leave a width
    // of 70.
    _grid.width = std::clamp(_grid.width, 0.0, tw - _grid.x);
    _grid.height = std::clamp(_grid.height, 0.0, th - _grid.y);
    _w = tw;
    _h = th;
}

// Covers what the setters and dispose() can change; the grid is fixed after construction.
void Scale9Image::hashContent(display::ContentHash& h) const {
    DisplayObject::hashContent(h);
    h.add(_texture.get());
    h.add(_w);
    h.add(_h);
    h.add(static_cast<uint64_t>(_color));
}

void Scale9Image::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    if (!_texture) return;
    double tw = _texture->width(), th = _texture->height();
    if (tw <= 0 || th <= 0) return;
    const double sx[4] = {0, _grid.x, _grid.x + _grid.width, tw};
    const double sy[4] = {0, _grid.y, _grid.y + _grid.height, th};
    // The fixed borders shrink together when the image is smaller than they are.
    double left = sx[1], right = tw - sx[2], top = sy[1], bottom = th - sy[2];
    // Borders of 30 and 30 in a width of 40 scale by 2/3 to 20 each, leaving no middle. At width
    // 200 they stay 30, and the middle spans 30 to 170.
    double kx = left + right > _w && left + right > 0 ? _w / (left + right) : 1;
    double ky = top + bottom > _h && top + bottom > 0 ? _h / (top + bottom) : 1;
    // The max keeps the cuts in order when rounding would put the third just before the second.
    const double dx[4] = {0, left * kx, std::max(left * kx, _w - right * kx), _w};
    const double dy[4] = {0, top * ky, std::max(top * ky, _h - bottom * ky), _h};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            double w = dx[c + 1] - dx[c], h = dy[r + 1] - dy[r];
            if (w <= 0 || h <= 0 || sx[c + 1] <= sx[c] || sy[r + 1] <= sy[r]) continue;
            display::Point uv[4] = {{sx[c] / tw, sy[r] / th},
                                    {sx[c + 1] / tw, sy[r] / th},
                                    {sx[c] / tw, sy[r + 1] / th},
                                    {sx[c + 1] / tw, sy[r + 1] / th}};
            rc.drawTexture(*_texture, w, h, display::Matrix::translation(dx[c], dy[r]).then(m), a, _color, uv);
        }
    }
}

}  // namespace zentrove::platform::gpu
