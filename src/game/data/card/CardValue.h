#pragma once
#include <cstdint>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The card code's names for reading table rows and server records; the rules
// are those of LooseValue (engine/utils/LooseValue.h).
class CardValue {
public:
    // LooseValue::number, NaN when there is none.
    static double toNumber(const Json& value);
    // LooseValue::whole: the fraction cut, held to the 32-bit range; 0 when no number.
    static int32_t toInt(const Json& value);
    // toInt of the key's value; 0 when the record lacks the key or is no record.
    static int32_t intOf(const Json& record, const std::string& key);
    // LooseValue::text, as a key part.
    static std::string toKey(const Json& value);
    // LooseValue::flag.
    static bool toBool(const Json& value);
};

}  // namespace zentrove
