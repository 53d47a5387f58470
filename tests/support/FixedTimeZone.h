#pragma once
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

}  // namespace zentrove::test
