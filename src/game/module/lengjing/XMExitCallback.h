#pragma once

namespace zentrove {

// Receives the answer to one exit request.
class XMExitCallback {
public:
    virtual ~XMExitCallback() = default;
    // The channel showed its own exit dialog and the player confirmed it.
    virtual void onChannelExitConfirmed() = 0;
    // The channel has no exit dialog: the client asks on its own.
    virtual void onNoChanelExitProvided() = 0;
};

}  // namespace zentrove
