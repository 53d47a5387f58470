#pragma once
#include <memory>
#include <string>

#include "platform/display/gpu/GpuTextField.h"
#include "platform/ui/Control.h"

namespace zentrove::platform::ui {

// The kit's label: one text in a box of the label's size (200 x 30 unless set).
class Label : public Control {
public:
    Label();
    std::string className() const override { return "Label"; }

    std::string text() const { return _field->text(); }
    void setText(const std::string& t);
    gpu::GpuTextField& textField() { return *_field; }

protected:
    void draw() override;
    display::Rectangle measuredBounds() const override { return {0, 0, 200, 30}; }

private:
    std::shared_ptr<gpu::GpuTextField> _field;
};

}  // namespace zentrove::platform::ui
