/*
 * Sorts server replies into success and failure and turns them into error objects, player texts
 * and counters. failed is the base test: ok adds the status check to it. asError takes its text
 * from message, and messageOrNetwork steps in when message finds nothing.
 */
#include "game/data/heroCard/HeroReply.h"

#include <cmath>
#include <limits>

#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/TableValue.h"

namespace zentrove {

bool HeroReply::failed(const Json& reply) { return !reply.is_object() || reply.contains("errcode"); }

// A reply with no errcode and a status other than "ok" is neither failed nor ok, so the two are
// not opposites.
bool HeroReply::ok(const Json& reply) {
    if (failed(reply)) return false;
    const auto& s = TableValue::cell(reply, "status");
    return s.is_string() && s.get<std::string>() == "ok";
}

Json HeroReply::asError(const Json& reply) {
    if (!reply.is_object()) return Json{{"errcode", -1}, {"errmsg", ""}};
    Json err = Json::object();
    const auto& code = TableValue::cell(reply, "errcode");
    // An object is an error in the task flow whatever its code says.
    err["errcode"] = code.is_null() ? Json(-1) : code;
    err["errmsg"] = message(reply);
    return err;
}

std::string HeroReply::message(const Json& reply) {
    for (const char* key : {"errmsg", "err_msg"}) {
        const auto& m = TableValue::cell(reply, key);
        // The first key that is not null wins even when its text is empty; err_msg is then not
        // read.
        if (!m.is_null()) return TableValue::text(m);
    }
    // The call layer's own failures carry no words.
    const auto code = TableValue::number(TableValue::cell(reply, "errcode"));
    if (code && (*code == CRemoteCall::ERROR_NOTCONNECT || *code == CRemoteCall::ERROR_NETWORKERROR ||
                 *code == CRemoteCall::ERROR_TIMEOUT))
        return CToolLanguage::o().getLanguageStringOrEmpty(NETWORK_TEXT_KEY);
    return {};
}

std::string HeroReply::messageOrNetwork(const Json& reply) {
    auto text = message(reply);
    return text.empty() ? CToolLanguage::o().getLanguageStringOrEmpty(NETWORK_TEXT_KEY) : text;
}

uint32_t HeroReply::counter(const Json& cell) {
    const auto v = TableValue::number(cell);
    if (!v || !std::isfinite(*v) || *v <= 0) return 0;
    // The cap comes before the cast because converting a double outside the target's range is
    // undefined: 5e9 gives 4294967295, while 12.9 is cut to 12.
    if (*v >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(*v);
}

}  // namespace zentrove
