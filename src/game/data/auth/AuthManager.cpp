#include "game/data/auth/AuthManager.h"

#include "engine/engine/CEngine.h"
#include "game/data/TableValue.h"
#include "game/data/auth/CDataAuth.h"

namespace zentrove {

namespace {
nlohmann::json record() {
    nlohmann::json r = CEngine::getData(CDataAuth::NAME);
    return r.is_object() ? r : nlohmann::json::object();
}
// Ids travel as texts, whatever the server sent.
nlohmann::json asText(const nlohmann::json& v) { return v.is_null() ? v : nlohmann::json(TableValue::text(v)); }
}  // namespace

void AuthManager::setUidAndToken(const nlohmann::json& uid, const nlohmann::json& token) {
    nlohmann::json r = record();
    r["uid"] = asText(uid);
    r["token"] = token;
    CEngine::setData(CDataAuth::NAME, r);
}

void AuthManager::setUid(const nlohmann::json& uid) {
    nlohmann::json r = record();
    if (!uid.is_null() && !TableValue::text(uid).empty()) r["uid"] = asText(uid);
    CEngine::setData(CDataAuth::NAME, r);
}

nlohmann::json AuthManager::getUidAndToken() { return CEngine::getData(CDataAuth::NAME); }

std::string AuthManager::getUid() {
    const std::string uid = TableValue::text(TableValue::cell(CEngine::getData(CDataAuth::NAME), "uid"));
    return uid.empty() ? "0" : uid;
}

nlohmann::json AuthManager::getToken() {
    const nlohmann::json r = CEngine::getData(CDataAuth::NAME);
    return TableValue::cell(r, "token");
}

void AuthManager::setServerId(const std::string& serverid) {
    nlohmann::json r = record();
    r["serverid"] = serverid;
    CEngine::setData(CDataAuth::NAME, r);
}

}  // namespace zentrove
