#pragma once
#include <functional>

#include "game/module/lengjing/XMExitCallback.h"

namespace zentrove {

// The back key's way out: the channel's own exit dialog when it has one, else
// the client's question "确定退出？" on the top layer (one at a time, usable
// over the loading overlays).
class LengJingExit : public XMExitCallback {
public:
    // Asks the SDK to exit with a new callback.
    static void exit();

    void onChannelExitConfirmed() override;
    void onNoChanelExitProvided() override;

    // Analytics, sound, local store, SDK, then the application ends.
    static void quit();
    static bool questionShown() { return _questionShown; }
    static void reset() { _questionShown = false; }

private:
    static inline bool _questionShown = false;
};

}  // namespace zentrove
