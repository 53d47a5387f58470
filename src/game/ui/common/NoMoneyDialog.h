#pragma once
#include <functional>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zentrove {

// What to show when the player lacks coins, diamonds, tickets or energy.
class NoMoneyDialog {
public:
    static void popNoCoinDialog();
    // Asks whether to recharge; confirm opens the shop's recharge list.
    static void popNoDiamondDialog();
    static void popNoTicketDialog();
    // Hands over to the energy purchase.
    static void popNoEnergyDialog();

    // The shop's main view, when the shop screen exists: given the first view
    // of the running classic scene, switches it to its recharge list and gives
    // true when it is the shop's main view. Until then every confirm enters
    // the shop module on its recharge list.
    static std::function<bool(platform::display::DisplayObject& view)> showRechargeOnShopView;
    // The energy purchase of the hub, which fills this in; none: logged.
    static std::function<void(const std::string& messageId)> buyEnergy;
    // Back to the above; between tests.
    static void reset();
};

}  // namespace zentrove
