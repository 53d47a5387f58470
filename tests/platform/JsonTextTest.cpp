#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/JsonText.h"

using zentrove::Json;
using zentrove::platform::dumpJsonText;
using zentrove::platform::kJsonMaxDepth;
using zentrove::platform::parseJsonText;

namespace {

// The same tree: kinds, member order, and doubles to the bit; == alone would
// let 1 equal 1.0 and {"a","b"} equal {"b","a"}.
::testing::AssertionResult sameTree(const Json& a, const Json& b, const std::string& at = "$") {
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << at << ": kind " << a.type_name() << " vs " << b.type_name() << " (" << static_cast<int>(a.type())
               << " vs " << static_cast<int>(b.type()) << ")";
    switch (a.type()) {
        case Json::value_t::object: {
            const auto& x = a.get_ref<const Json::object_t&>();
            const auto& y = b.get_ref<const Json::object_t&>();
            if (x.size() != y.size()) return ::testing::AssertionFailure() << at << ": member count";
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j) {
                if (i->first != j->first)
                    return ::testing::AssertionFailure() << at << ": key " << i->first << " vs " << j->first;
                if (auto r = sameTree(i->second, j->second, at + "." + i->first); !r) return r;
            }
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": length";
            for (size_t i = 0; i < a.size(); ++i)
                if (auto r = sameTree(a[i], b[i], at + "[" + std::to_string(i) + "]"); !r) return r;
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::number_float:
            if (std::bit_cast<uint64_t>(a.get<double>()) != std::bit_cast<uint64_t>(b.get<double>()))
                return ::testing::AssertionFailure() << at << ": " << a.get<double>() << " vs " << b.get<double>();
            return ::testing::AssertionSuccess();
        default:
            if (a != b) return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
            return ::testing::AssertionSuccess();
    }
}

std::string nested(int depth, const char* open, const char* close, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

std::string manyMembers(int n, bool repeatFirst) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    if (repeatFirst) s += "\"k0\":\"again\",\"k7\":[7],";
    s.back() = '}';
    return s;
}

// The fast reader must read every text as the reference reader does, or refuse what it refuses.
TEST(JsonTextTest, ReadsEveryTextAsTheReferenceReaderDoes) {
    const std::vector<std::string> texts = {
        // structure and member order
        R"({"z":1,"a":2,"m":{"y":[1,2,{"b":null,"a":true}],"x":false}})",
        "[]",
        "{}",
        "[[],{},[{}]]",
        " \t\n\r[1] \n",
        "null",
        "true",
        "false",
        "0",
        R"("text")",
        // repeated keys: first place, last value, small objects and large ones
        R"({"a":1,"b":2,"a":3})",
        R"({"a":{"x":1},"a":{"y":2}})",
        R"({"":1,"":2})",
        manyMembers(40, true),
        manyMembers(40, false),
        manyMembers(14, true),  // 16 members: the largest object looked up without an index
        manyMembers(15, true),  // 17: the smallest with one
        // keys alike in length and first and last byte, repeated or not
        R"({"axb":1,"ayb":2,"azb":3,"ayb":4,"axb":{"n":[1]}})",
        R"({"ab":1,"a\u0062":2,"ab":3})",
        R"([{"k":1,"k":2},{"k":[{"k":3,"k":4}],"j":5,"k":{"k":6}}])",
        // integers at the edges of 64 bits, and beyond
        "1",
        "-1",
        "9223372036854775807",
        "-9223372036854775808",
        "9223372036854775808",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775809",
        "123456789012345678901234567890",
        "-123456789012345678901234567890",
        "[18446744073709551616,1]",
        // doubles
        "0.1",
        "-0.0",
        "1.0",
        "1E2",
        "1e-2",
        "2.5E+3",
        "1.7976931348623157e308",
        "4.9e-324",
        "2.2250738585072014e-308",
        "1e-400",
        "-1e-400",
        "0.30000000000000004",
        "3.141592653589793238462643383279",
        "1e400",
        "-1e400",
        // strings, escapes, unicode
        R"("\"\\\/\b\f\n\r\t")",
        R"("\u0000\u001f\u00e9\u4e2d")",
        R"("\ud83d\ude00")",
        R"("\uD83D\uDE00")",
        "\"\xe7\x8e\xa9\xe5\xae\xb6\"",
        "\"\xf0\x9f\x98\x80\"",
        "\"\x7f\"",
        R"({"\u0061":1,"a":2})",
        // invalid escapes and surrogates
        R"("\ud800")",
        R"("\udc00")",
        R"("\ud800\u0041")",
        R"("\ud800x")",
        R"("\x")",
        R"("\u12")",
        R"("\u12g4")",
        // invalid UTF-8
        "\"\xff\"",
        "\"\xc0\x80\"",
        "\"\xc1\xbf\"",
        "\"\xed\xa0\x80\"",
        "\"\xf4\x90\x80\x80\"",
        "\"\xe4\xbd\"",
        "\"\x80\"",
        "\"a\xf8\x88\x80\x80\x80\"",
        "\xe4\xbd\xa0",
        // malformed or truncated
        "",
        " ",
        "[1,]",
        "{\"a\":1,}",
        "[1 2]",
        "{\"a\" 1}",
        "{a:1}",
        "{\"a\":}",
        "[1]x",
        "1 2",
        "[",
        "{",
        "[1",
        "{\"a\":1",
        "\"open",
        "01",
        "-01",
        "1.",
        ".5",
        "+1",
        "-",
        "1e",
        "1e+",
        "NaN",
        "Infinity",
        "nul",
        "tru",
        "\"a\x01\"",
        "\"tab\there\"",
        "[1]\f",
        "\x00",
        std::string("[1]\x00", 4),
        "/* no */1",
        "'a'",
        // a leading byte order mark is skipped by the reference reader
        "\xef\xbb\xbf[1,2]",
        "\xef\xbb\xbf",
        "\xef\xbb[1]",
        // nesting up to the bound
        nested(kJsonMaxDepth, "[", "]"),
        nested(kJsonMaxDepth, "{\"a\":", "}"),
        nested(kJsonMaxDepth - 1, "[", "]", "[]"),
        nested(kJsonMaxDepth - 1, "[", "]", "18446744073709551616"),
        nested(100, "[", "]", "[1,"),
    };
    for (const std::string& text : texts) {
        const Json fast = parseJsonText(text);
        const Json reference = Json::parse(text.begin(), text.end(), nullptr, false);
        EXPECT_TRUE(sameTree(fast, reference)) << "text: " << text.substr(0, 80);
        // With spare bytes after the text (the codec's case) the answer is the same.
        std::string padded = text + std::string(zentrove::platform::kJsonReadAhead, '\0');
        const Json fromPadded =
            parseJsonText(std::string_view(padded.data(), text.size()), zentrove::platform::kJsonReadAhead);
        EXPECT_TRUE(sameTree(fromPadded, reference)) << "padded text: " << text.substr(0, 80);
    }
}

// Deeper containers are refused, where the reference reader would build a
// value that writing out or comparing recursively cannot survive.
TEST(JsonTextTest, RefusesContainersNestedBeyondTheBound) {
    const std::vector<std::string> texts = {
        nested(kJsonMaxDepth + 1, "[", "]"),
        nested(kJsonMaxDepth + 1, "{\"a\":", "}"),
        nested(100000, "[", "]"),
        // the same through the reference reader's path (a byte order mark, a huge integer)
        "\xef\xbb\xbf" + nested(kJsonMaxDepth + 1, "[", "]"),
        nested(kJsonMaxDepth + 1, "[", "]", "18446744073709551616"),
    };
    for (const std::string& text : texts)
        EXPECT_TRUE(parseJsonText(text).is_discarded()) << "depth of " << text.substr(0, 20) << "... " << text.size();
}

// Integers keep their kind: non-negative ones read as unsigned, negative ones
// as signed, too large ones as doubles; -0 is the integer zero.
TEST(JsonTextTest, NumbersKeepTheirKindAndValue) {
    EXPECT_EQ(parseJsonText("18446744073709551615").get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(parseJsonText("-9223372036854775808").get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(parseJsonText("7").is_number_unsigned());
    EXPECT_TRUE(parseJsonText("-7").is_number_integer() && !parseJsonText("-7").is_number_unsigned());
    EXPECT_TRUE(parseJsonText("18446744073709551616").is_number_float());
    EXPECT_EQ(parseJsonText("18446744073709551616").get<double>(), 18446744073709551616.0);
    const Json minusZero = parseJsonText("-0");
    EXPECT_TRUE(minusZero.is_number_integer());
    EXPECT_EQ(minusZero, Json(0));
    EXPECT_EQ(minusZero.dump(), "0");
    EXPECT_TRUE(std::signbit(parseJsonText("-0.0").get<double>()));
}

// The writer must write every value as the reference writer does.
TEST(JsonTextTest, WritesEveryValueAsTheReferenceWriterDoes) {
    Json members = Json::object();
    members["z"] = 1;
    members["a"] = Json::array({1, "x", nullptr});
    const std::vector<Json> values = {
        members,
        Json::parse(R"({"m":{"y":[1,2,{"b":null,"a":true}],"x":false},"e":{},"f":[]})"),
        Json(0),
        Json(-1),
        Json(std::numeric_limits<int64_t>::min()),
        Json(std::numeric_limits<uint64_t>::max()),
        Json(0.1),
        Json(1.0),
        Json(-0.0),
        Json(1e300),
        Json(5e-324),
        Json(123456789.125),
        Json(std::numeric_limits<double>::quiet_NaN()),
        Json(std::numeric_limits<double>::infinity()),
        Json(-std::numeric_limits<double>::infinity()),
        Json(true),
        Json(nullptr),
        Json(""),
        Json("plain"),
        Json("\"\\/\b\f\n\r\t"),
        Json(std::string("\x00\x01\x1f\x7f", 4)),
        Json("\xe7\x8e\xa9\xe5\xae\xb6 \xf0\x9f\x98\x80"),
        // broken UTF-8 is replaced as the reference writer replaces it
        Json("a\xff"
             "b"),
        Json("\xc0\x80"),
        Json("\xed\xa0\x80"),
        Json("\xe4\xbd"),
        Json("x\xf4\x90\x80\x80y"),
        Json::object({{"k\xff", "v"}, {"\n", 1}}),
        Json::binary({1, 2, 3}),
    };
    for (const Json& v : values)
        EXPECT_EQ(dumpJsonText(v), v.dump(-1, ' ', false, Json::error_handler_t::replace)) << v.type_name();
}

}  // namespace
