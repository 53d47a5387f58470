#include "game/data/systemSetting/CSystemSetting.h"

#include "engine/asset/JsonManager.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

nlohmann::json CSystemSetting::firstRunRecord() {
    nlohmann::json dic;
    if (auto table = JsonManager::o().getJson("xdataDic", false); table && table->is_object()) dic = *table;
    const nlohmann::json& anim = TableValue::cell(dic, "battle_anim_open");
    const auto speed = TableValue::number(TableValue::cell(dic, "battleSpeed"));
    return {{"sound", true},
            {"music", true},
            // Without the switch in the table the movie plays, as the shipped table has it.
            {"animation", anim.is_null() ? true : TableValue::flag(anim)},
            {"battleSpeed", speed && *speed != 0 ? *speed : 1.0},
            {"isFirstHelp", true}};
}

void CSystemSetting::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    auto stored = loadData(STORE_KEY);
    if (stored && stored->is_object()) {
        _record = stored;
    } else {
        if (stored) CToolLog::o().warn("[CSystemSetting] stored settings are not a record; starting afresh");
        _record = std::make_shared<nlohmann::json>(firstRunRecord());
    }
}

void CSystemSetting::onDestroy(const Params& params) {
    _record.reset();
    CDataModuleBase::onDestroy(params);
}

nlohmann::json CSystemSetting::getData(const Params&) { return _record ? *_record : nlohmann::json(nullptr); }

void CSystemSetting::setData(const nlohmann::json& data, const Params&) {
    _record = std::make_shared<nlohmann::json>(data);
    saveData(_record, STORE_KEY);
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataSystemSetting, false, *_record);
}

}  // namespace zentrove
