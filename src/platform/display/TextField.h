#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/HtmlText.h"

union SDL_Event;

namespace zentrove::platform {
class Runtime;
}

namespace zentrove::platform::display {

class Texture;

// A classic text field drawn with a TrueType font: text, font, size, colour,
// alignment, auto-size and word wrap in a box whose size is its own (setting
// width or height resizes the box, not the text).
//
// The field's own font, size, colour and bold are its default format: what
// text takes where no HTML tag (htmlText) and no applied format (setTextFormat)
// says otherwise. Setting text or htmlText drops the applied format.
//
// An input field ("input" type) takes the focus when pressed (or setFocus)
// and then takes typing: committed system text (SDL_TEXTINPUT) is appended,
// Backspace removes the last character, each announcing "change". A press on
// anything else of the stage, another field taking the focus, clearFocus or
// leaving the stage takes the focus away. "focusIn" and "focusOut" mark both.
class TextField : public DisplayObject {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr int GUTTER = 2;

    TextField();
    ~TextField() override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }
    std::string className() const override { return "TextField"; }
    bool isInteractive() const override { return true; }

    std::string text() const { return _text; }
    void setText(const std::string& t);
    // The HTML subset of parseHtmlText; text() then gives the text without markup.
    // Reading gives the HTML last set, or the plain text escaped.
    std::string htmlText() const;
    void setHtmlText(const std::string& html);
    TextFormat defaultTextFormat() const { return {_font, _size, _color, _bold}; }
    // Sets the properties the format has; the others stay.
    void setDefaultTextFormat(const TextFormat& f);
    // Lays the format's properties over the whole current text, above its tags.
    void setTextFormat(const TextFormat& f);
    // Embedded glyphs: faces draw from the registered font files; off, every
    // face draws in the device font. (Fields of this runtime start with it on,
    // since it draws every font from files.)
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool e);
    void appendText(const std::string& t) { setText(_text + t); }
    std::string font() const { return _font; }
    void setFont(const std::string& f);
    double size() const { return _size; }
    void setSize(double s);
    double textColor() const { return _color; }
    void setTextColor(double rgb);
    uint32_t color() const { return _color; }
    // "left", "center" or "right".
    std::string align() const { return _align; }
    void setAlign(const std::string& a);
    // "none", "left", "center" or "right".
    std::string autoSize() const { return _autoSize; }
    void setAutoSize(const std::string& a);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool w);
    bool bold() const { return _bold; }
    void setBold(bool b);
    // "dynamic" or "input".
    std::string type() const { return _type; }
    void setType(const std::string& t) { _type = t; }
    // The most UTF-16 units typing may bring the text to (0: no limit); text set
    // by code is never cut.
    size_t maxChars() const { return _maxChars; }
    void setMaxChars(size_t n) { _maxChars = n; }

    // Focus of the classic tree's input fields; a field that is not of input type never takes it.
    bool hasFocus() const { return focused() == this; }
    void setFocus();
    void clearFocus();
    static TextField* focused();

    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    void setWidth(double w) override;
    void setHeight(double h) override;
    Rectangle localBounds() const override { return {0, 0, _boxW, _boxH}; }
    void dispose() override;
    void hashContent(ContentHash& h) const override;

protected:
    void drawContent(RenderContext& rc, const Matrix& m, double a) override;

private:
    void invalidate();
    void layout() const;
    // The formatted path: runs of their own formats, laid out line by line.
    void layoutRuns() const;
    std::string drawnFont(const std::string& face) const;
    void fitBox();

    std::string _text;
    std::string _font = "Times New Roman";
    double _size = 12;
    uint32_t _color = 0;
    std::string _align = "left";
    std::string _autoSize = "none";
    std::string _type = "dynamic";
    size_t _maxChars = 0;
    bool _wordWrap = false;
    bool _bold = false;
    bool _embedFonts = true;
    bool _html = false;
    std::string _htmlSource;
    std::vector<TextRun> _runs;
    TextFormat _applied;
    double _boxW = 100, _boxH = 100;

    void takeTyping(const SDL_Event& e);
    uint64_t _sdlListener = 0;
    Runtime* _listeningOn = nullptr;
    Listener _offStage;

    mutable bool _laidOut = false;
    mutable std::shared_ptr<Texture> _texture;
    mutable double _textW = 0, _textH = 0;
    mutable int _lines = 0;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace zentrove::platform::display
