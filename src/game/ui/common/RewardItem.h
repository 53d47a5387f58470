#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// One entry of a reward list: a name ("coin", "diamond", "exp", "ticket",
// "fragment", "skill", "title", "cardid") and its value, as the server sends it.
struct RewardItem {
    std::string name;
    Json value;

    // The value as shown: a number in decimal, a text as it stands, anything else as JSON.
    std::string valueText() const;
    // The value as an id (number or numeric text); none when it is neither or negative.
    std::optional<uint32_t> idValue() const;

    // Records of a reply's list; entries that are no object or lack a text name are skipped.
    static std::vector<RewardItem> fromJson(const Json& list);
};

}  // namespace zentrove
