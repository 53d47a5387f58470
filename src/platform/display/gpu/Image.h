#pragma once
#include <array>
#include <memory>

#include "platform/display/Texture.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove::platform::gpu {

using display::Texture;

// A textured quad of the GPU tree, at the texture's size; each corner has its
// own texture coordinate (0 to 1 over the texture), so a part can be shown.
// Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);
    std::string className() const override { return "Image"; }
    void hashContent(display::ContentHash& h) const override {
        Quad::hashContent(h);
        h.add(_texture.get());
        h.add(_smoothing);
        if (_texture) h.add(_texture->contentVersion());
        for (const auto& p : _uv) {
            h.add(p.x);
            h.add(p.y);
        }
    }

    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<Texture> t);
    // Resizes to the texture's size.
    void readjustSize();
    void setTexCoords(int vertex, double u, double v);
    // "bilinear" or "trilinear" filter linearly when scaled, "none" takes the nearest pixel.
    const std::string& smoothing() const { return _smoothing; }
    void setSmoothing(const std::string& s) { _smoothing = s; }
    display::Point getTexCoords(int vertex) const;
    void dispose() override {
        _texture.reset();
        Quad::dispose();
    }

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;

private:
    std::shared_ptr<Texture> _texture;
    std::array<display::Point, 4> _uv{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    bool _customUv = false;
    std::string _smoothing = "bilinear";
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace zentrove::platform::gpu
