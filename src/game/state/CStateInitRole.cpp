/*
 * Sends the application version to the server, stores two flags from the reply in
 * BreakFruitManager and then enters the role module. A refused reply also leads there, with both
 * flags false, so the server's refusal does not stop the player. The request is bound to both the
 * engine's lifetime and this enter, and leaving the state cancels it.
 */
#include "game/state/CStateInitRole.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/board/BreakFruitManager.h"

namespace zentrove {

CStateInitRole::CStateInitRole() : CStateBase(NAME) {}

// Reads the leading number of a text and ignores the rest: "1.10.3" stops at the second point,
// leaving "1.10", which is sent as 1.1. "v2" and "." hold no usable digits and give null.
Json CStateInitRole::versionNumber(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return nullptr;
    const double v = std::strtod(text.substr(start, i - start).c_str(), nullptr);
    // A very long run of digits overflows to infinity, which JSON cannot carry as a number.
    if (!std::isfinite(v)) return nullptr;
    // A whole number travels as one ("2.0.1" is sent as 2).
    if (v == std::floor(v) && std::fabs(v) < 9e15) return static_cast<int64_t>(v);
    // Reached by fractions such as 1.5 and by whole numbers of 9e15 or more, which stay doubles.
    return v;
}

void CStateInitRole::onEnter(const Params& params) {
    CStateBase::onEnter(params);
    const Json body = {{"version", versionNumber(CUpdateManager::getApplicationVersionNumber())}};
    // The state was left before the answer came (a logout): nothing follows it.
    CRemoteCall::o().request(
        ROUTE, body,
        CEngine::sharedEngine().lifetime().wrap(_entry.wrap([this](const Json& reply) { onReply(reply); })));
}

void CStateInitRole::onReply(const Json& reply) {
    // Reads loosely typed values: 0, "", null and a missing key are false. Any non-empty string is
    // true, even "0" or "false".
    auto flag = [&reply](const char* key) {
        if (!reply.is_object() || !reply.contains(key)) return false;
        const auto& v = reply[key];
        if (v.is_boolean()) return v.get<bool>();
        if (v.is_number()) return v.get<double>() != 0;
        if (v.is_string()) return !v.get<std::string>().empty();
        return !v.is_null();
    };
    if (reply.is_object() && !reply.contains("errcode")) {
        BreakFruitManager::isValid = flag("valid");
        BreakFruitManager::hasCommented = flag("hasCommented");
    } else {
        // The flags are static and outlast this state, so values from an earlier login must be
        // overwritten.
        BreakFruitManager::isValid = false;
        BreakFruitManager::hasCommented = false;
    }
    CEngine::enterModule("CModuleRoleInit");
}

void CStateInitRole::onExit(const Params& params) {
    // Cancelled first, so a late reply cannot enter the role module again after its exit.
    _entry.reset();
    CEngine::exitModule("CModuleRoleInit");
    CStateBase::onExit(params);
}

}  // namespace zentrove
