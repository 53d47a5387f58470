#include <gtest/gtest.h>

#include "engine/utils/CToolString.h"

using namespace zentrove;
using json = Json;

namespace {

TEST(CToolString, ReplacesPlaceholdersByKey) {
    struct Case {
        const char* source;
        json params;
        const char* result;
    };
    const Case cases[] = {
        {"at most {value1} characters", {{"value1", 40}}, "at most 40 characters"},
        {"{value1} stays", nullptr, "{value1} stays"},
        {"{a}{a}-{a}", {{"a", "x"}}, "xx-x"},
        {"{self}", {{"self", "{self}"}}, "{self}"},  // inserted once; the call returns
        {"{n} {f} {t} {z}", {{"n", nullptr}, {"f", 2.5}, {"t", true}, {"z", 40.0}}, "null 2.5 true 40"},
        {"{unknown}", {{"other", 1}}, "{unknown}"},
        {"", {{"a", 1}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CToolString::replaceStringByKey(c.source, c.params), c.result) << c.source;
}

TEST(CToolString, ReplacesPlaceholdersByOrder) {
    EXPECT_EQ(CToolString::replaceStringByOrder("{0} beats {1} by {2}", "fire", "wood", 3), "fire beats wood by 3");
    EXPECT_EQ(CToolString::replaceStringByOrder("{0}"), "{0}");
}

TEST(CToolString, TrimsEveryLine) {
    EXPECT_EQ(CToolString::trim("  abc  "), "abc");
    EXPECT_EQ(CToolString::trim(" \tone  \n  two\t "), "one\ntwo");
    EXPECT_EQ(CToolString::trim("\n\n x \n\n"), "x");
    EXPECT_EQ(CToolString::trim(" aa:bb:cc \r\n"), "aa:bb:cc");
    EXPECT_EQ(CToolString::trim(""), "");
}

TEST(CToolString, NumbersTakeTheirShortestForm) {
    EXPECT_EQ(CToolString::numberToText(40), "40");
    EXPECT_EQ(CToolString::numberToText(0.1), "0.1");
    EXPECT_EQ(CToolString::numberToText(-2.5), "-2.5");
    EXPECT_EQ(CToolString::numberToText(1e21), "1e+21");
    EXPECT_EQ(CToolString::numberToText(123456789012.0), "123456789012");
    EXPECT_EQ(CToolString::numberToText(std::nan("")), "NaN");
}

}  // namespace
