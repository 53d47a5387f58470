#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/OwnedTimers.h"
#include "platform/display/TextField.h"

namespace zentrove {

// A banner without buttons: it slides down from above the top edge in 0.5 s,
// stays for its time-out (5 s by default) and slides back up over 3 s, then
// goes. It takes no touches.
class AlertBox : public QCpuLayer {
public:
    static constexpr unsigned DEFAULT_TIMEOUT_MS = 5000;
    static constexpr double ENTER_SECONDS = 0.5;
    static constexpr double LEAVE_SECONDS = 3;

    // 0 means the default time-out.
    explicit AlertBox(unsigned timeout = 0);
    std::string className() const override { return "AlertBox"; }

    static std::shared_ptr<AlertBox> popWithData(const std::string& contentText, unsigned timeout = 0);
    void showMessage(const std::string& contentText);

    unsigned timeout() const { return _timeout; }
    const platform::display::DisplayObjectPtr& content() const { return _content; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void leave();
    void cancelTimer();
    // Wrapped lines kept within the frame: smaller type if need be, centred on it.
    void fitInFrame(platform::display::TextField& msg) const;

    platform::display::DisplayObjectPtr _content;
    platform::TimerId _timerId = 0;
    unsigned _timeout;
    // The message field as the art has it, for each new text.
    double _msgSize = 0, _msgY = 0;
    // The auto close and the leave's end.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
