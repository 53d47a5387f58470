#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"

namespace zentrove::platform::ane {

// The platform's remote notifications. Events: "token" (data {"tokenId"}),
// "notification" (data: the notification) and "status" (data {"code", "level"},
// the subscription failed). The desktop supports no style, so nothing subscribes.
class RemoteNotifier : public EventDispatcher {
public:
    static constexpr const char* TOKEN = "token";
    static constexpr const char* NOTIFICATION = "notification";
    static constexpr const char* STATUS = "status";

    ~RemoteNotifier() override = default;
    virtual void subscribe(const std::vector<std::string>& styles);

    // The styles the platform supports; none on the desktop.
    static std::vector<std::string> supportedNotificationStyles();
    static std::unique_ptr<RemoteNotifier> create();

    // Another platform (tests): its styles and its notifiers; empty restores the desktop.
    using Factory = std::function<std::unique_ptr<RemoteNotifier>()>;
    static void install(std::vector<std::string> styles, Factory factory);
};

}  // namespace zentrove::platform::ane
