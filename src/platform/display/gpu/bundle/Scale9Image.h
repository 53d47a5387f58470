#pragma once
#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::gpu {

// A nine-slice image: the grid (in texture pixels) splits the texture into
// corners that keep their size, edges that stretch along one axis and a
// centre that stretches along both. Setting width or height resizes it.
class Scale9Image : public display::DisplayObject {
public:
    Scale9Image(std::shared_ptr<display::Texture> texture, const display::Rectangle& grid);
    std::string className() const override { return "Scale9Image"; }
    void setWidth(double w) override { _w = w < 0 ? 0 : w; }
    void setHeight(double h) override { _h = h < 0 ? 0 : h; }
    display::Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    const display::Rectangle& grid() const { return _grid; }
    const std::shared_ptr<display::Texture>& texture() const { return _texture; }
    uint32_t color() const { return _color; }
    void setColor(uint32_t rgb) { _color = rgb & 0xFFFFFF; }
    void hashContent(display::ContentHash& h) const override;
    void dispose() override {
        _texture.reset();
        DisplayObject::dispose();
    }

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;

private:
    std::shared_ptr<display::Texture> _texture;
    display::Rectangle _grid;
    double _w, _h;
    uint32_t _color = 0xFFFFFF;
};

}  // namespace zentrove::platform::gpu
