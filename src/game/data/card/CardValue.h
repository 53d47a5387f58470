#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace zentrove {

// The card code's names for reading table rows and server records; the rules
// are those of LooseValue (engine/utils/LooseValue.h).
class CardValue {
public:
    // LooseValue::number, NaN when there is none.
    static double toNumber(const nlohmann::json& value);
    // LooseValue::whole: the fraction cut, held to the 32-bit range; 0 when no number.
    static int32_t toInt(const nlohmann::json& value);
    // toInt of the key's value; 0 when the record lacks the key or is no record.
    static int32_t intOf(const nlohmann::json& record, const std::string& key);
    // LooseValue::text, as a key part.
    static std::string toKey(const nlohmann::json& value);
    // LooseValue::flag.
    static bool toBool(const nlohmann::json& value);
};

}  // namespace zentrove
