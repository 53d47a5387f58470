/*
 * Keeps one shared Duel between the module's init and destroy and tells the event bus when it is
 * set or refreshed. Records go through setData, which merges them into the held duel, while
 * setDuel swaps in another object; both end in announce, which sends the whole duel as one record.
 */
#include "game/data/battle/CDataModuleDuel.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

CDataModuleDuel* CDataModuleDuel::registered() {
    return CEngine::sharedEngine().dataManager().getDataModuleAs<CDataModuleDuel>(NAME);
}

std::shared_ptr<Duel> CDataModuleDuel::current() {
    auto* module = registered();
    return module ? module->duel() : nullptr;
}

void CDataModuleDuel::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _duel = std::make_shared<Duel>();
}

void CDataModuleDuel::onDestroy(const Params& params) {
    _duel.reset();
    CDataModuleBase::onDestroy(params);
}

Json CDataModuleDuel::getData(const Params&) { return _duel ? _duel->toJson() : Json(nullptr); }

void CDataModuleDuel::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    if (!_duel) _duel = std::make_shared<Duel>();
    _duel->refreshWithData(data);
    announce();
}

void CDataModuleDuel::setDuel(std::shared_ptr<Duel> duel) {
    if (!duel) return;
    _duel = std::move(duel);
    announce();
}

// Needs a duel to be held: setData creates a missing one and setDuel turns null away before
// calling.
void CDataModuleDuel::announce() {
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataDuel, false, _duel->toJson());
}

}  // namespace zentrove
