#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/display/Bitmap.h"

namespace zentrove {

// A message on the popup layer that any tap closes; its confirm callback runs
// once, as it closes. With auto-close it closes itself after 2 s.
class MessageBox : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr double AUTO_CLOSE_MS = 2000;

    MessageBox();
    std::string className() const override { return "MessageBox"; }

    // Null when the text is empty: then onConfirm runs at once, so a caller
    // that chains on it goes on.
    static std::shared_ptr<MessageBox> popWithData(const std::string& contentText, Callback onConfirm = nullptr,
                                                   bool autoclose = false);
    void showMessage(const std::string& contentText, Callback onConfirm = nullptr, bool autoClose = false);
    void close();

    const platform::display::DisplayObjectPtr& content() const { return _content; }

protected:
    void onInitialize() override;

private:
    platform::display::DisplayObjectPtr _content;
    Callback _onConfirm;
    bool _closed = false;
    platform::Listener _clickListener;
    platform::Guard _guard;
};

}  // namespace zentrove
