#pragma once
#include <chrono>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// The daily check-in table "checkin" (read afresh on each call): one row per
// rewarded day, dated "year%month%day" without leading zeros.
class CheckinDataManager {
public:
    using Date = std::chrono::year_month_day;
    static constexpr int MONTH_MAX_DAY_LEN = 31;

    // The rows of the date's year and month whose day is at least dayOffset, in table order.
    static Json GetAllRewardInfoByDate(const Date& date, int dayOffset = 0);
    static int GetRewardInfoLength(const Date& date);
    static int GetTotalDaysOfMonth(const Date& date);
    // The days left in the month after the date's day are at least the month's rows.
    static bool CanOverCheckin(const Date& date);
    static bool IsSameMonth(const Date& a, const Date& b);
    // The day part of a table date as two digits; "EE" when the text has not three parts.
    static std::string GetDay(const std::string& tableDate);
    static std::string GetMonth(const Date& date);
};

}  // namespace zentrove
