#pragma once
#include <memory>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The game servers of the table "servers" and the one the player plays on.
// The settings "server.gateHost" and "server.gatePort", when set, take the
// place of every row's "gatehost" and "gateport", and "server.authHost" and
// "server.authPort" that of "authhost" and "authport" (local runs and tests
// point the client at a simulated server on ports of their own).
class ServerManager {
public:
    static constexpr const char* GATE_HOST_SETTING = "server.gateHost";
    static constexpr const char* GATE_PORT_SETTING = "server.gatePort";
    static constexpr const char* AUTH_HOST_SETTING = "server.authHost";
    static constexpr const char* AUTH_PORT_SETTING = "server.authPort";

    // The rows as the table store holds them (not copied), or a copy with the
    // address settings applied when any is set; null without a table.
    static std::shared_ptr<const Json> getAllServers();
    // The rows the login screen offers on this channel: on "pelka" only its
    // own rows, elsewhere only the others.
    static Json getOfferedServers();
    // The cached row; else the auth record's server; else the default row,
    // whose serverid is then saved. Null when the table has no row.
    static Json getCurrentServer();
    // The first row of that serverid (text and number alike), else the last row.
    static Json getCurrentServer2(const Json& serverid);
    // Drops the cached row and saves serverid into the auth record.
    static void saveCurrentServer(const Json& serverid);
    // The default row (see the source); null without rows.
    static Json getDefaultServer();

    static void reset() { _current = nullptr; }

private:
    static inline Json _current;
};

}  // namespace zentrove
