#pragma once
#include <string>

namespace zentrove {

// Buying energy for diamonds: the dialogs that offer it and the purchase itself.
class CEnergyManager {
public:
    static constexpr const char* ROUTE_RECHARGE = "main.energyHandler.rechargeEnergy3";

    // The purchase offer; an empty key asks with "BUY_ENERGY_QUESTION".
    static void popBuyEnergy(const std::string& messageId = "");
    // The purchase: fewer than 50 diamonds offer the recharge instead, else one request.
    static void _request_recharge_energy();
};

}  // namespace zentrove
