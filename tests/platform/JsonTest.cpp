#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"

using zentrove::Json;

namespace {

TEST(JsonTest, ObjectsKeepTheOrderTheirMembersWereMadeOrReadIn) {
    Json made = {{"route", "r"}, {"body", {{"z", 1}, {"a", 2}}}, {"id", 7}};
    made["added"] = true;
    EXPECT_EQ(made.dump(), R"({"route":"r","body":{"z":1,"a":2},"id":7,"added":true})");
    const std::string text = R"({"z":1,"m":[{"y":2,"b":3}],"a":null})";
    EXPECT_EQ(Json::parse(text).dump(), text);
    made.erase("body");
    EXPECT_EQ(made.dump(), R"({"route":"r","id":7,"added":true})");
}

// Equality is JSON's: the same members in any order. Only the written form keeps the order.
TEST(JsonTest, ObjectsWithTheSameMembersInAnotherOrderAreEqual) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true},
        {R"({"x":{"p":[1,{"q":1,"r":2}]}})", R"({"x":{"p":[1,{"r":2,"q":1}]}})", true},
        {R"({"a":1,"b":2})", R"({"a":1,"b":3})", false},
        {R"({"a":1})", R"({"a":1,"b":2})", false},
        {R"({"a":1,"b":2})", R"({"a":1,"c":2})", false},
        {R"([{"a":1},{"b":2}])", R"([{"b":2},{"a":1}])", false},  // arrays keep their order
        {"{}", "{}", true},
    };
    for (const auto& c : cases) {
        const Json a = Json::parse(c.a), b = Json::parse(c.b);
        EXPECT_EQ(a == b, c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(a != b, !c.equal) << c.a << " vs " << c.b;
        // Ordering agrees with equality: equal objects are neither less nor greater.
        EXPECT_EQ(a < b || b < a, !c.equal) << c.a << " vs " << c.b;
    }
}

}  // namespace
