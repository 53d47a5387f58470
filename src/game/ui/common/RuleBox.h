#pragma once
#include <memory>
#include <string>

#include "game/ui/common/TapClosedTextBox.h"

namespace zentrove {

// A rules text; a tap on the drawn box closes it (there is no catcher around
// it), running the confirm callback once. The text is not placed vertically.
class RuleBox : public TapClosedTextBox {
public:
    RuleBox() : TapClosedTextBox("RuleBox", "messagebox.rule", false, false) {}
    std::string className() const override { return "RuleBox"; }

    // Null when the text is empty: then onConfirm runs at once.
    static std::shared_ptr<RuleBox> popWithData(const std::string& contentText, Callback onConfirm = nullptr,
                                                bool autoclose = false) {
        return pop<RuleBox>(contentText, std::move(onConfirm), autoclose);
    }
};

}  // namespace zentrove
