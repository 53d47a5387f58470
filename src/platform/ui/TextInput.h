#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Runtime.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/ui/Control.h"

union SDL_Event;

namespace zentrove::platform::ui {

// The kit's text input: a text field that takes typing while it has the
// focus. It takes the focus on a tap (or setFocus) and starts the system's
// text input, so committed text (SDL_TEXTINPUT) and an input method's
// composition in progress (SDL_TEXTEDITING) reach it; losing the focus (another
// input taking it, clearFocus, leaving the stage) stops it. The composition is
// shown after the text but is no part of it until committed. Backspace
// removes the last character, Return announces "enter".
class TextInput : public Control {
public:
    static constexpr const char* CHANGE = "change";
    static constexpr const char* ENTER = "enter";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    TextInput();
    ~TextInput() override;
    std::string className() const override { return "TextInput"; }

    const std::string& text() const { return _text; }
    // Announces "change" when it differs.
    void setText(const std::string& t);
    // The input method's text not yet committed.
    const std::string& compositionText() const { return _composition; }

    bool hasFocus() const { return focused() == this; }
    void setFocus();
    void clearFocus();
    // The input that has the focus now, or none.
    static TextInput* focused();

    // A system text event, as the runtime delivers them to the focused input.
    void handleSdlEvent(const SDL_Event& e);
    gpu::GpuTextField& textField() { return *_field; }

protected:
    void draw() override;
    display::Rectangle measuredBounds() const override { return {0, 0, 200, 30}; }

private:
    void onTouch(Event& e);
    void showText();

    std::string _text;
    std::string _composition;
    std::shared_ptr<gpu::GpuTextField> _field;
    Runtime::SdlListenerId _sdlListener = 0;
    Runtime* _listeningOn = nullptr;
    Listener _touch, _offStage;
};

}  // namespace zentrove::platform::ui
