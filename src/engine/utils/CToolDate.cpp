#include "engine/utils/CToolDate.h"

#include <ctime>
#include <regex>

#include "platform/Runtime.h"

namespace zentrove {

std::optional<CToolDate::Date> CToolDate::dateFromJsonString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    static const std::regex stamp(R"(^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})(?:\.(\d*))?Z$)");
    const std::string& text = value.get_ref<const std::string&>();
    std::smatch m;
    if (!std::regex_match(text, m, stamp)) return std::nullopt;
    auto num = [&](int i) { return std::stoi(m[i].str()); };
    using namespace std::chrono;
    // Month first, so that month 13 rolls into the next year; the rest as plain offsets.
    int months = num(2) - 1;
    year_month_day base{year{num(1) + (months >= 0 ? months / 12 : (months - 11) / 12)},
                        month{static_cast<unsigned>(((months % 12) + 12) % 12 + 1)}, day{1}};
    sys_days days = sys_days(base) + std::chrono::days{num(3) - 1};
    int millis = 0;
    if (m[7].matched) {
        std::string f = m[7].str().substr(0, 3);
        while (f.size() < 3) f.push_back('0');
        millis = std::stoi(f);
    }
    Date out =
        time_point_cast<milliseconds>(days) + hours{num(4)} + minutes{num(5)} + seconds{num(6)} + milliseconds{millis};
    return out;
}

bool CToolDate::isCurrentTimeAtNight() {
    std::time_t seconds = static_cast<std::time_t>(platform::wallClockMillis() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_hour < 6 || local.tm_hour >= 18;
}

}  // namespace zentrove
