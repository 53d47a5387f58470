#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"

namespace zentrove {

// A rules text; a tap on the drawn box closes it (there is no catcher around
// it), running the confirm callback once.
class RuleBox : public QCpuLayer {
public:
    using Callback = std::function<void()>;
    static constexpr double AUTO_CLOSE_MS = 2000;

    RuleBox();
    std::string className() const override { return "RuleBox"; }

    // Null when the text is empty: then onConfirm runs at once.
    static std::shared_ptr<RuleBox> popWithData(const std::string& contentText, Callback onConfirm = nullptr,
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
