#pragma once
#include "platform/Json.h"

namespace zentrove {

// The energy constants of the account.
class AccountDataManager {
public:
    // The cap shown beside the energy value.
    static constexpr int Max_Energy = 50;
    // At or above this energy buying energy is refused ("BUY_ENERGY_FULL").
    static inline int Rechange_Max_Energy = 200;
    // Price and yield of one purchase; a new record on every call.
    static Json Buy_Energy_Info() { return {{"diamond", 50}, {"energy", 20}}; }
    // How much of an energy bar `full` long is filled: none at 0 or less, all of it from Max_Energy on.
    static double energyBarLength(double energy, double full) {
        if (!(energy > 0)) return 0;  // NaN too
        if (energy >= Max_Energy) return full;
        return energy / Max_Energy * full;
    }
};

}  // namespace zentrove
