/*
 * Changes the login record by fetching a copy, editing single fields and setting the whole copy
 * back, so untouched fields survive: a logout clears uid and token but keeps serverid.
 */
#include "game/data/auth/AuthManager.h"

#include "engine/engine/CEngine.h"
#include "game/data/TableValue.h"
#include "game/data/auth/CDataAuth.h"

namespace zentrove {

namespace {
// Anything but an object becomes {}, because assigning a member on a text or number would throw.
Json record() {
    Json r = CEngine::getData(CDataAuth::NAME);
    return r.is_object() ? r : Json::object();
}
// Ids travel as texts, whatever the server sent.
Json asText(const Json& v) { return v.is_null() ? v : Json(TableValue::text(v)); }
}  // namespace

void AuthManager::setUidAndToken(const Json& uid, const Json& token) {
    Json r = record();
    r["uid"] = asText(uid);
    r["token"] = token;
    CEngine::setData(CDataAuth::NAME, r);
}

void AuthManager::setUid(const Json& uid) {
    Json r = record();
    if (!uid.is_null() && !TableValue::text(uid).empty()) r["uid"] = asText(uid);
    CEngine::setData(CDataAuth::NAME, r);
}

Json AuthManager::getUidAndToken() { return CEngine::getData(CDataAuth::NAME); }

std::string AuthManager::getUid() {
    const std::string uid = TableValue::text(TableValue::cell(CEngine::getData(CDataAuth::NAME), "uid"));
    return uid.empty() ? "0" : uid;
}

Json AuthManager::getToken() {
    // cell() returns a reference into this local; the return copies the value before the local is
    // gone.
    const Json r = CEngine::getData(CDataAuth::NAME);
    return TableValue::cell(r, "token");
}

void AuthManager::setServerId(const std::string& serverid) {
    Json r = record();
    r["serverid"] = serverid;
    CEngine::setData(CDataAuth::NAME, r);
}

}  // namespace zentrove
