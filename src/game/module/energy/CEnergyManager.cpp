/*
 * Offers energy for diamonds and carries out the purchase. popBuyEnergy() reads the user record
 * and shows one of three boxes: energy full, a question with the price, or BuyEnergyBox.
 * Confirming the question calls _request_recharge_energy(), which compares the diamonds with the
 * price, raises the loading module and sends one request. The reply takes the loading module down,
 * then shows either the server's error or a success message.
 */
#include "game/module/energy/CEnergyManager.h"

#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/ui/common/BuyEnergyBox.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"

namespace zentrove {

namespace {

constexpr const char* LOADING = "CModuleNetworkLoading";

// The server's value, or true once bought in this run: whatever converts to a whole number above 0.
bool boughtBefore(const Json& value) {
    // A boolean is taken as it stands. Numbers are cut to whole ones first, so 0.5 counts as not
    // bought and 1.9 as bought; a value that is no number counts as not bought.
    if (value.is_boolean()) return value.get<bool>();
    const auto n = TableValue::number(value);
    return n && std::isfinite(*n) && std::trunc(*n) > 0;
}

}  // namespace

void CEnergyManager::popBuyEnergy(const std::string& messageId) {
    const std::string key = messageId.empty() ? "BUY_ENERGY_QUESTION" : messageId;
    const Json info = CEngine::getData(CDataUserInfo::NAME);
    // A record without energy counts as 0, so the offer is still made.
    if (LooseValue::numberOr(LooseValue::field(info, "energy"), 0) >= AccountDataManager::Rechange_Max_Energy) {
        MessageBox::popWithData(CToolLanguage::o().getLanguageString("BUY_ENERGY_FULL"));
        return;
    }
    // The question with its price appears only after a first purchase; before that, BuyEnergyBox
    // makes the offer.
    if (boughtBefore(TableValue::cell(info, "firstBuyEnergy"))) {
        const auto price = AccountDataManager::Buy_Energy_Info();
        const std::string text =
            CToolLanguage::o().getLanguageString(key, {{"value1", price["diamond"]}, {"value2", price["energy"]}});
        QuestionBox::popWithData(text, [] { _request_recharge_energy(); });
        return;
    }
    BuyEnergyBox::popWithData();
}

void CEnergyManager::_request_recharge_energy() {
    const Json info = CEngine::getData(CDataUserInfo::NAME);
    // The record is read afresh here because the balance may have changed while the question was
    // open. A missing balance counts as 0, and a balance equal to the price is enough.
    if (LooseValue::numberOr(LooseValue::field(info, "diamond"), 0) <
        AccountDataManager::Buy_Energy_Info()["diamond"].get<double>()) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    // Raised only after the diamond check, so the early return above has no loading module to take
    // down.
    CEngine::enterModule(LOADING);
    // The reply belongs to this engine: one that comes after the engine is gone does nothing.
    auto onReply = CEngine::sharedEngine().lifetime().wrap([](const Json& reply) {
        // Comes before the error check so that success and failure both end the wait.
        CEngine::exitModule(LOADING);
        const Json& errcode = TableValue::cell(reply, "errcode");
        // A missing or null errcode means success, and so does 0. A code that cannot be read as a
        // number falls back to 1 and counts as a failure.
        if (!errcode.is_null() && TableValue::numberOr(errcode, 1) != 0) {
            const Json& errmsg = TableValue::cell(reply, "errmsg");
            if (errmsg.is_string() && !errmsg.get<std::string>().empty())
                MessageBox::popWithData(errmsg.get<std::string>());
            return;
        }
        // The new counts come with the account push; only the first purchase is noted here.
        auto* module = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
        // Written straight into the live record, so the next popBuyEnergy() asks with the price.
        if (module && module->record() && module->record()->is_object()) (*module->record())["firstBuyEnergy"] = true;
        MessageBox::popWithData(CToolLanguage::o().getLanguageString("BUY_ENERGY_SUC"));
    });
    CRemoteCall::o().request(ROUTE_RECHARGE, Json::object(), [onReply](const Json& reply) mutable { onReply(reply); });
}

}  // namespace zentrove
