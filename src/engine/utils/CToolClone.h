#pragma once
#include <nlohmann/json.hpp>

namespace zentrove {

class CToolClone {
public:
    // A deep copy: nothing of the copy is shared with obj. Null gives null.
    static nlohmann::json clone(const nlohmann::json& obj) { return obj; }
};

}  // namespace zentrove
