#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Counts on screen, with large ones in the short form of the language's units.
class CToolNumberChange {
public:
    static constexpr long long EXP_CHANGE_MIN = 10000000;
    static constexpr long long COIN_CHANGE_MIN = 10000000;
    static constexpr long long DIAMOND_CHANGE_MIN = 100000;

    // num is a number or a text that begins with one; from changeMin on, the
    // count is given in units of 10,000 ("UINT_WAN"), from 1,000,000,000 on in
    // units of 100,000,000 ("UNIT_YI"), without decimals.
    static std::string numberToString(const Json& num, double changeMin = 100000);
};

}  // namespace zentrove
