#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove::platform::web {

// What the native web view announces: its page loaded, its location about to
// change or changed (with the location), or a failure (with the reason).
class NativeWebViewEvent : public Event {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* LOCATION_CHANGING = "locationChanging";
    static constexpr const char* LOCATION_CHANGE = "locationChange";
    static constexpr const char* ERROR = "error";

    NativeWebViewEvent(std::string type, std::string location, std::string text = "")
        : Event(std::move(type)), _location(std::move(location)), _text(std::move(text)) {}
    const std::string& location() const { return _location; }
    // The reason of an error.
    const std::string& text() const { return _text; }

private:
    std::string _location;
    std::string _text;
};

}  // namespace zentrove::platform::web
