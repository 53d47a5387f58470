#include <gtest/gtest.h>

#include "engine/module/ParamRef.h"

namespace zentrove {
namespace {

TEST(ParamRef, CallbackTravelsThroughJsonAndStopsWhenTheCallerLetsGo) {
    nlohmann::json got;
    auto handle = ParamRef::callback([&](const nlohmann::json& arg) { got = arg; });
    nlohmann::json params{{"callback", ParamRef::ref(handle)}, {"data", {1, 2}}};
    const nlohmann::json copied = params;  // a module keeps a copy of its parameters

    EXPECT_TRUE(ParamRef::isRef(copied["callback"]));
    EXPECT_TRUE(ParamRef::call(copied["callback"], {{"text", "a"}}));
    EXPECT_EQ(got["text"], "a");

    handle.reset();
    got = nullptr;
    EXPECT_FALSE(ParamRef::call(copied["callback"], 5));
    EXPECT_TRUE(got.is_null());
}

TEST(ParamRef, SharedArrayIsTheCallersOwnAndTypesAreChecked) {
    auto items = std::make_shared<nlohmann::json>(nlohmann::json::array({{{"text", "x"}}}));
    const auto ref = ParamRef::ref(items);
    ParamRef::get<nlohmann::json>(ref)->at(0)["isSelected"] = true;
    EXPECT_EQ((*items)[0]["isSelected"], true);

    EXPECT_EQ(ParamRef::get<ParamRef::Callback>(ref), nullptr);
    EXPECT_FALSE(ParamRef::call(ref));
    EXPECT_EQ(ParamRef::ref(items), ref);  // the same object gives the same reference
}

TEST(ParamRef, PlainValuesAreNoReferences) {
    for (const auto& v : {nlohmann::json(nullptr), nlohmann::json(3), nlohmann::json{{"$ref", "7"}},
                          nlohmann::json{{"$ref", 1}, {"x", 2}}, nlohmann::json{{"$ref", -1}},
                          nlohmann::json{{"$ref", 999999999u}}}) {
        EXPECT_FALSE(ParamRef::call(v)) << v.dump();
        EXPECT_EQ(ParamRef::get<nlohmann::json>(v), nullptr) << v.dump();
    }
}

TEST(ParamRef, ReferencesOfGoneObjectsAreForgotten) {
    const auto before = ParamRef::registered();
    for (int i = 0; i < 500; ++i) {
        auto h = ParamRef::callback([](const nlohmann::json&) {});
        (void)ParamRef::ref(h);
    }
    EXPECT_LE(ParamRef::registered(), before);
}

}  // namespace
}  // namespace zentrove
