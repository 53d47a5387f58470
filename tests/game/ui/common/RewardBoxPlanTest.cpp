/*
 * Checks how a reward list from a reply becomes an ordered series of dialog steps, with no screen
 * involved. The JSON goes through RewardItem::fromJson(), which drops malformed entries, then
 * through RewardBox::plan(), which orders and groups the records. Each resulting step is written
 * as a short string, so one comparison covers the number of steps, their order, their contents and
 * the callback mark. The remaining tests look at a single record: how its value is shown and when
 * it can be read as an id.
 */
#include <gtest/gtest.h>

#include "game/ui/common/RewardBox.h"

namespace zentrove {
namespace {

using Kind = RewardBox::Step::Kind;
using json = Json;

// A step written as: kind letter (A amount, T title, C card), the records as
// "name=value" joined by ",", and "*" when it carries the callback.
std::string describe(const RewardBox::Step& s) {
    // Anything that is neither Amount nor Title is written as C, so a further kind added to Step
    // would show up here as a card.
    std::string out = s.kind == Kind::Amount ? "A(" : s.kind == Kind::Title ? "T(" : "C(";
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (i) out += ",";
        out += s.items[i].name;
        out += "=";
        out += s.items[i].valueText();
    }
    out += ")";
    if (s.carriesCallback) out += "*";
    return out;
}

// Turning the whole plan into strings lets a failed comparison print both plans in readable form.
std::vector<std::string> describe(const std::vector<RewardBox::Step>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) out.push_back(describe(s));
    return out;
}

struct PlanCase {
    const char* what;
    json list;
    std::vector<std::string> expected;
};

// The cases fix these rules: coin, diamond, exp, ticket, fragment and skill come in that order,
// two to a dialog at most, a title stands between exp and skill, and cards come last, one dialog
// each in list order. With exp 10, title 5 and skill 3 the title splits the two amounts, giving
// A(exp=10), T(title=5), A(skill=3)*. A repeated coin keeps its last value, and the star sits on
// the final step alone.
TEST(RewardBoxPlan, SplitsListsIntoDialogsInWorkingOrder) {
    const std::vector<PlanCase> cases = {
        {"one coin", json::parse(R"([{"name":"coin","value":100}])"), {"A(coin=100)*"}},
        {"last coin wins", json::parse(R"([{"name":"coin","value":100},{"name":"coin","value":50}])"), {"A(coin=50)*"}},
        {"card before amounts",
         json::parse(R"([{"name":"cardid","value":3001},{"name":"diamond","value":20},{"name":"coin","value":100}])"),
         {"A(coin=100,diamond=20)", "C(cardid=3001)*"}},
        {"title then skill",
         json::parse(R"([{"name":"title","value":5},{"name":"skill","value":3}])"),
         {"T(title=5)", "A(skill=3)*"}},
        {"exp, title, skill",
         json::parse(R"([{"name":"exp","value":10},{"name":"title","value":5},{"name":"skill","value":3}])"),
         {"A(exp=10)", "T(title=5)", "A(skill=3)*"}},
        {"worked example, shuffled",
         json::parse(R"([{"name":"cardid","value":2001},{"name":"title","value":2},{"name":"exp","value":7},
                         {"name":"cardid","value":2002},{"name":"diamond","value":9},{"name":"coin","value":"300"}])"),
         {"A(coin=300,diamond=9)", "A(exp=7)", "T(title=2)", "C(cardid=2001)", "C(cardid=2002)*"}},
        {"two cards pair",
         json::parse(R"([{"name":"cardid","value":1},{"name":"cardid","value":2}])"),
         {"C(cardid=1)", "C(cardid=2)*"}},
        {"title and card",
         json::parse(R"([{"name":"cardid","value":1},{"name":"title","value":4}])"),
         {"T(title=4)", "C(cardid=1)*"}},
        {"every amount, odd",
         json::parse(R"([{"name":"skill","value":1},{"name":"fragment","value":2},{"name":"ticket","value":3},
                                              {"name":"exp","value":4},{"name":"diamond","value":5},{"name":"coin","value":6},
                                              {"name":"cardid","value":8}])"),
         {"A(coin=6,diamond=5)", "A(exp=4,ticket=3)", "A(fragment=2,skill=1)", "C(cardid=8)*"}},
        {"unknown names dropped",
         json::parse(R"([{"name":"level","value":3},{"name":"gold","value":1},{"name":"exp","value":2}])"),
         {"A(exp=2)*"}},
        {"empty", json::array(), {}},
        {"only unknown", json::parse(R"([{"name":"level","value":3}])"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(describe(RewardBox::plan(RewardItem::fromJson(c.list))), c.expected);
    }
}

// An id needs a value that is wholly a non-negative number: 100, "45" and 12.0 qualify, while -3,
// "12x" and true do not. The shown text exists in every case, with null giving an empty text and
// 12.0 losing its fraction.
TEST(RewardItemValue, ShowsNumbersAndTextsAndReadsIdsSafely) {
    struct Case {
        json value;
        std::string text;
        std::optional<uint32_t> id;
    };
    const std::vector<Case> cases = {
        {100, "100", 100u},
        {"45", "45", 45u},
        {12.0, "12", 12u},
        {"abc", "abc", std::nullopt},
        {-3, "-3", std::nullopt},
        {json::object(), "{}", std::nullopt},
        {nullptr, "", std::nullopt},
        {"12x", "12x", std::nullopt},
        {true, "true", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        RewardItem r{"coin", c.value};
        EXPECT_EQ(r.valueText(), c.text);
        EXPECT_EQ(r.idValue(), c.id);
    }
}

// Of the six entries two survive. The number 1 and the bare "coin" are no objects, {"value":3} has
// no name and the name 7 is no text. A name without a value is kept with a null value.
TEST(RewardItemValue, SkipsMalformedEntriesOfAReplyList) {
    const auto items = RewardItem::fromJson(
        json::parse(R"([1, "coin", {"value":3}, {"name":7}, {"name":"coin"}, {"name":"exp","value":2}])"));
    // Fatal, because the lines below index into the list.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].name, "coin");
    EXPECT_TRUE(items[0].value.is_null());
    EXPECT_EQ(items[1].name, "exp");
    // A reply that holds an object where the list belongs reads as an empty list.
    EXPECT_TRUE(RewardItem::fromJson(json::object()).empty());
}

}  // namespace
}  // namespace zentrove
