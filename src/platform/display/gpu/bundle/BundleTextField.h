#pragma once
#include "platform/display/gpu/GpuTextField.h"

namespace zentrove::platform::gpu {

// A text field of a GPU bundle: drawn with the bitmap font of its font name
// when one is registered, else through TrueType like every GPU text field.
class BundleTextField : public GpuTextField {
public:
    using GpuTextField::GpuTextField;
    std::string className() const override { return "TextField"; }
    // Whether the current font name is a bitmap font.
    bool usesBitmapFont() const;

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;
};

}  // namespace zentrove::platform::gpu
