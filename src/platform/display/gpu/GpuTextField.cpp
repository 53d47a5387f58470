/*
 * Shows a text in a box by steering an inner text field, which does the wrapping, horizontal
 * alignment and drawing. Only the vertical place is worked out here, at each drawing, from the
 * height of the text at that moment.
 */
#include "platform/display/gpu/GpuTextField.h"

namespace zentrove::platform::gpu {

GpuTextField::GpuTextField(double width, double height, const std::string& text, const std::string& font,
                           double fontSize, uint32_t color)
    : _w(width), _h(height) {
    _field->setWordWrap(true);
    _field->setWidth(width);
    _field->setFont(font);
    _field->setSize(fontSize);
    _field->setTextColor(color);
    _field->setAlign("center");
    _field->setText(text);
}

const PropertyTable& GpuTextField::classProperties() {
    static const PropertyTable table = [] {
        PropertyTable t(&DisplayObject::classProperties());
        using G = GpuTextField;
        t.text<G>("text", &G::text, &G::setText)
            .text<G>("fontName", &G::fontName, &G::setFontName)
            .number<G>("fontSize", &G::fontSize, &G::setFontSize)
            .number<G>("color", &G::color, &G::setColor)
            .text<G>("hAlign", &G::hAlign, &G::setHAlign)
            .text<G>("vAlign", &G::vAlign, &G::setVAlign);
        return t;
    }();
    return table;
}

void GpuTextField::setWidth(double w) {
    _w = w;
    _field->setWidth(w);
}

void GpuTextField::drawContent(display::RenderContext& rc, const display::Matrix& m, double a) {
    // The gutter counts above and below the text. In a box 100 high, a total of 40 starts at 30
    // for "center" and at 60 for "bottom"; other values leave it at 0.
    double th = _field->textHeight() + 2 * display::TextField::GUTTER;
    double y = 0;
    if (_vAlign == "center") y = (_h - th) / 2;
    if (_vAlign == "bottom") y = _h - th;
    // The field reaches from y to the box's lower edge, so its height shrinks by as much as it is
    // moved down.
    _field->setHeight(_h - y);
    _field->render(rc, display::Matrix::translation(0, y).then(m), a);
}

}  // namespace zentrove::platform::gpu
