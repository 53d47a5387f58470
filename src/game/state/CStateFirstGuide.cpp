#include "game/state/CStateFirstGuide.h"

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

CStateFirstGuide::CStateFirstGuide() : CStateBase(NAME) {}

void CStateFirstGuide::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    bool wakeup = false;
    if (auto table = JsonManager::o().getJson("xdataDic", false)) {
        wakeup = TableValue::flag(TableValue::cell(*table, "water_di_da"));
    } else {
        // Without the table the first tutorial starts directly.
        CToolLog::o().warn(std::string("CStateFirstGuide: no table xdataDic"));
    }
    // The wake-up opening ends by entering the first tutorial itself.
    CEngine::enterModule(wakeup ? "CModuleWakeup" : "CModuleFirstGuide");
}

void CStateFirstGuide::onExit(const Params& params) {
    CEngine::exitModule("CModuleFirstGuide");
    CStateBase::onExit(params);
}

}  // namespace zentrove
