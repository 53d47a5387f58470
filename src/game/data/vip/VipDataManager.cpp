/*
 * Looks up a benefit by an id made of its name and the VIP level, in a map shared by all callers.
 * The getters differ only in the benefit they name and in how they convert the number that value()
 * finds. The table is read at the first request for a level above 0.
 */
#include "game/data/vip/VipDataManager.h"

#include <cmath>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

void VipDataManager::reset() {
    _rows.clear();
    _read = false;
}

double VipDataManager::value(const std::string& benefit, int vipLevel) {
    if (vipLevel <= 0) return 0;
    if (!_read) {
        auto table = JsonManager::o().getJson("vip", false);
        if (table && table->is_array()) {
            for (const auto& row : *table) {
                const auto& id = TableValue::cell(row, "id");
                if (id.is_string()) _rows[id.get<std::string>()] = TableValue::cell(row, "value");
            }
            // Set only when the table was there, so without it each later request tries again and
            // logs again.
            _read = true;
        } else {
            CToolLog::o().warn("[VipDataManager] no table vip");
        }
    }
    // Benefit "hero" at level 3 looks up "hero_vip3".
    const std::string id = benefit + "_vip" + std::to_string(vipLevel);
    auto it = _rows.find(id);
    if (it == _rows.end()) {
        CToolLog::o().warn("[VipDataManager] no row " + id);
        return 0;
    }
    const auto n = TableValue::number(it->second);
    if (!n) {
        CToolLog::o().warn("[VipDataManager] row " + id + " holds no number");
        return 0;
    }
    return *n;
}

unsigned VipDataManager::whole(const std::string& benefit, int vipLevel) {
    const double v = std::trunc(value(benefit, vipLevel));
    // Clamped before the cast, because converting a double outside the range of unsigned is
    // undefined: 2.9 gives 2, -1 gives 0, 5000000000 gives 4294967295.
    return v <= 0 ? 0u : static_cast<unsigned>(std::fmin(v, 4294967295.0));
}

// Avoids whole(), which would turn the -1 for unlimited into 0.
int VipDataManager::GetUserFreeRestHeroTimes(int vipLevel) { return TableValue::wholeInt(value("hero", vipLevel)); }
// Tests for non-zero rather than above zero, so that -1 counts as allowed.
bool VipDataManager::CanUserFreeRestHero(int vipLevel) { return value("hero", vipLevel) != 0; }
unsigned VipDataManager::GetUserCombineCardNum(int vipLevel) { return whole("cardcombine", vipLevel); }
unsigned VipDataManager::GetUserCostDownLevel(int vipLevel) { return whole("cost", vipLevel); }
unsigned VipDataManager::GetUserFreeDiamond(int vipLevel) { return whole("diamond", vipLevel); }
unsigned VipDataManager::GetUserFreeEnergy(int vipLevel) { return whole("energy", vipLevel); }
unsigned VipDataManager::GetUserFreeHamburg(int vipLevel) { return whole("hamburg", vipLevel); }
double VipDataManager::GetUserExpCoinGain(int vipLevel) { return value("expcoin", vipLevel); }
double VipDataManager::GetUserDigGain(int vipLevel) { return value("dig", vipLevel); }
bool VipDataManager::hasUserDogpack(int vipLevel) { return value("dogpack", vipLevel) > 0; }
bool VipDataManager::hasUserGodenFrame(int vipLevel) { return value("headpic", vipLevel) > 0; }

}  // namespace zentrove
