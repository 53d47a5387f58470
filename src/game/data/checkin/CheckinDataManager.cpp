/*
 * Reads the "checkin" table, whose rows carry a date text split by percent signs, and answers
 * questions about the month of a given date. Rows are matched by year and month after parsing;
 * those without a three-number date are skipped. The catch-up rule compares the month's length
 * with its number of reward rows.
 */
#include "game/data/checkin/CheckinDataManager.h"

#include <optional>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"

namespace zentrove {

namespace {
// Empty pieces are kept, so "7%%8" gives three parts, the middle one empty, and a text without a
// separator gives one part. The callers rely on this when they test for exactly three.
std::vector<std::string> parts(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t pos = text.find('%', start);
        out.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) return out;
        start = pos + 1;
    }
}

struct RowDate {
    double year, month, day;
};

// A row's date as numbers; none for a date that is not three numbers.
std::optional<RowDate> rowDate(const Json& row) {
    const auto p = parts(TableValue::text(TableValue::cell(row, "date")));
    if (p.size() != 3) return std::nullopt;
    const auto y = TableValue::number(Json(p[0]));
    const auto m = TableValue::number(Json(p[1]));
    const auto d = TableValue::number(Json(p[2]));
    if (!y || !m || !d) return std::nullopt;
    return RowDate{*y, *m, *d};
}

bool sameMonth(const RowDate& r, const CheckinDataManager::Date& date) {
    return r.year == static_cast<int>(date.year()) && r.month == static_cast<unsigned>(date.month());
}

// Returns a copy of the table, or an empty array when it is missing, so the loops over it need no
// check of their own.
Json table() {
    auto t = JsonManager::o().getJson("checkin", false);
    if (!t || !t->is_array()) {
        CToolLog::o().warn("[CheckinDataManager] no table checkin");
        return Json::array();
    }
    return *t;
}
}  // namespace

Json CheckinDataManager::GetAllRewardInfoByDate(const Date& date, int dayOffset) {
    Json out = Json::array();
    for (const auto& row : table()) {
        const auto r = rowDate(row);
        // dayOffset is a day of the month and is included: 10 keeps the rows from day 10 onwards.
        if (r && sameMonth(*r, date) && r->day >= dayOffset) out.push_back(row);
    }
    return out;
}

int CheckinDataManager::GetRewardInfoLength(const Date& date) {
    int n = 0;
    for (const auto& row : table()) {
        const auto r = rowDate(row);
        if (r && sameMonth(*r, date)) ++n;
    }
    return n;
}

int CheckinDataManager::GetTotalDaysOfMonth(const Date& date) {
    // The calendar type works out the last day, including 29 in a leap year's February.
    const std::chrono::year_month_day_last last{date.year(), std::chrono::month_day_last{date.month()}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

bool CheckinDataManager::CanOverCheckin(const Date& date) {
    // In a 30-day month with 25 reward rows the limit is 5, so days 1 to 5 give true and day 6
    // gives false.
    return static_cast<int>(static_cast<unsigned>(date.day())) <= GetTotalDaysOfMonth(date) - GetRewardInfoLength(date);
}

bool CheckinDataManager::IsSameMonth(const Date& a, const Date& b) {
    return a.year() == b.year() && a.month() == b.month();
}

std::string CheckinDataManager::GetDay(const std::string& tableDate) {
    const auto p = parts(tableDate);
    if (p.size() != 3) return "EE";
    // Pads to two characters, so "7" becomes "07" and "12" stays as it is. The part is not checked
    // to be a number.
    return p[2].size() < 2 ? std::string(2 - p[2].size(), '0') + p[2] : p[2];
}

std::string CheckinDataManager::GetMonth(const Date& date) {
    return std::to_string(static_cast<unsigned>(date.month()));
}

}  // namespace zentrove
