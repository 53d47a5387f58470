/*
 * Copies an account record key by key into typed fields and keeps every key without a field in
 * others.
 */
#include "game/module/playerInfo/CAccountInfo.h"

#include <cmath>

#include "game/data/TableValue.h"

namespace zentrove {

namespace {
// Drops the fraction and clamps to the unsigned range, since casting a double outside it is
// undefined: 3.9 gives 3, -2 gives 0 and 5000000000 gives 4294967295.
unsigned toUnsigned(const Json& v) {
    const double n = std::trunc(TableValue::numberOr(v, 0));
    return n <= 0 ? 0u : static_cast<unsigned>(std::fmin(n, 4294967295.0));
}
}  // namespace

// Only keys present in the record are written, so a second call lays its values over the earlier
// ones instead of resetting them. Anything but an object leaves all fields as they were.
void CAccountInfo::initWithData(const Json& account) {
    if (!account.is_object()) return;
    for (const auto& [key, v] : account.items()) {
        if (key == "uid") uid = TableValue::text(v);
        else if (key == "coin") coin = TableValue::numberOr(v, 0);
        else if (key == "diamond") diamond = TableValue::numberOr(v, 0);
        else if (key == "level") level = TableValue::numberOr(v, 0);
        else if (key == "exp") exp = TableValue::numberOr(v, 0);
        else if (key == "battlewin") battlewin = TableValue::numberOr(v, 0);
        else if (key == "battletotal") battletotal = TableValue::numberOr(v, 0);
        else if (key == "titleid") titleid = TableValue::numberOr(v, 0);
        else if (key == "nickname") nickname = TableValue::text(v);
        else if (key == "gender") gender = TableValue::numberOr(v, 0);
        else if (key == "headpic") headpic = TableValue::text(v);
        else if (key == "signature") signature = TableValue::text(v);
        else if (key == "actionleft") actionLeft = toUnsigned(v);
        // Keys named like a typed field land in that field, as every other key lands under its name.
        else if (key == "favoritecard") favoritecard = toUnsigned(v);
        else if (key == "expPool") expPool = toUnsigned(v);
        else if (key == "ladderBadge") ladderBadge = static_cast<int>(toUnsigned(v));
        else others[key] = v;
    }
}

}  // namespace zentrove
