/*
 * Holds the fixed strings and numbers that fill a notification's fields. The policy and icon
 * strings travel unchanged through Notification::toJson, so their spelling is part of what the
 * extension receives.
 */
#pragma once

namespace zentrove {

// A new Notification starts with EACH_NOTIFICATION.
struct NotificationAlertPolicy {
    static constexpr const char* EACH_NOTIFICATION = "eachNotification";
    static constexpr const char* FIRST_NOTIFICATION = "firstNotification";
};

// A new Notification starts with ALERT.
struct NotificationIconType {
    static constexpr const char* ALERT = "alert";
    static constexpr const char* DOCUMENT = "document";
    static constexpr const char* ERROR = "error";
    static constexpr const char* FLAG = "flag";
    static constexpr const char* INFO = "info";
    static constexpr const char* MESSAGE = "message";
};

// Calendar units of repetition (bit flags, as the phone's calendar counts them).
struct NotificationTimeInterval {
    // The values double from 2 to 2048, one bit each, so they can be combined without overlap: DAY
    // | HOUR is 16 | 32 = 48.
    static constexpr unsigned ERA_CALENDAR_UNIT = 2;
    static constexpr unsigned YEAR_CALENDAR_UNIT = 4;
    static constexpr unsigned MONTH_CALENDAR_UNIT = 8;
    static constexpr unsigned DAY_CALENDAR_UNIT = 16;
    static constexpr unsigned HOUR_CALENDAR_UNIT = 32;
    static constexpr unsigned MINUTE_CALENDAR_UNIT = 64;
    static constexpr unsigned SECOND_CALENDAR_UNIT = 128;
    static constexpr unsigned WEEK_CALENDAR_UNIT = 256;
    static constexpr unsigned WEEKDAY_CALENDAR_UNIT = 512;
    static constexpr unsigned WEEKDAY_ORDINAL_CALENDAR_UNIT = 1024;
    static constexpr unsigned QUARTER_CALENDAR_UNIT = 2048;
};

}  // namespace zentrove
