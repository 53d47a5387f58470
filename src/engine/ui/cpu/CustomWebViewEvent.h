#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove {

// What an in-game web page tells its owner.
class CustomWebViewEvent : public platform::Event {
public:
    static constexpr const char* URL_FINISH_LOADED = "url_finish_load";
    static constexpr const char* WEB_VIEW_CLOSE = "web_view_close";
    static constexpr const char* URL_ERROE = "url_error";

    explicit CustomWebViewEvent(const std::string& type, bool bubbles = false, bool cancelable = false)
        : platform::Event(type, bubbles, nullptr, cancelable) {}

    // The page location, on "url_finish_load".
    std::string url;
};

}  // namespace zentrove
