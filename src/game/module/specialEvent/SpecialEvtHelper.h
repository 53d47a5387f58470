#pragma once
#include "platform/Json.h"

namespace zentrove {

// Reads the special events table ("events").
class SpecialEvtHelper {
public:
    static constexpr const char* TABLE = "events";
    // The first row whose "id" equals id, compared loosely (the text "7" equals 7); null for none.
    static Json getCFGById(const Json& id);
};

}  // namespace zentrove
