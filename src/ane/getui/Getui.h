#pragma once
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"

namespace zentrove {

namespace platform::ane {
class ExtensionContext;
}

// The push-service extension. Its status reports come back as GetuiEvent.
// All wrappers share one context until one of them is disposed.
class Getui : public platform::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.qel.ane.getui";

    Getui();
    ~Getui() override;

    // The version is not handed on; the key goes twice, as the native side expects.
    void Init(const std::string& appId, const std::string& appKey, const std::string& appSecret,
              const std::string& appVersion);
    // Stops the service and drops the context, so the next wrapper opens a new one.
    void Dispose();
    void RegisterDeviceToken(const std::string& deviceToken);

    bool hasContext() const { return _context != nullptr; }
    static void reset();

private:
    void onStatus(platform::Event& e);
    void stopHearing();

    std::shared_ptr<platform::ane::ExtensionContext> _context;
    platform::Listener _statusListener;
};

}  // namespace zentrove
