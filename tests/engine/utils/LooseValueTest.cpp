#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/utils/LooseValue.h"

using namespace zentrove;
using json = Json;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kFallback = -7;  // whole()'s fallback, so that "no number" shows
const std::optional<double> none;

// Every reader's answer for one input: the table below is the rule.
struct Case {
    const char* what;
    json value;
    std::optional<double> number;
    int whole;  // whole(value, kFallback)
    std::optional<int64_t> whole64;
    const char* text;
    bool flag;
};

const Case kCases[] = {
    // numbers
    {"integer", 12, 12.0, 12, 12, "12", true},
    {"negative integer", -3, -3.0, -3, -3, "-3", true},
    {"zero", 0, 0.0, 0, 0, "0", false},
    {"whole float", 2.0, 2.0, 2, 2, "2", true},
    {"fraction", 2.7, 2.7, 2, 2, "2.7", true},
    {"negative fraction cuts toward zero", -2.7, -2.7, -2, -2, "-2.7", true},
    {"small fraction", 0.1, 0.1, 0, 0, "0.1", true},
    {"huge float", 1e300, 1e300, kIntMax, std::numeric_limits<int64_t>::max(), "1e+300", true},
    {"huge negative float", -1e300, -1e300, kIntMin, std::numeric_limits<int64_t>::min(), "-1e+300", true},
    {"past int", 3000000000.0, 3000000000.0, kIntMax, 3000000000, "3000000000", true},
    {"big integer keeps its digits in 64 bits", int64_t{9007199254740993}, 9007199254740992.0, kIntMax,
     int64_t{9007199254740993}, "9007199254740993", true},
    {"unsigned past int64", uint64_t{18446744073709551615u}, 18446744073709551615.0, kIntMax,
     std::numeric_limits<int64_t>::max(), "18446744073709551615", true},
    {"NaN", std::numeric_limits<double>::quiet_NaN(), none, kFallback, std::nullopt, "NaN", false},
    {"infinity", std::numeric_limits<double>::infinity(), none, kFallback, std::nullopt, "Infinity", false},
    // texts
    {"numeric text", "12", 12.0, 12, 12, "12", true},
    {"fraction text", "2.7", 2.7, 2, 2, "2.7", true},
    {"blanks around", " 12 ", 12.0, 12, 12, " 12 ", true},
    {"tab and newline around", "\t5\n", 5.0, 5, 5, "\t5\n", true},
    {"plus sign", "+5", 5.0, 5, 5, "+5", true},
    {"negative text", "-0.5", -0.5, 0, 0, "-0.5", true},
    {"exponent", "1e3", 1000.0, 1000, 1000, "1e3", true},
    {"leading point", ".5", 0.5, 0, 0, ".5", true},
    {"zero text", "0", 0.0, 0, 0, "0", false},
    {"zero fraction text", "0.0", 0.0, 0, 0, "0.0", false},
    {"partial number", "12abc", none, kFallback, std::nullopt, "12abc", false},
    {"trailing point and letters", "3.5px", none, kFallback, std::nullopt, "3.5px", false},
    {"blank inside", "1 2", none, kFallback, std::nullopt, "1 2", false},
    {"empty text", "", none, kFallback, std::nullopt, "", false},
    {"only blanks", "  ", none, kFallback, std::nullopt, "  ", false},
    {"hex", "0x10", none, kFallback, std::nullopt, "0x10", false},
    {"inf text", "inf", none, kFallback, std::nullopt, "inf", false},
    {"nan text", "nan", none, kFallback, std::nullopt, "nan", false},
    {"Infinity text", "Infinity", none, kFallback, std::nullopt, "Infinity", false},
    {"out of range text", "1e400", none, kFallback, std::nullopt, "1e400", false},
    {"lone sign", "-", none, kFallback, std::nullopt, "-", false},
    {"two signs", "+-1", none, kFallback, std::nullopt, "+-1", false},
    {"huge text", "1e300", 1e300, kIntMax, std::numeric_limits<int64_t>::max(), "1e300", true},
    {"whole text past 2^53 in 64 bits", "9007199254740993", 9007199254740992.0, kIntMax, int64_t{9007199254740993},
     "9007199254740993", true},
    {"word", "abc", none, kFallback, std::nullopt, "abc", false},
    {"true text", "true", none, kFallback, std::nullopt, "true", true},
    {"true text with blanks", " true ", none, kFallback, std::nullopt, " true ", true},
    {"false text", "false", none, kFallback, std::nullopt, "false", false},
    {"capital true is a word", "TRUE", none, kFallback, std::nullopt, "TRUE", false},
    // booleans, null, structures
    {"true", true, none, kFallback, std::nullopt, "true", true},
    {"false", false, none, kFallback, std::nullopt, "false", false},
    {"null", nullptr, none, kFallback, std::nullopt, "", false},
    {"array", json::array({1, "a"}), none, kFallback, std::nullopt, "[1,\"a\"]", false},
    {"empty array", json::array(), none, kFallback, std::nullopt, "[]", false},
    {"object", json{{"a", 1}}, none, kFallback, std::nullopt, "{\"a\":1}", false},
    {"empty object", json::object(), none, kFallback, std::nullopt, "{}", false},
};

TEST(LooseValue, EveryReaderAnswersTheTable) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto n = LooseValue::number(c.value);
        ASSERT_EQ(n.has_value(), c.number.has_value());
        if (n) {
            EXPECT_DOUBLE_EQ(*n, *c.number);
        }
        EXPECT_EQ(LooseValue::numberOr(c.value, -99.5), c.number.value_or(-99.5));
        EXPECT_EQ(LooseValue::whole(c.value, kFallback), c.whole);
        EXPECT_EQ(LooseValue::whole(c.value), c.number ? c.whole : 0);  // the fallback defaults to 0
        EXPECT_EQ(LooseValue::whole64(c.value), c.whole64);
        EXPECT_EQ(LooseValue::text(c.value), c.text);
        EXPECT_EQ(LooseValue::flag(c.value), c.flag);
    }
}

TEST(LooseValue, ShortestTextReadsBackTheSameNumber) {
    for (const double d : {2.7, 0.1, 1.0 / 3, 123456.789, -0.000123, 1e21, 1.5e-7}) {
        const std::string shown = LooseValue::text(json(d));
        EXPECT_EQ(LooseValue::number(json(shown)), d) << shown;
        EXPECT_EQ(shown.find("00000"), std::string::npos) << shown;
    }
}

TEST(LooseValue, WholeOfCutsTowardZeroAndHoldsToIntsRange) {
    struct Row {
        double in;
        int out;
    };
    const Row rows[] = {{2.9, 2},
                        {-2.9, -2},
                        {0.0, 0},
                        {2147483646.5, 2147483646},
                        {2147483647.0, kIntMax},
                        {1e300, kIntMax},
                        {-2147483648.0, kIntMin},
                        {-1e300, kIntMin},
                        {std::numeric_limits<double>::infinity(), kIntMax},
                        {-std::numeric_limits<double>::infinity(), kIntMin},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& r : rows) EXPECT_EQ(LooseValue::wholeOf(r.in), r.out) << r.in;
}

TEST(LooseValue, FieldIsTheMemberOrNull) {
    const json record = {{"a", 1}, {"n", nullptr}, {"o", json{{"b", "x"}}}};
    struct Row {
        const char* what;
        json object;
        const char* key;
        json member;  // what field() gives
        bool found;   // whether find() gives a member
    };
    const Row rows[] = {
        {"member", record, "a", 1, true},
        {"nested object", record, "o", json{{"b", "x"}}, true},
        {"null member", record, "n", nullptr, true},
        {"missing member", record, "zz", nullptr, false},
        {"array", json::array({1, 2}), "0", nullptr, false},
        {"text", "a", "a", nullptr, false},
        {"number", 3, "a", nullptr, false},
        {"null", nullptr, "a", nullptr, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(LooseValue::field(r.object, r.key), r.member);
        const json* found = LooseValue::find(r.object, r.key);
        ASSERT_EQ(found != nullptr, r.found);
        if (found) {
            EXPECT_EQ(found, &r.object[r.key]);  // the member itself, not a copy
        }
    }
}

}  // namespace
