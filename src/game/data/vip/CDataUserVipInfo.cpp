/*
 * Holds the VIP record from init to destroy and announces each replacement; setting null changes
 * and announces nothing, and a record set before init survives it.
 */
#include "game/data/vip/CDataUserVipInfo.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

void CDataUserVipInfo::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    if (_record.is_null()) _record = Json::object();
}

void CDataUserVipInfo::onDestroy(const Params& params) {
    _record = nullptr;
    CDataModuleBase::onDestroy(params);
}

Json CDataUserVipInfo::getData(const Params&) { return _record; }

void CDataUserVipInfo::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    _record = data;
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataVipInfo, false, _record);
}

}  // namespace zentrove
