/*
 * Holds named numbers in plain structs of static constants, used without an instance. They are
 * plain integers, not enums, so they pass straight into the int and unsigned parameters of
 * UmengameManager, and the compiler does not catch a constant taken from the wrong struct.
 */
#pragma once

namespace zentrove {

// The values are not consecutive: 2 and 5 are not named here.
struct ReportPolicy {
    static constexpr unsigned REALTIME = 0;
    static constexpr unsigned BATCH = 1;
    static constexpr unsigned SENDDAILY = 3;
    static constexpr unsigned SENDWIFIONLY = 4;
    static constexpr unsigned SEND_INTERVAL = 6;
    static constexpr unsigned SEND_ON_EXIT = 7;
};

struct UmengameUserSex {
    static constexpr int UNKNOWN = 0;
    static constexpr int MALE = 1;
    static constexpr int FEMALE = 2;
};

struct UmengameBonusSource {
    static constexpr int PLAYER = 1;
    static constexpr int DEVELOPER = 2;
    static constexpr int GAMEREWARD = 3;
};

struct UmengamePaySource {
    static constexpr int APPSTORE = 1;
    static constexpr int ALIPAY = 2;
    static constexpr int UNIPAY = 3;
    static constexpr int TENPAT = 4;
    static constexpr int CHINAMOBILE = 5;
    static constexpr int CHINAUNICOM = 6;
    static constexpr int CHINATELECOM = 7;
    static constexpr int PAYPAL = 8;
    // A payment that names no source and came through neither known channel.
    static constexpr int OTHER = 100;
};

}  // namespace zentrove
