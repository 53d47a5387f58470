#include "engine/module/CDataModuleBase.h"

namespace zentrove {

nlohmann::json CDataModuleBase::getData(const Params&) { return nullptr; }
void CDataModuleBase::setData(const nlohmann::json&, const Params&) {}
nlohmann::json CDataModuleBase::getRemoteData(const Params&) { return nullptr; }

}  // namespace zentrove
