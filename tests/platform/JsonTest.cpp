#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

// Trees made by code may nest far deeper than any text the reader takes;
// destroying them must not go as deep on the C++ stack.
TEST(JsonTest, TreesNestedFarDeeperThanTextsAreDestroyed) {
    for (int shape = 0; shape < 3; ++shape) {
        Json root;
        Json* at = &root;
        for (int i = 0; i < 200000; ++i) {
            const bool asArray = shape == 0 || (shape == 2 && i % 2 == 0);
            *at = asArray ? Json::array() : Json::object();
            // siblings of every kind beside the deep path
            if (i % 1000 == 0) {
                const Json sibling = Json::array({1, "s", Json::object({{"x", Json::array({2})}})});
                if (asArray) at->push_back(sibling);
                else (*at)["s"] = sibling;
            }
            if (asArray) {
                at->push_back(nullptr);
                at = &at->back();
            } else {
                at = &(*at)["k"];
            }
        }
        *at = "bottom";
        root = nullptr;
        EXPECT_TRUE(root.is_null());
    }
}

// Values made on one thread are read and freed on another (workers make them,
// the loop uses them); the blocks freed there serve that thread's next values.
TEST(JsonTest, ValuesMadeOnOneThreadAreUsedAndFreedOnAnother) {
    auto make = [](int seed) {
        Json v = Json::object();
        for (int i = 0; i < 40; ++i) {
            Json item = {{"id", seed * 100 + i},
                         {"name", std::string(static_cast<size_t>(i % 50), static_cast<char>('a' + i % 26))}};
            item["tags"] = Json::array();
            for (int t = 0; t < i % 7; ++t)
                item["tags"].push_back(std::string(static_cast<size_t>(30 + t), static_cast<char>('0' + t)));
            v[fmt::format("k{}", i)] = std::move(item);
        }
        return v;
    };
    std::vector<Json> made(50);
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) made[static_cast<size_t>(i)] = make(i);
    });
    worker.join();
    const std::string firstText = made[0].dump();
    std::vector<Json> mine;
    for (int round = 0; round < 3; ++round) {
        for (size_t i = 1; i < made.size(); ++i) made[i] = nullptr;  // freed here
        for (int i = 0; i < 49; ++i) mine.push_back(make(1000 + i));
        for (int i = 0; i < 49; ++i) EXPECT_EQ(mine[static_cast<size_t>(i)], make(1000 + i));
        std::thread([&] { mine.clear(); }).join();  // and made here, freed there
        for (size_t i = 1; i < made.size(); ++i) made[i] = make(static_cast<int>(i));
    }
    EXPECT_EQ(made[0].dump(), firstText);
    for (size_t i = 1; i < made.size(); ++i) EXPECT_EQ(made[i], make(static_cast<int>(i)));
}

}  // namespace
