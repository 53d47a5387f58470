#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Tells the state of a dig record {status, remaintime, ...} and reads the
// "dig" table. A record that is not an object is in none of the three states.
class DigManager {
public:
    // status 0.
    static bool isFree(const Json& dig);
    // status above 0 and remaintime above 0.
    static bool isDigging(const Json& dig);
    // status above 0 and remaintime 0 or less (or missing).
    static bool isDone(const Json& dig);
    // The "dig" table's row of that digid; null when there is none.
    static Json getDigConfigInfo(const std::string& digid);
};

}  // namespace zentrove
