/*
 * Zip archives are built in memory and unpacked by CJsonArchive or CSoundArchive into the
 * fixture's asset store, one object for each usable entry, under its base name. A test then
 * compares three things: the returned count, what the store holds, and how many lines were logged.
 * Bad input has to show up as log lines and a lower count while the call still returns. The log
 * runs on through a whole test, so a test that counts lines for a second load clears it first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset/AssetFixture.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/CSoundArchive.h"
#include "engine/asset/JsonManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/TestWav.h"
#include "support/ZipBuilder.h"

using namespace zentrove;
using namespace zentrove::platform;
using zentrove::test::ZipBuilder;

namespace {

class Archives : public test::AssetFixture {
protected:
    // The table reader is dropped before the base teardown lets go of the store it reads from.
    void TearDown() override {
        JsonManager::reset();
        AssetFixture::TearDown();
    }
    // Warnings count the same as errors, and a line adds at most one. Debug lines are left out, so
    // tests can demand exact totals.
    size_t errorLines() const {
        size_t n = 0;
        for (const auto& l : logLines()) n += l.starts_with("[ERROR]") || l.starts_with("[WARN]");
        return n;
    }
};

TEST_F(Archives, EveryTableOfAGoodArchiveIsStoredUnderItsTableName) {
    Bytes zip = ZipBuilder()
                    .add("cardbase.JSON", R"({"1001":{"rarity":"3"}})")
                    .add("lang_cn.JSON", R"([{"langid":"UNIT_YI","lang_cn":"亿"}])")
                    .addDirectory("extra/")
                    .add("extra/vip.json", "\xEF\xBB\xBF{\"1\":\"a\"}", false)  // with a byte-order mark
                    .build();
    // Four entries give 3 because the directory entry is not a table. The extension is matched in
    // either case, and extra/vip.json loses its folder and becomes vip.
    EXPECT_EQ(CJsonArchive::load(zip, *store), 3u);
    EXPECT_EQ((*store->getObject("cardbase"))["1001"]["rarity"], "3");
    EXPECT_EQ((*store->getObject("lang_cn"))[0]["lang_cn"], "亿");
    EXPECT_EQ((*store->getObject("vip"))["1"], "a");
    EXPECT_EQ(errorLines(), 0u);
    // Read back through the table store.
    EXPECT_EQ((*JsonManager::o().getJson("cardbase"))["1001"]["rarity"], "3");
}

TEST_F(Archives, ACorruptArchiveGivesOneLineAndStoresNothing) {
    Bytes good = ZipBuilder().add("a.json", "{}").add("b.json", "[]").build();
    store->addObject("a", std::make_shared<Json>("before"));
    // The last case cuts ten bytes off a good archive. A zip's end record takes at least 22 bytes,
    // so the entries themselves are whole but the record that leads to them is not.
    const Bytes cases[] = {
        Bytes{},
        Bytes{'P', 'K', 3, 4, 0, 0},
        Bytes(good.begin(), good.begin() + static_cast<long>(good.size()) - 10),
    };
    for (const auto& bytes : cases) {
        clearLog();
        EXPECT_EQ(CJsonArchive::load(bytes, *store), 0u);
        EXPECT_EQ(errorLines(), 1u);
        // The cut archive does contain an a.json, so the old value also shows that nothing is
        // stored before the archive as a whole is accepted.
        EXPECT_EQ(*store->getObject("a"), "before");
        EXPECT_FALSE(store->getObject("b"));
    }
}

TEST_F(Archives, BadEntriesAreSkippedOneLineEachAndTheRestIsStored) {
    Bytes zip = ZipBuilder()
                    .add("good.json", R"({"ok":"1"})")
                    .add("notjson.json", "{\"unfinished\":")
                    .add("badutf8.json", "[\"\xC3\x28\"]")
                    .add("crc.json", R"({"SPOILEDMARKER":"1"})", false)
                    .add(".json", "{}")
                    .add("tail.json", "[]")
                    .build();
    // Two of six entries survive. As tail.json comes last, its presence shows that reading
    // continues past all four bad entries.
    EXPECT_EQ(CJsonArchive::load(ZipBuilder::spoil(zip, "SPOILEDMARKER"), *store), 2u);
    EXPECT_TRUE(store->getObject("good"));
    EXPECT_TRUE(store->getObject("tail"));
    for (auto name : {"notjson", "badutf8", "crc"}) EXPECT_FALSE(store->getObject(name)) << name;
    EXPECT_EQ(errorLines(), 4u);
    EXPECT_EQ(logCount("table notjson skipped"), 1u);
    EXPECT_EQ(logCount("table badutf8 skipped"), 1u);
    EXPECT_EQ(logCount("table crc skipped"), 1u);
    EXPECT_EQ(logCount("Could not extract name from String '.json'"), 1u);
}

TEST_F(Archives, AnArchiveBeyondItsSizeLimitsStoresNothing) {
    ZipLimits limits;
    // Each text is 15 bytes, so either would fit in 20 alone, but together they make 30. Going
    // over the total refuses the whole archive, a included.
    limits.maxTotalBytes = 20;
    Bytes zip = ZipBuilder().add("a.json", "[1,2,3,4,5,6,7]").add("b.json", "[1,2,3,4,5,6,7]").build();
    EXPECT_EQ(CJsonArchive::load(zip, *store, limits), 0u);
    EXPECT_FALSE(store->getObject("a"));
    EXPECT_EQ(errorLines(), 1u);
    limits.maxTotalBytes = 1000;
    // Going over the entry limit costs just that entry: small.json has 3 bytes and passes,
    // large.json has 15 and is skipped.
    limits.maxEntryBytes = 10;
    clearLog();
    Bytes mixed = ZipBuilder().add("small.json", "[1]").add("large.json", "[1,2,3,4,5,6,7]").build();
    EXPECT_EQ(CJsonArchive::load(mixed, *store, limits), 1u);
    EXPECT_TRUE(store->getObject("small"));
    EXPECT_EQ(logCount("table large skipped"), 1u);
}

TEST_F(Archives, SoundsAreStoredUnderTheirBaseNamesAndBadOnesSkipped) {
    Bytes zip = ZipBuilder()
                    .add("click.mp3", test::makeWav(120))
                    .add("music/bg_test_0.mp3", test::makeWav(300))
                    .add("noise.mp3", "not a sound at all")
                    .build();
    EXPECT_EQ(CSoundArchive::load(zip, *store), 2u);
    ASSERT_TRUE(store->getSound("click"));
    EXPECT_NEAR(store->getSound("click")->length(), 120, 1);
    EXPECT_NEAR(store->getSound("bg_test_0")->length(), 300, 1);
    EXPECT_FALSE(store->getSound("noise"));
    EXPECT_EQ(logCount("sound noise skipped"), 1u);

    clearLog();
    EXPECT_EQ(CSoundArchive::load(Bytes{'x'}, *store), 0u);
    EXPECT_EQ(errorLines(), 1u);
}

}  // namespace
