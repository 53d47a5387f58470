/*
 * Wraps a text field as a display object whose size is the box, not the text. Text, font, size,
 * colour and horizontal alignment live in the inner field, and the accessors pass straight through
 * to it. The box size and vertical alignment are kept here and take effect in drawContent.
 */
#pragma once
#include <memory>

#include "platform/display/TextField.h"

namespace zentrove::platform::gpu {

// A text of the GPU tree in a fixed box, drawn through a classic text field;
// hAlign "left", "center", "right", vAlign "top", "center", "bottom".
class GpuTextField : public display::DisplayObject {
public:
    GpuTextField(double width, double height, const std::string& text = "", const std::string& font = "Verdana",
                 double fontSize = 12, uint32_t color = 0);
    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "TextField"; }

    std::string text() const { return _field->text(); }
    void setText(const std::string& t) { _field->setText(t); }
    std::string fontName() const { return _field->font(); }
    void setFontName(const std::string& f) { _field->setFont(f); }
    double fontSize() const { return _field->size(); }
    void setFontSize(double s) { _field->setSize(s); }
    // A double although the constructor takes an integer colour, as the property table registers
    // colour as a number.
    double color() const { return _field->textColor(); }
    void setColor(double c) { _field->setTextColor(c); }
    std::string hAlign() const { return _field->align(); }
    void setHAlign(const std::string& a) { _field->setAlign(a); }
    std::string vAlign() const { return _vAlign; }
    void setVAlign(const std::string& a) { _vAlign = a; }
    void setWidth(double w) override;
    // Unlike the width, the height is not passed on here: drawContent sets the field's height from
    // it, less the vertical offset.
    void setHeight(double h) override { _h = h; }
    // The box as set, even when the text is shorter or taller.
    display::Rectangle localBounds() const override { return {0, 0, _w, _h}; }
    display::TextField& field() { return *_field; }
    void hashContent(display::ContentHash& h) const override {
        DisplayObject::hashContent(h);
        _field->hashContent(h);
        // The field knows nothing of these three, so its own hash would miss a change of them.
        h.add(_vAlign);
        h.add(_w);
        h.add(_h);
    }

protected:
    void drawContent(display::RenderContext& rc, const display::Matrix& m, double a) override;

private:
    double _w, _h;
    std::string _vAlign = "center";
    std::shared_ptr<display::TextField> _field = std::make_shared<display::TextField>();
};

}  // namespace zentrove::platform::gpu
