/*
 * Checks hex conversion, AES-CBC and MD5 against fixed expected values. Hex supplies the keys,
 * vectors and blocks for the known-answer cipher test and turns its result back into comparable
 * text. The encrypt and decrypt calls return a variant holding either the bytes or an error
 * string, so a test learns the outcome from the alternative it finds.
 */
#include <gtest/gtest.h>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Hex.h"
#include "platform/crypto/Md5.h"

using namespace zentrove::platform;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Hex, ConvertsAsTheCipherFacilityDoes) {
    struct Case {
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        {"0a1B", {0x0a, 0x1b}},
        {"abc", {0x0a, 0xbc}},               // odd length: a leading 0
        {"12:34 56\n", {0x12, 0x34, 0x56}},  // separators dropped
        {"zz", {0x00}},                      // no hex digit first: 0
        {"1g", {0x01}},                      // only the first digit counts
        {"", {}},
    };
    // The input text is streamed so that a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(Hex::toArray(c.text), c.bytes) << c.text;
    // Fifteen digits are an odd count: with the leading 0 they make sixteen digits, hence 8 bytes.
    EXPECT_EQ(Hex::toArray("3f7a91c0d2e85b4").size(), 8u);
    EXPECT_EQ(Hex::fromArray({0x00, 0xab, 0x10}), "00ab10");
}

TEST(AesCbc, MatchesTheStandardTestVector) {
    // The first block of the CBC-AES128 example of NIST SP 800-38A.
    Bytes key = Hex::toArray("2b7e151628aed2a6abf7158809cf4f3c");
    Bytes iv = Hex::toArray("000102030405060708090a0b0c0d0e0f");
    Bytes plain = Hex::toArray("6bc1bee22e409f96e93d7e117393172a");
    auto result = AesCbc::encrypt(plain, key, iv);
    ASSERT_TRUE(std::holds_alternative<Bytes>(result));
    EXPECT_EQ(Hex::fromArray(std::get<Bytes>(result)), "7649abac8119b246cee98e9b12e9197d");
    auto back = AesCbc::decrypt(std::get<Bytes>(result), key, iv);
    ASSERT_TRUE(std::holds_alternative<Bytes>(back));
    EXPECT_EQ(std::get<Bytes>(back), plain);
}

// Five bytes are filled up to one 16-byte block. Decryption returns the whole block, zeros
// included, so a caller that needs the length of 5 must keep it elsewhere.
TEST(AesCbc, PadsWithZeroBytesAndKeepsThemOnDecryption) {
    Bytes key(32, 7);
    Bytes iv(16, 9);
    Bytes plain = {1, 2, 3, 4, 5};
    auto cipher = AesCbc::encrypt(plain, key, iv);
    ASSERT_TRUE(std::holds_alternative<Bytes>(cipher));
    EXPECT_EQ(std::get<Bytes>(cipher).size(), 16u);
    auto back = AesCbc::decrypt(std::get<Bytes>(cipher), key, iv);
    ASSERT_TRUE(std::holds_alternative<Bytes>(back));
    Bytes expected = plain;
    expected.resize(16, 0);
    EXPECT_EQ(std::get<Bytes>(back), expected);
    // A whole block needs no padding.
    auto aligned = AesCbc::encrypt(Bytes(32, 1), key, iv);
    // 32 bytes are exactly two blocks. std::get throws if the variant holds an error instead.
    EXPECT_EQ(std::get<Bytes>(aligned).size(), 32u);
}

// Each call has one wrong length and valid other arguments: 17 bytes are no whole number of
// blocks, empty input has none, then an 8-byte key and an 8-byte vector.
TEST(AesCbc, RefusesBadLengthsAsErrors) {
    Bytes key(16, 1);
    Bytes iv(16, 2);
    EXPECT_TRUE(std::holds_alternative<std::string>(AesCbc::decrypt(Bytes(17, 0), key, iv)));
    EXPECT_TRUE(std::holds_alternative<std::string>(AesCbc::decrypt(Bytes(), key, iv)));
    EXPECT_TRUE(std::holds_alternative<std::string>(AesCbc::encrypt(Bytes(3, 0), Bytes(8, 0), iv)));
    EXPECT_TRUE(std::holds_alternative<std::string>(AesCbc::encrypt(Bytes(3, 0), key, Bytes(8, 0))));
}

TEST(Md5, GivesLowerCaseHex) {
    EXPECT_EQ(Md5::hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
