#include <gtest/gtest.h>

#include "platform/amf/Amf3.h"

using namespace zentrove::platform;
using json = Json;
using Bytes = std::vector<uint8_t>;

namespace {

json readOk(const Bytes& bytes) {
    auto r = Amf3::read(bytes);
    EXPECT_TRUE(r.value.has_value()) << r.error;
    return r.value.value_or(json("<error>"));
}

TEST(Amf3, IntegersAtTheVariableLengthAndTwentyNineBitBoundaries) {
    struct Case {
        int64_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x04, 0x00}},
        {127, {0x04, 0x7F}},
        {128, {0x04, 0x81, 0x00}},
        {16383, {0x04, 0xFF, 0x7F}},
        {16384, {0x04, 0x81, 0x80, 0x00}},
        {2097151, {0x04, 0xFF, 0xFF, 0x7F}},
        {2097152, {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {-268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},
        // Beyond 29 bits a whole number goes as a double.
        {268435456, {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(*Amf3::write(json(c.value)), c.bytes) << c.value;
        json back = readOk(c.bytes);
        EXPECT_EQ(back.get<double>(), static_cast<double>(c.value)) << c.value;
    }
}

TEST(Amf3, DoublesTextsBooleansAndNull) {
    EXPECT_EQ(readOk({0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}), json(1.5));
    EXPECT_EQ(*Amf3::write(json(1.5)), (Bytes{0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(readOk({0x06, 0x07, 'a', 'b', 'c'}), json("abc"));
    EXPECT_EQ(readOk({0x06, 0x01}), json(""));
    EXPECT_EQ(readOk({0x02}), json(false));
    EXPECT_EQ(readOk({0x03}), json(true));
    EXPECT_TRUE(readOk({0x01}).is_null());
    EXPECT_TRUE(readOk({0x00}).is_null());
    // A date comes back as its milliseconds.
    EXPECT_EQ(readOk({0x08, 0x01, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}), json(1.0));
    // Bytes that are no UTF-8 become the replacement character.
    EXPECT_EQ(readOk({0x06, 0x03, 0xFF}), json("\xEF\xBF\xBD"));
}

TEST(Amf3, StringsObjectsAndTraitsByReference) {
    // ["ab", "ab"]: the second by string reference 0.
    EXPECT_EQ(readOk({0x09, 0x05, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x00}), json({"ab", "ab"}));
    // [{a:1}, ref]: the outer array is object 0, the inner object 1.
    EXPECT_EQ(readOk({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02}),
              json::parse(R"([{"a":1},{"a":1}])"));
    // Two objects of class "P" with sealed x and y; the second by traits reference 0.
    EXPECT_EQ(readOk({0x09, 0x05, 0x01, 0x0A, 0x23, 0x03, 'P',  0x03, 'x',  0x03, 'y',
                      0x04, 0x01, 0x04, 0x02, 0x0A, 0x01, 0x04, 0x03, 0x04, 0x04}),
              json::parse(R"([{"x":1,"y":2},{"x":3,"y":4}])"));
    // Sealed and dynamic members in one object; the member name "a" reused by reference.
    EXPECT_EQ(readOk({0x0A, 0x1B, 0x01, 0x03, 'a', 0x04, 0x05, 0x03, 'b', 0x06, 0x00, 0x01}),
              json::parse(R"({"a":5,"b":"a"})"));
}

TEST(Amf3, ArraysWithNamedEntriesBecomeObjects) {
    EXPECT_EQ(readOk({0x09, 0x03, 0x03, 'k', 0x04, 0x07, 0x01, 0x04, 0x08}), json::parse(R"({"k":7,"0":8})"));
}

TEST(Amf3, NestedValuesRoundTrip) {
    json value = json::parse(R"({
        "name": "玩家一", "level": 12, "coins": 123456789012, "ratio": 0.25, "vip": false,
        "cards": [{"id": 1011, "level": 3}, {"id": 1012, "level": 3, "tags": ["a", "b", "a"]}],
        "empty": {}, "none": null, "list": [], "neg": -268435456, "big": 4294967296
    })");
    json back = readOk(*Amf3::write(value));
    EXPECT_EQ(back, value);
    auto bin = json::binary({1, 2, 3});
    EXPECT_EQ(readOk(*Amf3::write(bin)), bin);
}

TEST(Amf3, AMemberWithTheEmptyNameIsKept) {
    const json cases[] = {
        json::parse(R"({"": 1, "a": 2})"),
        json::parse(R"([{"a": 1}, {"": "x", "b": {"": null}}, {"c": 3}])"),  // the shared traits after others
        json::parse(R"([{"": 0}, {"a": 1}, {"b": 2}])"),                     // and before them
    };
    for (const auto& value : cases) EXPECT_EQ(readOk(*Amf3::write(value)), value) << value.dump();
    // The member goes as the one sealed member of inline traits.
    EXPECT_EQ(*Amf3::write(json::parse(R"({"": true})")), (Bytes{0x0A, 0x1B, 0x01, 0x01, 0x03, 0x01}));
}

TEST(Amf3, RepeatedNamesAndShapesAreWrittenByReference) {
    json one = json::array({json{{"cardId", 1}}});
    json three = json::array({json{{"cardId", 1}}, json{{"cardId", 2}}, json{{"cardId", 3}}});
    // Each further object costs its marker, its traits reference, the name reference and the value.
    EXPECT_EQ(Amf3::write(three)->size() - Amf3::write(one)->size(), 2u * 6u);
}

TEST(Amf3, TrailingBytesAreNotRead) {
    auto r = Amf3::read(Bytes{0x04, 0x05, 0x00, 0x00, 0x00});
    ASSERT_TRUE(r.value.has_value());
    EXPECT_EQ(*r.value, json(5));
    EXPECT_EQ(r.consumed, 2u);
}

TEST(Amf3, BadInputIsAnErrorValue) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"string without length", {0x06}},
        {"string past the end", {0x06, 0x0B, 'a'}},
        {"huge dense count", {0x09, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"bad string reference", {0x06, 0x02}},
        {"bad object reference", {0x0A, 0x04}},
        {"bad traits reference", {0x0A, 0x05}},
        {"unknown marker", {0x20}},
        {"externalizable", {0x0A, 0x07, 0x01}},
        {"cycle", {0x09, 0x03, 0x01, 0x09, 0x00}},
        {"double past the end", {0x05, 0x01, 0x02}},
        {"vector past the end", {0x0D, 0x09, 0x00, 0x00, 0x00}},
    };
    for (const auto& [name, bytes] : cases) {
        auto r = Amf3::read(bytes);
        EXPECT_FALSE(r.value.has_value()) << name;
        EXPECT_FALSE(r.error.empty()) << name;
        EXPECT_FALSE(r.overLimit) << name;
    }
}

TEST(Amf3, NestingBeyondTheDepthLimitIsRefused) {
    Bytes deep;
    for (int i = 0; i < 1000; ++i) deep.insert(deep.end(), {0x09, 0x03, 0x01});
    deep.push_back(0x01);
    auto r = Amf3::read(deep);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_NE(r.error.find("nested too deep"), std::string::npos) << r.error;
}

TEST(Amf3, ReferencesThatWouldMultiplyTheValueAreRefused) {
    // Every array holds its predecessor twice: 2^40 values if copied out.
    Bytes bomb = {0x09, 0x51, 0x01, 0x09, 0x03, 0x01, 0x04, 0x01};  // 40 entries; the first is [1]
    for (uint32_t index = 1; index < 40; ++index) {
        bomb.insert(bomb.end(), {0x09, 0x05, 0x01});
        for (int twice = 0; twice < 2; ++twice) {
            bomb.push_back(0x0A);
            uint32_t header = index << 1;
            if (header >= 0x80) bomb.push_back(static_cast<uint8_t>(0x80 | (header >> 7)));
            bomb.push_back(static_cast<uint8_t>(header & 0x7F));
        }
    }
    auto r = Amf3::read(bomb);
    EXPECT_FALSE(r.value.has_value());
    EXPECT_NE(r.error.find("too many values"), std::string::npos) << r.error;
}

TEST(Amf3, DeepAndWideValuesAreRefusedBeforeTheirCopiesPileUp) {
    // 200 levels, each holding a wide list: copying every level into the reference table would cost depth times size.
    Bytes wide;
    const Bytes header = {0x09, 0x81, 0x9C, 0x23, 0x01};  // 10,001 entries, none named
    for (int level = 0; level < 200; ++level) wide.insert(wide.end(), header.begin(), header.end());
    wide.insert(wide.end(), 10001, 0x01);                                            // the innermost level
    for (int level = 1; level < 200; ++level) wide.insert(wide.end(), 10000, 0x01);  // each outer level after it
    auto w = Amf3::read(wide);
    EXPECT_FALSE(w.value.has_value());
    EXPECT_NE(w.error.find("nested too deep for their size"), std::string::npos) << w.error;
}

// The variable-length header of a length or count n with the inline flag.
Bytes inlineHeader(uint32_t n) {
    uint32_t v = (n << 1) | 1;
    if (v < 0x80) return {static_cast<uint8_t>(v)};
    if (v < 0x4000) return {static_cast<uint8_t>(0x80 | (v >> 7)), static_cast<uint8_t>(v & 0x7F)};
    return {static_cast<uint8_t>(0x80 | (v >> 14)), static_cast<uint8_t>(0x80 | ((v >> 7) & 0x7F)),
            static_cast<uint8_t>(v & 0x7F)};
}

TEST(Amf3, ShortReferencesToALongTextAreRefusedBeforeTheyFillTheMemory) {
    // A list of 4,096 entries: a text of 64 KiB first, then references to it.
    // Copied out they would make 256 MiB of text from 72 KiB of input.
    const std::string text(64 * 1024, 'a');
    auto list = [&](const Bytes& first, const Bytes& reference) {
        Bytes out = {0x09};
        for (uint8_t b : inlineHeader(4096)) out.push_back(b);
        out.push_back(0x01);  // no named entries
        out.insert(out.end(), first.begin(), first.end());
        for (int i = 1; i < 4096; ++i) out.insert(out.end(), reference.begin(), reference.end());
        return out;
    };
    Bytes textValue = {0x06};
    for (uint8_t b : inlineHeader(static_cast<uint32_t>(text.size()))) textValue.push_back(b);
    textValue.insert(textValue.end(), text.begin(), text.end());
    Bytes object = {0x0A, 0x0B, 0x01, 0x03, 't'};  // an anonymous dynamic object {t: text}
    object.insert(object.end(), textValue.begin(), textValue.end());
    object.push_back(0x01);
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"string references", list(textValue, {0x06, 0x00})},
        {"object references", list(object, {0x0A, 0x02})},  // object 1: the outer list is object 0
    };
    for (const auto& [name, bytes] : cases) {
        auto r = Amf3::read(bytes);
        EXPECT_FALSE(r.value.has_value()) << name;
        EXPECT_TRUE(r.overLimit) << name;
        EXPECT_NE(r.error.find("too much text"), std::string::npos) << name << ": " << r.error;
    }
    // Dictionaries keyed by dictionaries: every key's text escapes the one inside it, doubling at each level.
    Bytes keyedByKeys;
    for (int level = 0; level < 40; ++level) keyedByKeys.insert(keyedByKeys.end(), {0x11, 0x03, 0x00});
    keyedByKeys.insert(keyedByKeys.end(), {0x06, 0x03, 'a'});
    keyedByKeys.insert(keyedByKeys.end(), 40, 0x01);
    auto nested = Amf3::read(keyedByKeys);
    EXPECT_FALSE(nested.value.has_value());
    EXPECT_TRUE(nested.overLimit);
    EXPECT_NE(nested.error.find("too much text"), std::string::npos) << nested.error;
    // Two levels read as the keys' texts.
    Bytes twoLevels = {0x11, 0x03, 0x00, 0x11, 0x03, 0x00, 0x06, 0x03, 'a', 0x01, 0x03};
    EXPECT_EQ(readOk(twoLevels), json({{R"({"a":null})", true}}));
    // A few references to the same text are fine.
    Bytes few = {0x09, 0x07, 0x01};
    few.insert(few.end(), textValue.begin(), textValue.end());
    few.insert(few.end(), {0x06, 0x00, 0x06, 0x00});
    EXPECT_EQ(readOk(few), json({text, text, text}));
}

}  // namespace
