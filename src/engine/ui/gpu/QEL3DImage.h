#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove {

// A picture turned in perspective about a centre point. Clip units: half the
// design width is one unit across and half the design height one unit up,
// so the design space spans -1 to 1 both ways. The quad is projected with a
// 45 degree left-handed perspective at the distance where an unturned quad
// keeps its size, then drawn as a subdivided mesh so the picture is close to
// perspective-correct. Only its own transformation applies (its containers'
// position, scale and alpha do not); it reports empty bounds.
class QEL3DImage : public platform::display::DisplayObject {
public:
    static double halfWidth();
    static double halfHeight();
    // Cells per side of the drawn mesh.
    static constexpr int SUBDIVISIONS = 8;

    // A centre of 0 (or not a number) is half the texture's side.
    QEL3DImage(std::shared_ptr<platform::display::Texture> texture, bool ownTexture = false, double centerX = 0,
               double centerY = 0);
    ~QEL3DImage() override;
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "QEL3DImage"; }

    const std::shared_ptr<platform::display::Texture>& gpuTexture() const { return _gpuTexture; }
    double rotationX() const { return _rotationX; }
    void setRotationX(double v) { _rotationX = v; }
    double rotationY() const { return _rotationY; }
    void setRotationY(double v) { _rotationY = v; }
    double rotationZ() const { return _rotationZ; }
    void setRotationZ(double v) { _rotationZ = v; }
    double centerX() const { return _centerX; }
    double centerY() const { return _centerY; }

    struct Corner {
        double x, y, u, v;
    };
    // The quad's corners in clip units, rotation centre at the origin.
    const std::array<Corner, 4>& corners() const { return _corners; }
    // Where a clip-unit point of the quad lands in design points now; none
    // when it lies behind the eye.
    std::optional<platform::display::Point> project(double x, double y) const;
    // The design-space bounds of what it shows now (empty when edge-on).
    platform::display::Rectangle shownBounds() const;

    platform::display::Rectangle localBounds() const override { return {}; }
    void hashContent(platform::display::ContentHash& h) const override {
        DisplayObject::hashContent(h);
        for (double v : {_rotationX, _rotationY, _rotationZ, _centerX, _centerY}) h.add(v);
        h.add(_gpuTexture.get());
        if (_gpuTexture) h.add(_gpuTexture->contentVersion() << 1 | static_cast<uint64_t>(_gpuTexture->disposed()));
    }
    void dispose() override;

protected:
    void drawContent(platform::display::RenderContext& rc, const platform::display::Matrix& m, double a) override;
    bool hitContent(platform::display::Point) const override { return false; }

private:
    using Mat4 = std::array<double, 16>;
    Mat4 matrix() const;

    std::shared_ptr<platform::display::Texture> _gpuTexture;
    bool _ownTexture;
    double _rotationX = 0, _rotationY = 0, _rotationZ = 0;
    double _centerX, _centerY;
    double _halfTextureWidth, _halfTextureHeight;
    std::array<Corner, 4> _corners{};
    Mat4 _projection{};
    // Made once: the mesh's vertices (positions filled each frame) and indices.
    std::vector<platform::display::RenderContext::Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace zentrove
