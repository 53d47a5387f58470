/*
 * Wraps one text field and fits it to the label's bounds at each layout, so the text box follows
 * an explicit width or height.
 */
#include "platform/ui/Label.h"

namespace zentrove::platform::ui {

Label::Label() : _field(std::make_shared<gpu::GpuTextField>(200, 30, "", "Verdana", 16, 0xFFFFFF)) {
    _field->setHAlign("left");
    _field->setTouchable(false);
    addChild(_field);
}

void Label::setText(const std::string& t) {
    if (t == _field->text()) return;
    _field->setText(t);
    invalidate(INVALIDATION_FLAG_STATE);
}

void Label::draw() {
    display::Rectangle b = localBounds();
    _field->setWidth(b.width);
    _field->setHeight(b.height);
}

}  // namespace zentrove::platform::ui
