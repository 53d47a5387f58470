/*
 * Checks the readers of the task, achievement and check-in tables against the demo rows, and
 * against tables that single tests swap in with putTable. The log tests count exact lines, so a
 * warning that is missing or doubled fails them. The achievement reader builds one shared map, so
 * the tests call its reset and set the BreakFruitManager switch before the next read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "game/data/TableValue.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/data/activeTask/ActiveTaskData.h"
#include "game/data/checkin/CheckinDataManager.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using namespace std::chrono;

class TableReaders : public test::GameTest {};

TEST_F(TableReaders, TasksSortByTheirTablesIndexAsNumbers) {
    // Demo rows: task 1 index "16", task 2 "4", task 3 "8", task 6 "2".
    json tasks = json::array({{{"taskid", 1}, {"done", 0}}, {{"taskid", "2"}}, {{"taskid", 3}}, {{"taskid", 6}}});
    // The rows are joined by id, given as number or text, and the array is sorted in place.
    ActiveTaskData::inst().sortByIndex(tasks);
    std::vector<std::string> order;
    for (const auto& t : tasks) order.push_back(t["taskid"].dump());
    // Compared as numbers the indexes run 2, 4, 8, 16, which gives tasks 6, 2, 3, 1. Compared as
    // text, "16" would come first and put task 1 in front. Task 2 keeps its id as text, hence the
    // quotes in its dump.
    EXPECT_EQ(order, (std::vector<std::string>{"6", "\"2\"", "3", "1"}));
    // Sorting also writes the row's index into the task, as the number 16 although the table holds
    // text, and leaves fields such as done alone.
    EXPECT_EQ(tasks[3]["index"], 16);
    EXPECT_EQ(tasks[3]["done"], 0);
}

TEST_F(TableReaders, ATaskWithoutARowGoesLastAndIsLogged) {
    // Task 999 brings an index of 1, lower than the 4 and 16 of the other two. It must still go
    // last, since only an index from the table counts, and it comes out unchanged.
    json tasks = json::array({{{"taskid", 999}, {"index", 1}}, {{"taskid", 1}}, {{"taskid", 2}}});
    ActiveTaskData::inst().sortByIndex(tasks);
    EXPECT_EQ(tasks[0]["taskid"], 2);
    EXPECT_EQ(tasks[1]["taskid"], 1);
    EXPECT_EQ(tasks[2], json({{"taskid", 999}, {"index", 1}}));
    EXPECT_TRUE(logHas("[WARN] [ActiveTaskData] no row for task 999"));
}

TEST_F(TableReaders, AMissingTaskRowIsLoggedOnce) {
    for (const json& id : {json(40), json("x")}) {
        // The line is built with the same text conversion for both kinds of id, so a number and a
        // string are each matched exactly.
        const std::string line = "[WARN] [ActiveTaskData] no row for task " + TableValue::text(id);
        auto count = [&] {
            const auto lines = logLines();
            return std::count(lines.begin(), lines.end(), line);
        };
        clearLog();
        EXPECT_TRUE(ActiveTaskData::inst().getTaskInfo(id).is_null());
        EXPECT_EQ(count(), 1) << line;
        // Sorting a task without a row says so once too.
        json tasks = json::array({{{"taskid", id}}});
        // The count goes from 1 to 2 and no further: sorting looks the row up, and must not add a
        // second warning for the same task.
        ActiveTaskData::inst().sortByIndex(tasks);
        EXPECT_EQ(count(), 2) << line;
    }
}

TEST_F(TableReaders, TaskRowsAreFoundByIdTextAndTheReaderIsSingle) {
    EXPECT_EQ(ActiveTaskData::inst().getTaskInfo(4)["desc"], "挖矿1次");
    EXPECT_EQ(ActiveTaskData::inst().getTaskInfo("4")["luck"], "15");
    EXPECT_TRUE(ActiveTaskData::inst().getTaskInfo(40).is_null());
    try {
        // The reader behind inst() already exists, so constructing another has to throw; reaching
        // the next line is the failure.
        ActiveTaskData second;
        FAIL() << "a second reader was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton error");
    }
}

TEST_F(TableReaders, SwitchedAchievementsAreUnknownWhileTheSwitchIsOff) {
    // Whichever reader builds the shared map first.
    for (int first = 0; first < 3; ++first) {
        SCOPED_TRACE(first);
        AchDataManager::reset();
        BreakFruitManager::isValid = false;
        if (first == 0) {
            EXPECT_EQ(AchDataManager::GetAllAchievement().count("124"), 0u);
        } else if (first == 1) {
            EXPECT_TRUE(AchDataManager::GetAchievementInfoById(164).is_null());
        } else {
            EXPECT_TRUE(AchDataManager::GetAchievementTypeById("124").is_null());
        }
        EXPECT_EQ(AchDataManager::GetAllAchievement().count("164"), 0u);
        EXPECT_TRUE(AchDataManager::GetAchievementInfoById("124").is_null());
        EXPECT_EQ(AchDataManager::GetAchievementTypeById(170), "3");
        // The total still counts the two switched rows: 7 listed plus 124 and 164 makes 9.
        EXPECT_EQ(AchDataManager::GetAllAchievement().size(), 7u);
        EXPECT_EQ(AchDataManager::GetAchievementTotalNumber(), 9u);
    }
    // The map was built with the switch off, so it has to be dropped before turning the switch on
    // can bring 124 back.
    AchDataManager::reset();
    BreakFruitManager::isValid = true;
    EXPECT_EQ(AchDataManager::GetAchievementTypeById(124), "3");
}

TEST_F(TableReaders, AnUnknownAchievementIsLoggedOncePerLookup) {
    const std::string line = "[WARN] [AchDataManager] no achievement 999";
    auto count = [&] {
        const auto lines = logLines();
        return std::count(lines.begin(), lines.end(), line);
    };
    clearLog();
    EXPECT_TRUE(AchDataManager::GetAchievementInfoById(999).is_null());
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(AchDataManager::GetAchievementTypeById("999").is_null());
    EXPECT_EQ(count(), 2);
    // A lookup that finds its row must leave the count of warnings where it was.
    EXPECT_FALSE(AchDataManager::GetAchievementInfoById(9).is_null());
    EXPECT_EQ(count(), 2);
}

TEST_F(TableReaders, AchievementsAreMarkedNumericallyOrderedAndSplitByType) {
    const auto& all = AchDataManager::GetAllAchievement();
    std::vector<std::string> ids;
    for (const auto& [id, row] : all) ids.push_back(id);
    // As text "170" would sort before "2"; the map has to order its string keys by their numeric
    // value.
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "9", "21", "37", "58", "170"}));
    // The fields isDone and dispatched start out unset, and description holds a language key made
    // from the id.
    EXPECT_EQ(all.at("9")["isDone"], false);
    EXPECT_EQ(all.at("9")["dispatched"], 0);
    EXPECT_EQ(all.at("9")["description"], "ACH_DESC_9");

    auto byType = AchDataManager::GetAchievementInfoByType();
    // The four groups add up to the whole map: 2 + 2 + 2 + 1 = 7.
    ASSERT_EQ(byType.size(), 4u);
    EXPECT_EQ(byType[0].size(), 2u);
    EXPECT_EQ(byType[1].size(), 2u);
    EXPECT_EQ(byType[2].size(), 2u);
    EXPECT_EQ(byType[3].size(), 1u);
    // Fresh copies: changing one leaves the shared map alone.
    byType[1]["9"]["isDone"] = true;
    EXPECT_EQ(AchDataManager::GetAchievementInfoById(9)["isDone"], false);
}

TEST_F(TableReaders, CheckinDaysOfTheDemoMonths) {
    const year_month_day dec1{2026y, December, 1d};
    EXPECT_EQ(CheckinDataManager::GetRewardInfoLength(dec1), 25);
    EXPECT_EQ(CheckinDataManager::GetTotalDaysOfMonth(dec1), 31);
    EXPECT_EQ(CheckinDataManager::GetTotalDaysOfMonth(year_month_day{2027y, February, 3d}), 28);
    EXPECT_EQ(CheckinDataManager::GetTotalDaysOfMonth(year_month_day{2028y, February, 3d}), 29);
    // The second argument is the first day wanted: days 20 to 25 of the 25 rewarded ones leave 6.
    const json fromDay20 = CheckinDataManager::GetAllRewardInfoByDate(dec1, 20);
    ASSERT_EQ(fromDay20.size(), 6u);
    EXPECT_EQ(fromDay20[0]["date"], "2026%12%20");
    // Without a first day the whole month comes back; the 9th in the date itself does not cut the
    // list.
    EXPECT_EQ(CheckinDataManager::GetAllRewardInfoByDate(year_month_day{2027y, January, 9d}).size(), 25u);
    EXPECT_TRUE(CheckinDataManager::GetAllRewardInfoByDate(year_month_day{2025y, December, 1d}).empty());
    EXPECT_EQ(CheckinDataManager::GetMonth(dec1), "12");
    EXPECT_TRUE(CheckinDataManager::IsSameMonth(dec1, year_month_day{2026y, December, 31d}));
    // The same month of another year is not the same month.
    EXPECT_FALSE(CheckinDataManager::IsSameMonth(dec1, year_month_day{2025y, December, 1d}));
}

TEST_F(TableReaders, CanOverCheckinByRowsOfAThirtyOneDayMonth) {
    // Builds a check-in table with one row for each of the first days of July 2013, dates being
    // year, month and day joined by percent signs.
    auto month = [](int rows) {
        json t = json::array();
        for (int d = 1; d <= rows; ++d) t.push_back({{"date", "2013%7%" + std::to_string(d)}, {"coin", "1"}});
        // A row of another month and a malformed one count for nothing.
        t.push_back({{"date", "2013%8%1"}});
        t.push_back({{"date", "2013%7"}});
        return t;
    };
    struct Case {
        int rows;
        int lastDay;  // the last day it is true on; 0: never
    };
    // The answer is true while the days left, today included, outnumber the rows. With 20 rows,
    // day 11 leaves 21 days and passes, while day 12 leaves 20 and fails. With 31 rows not even
    // day 1 passes.
    for (const Case& c : {Case{30, 1}, Case{31, 0}, Case{20, 11}, Case{0, 31}}) {
        putTable("checkin", month(c.rows));
        for (unsigned d = 1; d <= 31; ++d) {
            const bool can = CheckinDataManager::CanOverCheckin(year_month_day{2013y, July, day{d}});
            EXPECT_EQ(can, static_cast<int>(d) <= c.lastDay) << c.rows << " rows, day " << d;
        }
    }
}

TEST_F(TableReaders, TableDaysAreTwoDigits) {
    // A date must split into exactly three parts; two, four or an empty text give "EE" instead of
    // a day.
    for (const auto& [date, day] : std::vector<std::pair<std::string, std::string>>{
             {"2013%7%1", "01"}, {"2013%7%12", "12"}, {"2013%7", "EE"}, {"", "EE"}, {"2013%7%1%2", "EE"}}) {
        EXPECT_EQ(CheckinDataManager::GetDay(date), day) << date;
    }
}

TEST_F(TableReaders, MissingTablesGiveEmptyResults) {
    // An object, a string and null each stand where an array of rows is expected, and the readers
    // must answer with empty results rather than throw.
    putTable("checkin", json::object());
    putTable("achievement", "x");
    putTable("dailyActiveTask", nullptr);
    EXPECT_EQ(CheckinDataManager::GetRewardInfoLength(year_month_day{2026y, December, 1d}), 0);
    EXPECT_TRUE(AchDataManager::GetAllAchievement().empty());
    EXPECT_EQ(AchDataManager::GetAchievementTotalNumber(), 0u);
    EXPECT_TRUE(ActiveTaskData::inst().getTaskInfo(1).is_null());
}

}  // namespace
}  // namespace zentrove
