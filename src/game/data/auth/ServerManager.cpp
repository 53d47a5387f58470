/*
 * Picks the server to play on from the table "servers" and remembers it. getAllServers() feeds
 * every lookup, with address settings laid over a copy of the rows. getCurrentServer() answers
 * from _current, then from the serverid in the auth record, then from the default row.
 * saveCurrentServer() clears _current and writes the id through AuthManager, so the next read
 * looks the row up again.
 */
#include "game/data/auth/ServerManager.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/auth/AuthManager.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
bool onPelka() { return CApplicationConfig::CHANID == CApplicationConfig::CHANID_Pelka; }

// The gate and auth addresses of every row as the settings say, when they say them.
// False when no setting applies (nothing was changed).
bool applyAddressSettings(Json& rows) {
    auto* rt = platform::Runtime::current();
    if (!rt) return false;
    bool changed = false;
    const auto& settings = rt->settings();
    struct Address {
        const char *hostSetting, *portSetting, *hostField, *portField;
    };
    const Address addresses[] = {
        {ServerManager::GATE_HOST_SETTING, ServerManager::GATE_PORT_SETTING, "gatehost", "gateport"},
        {ServerManager::AUTH_HOST_SETTING, ServerManager::AUTH_PORT_SETTING, "authhost", "authport"},
    };
    // Host and port apply independently: with only a host set, each row keeps its own port. The
    // fallbacks "" and 0 stand for a setting that is absent.
    for (const auto& a : addresses) {
        const std::string host = settings.getString(a.hostSetting, "");
        const double port = settings.getNumber(a.portSetting, 0);
        for (auto& row : rows) {
            if (!row.is_object()) continue;
            if (!host.empty()) row[a.hostField] = host;
            if (port > 0) row[a.portField] = TableValue::wholeInt(port);
            changed = changed || !host.empty() || port > 0;
        }
    }
    return changed;
}
}  // namespace

std::shared_ptr<const Json> ServerManager::getAllServers() {
    auto table = JsonManager::o().getJson("servers", false);
    if (!table || !table->is_array()) {
        CToolLog::o().warn("[ServerManager] no table servers");
        return nullptr;
    }
    // The stored table is shared by every reader: the settings go onto a copy of it.
    auto rows = std::make_shared<Json>(*table);
    // When nothing was changed the copy is dropped and the shared table itself goes out, which is
    // why callers get it as const.
    if (!applyAddressSettings(*rows)) return table;
    return rows;
}

Json ServerManager::getOfferedServers() {
    Json out = Json::array();
    const auto rows = getAllServers();
    if (!rows) return out;
    const bool pelka = onPelka();
    for (const auto& row : *rows) {
        // A row without a "pelka" cell reads as false and so belongs to the other channels.
        if (TableValue::flag(TableValue::cell(row, "pelka")) == pelka) out.push_back(row);
    }
    return out;
}

Json ServerManager::getDefaultServer() {
    const auto rows = getAllServers();
    if (!rows || rows->empty()) return nullptr;
    // The partner channel's own default comes before the general one.
    if (onPelka()) {
        for (const auto& row : *rows) {
            if (TableValue::flag(TableValue::cell(row, "pelkaDefault"))) return row;
        }
    }
    for (const auto& row : *rows) {
        if (TableValue::flag(TableValue::cell(row, "isdefault"))) return row;
    }
    // With no row flagged, the last one serves as default; back() relies on the check for empty
    // rows above.
    return rows->back();
}

Json ServerManager::getCurrentServer() {
    // The cached row is a copy, so later changes to the settings or table show only after reset()
    // or saveCurrentServer().
    if (!_current.is_null()) return _current;
    const auto rows = getAllServers();
    if (!rows || rows->empty()) return nullptr;
    // This must be a named local, since "saved" below refers into it.
    const Json auth = AuthManager::getUidAndToken();
    const Json& saved = TableValue::cell(auth, "serverid");
    if (!saved.is_null()) {
        for (const auto& row : *rows) {
            // same() lets a saved "3" match a cell holding 3, and a row without a serverid never
            // matches. A saved id that no row has leads to the default below.
            if (TableValue::same(TableValue::cell(row, "serverid"), saved)) {
                _current = row;
                return _current;
            }
        }
    }
    Json row = getDefaultServer();
    // This call clears _current, so the row has to be cached after it; the other way round, the
    // cache would be empty again.
    saveCurrentServer(TableValue::cell(row, "serverid"));
    _current = row;
    return _current;
}

Json ServerManager::getCurrentServer2(const Json& serverid) {
    const auto rows = getAllServers();
    if (!rows || rows->empty()) return nullptr;
    for (const auto& row : *rows) {
        if (TableValue::same(TableValue::cell(row, "serverid"), serverid)) return row;
    }
    return rows->back();
}

void ServerManager::saveCurrentServer(const Json& serverid) {
    _current = nullptr;
    AuthManager::setServerId(TableValue::text(serverid));
}

}  // namespace zentrove
