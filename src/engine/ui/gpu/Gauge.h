#pragma once
#include <memory>

#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleComponent.h"

namespace zentrove {

// The bundle component "comp_gauge": shows the left share `ratio` of its bar
// picture at the picture's own scale, cut off on the right by texture
// coordinates and its own horizontal scale (no texture per value).
class Gauge : public platform::gpu::GpuSprite, public platform::gpu::BundleComponent {
public:
    static const platform::PropertyTable& classProperties();
    const platform::PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "Gauge"; }

    double ratio() const { return _ratio; }
    void setRatio(double value);
    const std::shared_ptr<platform::gpu::Image>& image() const { return _gagueImage; }

    void initialization(const std::shared_ptr<platform::gpu::GpuSprite>& componentContent) override;
    Json editableProperties() const override { return {{"ratio", _ratio}}; }
    void setEditableProperties(const Json& properties) override;

private:
    double _ratio = 1;
    std::shared_ptr<platform::gpu::Image> _gagueImage;
};

}  // namespace zentrove
