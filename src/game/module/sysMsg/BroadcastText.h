#pragma once
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// What the broadcast pushes share: their bodies and the remaining-time text.
class BroadcastText {
public:
    // The push body as an object. Some servers send it as a text holding the
    // JSON object: that text is read; one that is no JSON object, or any other
    // value, is logged under `route` and gives nothing.
    static std::optional<Json> bodyObject(const Json& body, const std::string& route);

    // The remaining time of `ms` milliseconds: whole seconds (a half goes up)
    // with "TIME_SEC", or from 60 seconds on whole minutes (a half goes up)
    // with "TIME_MIN".
    static std::string remainingTime(double ms);

    // msg with every "{0}" replaced by the remaining time; unchanged when
    // dtime is 0 or no number.
    static std::string withRemainingTime(const std::string& msg, const Json& dtime);
};

}  // namespace zentrove
