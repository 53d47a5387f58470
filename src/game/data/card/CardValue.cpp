#include "game/data/card/CardValue.h"

#include <limits>

#include "engine/utils/LooseValue.h"

namespace zentrove {

double CardValue::toNumber(const Json& value) {
    return LooseValue::numberOr(value, std::numeric_limits<double>::quiet_NaN());
}

int32_t CardValue::toInt(const Json& value) { return LooseValue::whole(value); }

int32_t CardValue::intOf(const Json& record, const std::string& key) {
    return LooseValue::whole(LooseValue::field(record, key));
}

std::string CardValue::toKey(const Json& value) { return LooseValue::text(value); }

bool CardValue::toBool(const Json& value) { return LooseValue::flag(value); }

}  // namespace zentrove
