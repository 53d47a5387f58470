/*
 * Feeds SDL text events into a string shown in a GPU text field, with one pointer shared by the
 * process naming the input that has the focus. A tap or setFocus claims that pointer, registers a
 * listener with the current runtime and starts SDL text input; clearFocus and the destructor undo
 * this. Committed text and backspace go through setText, which stores and shows the text before it
 * dispatches the change. Composition text is kept apart and joined to the text in showText.
 */
#include "platform/ui/TextInput.h"

#include <SDL.h>

#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/TouchEvent.h"

namespace zentrove::platform::ui {

namespace {
TextInput* g_focused = nullptr;

// Drops the last UTF-8 character.
void popCharacter(std::string& s) {
    // Continuation bytes look like 10xxxxxx, so popping goes on until a byte of another form has
    // been removed: for C3 A9 it takes A9, continues, takes C3 and stops.
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

TextInput* TextInput::focused() { return g_focused; }

TextInput::TextInput() : _field(std::make_shared<gpu::GpuTextField>(200, 30, "", "Verdana", 16, 0xFFFFFF)) {
    _field->setHAlign("left");
    _field->setTouchable(false);
    addChild(_field);
    // Takes touches anywhere in its box, text or not.
    setIsQuickHitAreaEnabled(true);
    _touch = listener([this](Event& e) { onTouch(e); });
    addEventListener(gpu::TouchEvent::TOUCH, _touch);
    _offStage = listener([this] { clearFocus(); });
    addEventListener(display::DisplayEvents::REMOVED_FROM_STAGE, _offStage);
}

TextInput::~TextInput() {
    // Gives up the focus without clearFocus, so no FOCUS_OUT is dispatched from an object being
    // destroyed.
    if (g_focused == this) {
        g_focused = nullptr;
        SDL_StopTextInput();
    }
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
}

void TextInput::setText(const std::string& t) {
    if (t == _text) return;
    _text = t;
    showText();
    dispatchEventWith(CHANGE);
}

void TextInput::setFocus() {
    if (g_focused == this || !_enabled) return;
    // The previous owner lets go first, so its SDL_StopTextInput comes before the start below and
    // cannot cancel it.
    if (g_focused) g_focused->clearFocus();
    g_focused = this;
    if (Runtime* rt = Runtime::current()) {
        _listeningOn = rt;
        _sdlListener = rt->addSdlListener([this](const SDL_Event& e) { handleSdlEvent(e); });
    }
    SDL_StartTextInput();
    dispatchEventWith(FOCUS_IN);
}

void TextInput::clearFocus() {
    if (g_focused != this) return;
    // Cleared before the event below, so a listener that calls clearFocus again returns at the
    // check above.
    g_focused = nullptr;
    SDL_StopTextInput();
    if (_listeningOn && Runtime::current() == _listeningOn) _listeningOn->removeSdlListener(_sdlListener);
    _listeningOn = nullptr;
    // A composition not committed is dropped.
    if (!_composition.empty()) {
        _composition.clear();
        showText();
    }
    dispatchEventWith(FOCUS_OUT);
}

void TextInput::handleSdlEvent(const SDL_Event& e) {
    if (g_focused != this) return;
    switch (e.type) {
        case SDL_TEXTINPUT: {
            // Emptied before the text is shown, or showText would append the old composition to
            // the text just committed.
            _composition.clear();
            std::string t = _text;
            t.append(e.text.text);
            // setText shows it before announcing: a "change" listener may drop this input.
            if (t == _text) showText();
            else setText(t);
            break;
        }
        case SDL_TEXTEDITING:
            _composition = e.edit.text;
            showText();
            break;
        case SDL_KEYDOWN:
            if (!_composition.empty()) break;  // the input method has those keys
            if (e.key.keysym.sym == SDLK_BACKSPACE && !_text.empty()) {
                std::string t = _text;
                popCharacter(t);
                setText(t);
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                dispatchEventWith(ENTER);
            }
            break;
        default: break;
    }
}

void TextInput::showText() {
    std::string shown = _text;
    shown.append(_composition);
    _field->setText(shown);
}

void TextInput::onTouch(Event& e) {
    auto* te = dynamic_cast<gpu::TouchEvent*>(&e);
    if (!te || !_enabled) return;
    const gpu::Touch* t = te->getTouch(this, gpu::TouchPhase::ENDED);
    // A touch counts as a tap when it ends inside the touch area; one that is dragged out and
    // released there leaves the focus alone.
    if (t && touchArea().contains(t->getLocation(*this))) setFocus();
}

void TextInput::draw() {
    display::Rectangle b = localBounds();
    _field->setWidth(b.width);
    _field->setHeight(b.height);
}

}  // namespace zentrove::platform::ui
