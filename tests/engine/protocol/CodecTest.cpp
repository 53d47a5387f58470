/*
 * Checks the wire formats byte by byte, from the outer package over the message inside it to the
 * body, which is JSON text or coded by a schema. Expected bytes are written out by hand, or read
 * from a fixture, and many cases are decoded again to show that both directions agree. Bodies that
 * arrive as JSON must be raw deflate, while those sent are plain text, so tests of decoding pack
 * their input first. Route codes and schemas are static tables, set up by each test that needs
 * them and cleared around it by the fixture. The remaining tests cover the inflater's limits and
 * its reasons for refusing a stream.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "engine/protocol/ByteInput.h"
#include "engine/protocol/Message.h"
#include "engine/protocol/Package.h"
#include "engine/protocol/Protobuf.h"
#include "engine/protocol/ProtocolError.h"
#include "engine/protocol/Routedic.h"
#include "platform/codec/RawDeflate.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

// Takes ints so that numbers and character literals can stand in one list, as in {0x0A, 0x03,
// 'a'}; each is cut to a byte.
Bytes bytesOf(std::initializer_list<int> v) {
    Bytes out;
    for (int b : v) out.push_back(static_cast<uint8_t>(b));
    return out;
}

Bytes deflated(const std::string& text) {
    return platform::RawDeflate::deflate(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Routedic and Protobuf keep their tables in static state, so they are emptied before and after
// each test. Without that, a route code or schema from one test would change the bytes of the
// next.
class CodecTest : public test::TestRuntime {
protected:
    void SetUp() override {
        TestRuntime::SetUp();
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
    }
    void TearDown() override {
        Routedic::init(nullptr);
        Protobuf::init(nullptr);
        TestRuntime::TearDown();
    }
};

}  // namespace

TEST_F(CodecTest, PackageHeadersAreTypeAndBigEndianLength) {
    Package p;
    EXPECT_EQ(p.encode(Package::TYPE_HEARTBEAT), bytesOf({3, 0, 0, 0}));
    EXPECT_EQ(p.encode(Package::TYPE_HANDSHAKE_ACK), bytesOf({2, 0, 0, 0}));
    // The length takes three bytes, highest first: 70000 is 0x011170, hence 01 11 70 after the
    // type byte. A body this large is needed to fill the third byte.
    Bytes big(70000, 0x55);
    Bytes out = p.encode(Package::TYPE_DATA, &big);
    ASSERT_EQ(out.size(), 70004u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4), bytesOf({0x04, 0x01, 0x11, 0x70}));
}

TEST_F(CodecTest, PackageDecodeWaitsForAMissingBodyWithTheHeaderConsumed) {
    Package p;
    // The header promises five body bytes and two are there. Decoding leaves these two unread but
    // has already consumed the header, so type and length must be kept from the record: they
    // cannot be read from the input again.
    ByteInput in(bytesOf({4, 0, 0, 5, 1, 2}));
    PackageRecord rec = p.decode(in);
    EXPECT_EQ(rec.type, 4);
    EXPECT_EQ(rec.length, 5);
    EXPECT_FALSE(rec.body.has_value());
    EXPECT_EQ(in.bytesAvailable(), 2u);
    EXPECT_TRUE(logHas("[DEBUG] [Package] no enough length for current type:4"));

    // A length of 0 is a complete package. Its body is present and empty, unlike the absent body
    // above that means more bytes are needed.
    ByteInput empty(bytesOf({3, 0, 0, 0}));
    rec = p.decode(empty);
    ASSERT_TRUE(rec.body.has_value());
    EXPECT_TRUE(rec.body->empty());
}

TEST_F(CodecTest, MessageEncodingOfFlagIdAndRoute) {
    // The first byte holds the message type times two, plus 1 when the route travels as a code. A
    // request is type 0 and a notify type 1, which gives 0x00, 0x01 and 0x02 in the cases below.
    Routedic::init(json{{"area.handler.coded", 258}, {"zero.route", 0}});
    Message m;
    const std::string enter = "connector.entryHandler.enter";
    Bytes req = m.encode(5, enter, json{{"a", 1}});
    // Flag, id 5 and the route's length, 28, which is the number of characters in the route that
    // follows.
    Bytes head = bytesOf({0x00, 0x05, 0x1C});
    head.insert(head.end(), enter.begin(), enter.end());
    std::string jsonText = R"({"a":1})";
    head.insert(head.end(), jsonText.begin(), jsonText.end());
    EXPECT_EQ(req, head);

    // The code 258 is 0x0102 and goes out as two bytes, highest first, in place of the length and
    // the text.
    EXPECT_EQ(m.encode(5, "area.handler.coded", json::object()), bytesOf({0x01, 0x05, 0x01, 0x02, '{', '}'}));

    // Id 0 makes the message a notify: no id is written, and the route follows the flag directly.
    Bytes notify = m.encode(0, "n", json::object());
    EXPECT_EQ(notify, bytesOf({0x02, 0x01, 'n', '{', '}'}));

    // A code of 0 travels as text.
    Bytes zero = m.encode(0, "zero.route", json::object());
    EXPECT_EQ(zero[0], 0x02);
    EXPECT_EQ(zero[1], 10);

    // Ids go out in groups of seven bits, the highest group first, with the top bit set on all but
    // the last: 300 = 2 x 128 + 44 gives 82 2C. Schema integers use the opposite group order,
    // where 300 is AC 02.
    Bytes id300 = m.encode(300, "r", json::object());
    EXPECT_EQ(Bytes(id300.begin(), id300.begin() + 3), bytesOf({0x00, 0x82, 0x2C}));
}

TEST_F(CodecTest, MessageDecodeOfResponsePushAndIds) {
    // A response carries only its id, so the route comes from this lookup, which here knows 300
    // and 7 and nothing else.
    Message m([](int id) -> std::optional<std::string> {
        if (id == 300 || id == 7) return std::string("some.route");
        return std::nullopt;
    });
    Bytes body = deflated(R"({"ok":true})");
    Bytes resp = bytesOf({0x04, 0x82, 0x2C});
    resp.insert(resp.end(), body.begin(), body.end());
    MessageRecord r = m.decode(resp);
    EXPECT_EQ(r.type, Message::TYPE_RESPONSE);
    EXPECT_EQ(r.id, 300);
    EXPECT_EQ(r.route, "some.route");
    EXPECT_EQ(r.body, json({{"ok", true}}));

    Routedic::init(json{{"onThing", 9}});
    // Flag 7 is a push (type 3) with a coded route: 2 x 3 + 1. Pushes have no id, so the two bytes
    // after the flag are already the code, 9.
    Bytes push = bytesOf({0x07, 0x00, 0x09});
    push.insert(push.end(), body.begin(), body.end());
    r = m.decode(push);
    EXPECT_EQ(r.type, Message::TYPE_PUSH);
    EXPECT_EQ(r.route, "onThing");

    Routedic::init(nullptr);
    // The same bytes without the dictionary still decode; only the route is left empty, so callers
    // must check it.
    r = m.decode(push);
    EXPECT_FALSE(r.route.has_value());

    // Id 8 is unknown to the lookup. The body is valid, so the error can only come from the id,
    // and it has a type of its own that tells it from damaged input.
    Bytes orphan = bytesOf({0x04, 0x08});
    orphan.insert(orphan.end(), body.begin(), body.end());
    EXPECT_THROW(m.decode(orphan), UnknownResponseError);
}

TEST_F(CodecTest, ReceivedBodiesThatAreNotDeflatedJsonFail) {
    Message m([](int) { return std::optional<std::string>("r"); });
    struct Case {
        const char* name;
        Bytes body;
    };
    std::string plain = R"({"a":1})";
    std::vector<Case> cases = {
        {"plain json", Bytes(plain.begin(), plain.end())},
        {"deflated non-json", deflated("not json")},
        {"truncated deflate",
         [&] {
             // The repeated text is only there to pack; cutting the packed bytes in half leaves a
             // stream without its end.
             Bytes b = deflated(R"({"a":"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})");
             b.resize(b.size() / 2);
             return b;
         }()},
        // Writing such a body out or comparing it would run out of stack.
        {"nested too deeply", deflated(std::string(100000, '[') + std::string(100000, ']'))},
        {"repeated value after its end", deflated(R"({"a":1}{"a":1})")},
        {"broken UTF-8 in a text", deflated("[\"\xff\"]")},
    };
    for (const auto& c : cases) {
        // Each case gets the same valid header, a response with id 1 that the lookup knows, so
        // that only the body can be the cause of the error.
        Bytes msg = bytesOf({0x04, 0x01});
        msg.insert(msg.end(), c.body.begin(), c.body.end());
        EXPECT_THROW(m.decode(msg), ProtocolError) << c.name;
    }
    // The byte 'x' stands where the route's length belongs and reads as 120, with nothing behind
    // it.
    EXPECT_THROW(m.decode(bytesOf({0x06, 'x'})), ProtocolError) << "push route longer than the message";
    // The top bit of 0x81 announces another byte of the id, and the message ends there.
    EXPECT_THROW(m.decode(bytesOf({0x04, 0x81})), ProtocolError) << "id cut off";
    EXPECT_THROW(m.decode(Bytes{}), ProtocolError) << "empty message";
}

// Bodies read as JSON text always read: member order, repeated keys, number
// kinds and escapes as the reference reader gives them.
TEST_F(CodecTest, ReceivedJsonBodiesKeepOrderKindsAndTexts) {
    Message m([](int) { return std::optional<std::string>("r"); });
    // Holds the cases where readers tend to differ. 18446744073709551615 is the largest 64-bit
    // whole number and stays exact, while one more becomes a floating value; 1E2 is floating too
    // and prints as 100.0. The second "a" replaces the value of the first but keeps its place
    // before "z2", and the surrogate pair becomes one four-byte UTF-8 character.
    const std::string text =
        R"({"z":[1,-2,18446744073709551615,18446744073709551616,0.5,1E2],"a":{"y":"\u00e9\n","x":null},)"
        R"("z2":"\ud83d\ude00","a":{"y":true}})";
    Bytes msg = bytesOf({0x04, 0x01});
    const Bytes body = deflated(text);
    msg.insert(msg.end(), body.begin(), body.end());
    const MessageRecord rec = m.decode(msg);
    EXPECT_EQ(rec.body.dump(), Json::parse(text).dump());
    EXPECT_EQ(rec.body.dump(), R"({"z":[1,-2,18446744073709551615,1.8446744073709552e+19,0.5,100.0],"a":{"y":true},)"
                               "\"z2\":\"\xf0\x9f\x98\x80\"}");
    EXPECT_TRUE(rec.body["z"][0].is_number_unsigned());
    EXPECT_TRUE(rec.body["z"][1].is_number_integer());
    EXPECT_TRUE(rec.body["z"][3].is_number_float());
}

TEST_F(CodecTest, RoutedicMapsBothWays) {
    Routedic::init(json{{"a.b.c", 1}, {"d.e.f", 300}});
    EXPECT_EQ(Routedic::getID("d.e.f"), 300);
    // An unknown route gives 0, not an empty optional as an unknown code does. This is why a route
    // whose real code is 0 has to travel as text.
    EXPECT_EQ(Routedic::getID("nope"), 0);
    EXPECT_EQ(Routedic::getName(1), "a.b.c");
    EXPECT_FALSE(Routedic::getName(2).has_value());
}

namespace {

// Builds a schema with a single field. Encoding finds the field by name and decoding finds it by
// number through __tags, so both entries must agree: for tag 1 and name "f" the table is {"1":
// "f"}.
json fieldSchema(const std::string& option, const std::string& type, int tag, const std::string& name) {
    json d = json::object();
    d[name] = {{"option", option}, {"type", type}, {"tag", tag}};
    d["__tags"] = {{std::to_string(tag), name}};
    d["__messages"] = json::object();
    return d;
}

}  // namespace

TEST_F(CodecTest, SchemaValueCodings) {
    struct Case {
        std::string option, type;
        int tag;
        json value;
        Bytes expected;
    };
    // A field starts with a key, its tag times 8 plus a wire type: tag 1 gives 08 for a varint, 0D
    // for a float, 09 for a double and 0A for a string. Tag 16 with a string is 130 and needs two
    // bytes, 82 01. Repeated numbers write the key once, then 3 and the three values, while
    // repeated strings write the key before each element. Both signed types use zigzag, so -1
    // becomes 1 and 1 becomes 2.
    std::vector<Case> cases = {
        {"required", "uInt32", 1, 300, bytesOf({0x08, 0xAC, 0x02})},
        {"required", "uInt32", 1, 0, bytesOf({0x08, 0x00})},
        {"required", "sInt32", 1, -1, bytesOf({0x08, 0x01})},
        {"required", "int32", 1, 1, bytesOf({0x08, 0x02})},
        {"required", "int32", 1, -2, bytesOf({0x08, 0x03})},
        {"required", "float", 1, 1.0, bytesOf({0x0D, 0x00, 0x00, 0x80, 0x3F})},
        {"required", "double", 1, 1.0, bytesOf({0x09, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"required", "string", 1, "abc", bytesOf({0x0A, 0x03, 'a', 'b', 'c'})},
        {"required", "string", 16, "x", bytesOf({0x82, 0x01, 0x01, 'x'})},
        {"repeated", "uInt32", 4, json::array({1, 2, 3}), bytesOf({0x20, 0x03, 0x01, 0x02, 0x03})},
        {"repeated", "string", 2, json::array({"a", "b"}), bytesOf({0x12, 0x01, 'a', 0x12, 0x01, 'b'})},
        {"repeated", "uInt32", 4, json::array(), Bytes{}},
    };
    for (const auto& c : cases) {
        json schema = fieldSchema(c.option, c.type, c.tag, "f");
        // Encoding reads the client table and decoding the server table, so a round trip needs the
        // schema in both.
        Protobuf::init(json{{"client", {{"r", schema}}}, {"server", {{"r", schema}}}});
        json msg = {{"f", c.value}};
        auto enc = Protobuf::encode("r", msg);
        ASSERT_TRUE(enc.has_value());
        EXPECT_EQ(*enc, c.expected) << c.type << " " << c.value.dump();
        auto dec = Protobuf::decode("r", enc->data(), enc->size());
        ASSERT_TRUE(dec.has_value());
        // An empty array leaves no trace in the bytes, so it comes back as a missing field and not
        // as an empty array.
        if (c.value.is_array() && c.value.empty()) {
            EXPECT_EQ(*dec, json::object());
        } else {
            EXPECT_EQ(*dec, msg) << c.type;
        }
    }
    // Two Chinese characters take six bytes.
    json schema = fieldSchema("required", "string", 1, "f");
    Protobuf::init(json{{"client", {{"r", schema}}}});
    auto enc = Protobuf::encode("r", json{{"f", "玩家"}});
    // The byte after the key is the length, which counts UTF-8 bytes, three for each of these
    // characters, not characters.
    EXPECT_EQ((*enc)[1], 0x06);
}

TEST_F(CodecTest, SchemaIntegersGivenAsOtherValuesReadLikeAnyLooseValue) {
    json schema = fieldSchema("required", "uInt32", 1, "f");
    Protobuf::init(json{{"client", {{"r", schema}}}});
    // "12abc" used to go out as 12.
    const std::pair<json, Bytes> cases[] = {
        {"300", bytesOf({0x08, 0xAC, 0x02})}, {" 300 ", bytesOf({0x08, 0xAC, 0x02})}, {"12abc", bytesOf({0x08, 0x00})},
        {2.7, bytesOf({0x08, 0x02})},         {true, bytesOf({0x08, 0x01})},          {nullptr, bytesOf({0x08, 0x00})},
    };
    // Text is read as a number only when all of it is one, apart from spaces around it: " 300 " is
    // 300, "12abc" is 0. Fractions are cut, so 2.7 gives 2; true counts as 1 and null as 0.
    for (const auto& [value, expected] : cases) {
        auto enc = Protobuf::encode("r", json{{"f", value}});
        ASSERT_TRUE(enc.has_value()) << value.dump();
        EXPECT_EQ(*enc, expected) << value.dump();
    }
}

// A number its field cannot hold is refused with the field named, never wrapped,
// clamped or converted with an undefined result; the edges of each range still go out.
TEST_F(CodecTest, SchemaNumbersOutsideTheirFieldAreAnEncodeError) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string type;
        json value;
        bool refused;
    };
    // The upper edge for uInt32 is 2147483647, because decoded integers are signed 32-bit and a
    // larger one would come back negative. The zigzag types have half that range, since zigzag
    // doubles the value: 1073741823 becomes 2147483646, and -1073741824 becomes 2147483647.
    // Fractions are cut before the check, so -0.5 goes out as 0. Figures outside the range, NaN
    // and infinities are refused, also when the number is given as text.
    const Case cases[] = {
        {"uInt32", 1e300, true},
        {"uInt32", -1, true},
        {"uInt32", -1e300, true},
        {"uInt32", 4294967296.0, true},
        {"uInt32", 2147483648.0, true},
        {"uInt32", "1e300", true},
        {"uInt32", nan, true},
        {"uInt32", inf, true},
        {"uInt32", 2147483647, false},
        {"uInt32", 0, false},
        {"uInt32", 2147483647.9, false},  // cut toward zero like any whole figure
        {"uInt32", -0.5, false},
        {"sInt32", 1e300, true},
        {"sInt32", -1e300, true},
        {"sInt32", 1073741824, true},
        {"sInt32", -1073741825, true},
        {"sInt32", 4294967296.0, true},
        {"sInt32", nan, true},
        {"sInt32", -inf, true},
        {"sInt32", 1073741823, false},
        {"sInt32", -1073741824, false},
        {"int32", 1e300, true},
        {"int32", -1073741825, true},
        {"int32", -1073741824, false},
        {"float", 1e300, true},
        {"float", -1e39, true},
        {"float", nan, true},
        {"float", inf, true},
        {"float", 3.0e38, false},
        {"double", nan, true},
        {"double", -inf, true},
        {"double", 1e300, false},
    };
    for (const auto& c : cases) {
        Protobuf::init(json{{"client", {{"r", fieldSchema("required", c.type, 1, "f")}}}});
        const std::string what = c.type + " " + c.value.dump();
        if (!c.refused) {
            EXPECT_NO_THROW(Protobuf::encode("r", json{{"f", c.value}})) << what;
            continue;
        }
        // Written as try and catch because the message matters as well: it must name the field and
        // its type, for example "field f (uInt32)".
        try {
            Protobuf::encode("r", json{{"f", c.value}});
            ADD_FAILURE() << what << " was encoded";
        } catch (const EncodeError& e) {
            EXPECT_NE(std::string(e.what()).find("field f (" + c.type + ")"), std::string::npos) << e.what();
        }
        // Inside a repeated field the same value is refused too.
        Protobuf::init(json{{"client", {{"r", fieldSchema("repeated", c.type, 1, "f")}}}});
        // The leading 1 is valid for each type, so the refusal comes from the second element and
        // shows that elements after the first are checked too.
        EXPECT_THROW(Protobuf::encode("r", json{{"f", json::array({1, c.value})}}), EncodeError) << what;
    }
    // The edges read back as sent.
    Protobuf::init(json{{"client", {{"r", fieldSchema("required", "uInt32", 1, "f")}}},
                        {"server", {{"r", fieldSchema("required", "uInt32", 1, "f")}}}});
    auto enc = Protobuf::encode("r", json{{"f", 2147483647}});
    ASSERT_TRUE(enc.has_value());
    EXPECT_EQ((*Protobuf::decode("r", enc->data(), enc->size()))["f"], 2147483647);
}

TEST_F(CodecTest, SchemaNestedMessagesAndUnknownKeys) {
    // Nested types are found in two places: Card in the __messages of the message that uses it,
    // Owner in the table beside the routes under the key "message Owner".
    json card = {{"id", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}},
                 {"__tags", {{"1", "id"}}},
                 {"__messages", json::object()}};
    json top = {{"cards", {{"option", "repeated"}, {"type", "Card"}, {"tag", 1}}},
                {"owner", {{"option", "optional"}, {"type", "Owner"}, {"tag", 2}}},
                {"__tags", {{"1", "cards"}, {"2", "owner"}}},
                {"__messages", {{"Card", card}}}};
    json owner = {{"uid", {{"option", "required"}, {"type", "uInt32"}, {"tag", 1}}},
                  {"__tags", {{"1", "uid"}}},
                  {"__messages", json::object()}};
    Protobuf::init(
        json{{"client", {{"r", top}, {"message Owner", owner}}}, {"server", {{"r", top}, {"message Owner", owner}}}});
    json msg = {{"cards", json::array({{{"id", 1}}, {{"id", 2}}})}, {"owner", {{"uid", 5}}}, {"unknown", 9}};
    auto enc = Protobuf::encode("r", msg);
    ASSERT_TRUE(enc);
    // Each nested message is a key, a byte length and its own fields. The two cards are 0A 02 08
    // 01 and 0A 02 08 02, the owner 12 02 08 05. The key "unknown" is dropped without an error.
    EXPECT_EQ(*enc, bytesOf({0x0A, 0x02, 0x08, 0x01, 0x0A, 0x02, 0x08, 0x02, 0x12, 0x02, 0x08, 0x05}));
    auto dec = Protobuf::decode("r", enc->data(), enc->size());
    msg.erase("unknown");
    EXPECT_EQ(*dec, msg);

    // An empty nested message arrives as length 0 and decodes to false.
    Bytes emptyOwner = bytesOf({0x12, 0x00});
    // The uid inside Owner is marked required, yet its absence is no error on decoding.
    EXPECT_EQ(*Protobuf::decode("r", emptyOwner.data(), emptyOwner.size()), json({{"owner", false}}));

    // No known key: an empty body, still schema-coded.
    auto none = Protobuf::encode("r", json{{"other", 1}});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(Protobuf::encode("no.schema", json::object()).has_value());
}

TEST_F(CodecTest, SchemaDecodeErrorsAreThrownNotCrashes) {
    json schema = fieldSchema("required", "string", 1, "f");
    Protobuf::init(json{{"server", {{"r", schema}}}});
    // In turn: key 0x10 is tag 2, which the schema lacks; a string of five bytes has one; and in
    // the last two the top bit of the final byte announces another that never comes.
    std::vector<std::pair<const char*, Bytes>> cases = {
        {"unknown tag", bytesOf({0x10, 0x01})},
        {"string past the end", bytesOf({0x0A, 0x05, 'a'})},
        {"varint cut off", bytesOf({0x0A, 0x80})},
        {"key cut off", bytesOf({0x8A})},
    };
    for (const auto& [name, b] : cases) EXPECT_THROW(Protobuf::decode("r", b.data(), b.size()), ProtocolError) << name;
}

// A field that comes again keeps its first place: a single one takes the last
// value, a repeated one gathers all; tags beyond the small ones decode alike.
TEST_F(CodecTest, SchemaFieldsSentAgainKeepTheirPlace) {
    json schema = json::parse(R"({
        "a":{"option":"optional","type":"uInt32","tag":1},
        "list":{"option":"repeated","type":"string","tag":2},
        "far":{"option":"optional","type":"uInt32","tag":300},
        "__tags":{"1":"a","2":"list","300":"far"},"__messages":{}})");
    Protobuf::init(json{{"server", {{"r", schema}}}});
    // a=1, list "x", far=5, a=2, list "y", far=6
    const Bytes body =
        bytesOf({0x08, 0x01, 0x12, 0x01, 'x', 0xE0, 0x12, 0x05, 0x08, 0x02, 0x12, 0x01, 'y', 0xE0, 0x12, 0x06});
    auto dec = Protobuf::decode("r", body.data(), body.size());
    ASSERT_TRUE(dec.has_value());
    EXPECT_EQ(dec->dump(), R"({"a":2,"list":["x","y"],"far":6})");
    const Bytes unknown = bytesOf({0xE8, 0x12, 0x01});  // tag 301
    EXPECT_THROW(Protobuf::decode("r", unknown.data(), unknown.size()), ProtocolError);
}

TEST_F(CodecTest, SchemaDecodedIntegersAreSigned32Bit) {
    struct Case {
        const char* type;
        Bytes body;
        int64_t expected;
    };
    // Varints longer than 32 bits are cut down, not refused: 81 80 80 80 10 is 2^32 + 1 and reads
    // as 1. The same cut turns 2^32 - 1 into -1. For the zigzag types the zigzag is undone first:
    // 80 80 80 80 10 is 2^32, whose half, 2^31, becomes -2147483648, whereas cutting first would
    // give 0.
    std::vector<Case> cases = {
        {"uInt32", bytesOf({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}), 2147483647},
        {"uInt32", bytesOf({0x08, 0x80, 0x80, 0x80, 0x80, 0x08}), -2147483648LL},
        {"uInt32", bytesOf({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), -1},
        {"uInt32", bytesOf({0x08, 0x81, 0x80, 0x80, 0x80, 0x10}), 1},
        {"sInt32", bytesOf({0x08, 0xFE, 0xFF, 0xFF, 0xFF, 0x0F}), 2147483647},
        {"sInt32", bytesOf({0x08, 0x80, 0x80, 0x80, 0x80, 0x10}), -2147483648LL},
        {"int32", bytesOf({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), -2147483648LL},
    };
    for (const auto& c : cases) {
        Protobuf::init(json{{"server", {{"r", fieldSchema("required", c.type, 1, "f")}}}});
        auto dec = Protobuf::decode("r", c.body.data(), c.body.size());
        ASSERT_TRUE(dec.has_value());
        EXPECT_EQ((*dec)["f"].get<int64_t>(), c.expected) << c.type << " " << testing::PrintToString(c.body);
    }
}

TEST_F(CodecTest, ZigzagKeepsTheServersWireForm) {
    EXPECT_EQ(Protobuf::zigzag(0), 0u);
    EXPECT_EQ(Protobuf::zigzag(-1), 1u);
    EXPECT_EQ(Protobuf::zigzag(1073741823), 2147483646u);
    EXPECT_EQ(Protobuf::zigzag(-1073741824), 2147483647u);
    // The last two values do not fit in 32 bits, so they show that the pair works on 64 bits; the
    // narrower field ranges are enforced elsewhere.
    for (int64_t n : {0LL, 1LL, -1LL, 123456LL, -1073741824LL, 5000000000LL, -5000000000LL})
        EXPECT_EQ(Protobuf::unzigzag(Protobuf::zigzag(n)), n);
}

TEST_F(CodecTest, RawDeflateRoundTripAndBadInput) {
    std::string text(5000, 'z');
    Bytes packed = deflated(text);
    auto back = platform::RawDeflate::inflate(packed);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), text);
    std::string why;
    // The third argument limits the output. The 5000 characters exceed 100, so the result is no
    // value and a reason, not a shortened text.
    EXPECT_FALSE(platform::RawDeflate::inflate(packed, &why, 100).has_value());
    EXPECT_EQ(why, "inflated data too large");
    // Input must end exactly where the stream does; one byte more is refused although the stream
    // before it is complete.
    Bytes trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(platform::RawDeflate::inflate(trailing, &why).has_value());
    EXPECT_FALSE(platform::RawDeflate::inflate(bytesOf({0xFF, 0xFF, 0xFF})).has_value());
    EXPECT_FALSE(platform::RawDeflate::inflate(Bytes{}).has_value());
    // A stream with a reserved length code: some inflaters make 645 bytes of it.
    const Bytes reserved =
        bytesOf({0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0x3A, 0x3A, 0x0E,
                 0xE3, 0xE3, 0xE3, 0x3A, 0x3A, 0x0A, 0x0E, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3,
                 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0xE3, 0x0E, 0x00, 0x00, 0x00});
    EXPECT_FALSE(platform::RawDeflate::inflate(reserved, &why).has_value());
    EXPECT_EQ(why, "invalid literal/length code");
}

// Outputs far larger than the first guess of the buffer grow into it, up to
// exactly the limit; cut streams of any length are found truncated.
TEST_F(CodecTest, RawDeflateGrowsToTheLimitAndFindsCutStreams) {
    std::string text(3 << 20, 'z');
    // Single letters scattered through the run, one every 4099 bytes, make the text differ from
    // place to place, so a piece copied to the wrong position would show up in the comparison.
    for (size_t i = 0; i < text.size(); i += 4099) text[i] = static_cast<char>('a' + i % 26);
    const Bytes packed = deflated(text);
    auto back = platform::RawDeflate::inflate(packed, nullptr, text.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::equal(back->begin(), back->end(), text.begin(), text.end()));
    std::string why;
    // The limit is inclusive: exactly the text's size passed above, one byte less fails.
    EXPECT_FALSE(platform::RawDeflate::inflate(packed, &why, text.size() - 1).has_value());
    EXPECT_EQ(why, "inflated data too large");
    for (size_t cut : {size_t{1}, packed.size() / 3, packed.size() - 1}) {
        // Cleared so that a reason left by the previous cut cannot satisfy the check for this one.
        why.clear();
        EXPECT_FALSE(platform::RawDeflate::inflate(std::span<const uint8_t>(packed.data(), cut), &why).has_value())
            << cut;
        EXPECT_EQ(why, "truncated deflate stream") << cut;
    }
}

// A server's body is one final block with its own codes: read in one go, with
// the same answers as a stream of any other shape (zlib's own reasons where
// the stream is bad), and grown into when it inflates far beyond the guess.
TEST_F(CodecTest, RawDeflateOneBlockBodiesGiveTheSameAnswers) {
    std::string reply = R"({"code":200,"cards":[)";
    for (int i = 0; i < 200; ++i)
        reply += fmt::format(R"({{"id":{},"cardId":{},"level":{},"name":"card-{}","rate":{}}},)", 100000 + i,
                             2000 + i % 97 * 10, 1 + i % 40, i, 0.5 + i / 400.0);
    // Each card ends in a comma; the last one is overwritten by the closing bracket to make the
    // text valid JSON.
    reply.back() = ']';
    reply += '}';
    std::string repeated;
    // Highly repetitive, so its output is many times the size of its input, unlike the more varied
    // reply above.
    for (int i = 0; i < 200; ++i) repeated += "the same few words again and again, " + std::to_string(i % 3);
    for (const std::string* text : {&reply, &repeated}) {
        const Bytes packed = deflated(*text);
        // Deflate fills bytes from the lowest bit: one bit marks the final block and the next two
        // give its type. Final (1) and type 2, a block with its own codes, give 1 + 2 x 2 = 5.
        // Anything else would mean that the cases below test a different kind of stream.
        ASSERT_EQ(packed[0] & 7, 5) << "not one final block with its own codes";
        Bytes trailing = packed;
        trailing.push_back(0);
        struct Case {
            std::span<const uint8_t> in;
            size_t maxOutput;
            const char* why;  // nullptr: inflates to the text
        };
        // Covers ample room, exactly enough, and one byte too little, then input that is a byte
        // too long or cut at three points; the cut to three bytes ends near the start of the
        // block.
        const Case cases[] = {
            {packed, 64u << 20, nullptr},
            {packed, text->size(), nullptr},
            {packed, text->size() - 1, "inflated data too large"},
            {trailing, 64u << 20, "bytes after the end of the deflate stream"},
            {std::span(packed).first(packed.size() - 1), 64u << 20, "truncated deflate stream"},
            {std::span(packed).first(packed.size() / 2), 64u << 20, "truncated deflate stream"},
            {std::span(packed).first(3), 64u << 20, "truncated deflate stream"},
        };
        for (const Case& c : cases) {
            std::string why;
            std::vector<uint8_t> out;
            const bool ok = platform::RawDeflate::inflateInto(c.in, out, &why, c.maxOutput);
            if (!c.why) {
                ASSERT_TRUE(ok) << why;
                EXPECT_TRUE(std::equal(out.begin(), out.end(), text->begin(), text->end()));
            } else {
                EXPECT_FALSE(ok) << c.why;
                EXPECT_EQ(why, c.why) << c.in.size() << " of " << packed.size();
            }
        }
    }
    // A block with more length codes than the format has: zlib's own reason.
    std::string why;
    // The low three bits of 0xFD again say final block with its own codes. The upper five are 31,
    // which asks for 257 + 31 = 288 length codes, and the format allows 286.
    EXPECT_FALSE(platform::RawDeflate::inflate(bytesOf({0xFD, 0x03, 0x00}), &why).has_value());
    EXPECT_EQ(why, "too many length or distance symbols");
}

// The server framework's own test messages, with the bytes its encoder makes of
// them: fields go out in the message's key order, so the bytes match only when
// that order survives parsing and encoding.
TEST_F(CodecTest, SchemaEncodingMatchesTheServerFrameworksOwnVectors) {
    std::ifstream in(std::string(ZENTROVE_TEST_SOURCE_DIR) + "/engine/protocol/fixture/pomelo_vectors.json");
    ASSERT_TRUE(in) << "missing fixture";
    const auto vectors = json::parse(in);
    // Guards the loop below, which would pass without checking anything if the fixture were empty.
    ASSERT_GE(vectors.size(), 4u);
    for (const auto& v : vectors) {
        const std::string route = v["route"];
        Protobuf::init(json{{"client", v["schema"]}, {"server", v["schema"]}});
        auto enc = Protobuf::encode(route, v["message"]);
        ASSERT_TRUE(enc.has_value()) << route;
        std::string hex;
        // Two lowercase digits for each byte, the form the fixture's hex text is compared in.
        for (uint8_t b : *enc) hex += fmt::format("{:02x}", b);
        EXPECT_EQ(hex, v["hex"].get<std::string>()) << route;
    }
}
