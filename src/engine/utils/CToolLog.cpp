#include "engine/utils/CToolLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/appconfig/CToolConst.h"
#include "platform/Runtime.h"

namespace zentrove {

CToolLog& CToolLog::o() {
    static CToolLog instance(CToolConst::o().IS_DEBUG);
    return instance;
}

CToolLog::CToolLog(bool isDebugBuild) : _loglevel(isDebugBuild ? _DEBUGFLAG : _INFOFLAG) {}

std::string CToolLog::formatLine(int level, std::string_view text, int64_t wallMillis) {
    int64_t seconds = wallMillis / 1000;
    int64_t millis = wallMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    const char* name = level >= 0 && level < static_cast<int>(flags.size()) ? flags[static_cast<size_t>(level)] : "?";
    return fmt::format("{}-{}-{} {}:{}:{}.{} [{}] {}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec, millis, name, text);
}

void CToolLog::append(std::string& out, double value) {
    if (std::isnan(value)) {
        out.append("NaN");
    } else if (std::isinf(value)) {
        out.append(value > 0 ? "Infinity" : "-Infinity");
    } else if (value == std::trunc(value) && std::fabs(value) < 1e21) {
        out.append(fmt::format("{:.0f}", value));
    } else {
        out.append(fmt::format("{}", value));
    }
}

void CToolLog::append(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::array: {
            // A list inside the list gives its own elements the same way.
            bool first = true;
            for (const auto& v : value) {
                if (!first) out.push_back(',');
                first = false;
                append(out, v);
            }
            break;
        }
        case Json::value_t::string: out.append(value.get_ref<const std::string&>()); break;
        case Json::value_t::number_float: append(out, value.get<double>()); break;
        case Json::value_t::boolean: append(out, value.get<bool>()); break;
        default: out.append(value.dump(-1, ' ', false, Json::error_handler_t::replace)); break;
    }
}

namespace {
std::string escapeControls(std::string_view text) {
    auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7F; };
    if (std::none_of(text.begin(), text.end(), isControl)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!isControl(c)) {
            out.push_back(ch);
        } else if (c == '\n') {
            out.append("\\n");
        } else if (c == '\r') {
            out.append("\\r");
        } else if (c == '\t') {
            out.append("\\t");
        } else {
            out.append(fmt::format("\\x{:02x}", c));
        }
    }
    return out;
}
}  // namespace

void CToolLog::write(int level, const std::string& text) {
    // Texts from the server or the disk end up here: a newline or a terminal
    // escape in them must not make a line of its own or rewrite the screen.
    std::string line = formatLine(level, escapeControls(text), platform::wallClockMillis());
    if (_sink) {
        _sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace zentrove
