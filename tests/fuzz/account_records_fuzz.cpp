// Feeds arbitrary server records to the account area's record readers: the
// duel merge, the typed account copy, the public configuration and the table
// cell conversions must take any JSON without crashing and keep their rules.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/TableValue.h"
#include "game/data/checkin/CheckinDataManager.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/battle/object/Duel.h"
#include "platform/Json.h"

using namespace zentrove;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string day = CheckinDataManager::GetDay(text);
    if (day != "EE" && day.size() < 2) std::abort();

    const auto record = Json::parse(text, nullptr, false);
    if (record.is_discarded()) return 0;

    Duel duel;
    duel.refreshWithData(record);
    const int round = duel.currentRound();
    duel.refreshWithData({{"currentRound", round}});  // set now, if the record had none
    duel.refreshWithData({{"currentRound", static_cast<long long>(round) - 1}});
    if (duel.currentRound() != round) std::abort();  // the round never falls
    const auto merged = duel.toJson();
    if (!merged["duelid"].is_string() || !merged["myPlayerName"].is_string()) std::abort();

    CAccountInfo info;
    info.initWithData(record);

    CPublicConfig::reset();
    CPublicConfig::o().assign(record);
    const auto config = CPublicConfig::o().toJson();
    CPublicConfig::o().assign(config);
    if (CPublicConfig::o().toJson() != config) std::abort();  // the stored form reads back as it was
    CPublicConfig::reset();

    if (record.is_object()) {
        for (const auto& [key, value] : record.items()) {
            const auto n = TableValue::number(value);
            if (n && !std::isfinite(*n)) std::abort();
            (void)TableValue::text(value);
            (void)TableValue::flag(value);
            if (!TableValue::same(value, value) && n) std::abort();
        }
    }
    return 0;
}
