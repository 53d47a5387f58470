#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Mesh.h"
#include "platform/display/gpu/bundle/BundleComponent.h"

namespace zentrove {

// The bundle component "comp_trifan": a textured polygon drawn as a fan of
// triangles from its first vertex. The point list is comma-separated x,y
// pairs in texture pixels (empty: the texture's rectangle); texture
// coordinates are the points over the size of the atlas that holds the
// texture (the texture's own size when it is in none).
class QELTriangleFan : public platform::gpu::Mesh, public platform::gpu::BundleComponent {
public:
    static constexpr uint32_t GLOW_COLOR = 0xFFCC00;
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "QELTriangleFan"; }

    const std::shared_ptr<platform::display::Texture>& texture() const { return _texture; }
    void hashContent(platform::display::ContentHash& h) const override {
        Mesh::hashContent(h);
        h.add(_texture.get());
        if (_texture) h.add(_texture->contentVersion());
    }
    void setTexture(std::shared_ptr<platform::display::Texture> texture);
    std::string pointList() const { return _pointList; }
    void setPointList(const std::string& points);
    double filterAlpha() const { return _filterAlpha; }
    void setFilterAlpha(double alpha);
    // The blur of the layout, turned into a glow by filterAlpha; drawn as the fan's filter.
    const std::optional<platform::gpu::GpuBundleFilter>& filter() const { return _filter; }
    const platform::display::DisplayObjectPtr& image() const { return _image; }

    void initialization(const std::shared_ptr<platform::gpu::GpuSprite>& componentContent) override;
    Json editableProperties() const override { return {{"pointList", _pointList}}; }
    void setEditableProperties(const Json& properties) override;
    void setBundleFilter(const platform::gpu::GpuBundleFilter& filter) override;

protected:
    // Texture coordinates are over the atlas; drawn, they sample the texture's own pixels.
    void drawContent(platform::display::RenderContext& rc, const platform::display::Matrix& m, double a) override;

private:
    platform::display::DisplayObjectPtr _image;
    std::shared_ptr<platform::display::Texture> _texture;
    std::string _pointList;
    double _filterAlpha = 0;
    uint32_t _filtercolor = GLOW_COLOR;
    std::optional<platform::gpu::GpuBundleFilter> _filter;
};

}  // namespace zentrove
