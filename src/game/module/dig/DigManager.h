#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace zentrove {

// Tells the state of a dig record {status, remaintime, ...} and reads the
// "dig" table. A record that is not an object is in none of the three states.
class DigManager {
  public:
    // status 0.
    static bool isFree(const nlohmann::json& dig);
    // status above 0 and remaintime above 0.
    static bool isDigging(const nlohmann::json& dig);
    // status above 0 and remaintime 0 or less (or missing).
    static bool isDone(const nlohmann::json& dig);
    // The "dig" table's row of that digid; null when there is none.
    static nlohmann::json getDigConfigInfo(const std::string& digid);
};

}  // namespace zentrove
