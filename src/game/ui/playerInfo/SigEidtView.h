#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/OwnedTimers.h"
#include "platform/display/TextField.h"

namespace zentrove {

// The signature editor on the art "signature.edit": a field of at most 30
// characters, a save that sends the text with its forbidden words masked, and
// a cancel that first only ends the typing. A refused save shows the server's
// message and brings the editor back; a kept one shows the profile the text
// the server kept.
class SigEidtView : public QCpuLayer {
public:
    static constexpr const char* NAME = "SigEidtView";
    static constexpr const char* ROUTE_SAVE = "main.userAccountHandler.updateAccountEx";
    static constexpr size_t MAX_CHARS = 30;
    static constexpr double GUARD_MS = 60000;
    static constexpr const char* FAIL_KEY = "PLAYER_INFO_SIG_FAIL";

    SigEidtView(DisplayObjectPtr clip, std::string text);
    ~SigEidtView() override;
    std::string className() const override { return NAME; }

    std::shared_ptr<platform::display::TextField> input() const;
    bool editing() const { return _editing; }
    bool saving() const { return _hold.held(); }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _save();
    void _cancel();
    void _answered(const std::string& sent, const Json& reply);

    DisplayObjectPtr _clip;
    std::string _text;
    bool _editing = false;
    LoadingHold _hold;
    platform::OwnedTimers _timers;
    platform::Listener _onOk, _onCancel, _onFocusOut;
    platform::Guard _guard;
};

}  // namespace zentrove
