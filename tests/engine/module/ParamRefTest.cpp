/*
 * Checks that a JSON value can carry a reference to a live C++ object, which works only as long as
 * its owner holds the object.
 */
#include <gtest/gtest.h>

#include "engine/module/ParamRef.h"

namespace zentrove {
namespace {

TEST(ParamRef, CallbackTravelsThroughJsonAndStopsWhenTheCallerLetsGo) {
    Json got;
    auto handle = ParamRef::callback([&](const Json& arg) { got = arg; });
    Json params{{"callback", ParamRef::ref(handle)}, {"data", {1, 2}}};
    const Json copied = params;  // a module keeps a copy of its parameters

    EXPECT_TRUE(ParamRef::isRef(copied["callback"]));
    EXPECT_TRUE(ParamRef::call(copied["callback"], {{"text", "a"}}));
    EXPECT_EQ(got["text"], "a");

    // The handle is the only owner. Copies of the JSON do not keep the callback alive, so the call
    // now returns false and runs nothing.
    handle.reset();
    got = nullptr;
    EXPECT_FALSE(ParamRef::call(copied["callback"], 5));
    EXPECT_TRUE(got.is_null());
}

TEST(ParamRef, SharedArrayIsTheCallersOwnAndTypesAreChecked) {
    auto items = std::make_shared<Json>(Json::array({{{"text", "x"}}}));
    const auto ref = ParamRef::ref(items);
    // The write goes through the reference into the caller's array, not into a copy.
    ParamRef::get<Json>(ref)->at(0)["isSelected"] = true;
    EXPECT_EQ((*items)[0]["isSelected"], true);

    EXPECT_EQ(ParamRef::get<ParamRef::Callback>(ref), nullptr);
    EXPECT_FALSE(ParamRef::call(ref));
    EXPECT_EQ(ParamRef::ref(items), ref);  // the same object gives the same reference
}

TEST(ParamRef, PlainValuesAreNoReferences) {
    // Near misses: a number as text, an additional key, a negative number and a number that was
    // never given out.
    for (const auto& v : {Json(nullptr), Json(3), Json{{"$ref", "7"}}, Json{{"$ref", 1}, {"x", 2}}, Json{{"$ref", -1}},
                          Json{{"$ref", 999999999u}}}) {
        EXPECT_FALSE(ParamRef::call(v)) << v.dump();
        EXPECT_EQ(ParamRef::get<Json>(v), nullptr) << v.dump();
    }
}

TEST(ParamRef, ReferencesOfGoneObjectsAreForgotten) {
    const auto before = ParamRef::registered();
    for (int i = 0; i < 500; ++i) {
        auto h = ParamRef::callback([](const Json&) {});
        (void)ParamRef::ref(h);
    }
    // Each handle dies at the end of its round, so 500 rounds must not let the table grow.
    EXPECT_LE(ParamRef::registered(), before);
}

}  // namespace
}  // namespace zentrove
