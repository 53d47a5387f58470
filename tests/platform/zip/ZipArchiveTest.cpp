#include <gtest/gtest.h>

#include <string>

#include "platform/zip/ZipArchive.h"
#include "support/ZipBuilder.h"

using namespace zentrove;
using namespace zentrove::platform;
using zentrove::test::ZipBuilder;

namespace {

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(ZipArchive, ListsAndReadsStoredAndDeflatedEntries) {
    std::string big(100000, 'x');
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>('a' + i % 26);
    Bytes archive = ZipBuilder()
                        .add("cardbase.JSON", "{\"1\":{}}", false)
                        .addDirectory("media/")
                        .add("media/big.txt", big, true)
                        .build();
    std::string error;
    auto zip = ZipArchive::open(archive, &error);
    ASSERT_TRUE(zip) << error;
    ASSERT_EQ(zip->entries().size(), 3u);
    EXPECT_EQ(zip->entries()[0].name, "cardbase.JSON");
    EXPECT_FALSE(zip->entries()[0].isDirectory);
    EXPECT_EQ(zip->entries()[1].name, "media/");
    EXPECT_TRUE(zip->entries()[1].isDirectory);
    EXPECT_EQ(zip->entries()[2].size, big.size());

    auto first = zip->read(zip->entries()[0], &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(text(*first), "{\"1\":{}}");
    auto second = zip->read("media/big.txt", &error);
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(text(*second), big);
    EXPECT_EQ(zip->bytesRead(), big.size() + 8);
    EXPECT_FALSE(zip->read("nothere", &error));
}

TEST(ZipArchive, BytesThatAreNoArchiveGiveAnErrorValue) {
    Bytes good = ZipBuilder().add("a.json", "[1,2,3]").build();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}},
        {"cut in half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"end record only", Bytes(good.end() - 22, good.end())},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ZipArchive::open(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(ZipArchive, AnEntryThatFailsItsChecksumIsAnErrorAndTheOthersStillRead) {
    Bytes archive =
        ZipBuilder().add("good.json", "{\"ok\":1}", false).add("bad.json", "{\"SPOILEDMARKER\":1}", false).build();
    auto zip = ZipArchive::open(ZipBuilder::spoil(archive, "SPOILEDMARKER"));
    ASSERT_TRUE(zip);
    std::string error;
    EXPECT_FALSE(zip->read("bad.json", &error));
    EXPECT_FALSE(error.empty());
    auto good = zip->read("good.json", &error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(text(*good), "{\"ok\":1}");
}

TEST(ZipArchive, LimitsRefuseTooManyEntriesTooLargeEntriesAndTooMuchInAll) {
    ZipArchive::Limits limits;
    limits.maxEntries = 3;
    limits.maxEntryBytes = 10;
    limits.maxTotalBytes = 15;
    Bytes four = ZipBuilder().add("a", "1").add("b", "2").add("c", "3").add("d", "4").build();
    std::string error;
    EXPECT_FALSE(ZipArchive::open(four, &error, limits));
    EXPECT_NE(error.find("entries"), std::string::npos) << error;

    Bytes archive = ZipBuilder().add("ten", "0123456789").add("eleven", "0123456789A").add("six", "012345").build();
    auto zip = ZipArchive::open(archive, &error, limits);
    ASSERT_TRUE(zip) << error;
    bool total = false;
    EXPECT_FALSE(zip->read(zip->entries()[1], &error, &total));
    EXPECT_FALSE(total);
    ASSERT_TRUE(zip->read(zip->entries()[0], &error, &total)) << error;
    // 10 read so far: 6 more would pass the total of 15.
    EXPECT_FALSE(zip->read(zip->entries()[2], &error, &total));
    EXPECT_TRUE(total);
}

}  // namespace
