#pragma once
#include <cstdint>
#include "platform/Json.h"
#include <string>

namespace zentrove {

// Reading the values of table rows and server records, which come as texts
// ("12") from the tables and as numbers or texts from the server.
class CardValue {
public:
    // A number as is; a text read whole as a decimal number (blanks around it
    // allowed, the empty text 0); anything else, or a text that is no number, NaN.
    static double toNumber(const Json& value);
    // toNumber with the fraction cut, held to the 32-bit range; NaN gives 0.
    static int32_t toInt(const Json& value);
    // toInt of the key's value; 0 when the record lacks the key or is no record.
    static int32_t intOf(const Json& record, const std::string& key);
    // The value as a text key part: texts as they are, numbers in their shortest form.
    static std::string toKey(const Json& value);
    // Whether a boolean-like value is true: true, a non-zero number, a text other
    // than "", "0" and "false".
    static bool toBool(const Json& value);
};

}  // namespace zentrove
