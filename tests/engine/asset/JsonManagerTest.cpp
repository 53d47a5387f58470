/*
 * Checks how JSON tables are read, named and loaded, over two separate places: the store, which
 * getJson reads, and the manager's own table, which addJson and the queue loader fill. A table put
 * in one is not seen through the other, and several tests rest on that split. The loader is driven
 * by enqueue and then loadQueue, and reports ratios to a callback while the fixture moves time on.
 * What happened inside is read back from the debug log, so the wording of those lines matters
 * here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/asset/AssetFixture.h"
#include "engine/asset/JsonManager.h"

using namespace zentrove;
using namespace zentrove::platform;
using zentrove::test::Ratios;

namespace {

class Tables : public test::AssetFixture {
protected:
    void TearDown() override {
        // The manager is reached through a static accessor and would carry its own table and queue
        // into the next test, so it is reset while the base fixture still stands.
        JsonManager::reset();
        AssetFixture::TearDown();
    }
    JsonManager& jm() { return JsonManager::o(); }
    void storeTable(const std::string& name, Json value) {
        store->addObject(name, std::make_shared<Json>(std::move(value)));
    }
    // Lines of the own loader's "Adding json" trace, in order.
    std::vector<std::string> added() const {
        std::vector<std::string> out;
        // The prefix is 21 characters long and 22 also takes off the closing quote: "[DEBUG]
        // Adding json 'x'" has 23 characters, so substr(21, 1) gives x.
        for (const auto& l : logLines())
            if (l.starts_with("[DEBUG] Adding json '")) out.push_back(l.substr(21, l.size() - 22));
        return out;
    }
};

TEST_F(Tables, CopiesAreIndependentOfEachOtherAndOfTheStore) {
    storeTable("cardbase", {{"1001", {{"rarity", "3"}, {"skills", {"a", "b"}}}}});
    auto first = jm().getJson("cardbase");
    auto second = jm().getJson("cardbase");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    (*first)["1001"]["rarity"] = "5";
    (*first)["1001"]["skills"].push_back("c");
    // The edits went into a nested object and a nested array, so a copy that shared its inner
    // values would show rarity 5 and three skills here.
    EXPECT_EQ((*second)["1001"]["rarity"], "3");
    EXPECT_EQ((*second)["1001"]["skills"].size(), 2u);
    EXPECT_EQ((*store->getObject("cardbase"))["1001"]["rarity"], "3");
    EXPECT_EQ((*jm().getJson("cardbase"))["1001"]["skills"].size(), 2u);
}

TEST_F(Tables, WithoutACopyEveryReadGivesTheStoredObjectItself) {
    storeTable("servers", Json::array({{{"name", "s1"}}}));
    auto a = jm().getJson("servers", false);
    auto b = jm().getJson("servers", false);
    // With false as the second argument the caller holds the store's own object, so a change made
    // through it would be seen by later readers.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a.get(), store->getObject("servers").get());
}

TEST_F(Tables, ATableNeverStoredGivesNoneWithAndWithoutACopy) {
    // Another table is stored, so the misses below come from the name and not from an empty store.
    storeTable("other", Json::object());
    EXPECT_FALSE(jm().getJson("vip"));
    EXPECT_FALSE(jm().getJson("vip", false));
}

TEST_F(Tables, RemovingATableFromTheOwnTableLeavesTheStore) {
    storeTable("lang_cn", Json::array({{{"langid", "A"}, {"lang_cn", "a"}}}));
    // The same name now stands in both places with different content: an empty array in the own
    // table, one row in the store.
    jm().addJson("lang_cn", Json::array());
    jm().removeJson("lang_cn");
    EXPECT_FALSE(jm().ownTable().count("lang_cn"));
    ASSERT_TRUE(jm().getJson("lang_cn"));
    EXPECT_EQ((*jm().getJson("lang_cn"))[0]["langid"], "A");
}

TEST_F(Tables, AddingANameTwiceRaises) {
    jm().addJson("x", 1);
    EXPECT_TRUE(logHas("[DEBUG] Adding json 'x'"));
    try {
        jm().addJson("x", 2);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Duplicate json name: x");
    }
    // The refused second value must not replace the first.
    EXPECT_EQ(*jm().ownTable().at("x"), 1);
    // Every call is traced, the refused one included.
    EXPECT_EQ(added(), (std::vector<std::string>{"x", "x"}));
    jm().purge();
    EXPECT_TRUE(jm().ownTable().empty());
}

TEST(TableNames, TheNameRuleKeepsCaseAndDropsFoldersAndExtensions) {
    const std::pair<const char*, const char*> cases[] = {
        {"cardbase.JSON", "cardbase"},         {"lang_cn.JSON", "lang_cn"},
        {"media/starttips.json", "starttips"}, {"a\\b\\heroCardPower.json", "heroCardPower"},
        {"my%20table.json", "my table"},       {"x-1.v2.json", "x-1"},
    };
    // The name ends at the first dot, so x-1.v2.json gives x-1. Both kinds of slash end a folder,
    // and %20 is decoded to a space.
    for (const auto& [path, name] : cases) EXPECT_EQ(JsonManager::getName(path), name) << path;
    // Each of these leaves no name: nothing at all, a folder alone, an extension alone, and a text
    // that starts with a hash sign. The error quotes the input unchanged.
    for (const char* bad : {"", "dir/", "dir/.json", "#x.json"}) {
        try {
            JsonManager::getName(bad);
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Could not extract name from String '") + bad + "'");
        }
    }
}

TEST_F(Tables, TheOwnLoaderWithAnEmptyQueueReportsNotANumberOnce) {
    Ratios r;
    jm().loadQueue(r.fn());
    advance(50);
    ASSERT_EQ(r.seen.size(), 1u);
    // NaN compares unequal to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(r.seen[0]));
}

TEST_F(Tables, TheOwnLoaderLoadsTheLastQueuedFirstWithRatiosRisingToOne) {
    for (auto n : {"one", "two", "three"}) put(std::string(n) + ".json", std::string("{\"n\":\"") + n + "\"}");
    for (auto n : {"one", "two", "three"}) jm().enqueue(mediaFile(std::string(n) + ".json").string());
    EXPECT_TRUE(logHas("[DEBUG] Enqueuing 'two'"));
    Ratios r;
    jm().loadQueue(r.fn());
    // The queue works as a stack, so three is added first and one last. A final ratio of exactly 1
    // marks the end.
    ASSERT_TRUE(pumpUntil([&] { return !r.seen.empty() && r.seen.back() == 1; }));
    EXPECT_EQ(added(), (std::vector<std::string>{"three", "two", "one"}));
    EXPECT_EQ((*jm().ownTable().at("two"))["n"], "two");
    EXPECT_EQ(r.seen.front(), 0);
    for (size_t i = 1; i < r.seen.size(); ++i) EXPECT_GT(r.seen[i], r.seen[i - 1]) << i;
    // Three files: 0, a progress report and a done report for each.
    EXPECT_EQ(r.seen.size(), 7u);
    EXPECT_FALSE(jm().getJson("two"));  // the own table is not the store
}

TEST_F(Tables, TheOwnLoaderGoesOnPastMissingFilesAndFilesThatAreNotJson) {
    put("good.json", "[1]");
    put("broken.json", "[1,");
    put("note.txt", "x");
    jm().enqueue(mediaFile("good.json").string());
    jm().enqueue(mediaFile("broken.json").string());
    jm().enqueue(mediaFile("nothere.json").string());
    jm().enqueue(mediaFile("note.txt").string());
    Ratios r;
    jm().loadQueue(r.fn());
    ASSERT_TRUE(pumpUntil([&] { return !r.seen.empty() && r.seen.back() == 1; }));
    EXPECT_EQ(added(), (std::vector<std::string>{"good"}));
    size_t ioErrors = 0;
    for (const auto& l : logLines()) ioErrors += l.starts_with("[DEBUG] IO error: ");
    // One IO error fits nothere.json, the one queued file that does not exist. The broken and the
    // text file exist and simply add no table.
    EXPECT_EQ(ioErrors, 1u);
    EXPECT_FALSE(jm().ownTable().count("broken"));
    EXPECT_FALSE(jm().ownTable().count("note"));
}

TEST_F(Tables, EnqueueTakesTextsListsFilesAndFolders) {
    put("tables/a.json", "{}");
    put("tables/B.JSON", "{}");
    put("tables/readme.txt", "x");
    put("tables/.hidden.json", "{}");
    put("tables/sub/c.json", "{}");
    jm().enqueue(std::filesystem::path(mediaFile("tables")));
    jm().enqueue(std::filesystem::path(mediaFile("gone")));
    // Lists are walked into their nested lists, while the number 5 is logged and passed over
    // without stopping the rest.
    jm().enqueue(Json::array({"x/listed.json", Json::array({"nested.json"}), 5}));
    jm().enqueue("plain.json", "custom");
    EXPECT_TRUE(logHas("[DEBUG] Ignoring unsupported file 'readme.txt'"));
    EXPECT_TRUE(logHas("[DEBUG] File or directory not found: '" + mediaFile("gone").string() + "'"));
    EXPECT_TRUE(logHas("[DEBUG] Ignoring unsupported asset type: number"));
    std::vector<std::string> enqueued;
    for (const auto& l : logLines())
        if (l.starts_with("[DEBUG] Enqueuing '")) enqueued.push_back(l.substr(19, l.size() - 20));
    // The folder gives B before a, as capitals sort first by character code, then c from its
    // subfolder. The hidden file and readme.txt are left out, and the second argument of enqueue
    // replaces the name plain.
    EXPECT_EQ(enqueued, (std::vector<std::string>{"B", "a", "c", "listed", "nested", "custom"}));
    EXPECT_EQ(jm().queuedCount(), 6u);
}

}  // namespace
