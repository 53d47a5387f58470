#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/utils/CToolArray.h"
#include "engine/utils/CToolClone.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolDic.h"
#include "support/FixedTimeZone.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = Json;

namespace {

TEST(CToolClone, CopiesDeeplyAndNullStaysNull) {
    json row = {{"id", 1}, {"skills", {{{"lv", 1}}}}};
    json copy = CToolClone::clone(row);
    copy["skills"][0]["lv"] = 9;
    EXPECT_EQ(row["skills"][0]["lv"], 1);
    EXPECT_TRUE(CToolClone::clone(nullptr).is_null());
}

TEST(CToolDic, MergeIntoTheFirstOrIntoACopy) {
    json card = {{"cardId", 1011}, {"level", 1}};
    json group = {{"level", 3}, {"groupName", "火"}};
    json merged = CToolDic::mergeArray(card, group);
    EXPECT_EQ(card, json({{"cardId", 1011}, {"level", 1}}));
    EXPECT_EQ(merged, json({{"cardId", 1011}, {"level", 3}, {"groupName", "火"}}));
    CToolDic::merge2to1(card, group);
    EXPECT_EQ(card, merged);
}

TEST(CToolArray, ContainsNeedsTheSameKindOfValueOrTheSameNode) {
    json arr = {5, "x", true, {{"a", 1}}};
    EXPECT_FALSE(CToolArray::contains(arr, "5"));
    EXPECT_TRUE(CToolArray::contains(arr, 5.0));
    EXPECT_TRUE(CToolArray::contains(arr, "x"));
    EXPECT_FALSE(CToolArray::contains(arr, 1));  // true is no number here
    EXPECT_TRUE(CToolArray::contains(arr, arr[3]));
    EXPECT_FALSE(CToolArray::contains(arr, json({{"a", 1}})));  // an equal copy is another record
}

TEST(CToolArray, FindsByLooseEquality) {
    json cards = json::parse(R"([
        {"id": 1, "star": 5, "hero": true},
        {"id": 2, "star": "5"},
        {"id": 3, "star": 0, "hero": false},
        {"id": 4}
    ])");
    struct Case {
        json value;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"5", {1, 2}},
        {5, {1, 2}},
        {"", {3}},
        {0, {3}},
        {false, {3}},
        {nullptr, {4}},
        {"five", {}},
        // Texts read as numbers the one way every reader does: whole, blanks around allowed, decimal only.
        {" 5 ", {1}},
        {"5abc", {}},
        {"0x5", {}},
    };
    for (const auto& c : cases) {
        json found = CToolArray::findMultiByAttr(cards, "star", c.value);
        std::vector<int> ids;
        for (const auto& e : found) ids.push_back(e["id"]);
        EXPECT_EQ(ids, c.ids) << c.value.dump();
    }
    EXPECT_EQ(CToolArray::findSingleByAttr(cards, "hero", 1), &cards[0]);
    EXPECT_EQ(CToolArray::findSingleByAttr(cards, "star", "5")->at("id"), 1);
    EXPECT_EQ(CToolArray::findNotMultiByAttr(cards, "star", 5).size(), 2u);
    EXPECT_EQ(CToolArray::findSingleByAttr(json::array(), "id", 1), nullptr);
    EXPECT_TRUE(CToolArray::findMultiByAttr(json::array(), "id", 1).empty());
}

TEST(CToolArray, ObjectToArraySortedByFieldsAndFlags) {
    json achievements = json::parse(R"({
        "a": {"achievementid": 10, "isDone": 1, "dispatched": 0},
        "b": {"achievementid": 9, "isDone": 0, "dispatched": 0},
        "c": {"achievementid": 2, "isDone": 1, "dispatched": 1},
        "d": {"achievementid": 1, "isDone": 1, "dispatched": 0}
    })");
    json sorted = CToolArray::convertObject2Array(achievements, {"dispatched", "isDone", "achievementid"},
                                                  {CToolArray::NUMERIC, CToolArray::DESCENDING, CToolArray::NUMERIC});
    std::vector<int> ids;
    for (const auto& e : sorted) ids.push_back(e["achievementid"]);
    EXPECT_EQ(ids, (std::vector<int>{1, 10, 9, 2}));
    // Without the numeric flag numbers compare as text: "10" before "9".
    json byText = CToolArray::convertObject2Array(json{{"x", {{"v", 9}}}, {"y", {{"v", 10}}}}, "v");
    EXPECT_EQ(byText[0]["v"], 10);
    EXPECT_TRUE(CToolArray::convertObject2Array(json::object()).empty());
}

TEST(CToolDate, ReadsServerStampsStrictly) {
    using namespace std::chrono;
    const auto expected = sys_days{year{2014} / 5 / 1} + hours{12} + minutes{30} + seconds{45};
    auto plain = CToolDate::dateFromJsonString("2014-05-01T12:30:45Z");
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, expected);
    auto fraction = CToolDate::dateFromJsonString("2014-05-01T12:30:45.678Z");
    ASSERT_TRUE(fraction.has_value());
    EXPECT_EQ(*fraction, expected + milliseconds{678});
    auto rolled = CToolDate::dateFromJsonString("2014-13-01T00:00:00Z");
    ASSERT_TRUE(rolled.has_value());
    EXPECT_EQ(*rolled, sys_days{year{2015} / 1 / 1});
    for (const char* bad : {"2014-05-01 12:30:45Z", "2014-05-01T12:30:45+08:00", "2014-05-01T12:30Z",
                            " 2014-05-01T12:30:45Z", "2014-05-01T12:30:45Zx", ""}) {
        EXPECT_FALSE(CToolDate::dateFromJsonString(bad).has_value()) << bad;
    }
    EXPECT_FALSE(CToolDate::dateFromJsonString(12345).has_value());
    CToolDate::Date date = time_point_cast<milliseconds>(sys_days{year{2020} / 1 / 1});
    EXPECT_EQ(CToolDate::dateFromJsonString(date), date);
}

class NightTest : public test::TestRuntime {
protected:
    void SetUp() override { TestRuntime::SetUp(); }
    void TearDown() override { TestRuntime::TearDown(); }

private:
    test::FixedTimeZone _zone{"UTC"};
};

TEST_F(NightTest, NightRunsFromSixInTheEveningToSixInTheMorning) {
    const int64_t midnight = 1767225600000;  // 2026-01-01 00:00 UTC
    struct Case {
        int hour;
        int minute;
        bool night;
    };
    for (const auto& c :
         {Case{5, 59, true}, Case{6, 0, false}, Case{17, 59, false}, Case{18, 0, true}, Case{0, 0, true}}) {
        vclock().setWallMillis(midnight + (c.hour * 60 + c.minute) * 60000LL);
        EXPECT_EQ(CToolDate::isCurrentTimeAtNight(), c.night) << c.hour << ":" << c.minute;
    }
}

}  // namespace
