#pragma once
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace zentrove::test {

// Puts the process in a fixed time zone (a TZ text such as "UTC0" or "CST-8")
// for its lifetime, so local hours do not depend on the machine, and puts the
// old zone back after.
class FixedTimeZone {
public:
    explicit FixedTimeZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) _old = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~FixedTimeZone() {
        if (_old) setenv("TZ", _old->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    FixedTimeZone(const FixedTimeZone&) = delete;
    FixedTimeZone& operator=(const FixedTimeZone&) = delete;

private:
    std::optional<std::string> _old;
};

// Epoch milliseconds of a local date and time (month 1 to 12), summer time as the zone has it.
inline int64_t localMillis(int year, int month, int day, int hour, int minute = 0, int second = 0, int millis = 0) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&t)) * 1000 + millis;
}

}  // namespace zentrove::test
