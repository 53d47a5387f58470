#pragma once
#include <chrono>
#include <optional>

#include "platform/Json.h"

namespace zentrove {

class CToolDate {
public:
    using Date = std::chrono::sys_time<std::chrono::milliseconds>;

    // A server time stamp "YYYY-MM-DDTHH:MM:SS[.fraction]Z" as a UTC date, or none.
    // Fields out of range roll over into the next unit (month 13 is January of
    // the next year); the first three digits of a fraction are kept as milliseconds.
    static std::optional<Date> dateFromJsonString(const Json& value);
    static std::optional<Date> dateFromJsonString(Date value) { return value; }
    // Night runs from 18:00 to 05:59 on the device's local clock.
    static bool isCurrentTimeAtNight();
};

}  // namespace zentrove
