/*
 * Shortens a count for display: the value becomes text, its leading whole number is read back, and
 * large results are divided, cut to a whole number and followed by a unit text from CToolLanguage.
 */
#include "engine/utils/CToolNumberChange.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolString.h"

namespace zentrove {

namespace {
// The whole number a text begins with (leading white space and a sign allowed), or NaN.
double leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return std::numeric_limits<double>::quiet_NaN();
    // Summed as a double, so a long run of digits loses precision instead of overflowing.
    double v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) v = v * 10 + (text[i++] - '0');
    return negative ? -v : v;
}
}  // namespace

std::string CToolNumberChange::numberToString(const Json& num, double changeMin) {
    const double n = leadingInteger(CToolString::toText(num));
    if (std::isnan(n)) return "NaN";
    // With a positive changeMin, negative counts leave here in full.
    if (n < changeMin) return CToolString::numberToText(n);
    std::string out;
    if (n >= 1000000000) {
        out = CToolString::numberToText(std::trunc(n / 100000000));
        out.append(CToolLanguage::o().getLanguageString("UNIT_YI"));
    } else if (n >= 10000) {
        // Cut, not rounded: 129999 gives 12 and the unit.
        out = CToolString::numberToText(std::trunc(n / 10000));
        out.append(CToolLanguage::o().getLanguageString("UINT_WAN"));  // the key is spelt so
    } else {
        // Reached only when changeMin is below 10000.
        out = CToolString::numberToText(n);
    }
    return out;
}

}  // namespace zentrove
