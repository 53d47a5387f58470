#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"

namespace zentrove {

// What the message and rule boxes share: a text of one art class on the
// popup layer that a tap closes, running the confirm callback once, with an
// optional close after 2 s. They differ in their art, in whether a catcher
// makes the whole design space theirs, and in the text's placing.
class TapClosedTextBox : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr double AUTO_CLOSE_MS = 2000;

    void showMessage(const std::string& contentText, Callback onConfirm = nullptr, bool autoClose = false);
    void close();

    const platform::display::DisplayObjectPtr& content() const { return _content; }

protected:
    TapClosedTextBox(const std::string& nodeName, std::string artClass, bool catchesEverywhere,
                     bool centresOnBackground);
    void onInitialize() override;

    // Null when the text is empty: then onConfirm runs at once, so a caller
    // that chains on it goes on.
    template <class Box>
    static std::shared_ptr<Box> pop(const std::string& contentText, Callback onConfirm, bool autoclose) {
        if (contentText.empty()) {
            if (onConfirm) onConfirm();
            return nullptr;
        }
        auto box = std::make_shared<Box>();
        box->showMessage(contentText, std::move(onConfirm), autoclose);
        return box;
    }

private:
    std::string _artClass;
    bool _catchesEverywhere;
    bool _centresOnBackground;
    platform::display::DisplayObjectPtr _content;
    Callback _onConfirm;
    bool _closed = false;
    platform::Listener _clickListener;
    platform::Guard _guard;
};

}  // namespace zentrove
