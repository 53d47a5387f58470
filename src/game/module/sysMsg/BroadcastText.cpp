/*
 * Turns a pushed message body into text for a banner. bodyObject brings the body into object form,
 * so callers can read fields without caring how it was sent. withRemainingTime then fills the
 * text's placeholders with what remainingTime makes of a millisecond count. The functions keep no
 * state, so they can be called in any order.
 */
#include "game/module/sysMsg/BroadcastText.h"

#include <cmath>

#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "platform/JsonText.h"

namespace zentrove {

namespace {

// Adds a half and floors, so 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
double halfUp(double v) { return std::floor(v + 0.5); }

// A whole double in its shortest form ("30", not "30.0").
std::string whole(double v) { return LooseValue::text(Json(v)); }

}  // namespace

std::optional<Json> BroadcastText::bodyObject(const Json& body, const std::string& route) {
    if (body.is_object()) return body;
    if (body.is_string()) {
        Json parsed = platform::parseJsonText(body.get_ref<const std::string&>());
        if (parsed.is_object()) return parsed;
        CToolLog::o().warn("[" + route + "] the body's text is no JSON object, dropped: " + body.dump());
        return std::nullopt;
    }
    CToolLog::o().warn("[" + route + "] the body is no object, dropped: " + body.dump());
    return std::nullopt;
}

std::string BroadcastText::remainingTime(double ms) {
    const auto& lang = CToolLanguage::o();
    // The minutes come from the already rounded seconds: 59500 ms becomes 60 seconds and so 1
    // minute, and 89500 ms becomes 90 seconds, 1.5 minutes, and so 2.
    const double seconds = halfUp(ms / 1000);
    if (seconds >= 60) return whole(halfUp(seconds / 60)) + lang.getLanguageString("TIME_MIN");
    return whole(seconds) + lang.getLanguageString("TIME_SEC");
}

std::string BroadcastText::withRemainingTime(const std::string& msg, const Json& dtime) {
    const auto ms = LooseValue::number(dtime);
    if (!ms || *ms == 0) return msg;
    static const std::string placeholder = "{0}";
    if (msg.find(placeholder) == std::string::npos) return msg;
    const std::string time = remainingTime(*ms);
    std::string out;
    size_t from = 0;
    for (size_t at = msg.find(placeholder); at != std::string::npos; at = msg.find(placeholder, from)) {
        out.append(msg, from, at - from).append(time);
        // The search goes on in msg behind the placeholder, not in the output, so inserted text is
        // never searched again.
        from = at + placeholder.size();
    }
    return out.append(msg, from, std::string::npos);
}

}  // namespace zentrove
