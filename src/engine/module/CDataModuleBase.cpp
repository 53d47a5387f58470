/*
 * Gives data modules defaults that do nothing or answer null, and passes saves and loads to the
 * shared CToolDataStore under an unchanged key.
 */
#include "engine/module/CDataModuleBase.h"

namespace zentrove {

Json CDataModuleBase::getData(const Params&) { return nullptr; }
void CDataModuleBase::setData(const Json&, const Params&) {}
Json CDataModuleBase::getRemoteData(const Params&) { return nullptr; }

void CDataModuleBase::saveData(CToolDataStore::Value data, const std::string& key, bool noCache) {
    CToolDataStore::instance().saveData(std::move(data), key, noCache);
}

CToolDataStore::Value CDataModuleBase::loadData(const std::string& key) {
    return CToolDataStore::instance().loadData(key);
}

}  // namespace zentrove
