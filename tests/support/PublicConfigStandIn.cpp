/*
 * Keeps one JSON object in memory, fills it from the local store on init and writes the whole
 * object back on each accepted setData().
 */
#include "support/PublicConfigStandIn.h"

#include <memory>

#include "engine/module/CClassTable.h"

namespace zentrove::test {

void PublicConfigStandIn::registerClass() { CClassTable::o().add(moduleClass<PublicConfigStandIn>(NAME)); }

void PublicConfigStandIn::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    if (auto stored = loadData(STORE_KEY); stored && stored->is_object()) {
        // The merge is shallow: a stored field replaces the one of that name, nested objects
        // included.
        for (const auto& [k, v] : stored->items()) _config[k] = v;
    }
}

Json PublicConfigStandIn::getData(const Params&) { return _config; }

void PublicConfigStandIn::setData(const Json& data, const Params&) {
    // Anything but an object is ignored and does not count in saves.
    if (!data.is_object()) return;
    for (const auto& [k, v] : data.items()) _config[k] = v;
    saveData(std::make_shared<Json>(_config), STORE_KEY);
    ++saves;
}

}  // namespace zentrove::test
