#pragma once
#include <memory>

#include "engine/ui/gpu/QELLayer.h"
#include "platform/display/gpu/GpuTextField.h"

namespace zentrove {

// A touch-through layer with one red diagnostic label; an empty text hides it.
class QELDebugLayer : public QELLayer {
public:
    explicit QELDebugLayer(const std::string& name = "", Params params = nullptr);
    std::string className() const override { return "QELDebugLayer"; }
    void setDebugText(const std::string& text);
    const std::shared_ptr<platform::gpu::GpuTextField>& debugLabel() const { return _debugLabel; }

protected:
    void initialize() override;

private:
    std::shared_ptr<platform::gpu::GpuTextField> _debugLabel;
};

}  // namespace zentrove
