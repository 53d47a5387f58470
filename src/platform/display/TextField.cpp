#include "platform/display/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Fonts.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {

const PropertyTable& TextField::classProperties() {
    static const PropertyTable table = [] {
        PropertyTable t(&DisplayObject::classProperties());
        using T = TextField;
        t.text<T>("text", &T::text, &T::setText)
            .text<T>("font", &T::font, &T::setFont)
            .number<T>("size", &T::size, &T::setSize)
            .number<T>("textColor", &T::textColor, &T::setTextColor)
            .text<T>("align", &T::align, &T::setAlign)
            .text<T>("autoSize", &T::autoSize, &T::setAutoSize)
            .boolean<T>("wordWrap", &T::wordWrap, &T::setWordWrap)
            .boolean<T>("bold", &T::bold, &T::setBold)
            .text<T>("type", &T::type, &T::setType)
            .number<T>("textWidth", &T::textWidth)
            .number<T>("textHeight", &T::textHeight);
        return t;
    }();
    return table;
}

namespace {
TextField* g_focused = nullptr;
}  // namespace

TextField::TextField() {
    _offStage = listener([this] { clearFocus(); });
    addEventListener(DisplayEvents::REMOVED_FROM_STAGE, _offStage);
}

TextField::~TextField() {
    if (g_focused == this) {
        g_focused = nullptr;
        SDL_StopTextInput();
    }
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
}

TextField* TextField::focused() { return g_focused; }

void TextField::setFocus() {
    if (g_focused == this || _type != "input") return;
    if (g_focused) g_focused->clearFocus();
    g_focused = this;
    if (Runtime* rt = Runtime::current()) {
        _listeningOn = rt;
        _sdlListener = rt->addSdlListener([this](const SDL_Event& e) { takeTyping(e); });
    }
    SDL_StartTextInput();
    dispatchEventWith(FOCUS_IN);
}

void TextField::clearFocus() {
    if (g_focused != this) return;
    g_focused = nullptr;
    SDL_StopTextInput();
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
    _listeningOn = nullptr;
    dispatchEventWith(FOCUS_OUT);
}

void TextField::takeTyping(const SDL_Event& e) {
    if (g_focused != this) return;
    if (e.type == SDL_TEXTINPUT) {
        appendText(e.text.text);
        dispatchEventWith(CHANGE, true);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKSPACE && !_text.empty()) {
        std::string t = _text;
        // Drops the last UTF-8 character whole.
        while (!t.empty()) {
            const auto c = static_cast<unsigned char>(t.back());
            t.pop_back();
            if ((c & 0xC0) != 0x80) break;
        }
        setText(t);
        dispatchEventWith(CHANGE, true);
    }
}

void TextField::invalidate() {
    _laidOut = false;
    _texture.reset();
    fitBox();
}

void TextField::setText(const std::string& t) {
    if (t == _text) return;
    _text = t;
    invalidate();
}
void TextField::setFont(const std::string& f) {
    if (f == _font) return;
    _font = f;
    invalidate();
}
void TextField::setSize(double s) {
    if (!(s > 0) || s == _size) return;
    _size = s;
    invalidate();
}
void TextField::setTextColor(double rgb) {
    auto c = static_cast<uint32_t>(static_cast<int64_t>(rgb)) & 0xFFFFFF;
    if (c == _color) return;
    _color = c;
    // Drawn again in the new colour; the size stays.
    _laidOut = false;
    _texture.reset();
}
void TextField::setAlign(const std::string& a) {
    if (a == _align) return;
    _align = a;
    invalidate();
}
void TextField::setAutoSize(const std::string& a) {
    _autoSize = a;
    fitBox();
}
void TextField::setWordWrap(bool w) {
    if (w == _wordWrap) return;
    _wordWrap = w;
    invalidate();
}
void TextField::setBold(bool b) {
    if (b == _bold) return;
    _bold = b;
    invalidate();
}

void TextField::setWidth(double w) {
    if (w < 0) w = 0;
    _boxW = w;
    _laidOut = false;
    _texture.reset();
    fitBox();
}
void TextField::setHeight(double h) { _boxH = h < 0 ? 0 : h; }

void TextField::layout() const {
    if (_laidOut) return;
    _laidOut = true;
    _textW = _textH = 0;
    _lines = 0;
    _texture.reset();
    if (_text.empty()) return;
    TTF_Font* f = Fonts::get(_font, static_cast<int>(std::lround(_size)));
    if (!f) return;
    TTF_SetFontStyle(f, _bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f, _align == "center"  ? TTF_WRAPPED_ALIGN_CENTER
                               : _align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color c{static_cast<Uint8>((_color >> 16) & 0xFF), static_cast<Uint8>((_color >> 8) & 0xFF),
                static_cast<Uint8>(_color & 0xFF), 255};
    int wrap = _wordWrap ? std::max(1, static_cast<int>(_boxW) - 2 * GUTTER) : 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, _text.c_str(), c, static_cast<Uint32>(wrap));
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    if (!s) return;
    _textW = s->w;
    _textH = s->h;
    int skip = TTF_FontLineSkip(f);
    _lines = skip > 0 ? std::max(1, static_cast<int>(std::lround(static_cast<double>(s->h) / skip))) : 1;
    _texture = Texture::fromSurface(s);
}

void TextField::fitBox() {
    if (_autoSize == "none") return;
    layout();
    double w = _textW + 2 * GUTTER, h = _textH + 2 * GUTTER;
    if (!_wordWrap) {
        if (_autoSize == "center") {
            setX(x() + (_boxW - w) / 2);
        } else if (_autoSize == "right") {
            setX(x() + _boxW - w);
        }
        _boxW = w;
    }
    _boxH = h;
}

double TextField::textWidth() const {
    layout();
    return _textW;
}
double TextField::textHeight() const {
    layout();
    return _textH;
}
int TextField::numLines() const {
    layout();
    return _lines;
}

void TextField::drawContent(RenderContext& rc, const Matrix& m, double a) {
    layout();
    if (!_texture) return;
    double tx = GUTTER;
    if (_align == "center") tx = (_boxW - _textW) / 2;
    if (_align == "right") tx = _boxW - GUTTER - _textW;
    bool clip = m.isAxisAligned();
    if (clip) rc.pushClip(m.applyBounds({0, 0, _boxW, _boxH}));
    rc.drawTexture(*_texture, _textW, _textH, Matrix::translation(tx, GUTTER).then(m), a);
    if (clip) rc.popClip();
}

void TextField::hashContent(ContentHash& h) const {
    DisplayObject::hashContent(h);
    for (const auto& s : {_text, _font, _align, _autoSize}) h.add(s);
    for (double v : {_size, _boxW, _boxH}) h.add(v);
    h.add(static_cast<uint64_t>(_color) << 2 | static_cast<uint64_t>(_wordWrap) << 1 | static_cast<uint64_t>(_bold));
}

void TextField::dispose() { _texture.reset(); }

}  // namespace zentrove::platform::display
