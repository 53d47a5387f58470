#include "game/data/card/CardValue.h"

#include <limits>

#include "engine/utils/LooseValue.h"

namespace zentrove {

double CardValue::toNumber(const nlohmann::json& value) {
    return LooseValue::numberOr(value, std::numeric_limits<double>::quiet_NaN());
}

int32_t CardValue::toInt(const nlohmann::json& value) { return LooseValue::whole(value); }

int32_t CardValue::intOf(const nlohmann::json& record, const std::string& key) {
    return LooseValue::whole(LooseValue::field(record, key));
}

std::string CardValue::toKey(const nlohmann::json& value) { return LooseValue::text(value); }

bool CardValue::toBool(const nlohmann::json& value) { return LooseValue::flag(value); }

}  // namespace zentrove
