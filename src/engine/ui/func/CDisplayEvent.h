#pragma once
#include <string>

#include "platform/Event.h"

namespace zentrove {

// The end of a scroll, with the edges the content has reached.
class CDisplayEvent : public platform::Event {
public:
    static constexpr const char* SCROLL_END = "SCROLL_END";
    explicit CDisplayEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, nullptr, cancelable) {}
    bool scrollArriveLeft = false;
    bool scrollArriveRight = false;
    bool scrollArriveTop = false;
    bool scrollArriveBottom = false;
};

}  // namespace zentrove
