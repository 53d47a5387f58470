/*
 * Keeps one lazily built configuration whose defaults come from the runtime's settings. assign
 * sorts a record's keys into typed fields and the catch-all others, and toJson joins both again,
 * so its result can be stored and assigned later. o() and reset() work on the same slot.
 */
#include "game/data/publicConfig/CPublicConfig.h"

#include <memory>

#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
std::unique_ptr<CPublicConfig>& slot() {
    static std::unique_ptr<CPublicConfig> instance;
    return instance;
}

std::string setting(const char* key, const char* fallback) {
    auto* rt = platform::Runtime::current();
    return rt ? rt->settings().getString(key, fallback) : fallback;
}
}  // namespace

// Settings are read only here, so a changed setting shows after reset() and the next o(). The log
// address and its path are joined as they are, with no separator added.
CPublicConfig::CPublicConfig()
    : ERROR_LOG_SERVER(setting("server.log", "http://127.0.0.1:5788") + setting("server.errorLogPath", "/clientError")),
      RESOUNRCE_SERVER(setting("server.resource", "http://127.0.0.1:3001/")),
      PHP_SERVER_BASE(setting("server.web", "http://127.0.0.1:10543")) {}

CPublicConfig& CPublicConfig::o() {
    auto& s = slot();
    if (!s) s.reset(new CPublicConfig());
    return *s;
}

// This destroys the instance, so a reference from o() must not be kept across it.
void CPublicConfig::reset() { slot().reset(); }

void CPublicConfig::assign(const Json& record) {
    if (!record.is_object()) return;
    // A refused value leaves the field as it was.
    auto typed = [](const std::string& key, const Json& v, std::string& field) {
        if (v.is_string() || v.is_number()) {
            field = TableValue::text(v);
        } else {
            CToolLog::o().warn("[CPublicConfig] " + key + " refused: " + v.dump());
        }
    };
    for (const auto& [key, v] : record.items()) {
        if (key == "ERROR_LOG_SERVER") typed(key, v, ERROR_LOG_SERVER);
        else if (key == "RESOUNRCE_SERVER") typed(key, v, RESOUNRCE_SERVER);
        else if (key == "MD5_REMOTE") typed(key, v, MD5_REMOTE);
        else if (key == "PHP_SERVER_BASE") typed(key, v, PHP_SERVER_BASE);
        else if (key == "MD5_LOCAL") {
            if (v.is_null()) {
                MD5_LOCAL.reset();
            } else {
                // The text goes through a local first, so that a refused value does not turn an
                // unset MD5_LOCAL into an empty one.
                std::string id;
                typed(key, v, id);
                if (v.is_string() || v.is_number()) MD5_LOCAL = id;
            }
        } else {
            others[key] = v;
        }
    }
}

Json CPublicConfig::toJson() const {
    // Starting from others lets the typed fields win if a name appears in both.
    Json out = others;
    out["ERROR_LOG_SERVER"] = ERROR_LOG_SERVER;
    out["RESOUNRCE_SERVER"] = RESOUNRCE_SERVER;
    out["MD5_REMOTE"] = MD5_REMOTE;
    if (MD5_LOCAL) out["MD5_LOCAL"] = *MD5_LOCAL;
    out["PHP_SERVER_BASE"] = PHP_SERVER_BASE;
    return out;
}

}  // namespace zentrove
