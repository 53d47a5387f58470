#pragma once
#include <memory>
#include <string>

#include "game/module/lengjing/XMExitCallback.h"
#include "game/module/lengjing/XMPayCallback.h"
#include "game/module/lengjing/XMUserListener.h"
#include "platform/Json.h"

namespace zentrove {

namespace platform {
class ChannelSdk;
}

// The vendor's wrapper over the channel SDK (one instance). The answers come
// back on the loop through the listener and callbacks; each is kept alive
// until its answer came.
class GameProxy {
public:
    static GameProxy& getInstance();
    // Drops the instance and its listener; for a fresh start in tests.
    static void reset();

    void init();
    void setuserListener(std::shared_ptr<XMUserListener> listener);
    std::string getMetaDataConfig(const std::string& key) const;
    void login();
    void logout();
    void pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
             const std::string& callBackUrl, std::shared_ptr<XMPayCallback> payCallback);
    // Passed on to the SDK as JSON text.
    void setExtRoleData(const Json& data);
    void exit(std::shared_ptr<XMExitCallback> exitCallback);
    void release();

    const std::shared_ptr<XMUserListener>& userListener() const { return _listener; }

private:
    GameProxy() = default;
    // The current runtime's SDK; none without a runtime (then every call is a logged no-op).
    static platform::ChannelSdk* sdk();

    std::shared_ptr<XMUserListener> _listener;
};

}  // namespace zentrove
