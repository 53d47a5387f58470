#pragma once
#include <memory>
#include <string>

#include "game/ui/common/TapClosedTextBox.h"

namespace zentrove {

// A message on the popup layer that any tap closes (a catcher makes the whole
// design space the box's); its confirm callback runs once, as it closes. With
// auto-close it closes itself after 2 s.
class MessageBox : public TapClosedTextBox {
public:
    MessageBox() : TapClosedTextBox("MessageBox", "messagebox.textshow", true, true) {}
    std::string className() const override { return "MessageBox"; }

    // Null when the text is empty: then onConfirm runs at once.
    static std::shared_ptr<MessageBox> popWithData(const std::string& contentText, Callback onConfirm = nullptr,
                                                   bool autoclose = false) {
        return pop<MessageBox>(contentText, std::move(onConfirm), autoclose);
    }
};

}  // namespace zentrove
