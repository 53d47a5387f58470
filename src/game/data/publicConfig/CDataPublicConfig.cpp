/*
 * Connects the shared CPublicConfig to the module system: it is rebuilt from defaults and storage
 * at start, and each accepted set is applied, saved and announced.
 */
#include "game/data/publicConfig/CDataPublicConfig.h"

#include <memory>

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/publicConfig/CPublicConfig.h"

namespace zentrove {

void CDataPublicConfig::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    // The built-in values, with what an earlier run stored over them.
    CPublicConfig::reset();
    // Stored keys win over the built-in values, including the addresses read from settings.
    if (auto stored = loadData(STORE_KEY); stored && stored->is_object()) CPublicConfig::o().assign(*stored);
}

Json CDataPublicConfig::getData(const Params&) { return CPublicConfig::o().toJson(); }

void CDataPublicConfig::setData(const Json& data, const Params&) {
    if (data.is_null()) return;
    CPublicConfig::o().assign(data);
    saveData(std::make_shared<Json>(CPublicConfig::o().toJson()), STORE_KEY);
    // Listeners get only the data passed in, not the whole configuration.
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataPublicConfig, false, data);
}

}  // namespace zentrove
