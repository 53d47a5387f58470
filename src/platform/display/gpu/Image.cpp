/*
 * Draws a texture over the quad's rectangle, tinted by the quad's colour. The size is taken from
 * the texture at construction and afterwards only when readjustSize is called, so swapping
 * textures alone stretches the new one to the old size.
 */
#include "platform/display/gpu/Image.h"

#include "platform/display/RenderContext.h"

namespace zentrove::platform::gpu {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0), _texture(std::move(texture)) {}

void Image::setTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); }

void Image::readjustSize() {
    if (_texture) setSize(_texture->width(), _texture->height());
}

void Image::setTexCoords(int vertex, double u, double v) {
    if (vertex < 0 || vertex > 3) return;
    _uv[vertex] = {u, v};
    static const display::Point whole[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Worked out afresh over all four corners, so putting the last changed corner back, such as
    // corner 1 to (1, 0), returns to plain drawing without coordinates.
    _customUv = false;
    for (int i = 0; i < 4; ++i) {
        if (!(_uv[i] == whole[i])) _customUv = true;
    }
}

display::Point Image::getTexCoords(int vertex) const {
    return vertex < 0 || vertex > 3 ? display::Point{} : _uv[vertex];
}

void Image::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    if (!_texture) return;
    rc.drawTexture(*_texture, _w, _h, m, a, _color, _customUv ? _uv.data() : nullptr, _smoothing != "none");
}

}  // namespace zentrove::platform::gpu
