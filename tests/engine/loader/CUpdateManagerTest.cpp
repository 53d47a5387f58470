/*
 * Checks the resource update against a real test server and the folders of a temporary
 * application. An update loads the application's list, the storage list and the server's list,
 * compares MD5 values and downloads what differs; readers then ask for single files, which come
 * from a local copy or from the server. The lists have to be in place before the comparison, and
 * the ids MD5_REMOTE and MD5_LOCAL decide whether the server's list is fetched at all. Network
 * traffic runs in real time while time-outs follow the fixture's clock, so tests combine pumpUntil
 * and advance. The server's request counts show what was really asked.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/loader/UpdateFixture.h"
#include "engine/net/GlobalErrorHandler.h"
#include "support/PictureFiles.h"

using namespace zentrove;
using json = Json;

namespace {

TEST(CUpdateManagerVersionTest, VersionsComparePartByPartAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        bool atLeast;
    };
    // The result says whether a is at least b. Missing parts count as 0, so 2.2 and 2.2.0 are
    // equal in both directions. Leading zeros do not matter: 010.1 is above 9.9. The parts with 20
    // digits are larger than a 64-bit integer can hold, so they must not be squeezed into one.
    const std::vector<Case> cases = {
        {"2.2.0", "2.2.0", true},
        {"2.1.9", "2.2.0", false},
        {"2.10.0", "2.2.0", true},
        {"1.10", "1.9", true},
        {"1.9", "1.10", false},
        {"2.1.10", "2.2.0", false},
        {"2.2", "2.2.0", true},
        {"2.2.0", "2.2", true},
        {"2.2.0.1", "2.2", true},
        {"2.0", "1.10", true},
        {"1.10", "2.0", false},
        {"010.1", "9.9", true},
        {"99999999999999999999.1", "99999999999999999998.9", true},
        // A version with a part that is no number counts as 0.
        {"2.x.0", "0", true},
        {"2.x.0", "0.0.1", false},
        {"", "0", true},
        {"1..2", "0.1", false},
        {"-1", "0", true},
        {"0", "2.a", true},
    };
    for (const auto& c : cases) EXPECT_EQ(CUpdateManager::compareVersion(c.a, c.b), c.atLeast) << c.a << " vs " << c.b;
}

TEST(CUpdateManagerNameTest, OnlyPlainRelativeNamesMayBecomeStoredFiles) {
    // Two dots inside a name are harmless; they matter only as a whole path part. The names of the
    // manager's own lists are barred at the top level only, so media/md5.json passes.
    for (const char* ok :
         {"media/alljson.zip", "a", "media/gtxAndroid/B_bg_2.gtx", "x..y/z.png", "media/md5.json", "md5.json.bak"})
        EXPECT_TRUE(CUpdateManager::isSafeResourceName(ok)) << ok;
    // The length is given for the text with a zero character, as the string would otherwise end at
    // a and turn into a valid name.
    for (const std::string& bad :
         std::vector<std::string>{"", "/etc/passwd", "../x", "media/../../x", "media/..", "a\\b", "./a", "a//b", "a/",
                                  std::string("a\0b", 3), "md5.json", "md5_new.json", "md5.json.journal"})
        EXPECT_FALSE(CUpdateManager::isSafeResourceName(bad)) << bad;
}

// Gives the update fixture a version and a name to report, and sends error reports to the test
// server when there is one.
class CUpdateManagerTest : public test::UpdateFixture {
protected:
    platform::Settings initialSettings() const override {
        platform::Settings s = UpdateFixture::initialSettings();
        s.set("app.version", "2.2.0");
        s.set("app.name", "zentrove");
        if (server) s.set("server.log", server->httpBase());
        return s;
    }
    std::set<std::string> requestedPaths() {
        std::set<std::string> out;
        // The reply is kept in a local variable because items() refers into it; iterating over a
        // temporary would leave the loop with a dead object.
        const json requests = stats()["requests"];
        for (const auto& [path, n] : requests.items()) out.insert(path);
        return out;
    }
};

TEST_F(CUpdateManagerTest, TheApplicationNamesItsVersionAndTheErrorReportCarriesIt) {
    EXPECT_EQ(CUpdateManager::getApplicationVersionNumber(), "2.2.0");
    EXPECT_EQ(CUpdateManager::getApplicationName(), "zentrove");
    // A fresh handler keeps errors from earlier tests from affecting this report.
    GlobalErrorHandler::reset();
    GlobalErrorHandler::o().sendErr(std::string("Error: boom"));
    bool seen = false;
    ASSERT_TRUE(pumpUntil(
        [&] {
            // The report travels over the network, so the server is asked repeatedly until its
            // list has an entry.
            const json errors = server->getJson("/_test/errors");
            seen = errors.is_array() && !errors.empty();
            return seen;
        },
        5));
    EXPECT_EQ(server->getJson("/_test/errors").back()["clientVersion"], "2.2.0");
    GlobalErrorHandler::reset();
}

TEST_F(CUpdateManagerTest, SelectionTakesUpdatableEntriesThatNeitherLocalListHas) {
    // The device decides which platform entries count: on iOS 17 the iOS entry is taken and the
    // Android one is left out.
    platform::DeviceInfo::install(std::make_unique<test::PhoneDevice>("iOS 17"));
    // The application list has same.png with the server's MD5, which rules that file out. Its MD5
    // for alljson.zip is an old one, so the archive is fetched.
    appList({{"media/same.png", {{"md5", "m-same"}}}, {"media/alljson.zip", {{"md5", "m-old"}}}});
    storageList({{"media/stored.png", {{"md5", "m-stored"}}}});
    useStoredRemoteList({
        {"media/alljson.zip", {{"md5", "m-zip"}}},  // the table archive is always a candidate
        {"media/same.png", {{"md5", "m-same"}, {"update", 1}}},
        {"media/stored.png", {{"md5", "m-stored"}, {"update", true}}},
        {"media/json/t.json", {{"md5", "m-json"}, {"update", 1}}},
        {"media/json.zip", {{"md5", "m-jsonzip"}, {"update", 1}}},  // the folder rule is a plain prefix
        {"media/fixed.png", {{"md5", "m-fixed"}}},
        {"media/off.png", {{"md5", "m-off"}, {"update", 0}}},
        {"media/offtext.png", {{"md5", "m-offtext"}, {"update", "0"}}},  // a flag spelt as a text reads as one
        {"media/ontext.png", {{"md5", "m-ontext"}, {"update", "1"}}},
        {"media/gtxAndroid/a.gtx", {{"md5", "m-android"}, {"update", 1}, {"platform", "Android"}}},
        {"media/gtxiOs/a.gtx", {{"md5", "m-ios"}, {"update", 1}, {"platform", "iOS"}}},
        {"media/any.png", {{"md5", "m-any"}, {"update", 1}, {"platform", ""}}},
        {"media/nomd5.png", {{"update", 1}}},  // no MD5 anywhere: equal, so unchanged
        {"media/empty.png", json::object()},
    });
    const Run run = update();
    // A download address is the name followed by a dot and the MD5. Both names that begin with
    // media/json are missing here, though both have their update flag set.
    EXPECT_EQ(requestedPaths(),
              (std::set<std::string>{"/asset/media/alljson.zip.m-zip", "/asset/media/gtxiOs/a.gtx.m-ios",
                                     "/asset/media/any.png.m-any", "/asset/media/ontext.png.m-ontext"}));
    // One progress call per selected file, although this test puts none of them on the server: a
    // failed download counts as done for the progress.
    EXPECT_EQ(run.progress.size(), 4u);
}

TEST_F(CUpdateManagerTest, ServerNamesThatLeaveTheStorageFolderAreRefusedAndNeverWritten) {
    const std::vector<std::string> bad = {"../escaped.txt", "media/../../escaped.txt", "/tmp/zentrove-escaped.txt",
                                          "media\\escaped.txt", "media/./x.txt"};
    json list = json::object();
    // MD5 and update flag are in order, so the name is the sole reason for refusing these entries.
    for (const auto& n : bad) list[n] = {{"md5", md5("evil")}, {"update", 1}};
    // A name that would forge a log line of its own.
    const std::string forged = "../forged\n2026-1-1 0:0:0.0 [INFO] update done\x1b[2J";
    list[forged] = {{"md5", md5("evil")}, {"update", 1}};
    list["media/fine.txt"] = {{"md5", md5("fine")}, {"update", 1}};
    serverFile("media/fine.txt", "fine");
    rescan();
    useStoredRemoteList(list);
    const Run run = update();
    EXPECT_EQ(requestedPaths(), std::set<std::string>{"/asset/media/fine.txt." + md5("fine")});
    // Refused names are not part of the total, so the single accepted file goes straight to 1.
    EXPECT_EQ(run.progress, std::vector<double>{1.0});
    for (const auto& n : bad) EXPECT_TRUE(logHas("[ERROR] refused resource name from the server: " + n)) << n;
    EXPECT_TRUE(
        logHas("[ERROR] refused resource name from the server: ../forged\\n2026-1-1 0:0:0.0 [INFO] update "
               "done\\x1b[2J"));
    size_t forgedLines = 0;
    // In the raw log the line break and the escape character must appear in written-out form. One
    // entry then stays one line, and the forged text is found exactly once.
    for (const auto& line : rawLog()) {
        forgedLines += line.find("forged") != std::string::npos;
        EXPECT_EQ(line.find_first_of("\n\r\x1b"), std::string::npos) << line;
    }
    EXPECT_EQ(forgedLines, 1u);
    EXPECT_FALSE(std::filesystem::exists(storageDir().parent_path() / "escaped.txt"));
    // Resources lie below storageDir()/asset, so ../escaped.txt would end up in storageDir()
    // itself.
    EXPECT_FALSE(std::filesystem::exists(storageDir() / "escaped.txt"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/zentrove-escaped.txt"));
    // A reader asking for such a name is not served from the server either.
    const Read r = loadFileBytes("../escaped.txt");
    EXPECT_FALSE(r.bytes.has_value());
    // Still just fine.txt: the read was turned down before a request was made.
    EXPECT_EQ(requestedPaths().size(), 1u);
}

TEST_F(CUpdateManagerTest, AServerFileNamedLikeAListKeptInStorageNeverReplacesThatList) {
    const json storageEntries = {{"media/kept.png", {{"md5", "m-kept"}}}};
    storageList(storageEntries);
    // Both lists are kept as text, so the later comparison covers the exact content on disk.
    const std::string ownList = *storageText("md5.json");
    const std::string listBody = "{\"not\": \"a list\"}";
    const json remote = {{"md5.json", {{"md5", md5(listBody)}, {"update", 1}}},
                         {"md5_new.json", {{"md5", md5(listBody)}, {"update", 1}}}};
    useStoredRemoteList(remote);
    const std::string storedRemote = *storageText("md5_new.json");
    update();
    // The names are dropped during selection, so the server is not even asked.
    EXPECT_EQ(stats()["requests"], json::object());
    for (const char* name : {"md5.json", "md5_new.json"}) {
        EXPECT_TRUE(logHas(std::string("[ERROR] refused resource name from the server: ") + name)) << name;
        // storeArrival applies the name rule again by itself, so bytes that arrive under such a
        // name are refused as well.
        EXPECT_FALSE(CUpdateManager::o().storeArrival(name, platform::Bytes(listBody.begin(), listBody.end()))) << name;
    }
    EXPECT_EQ(storageText("md5.json"), ownList);
    EXPECT_EQ(storageText("md5_new.json"), storedRemote);
    // The list in memory must be as untouched as the one on disk.
    EXPECT_EQ(CUpdateManager::o().storageList(), storageEntries);
}

TEST_F(CUpdateManagerTest, NoSelectedFileCompletesInsideTheCallWithoutProgress) {
    appList({{"media/a.png", {{"md5", "m"}}}});
    useStoredRemoteList({{"media/a.png", {{"md5", "m"}, {"update", 1}}}});
    const Run run = update();
    // With nothing to download, the completion runs before the update call returns, so callers
    // must be ready for it that early.
    EXPECT_TRUE(run.completedInsideTheCall);
    EXPECT_TRUE(run.progress.empty());
    EXPECT_EQ(run.completions, 1);
}

TEST_F(CUpdateManagerTest, TheListIsFetchedByItsIdAndStoredWhenTheIdsDiffer) {
    serverFile("media/a.txt", "a");
    // rescan returns the id of the list as the server now has it, and that id is part of the
    // address the list is fetched from.
    const std::string id = rescan();
    CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", id}});
    // No local id is known, which counts as differing from the remote one and forces the fetch.
    ASSERT_FALSE(config().contains("MD5_LOCAL"));
    bool finished = false;
    CUpdateManager::o().loadRemoteCheckFile([&] { finished = true; });
    EXPECT_FALSE(finished);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(requestedPaths(), std::set<std::string>{"/asset/md5_new.json." + id + ".txt"});
    EXPECT_EQ(CUpdateManager::o().remoteList()["media/a.txt"]["md5"], md5("a"));
    // The writer stores the list while the update goes on; it is called current once stored.
    ASSERT_TRUE(pumpUntil([&] { return config().contains("MD5_LOCAL"); }));
    EXPECT_EQ(config()["MD5_LOCAL"], id);
    EXPECT_EQ(json::parse(*storageText("md5_new.json")), CUpdateManager::o().remoteList());
    // Same ids: the stored list, within the call, nothing asked.
    CUpdateManager::reset();
    // The reset dropped the list from memory, but both ids remain in the engine's data and now
    // agree, so the stored list is read instead.
    bool again = false;
    CUpdateManager::o().loadRemoteCheckFile([&] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_EQ(CUpdateManager::o().remoteList()["media/a.txt"]["md5"], md5("a"));
    EXPECT_EQ(stats()["requests"].size(), 1u);
}

TEST_F(CUpdateManagerTest, AnUnreadableRemoteListIsNotTakenAsCurrent) {
    const json stored = {{"media/kept.png", {{"md5", "m-kept"}}}};
    // Broken syntax, valid JSON of the wrong kind, an empty body, and objects in which no entry
    // has an MD5 text. All of them have to be treated like a failed fetch.
    const std::vector<std::string> bodies = {"this is not json", "[1, 2]", "\"text\"", "", "{\"a\": {\"md5\": \"x\"",
                                             "null",
                                             // Objects without a single entry of a list: an error reply is no list.
                                             "{\"code\": 500, \"msg\": \"server error\"}", "{\"a\": {\"md5\": 5}}"};
    // The resource server's address is pointed at a folder where each bad list lies under the fetched name.
    CEngine::setData(test::PublicConfigStandIn::NAME,
                     {{"RESOUNRCE_SERVER", server->httpBase() + "/asset/bad/"}, {"MD5_LOCAL", "before"}});
    for (size_t i = 0; i < bodies.size(); ++i) {
        const std::string id = "bad" + std::to_string(i);
        // The configured address already ends in bad/ and the manager appends asset/ and the list
        // name, which explains the doubled folders.
        serverFile("bad/asset/md5_new.json." + id + ".txt", bodies[i]);
        rescan();
        storageFile("md5_new.json", stored.dump());
        CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", id}});
        CUpdateManager::reset();
        // The log is cleared in each round, since the last check expects exactly one line for each
        // bad list.
        clearLog();
        bool finished = false;
        CUpdateManager::o().loadRemoteCheckFile([&] { finished = true; });
        ASSERT_TRUE(pumpUntil([&] { return finished; })) << bodies[i];
        EXPECT_EQ(requestsFor("bad/asset/md5_new.json." + id + ".txt"), 1) << bodies[i];
        // Had the id moved on, the next start would take the old stored list for the new one and
        // never ask again.
        EXPECT_EQ(config()["MD5_LOCAL"], "before") << bodies[i];
        EXPECT_EQ(storageText("md5_new.json"), stored.dump()) << bodies[i];
        EXPECT_EQ(CUpdateManager::o().remoteList(), stored) << bodies[i];
        EXPECT_EQ(logLines().size(), 1u) << bodies[i];
    }
}

TEST_F(CUpdateManagerTest, AnEmptyRemoteListIsStillAList) {
    CEngine::setData(
        test::PublicConfigStandIn::NAME,
        {{"RESOUNRCE_SERVER", server->httpBase() + "/asset/empty/"}, {"MD5_REMOTE", "none"}, {"MD5_LOCAL", "before"}});
    serverFile("empty/asset/md5_new.json.none.txt", "{}");
    rescan();
    storageFile("md5_new.json", json({{"media/old.png", {{"md5", "m-old"}}}}).dump());
    bool finished = false;
    CUpdateManager::o().loadRemoteCheckFile([&] { finished = true; });
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    // An empty object is accepted as a list without entries and replaces the old one. It differs
    // from an error reply, which has content but no valid entry.
    EXPECT_EQ(CUpdateManager::o().remoteList(), json::object());
    ASSERT_TRUE(pumpUntil([&] { return config()["MD5_LOCAL"] == "none"; }));
    EXPECT_EQ(storageText("md5_new.json"), "{}");
}

TEST_F(CUpdateManagerTest, AFailedListFetchUsesTheStoredListAndKeepsTheId) {
    const json stored = {{"media/kept.png", {{"md5", "m-kept"}}}};
    storageFile("md5_new.json", stored.dump());
    // The server does not know this id. The two ids differ, so the fetch is tried and its failure
    // is what the test sees.
    CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", "unknown-id"}, {"MD5_LOCAL", "before"}});
    bool finished = false;
    CUpdateManager::o().loadRemoteCheckFile([&] { finished = true; });
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(requestsFor("md5_new.json.unknown-id.txt"), 1);  // answered 404
    EXPECT_EQ(CUpdateManager::o().remoteList(), stored);
    EXPECT_EQ(config()["MD5_LOCAL"], "before");
}

TEST_F(CUpdateManagerTest, EntriesOfTheWrongTypeAreSkippedWithOneLine) {
    useStoredRemoteList({{"a", 5}, {"b", {{"md5", 7}}}, {"c", json::array()}, {"d", {{"md5", "m-d"}, {"update", 1}}}});
    clearLog();
    update();
    // Dropped are a plain number, an entry whose MD5 is a number, and an array; d survives with
    // its fields intact. The three are reported together in one line.
    EXPECT_EQ(CUpdateManager::o().remoteList(), json({{"d", {{"md5", "m-d"}, {"update", 1}}}}));
    EXPECT_TRUE(logHas("[WARN] stored remote list: skipped 3 entries of the wrong type"));
}

TEST_F(CUpdateManagerTest, ReadersGetTheCopyTheRemoteListNames) {
    appFile("media/app.png", "app");
    storageFile("media/app.png", "stored-old");
    storageFile("media/st.png", "stored");
    appFile("media/st.png", "app-old");
    storageFile("media/gone.png", "x");
    appFile("media/gone.png", "app-gone");
    // Each file has a copy in both folders, and the lists say which MD5 each copy has. The
    // server's list then decides: m-app matches the application's copy of app.png, m-st the stored
    // copy of st.png.
    appList({{"media/app.png", {{"md5", "m-app"}}}, {"media/gone.png", {{"md5", "m-gone"}}}});
    storageList({{"media/app.png", {{"md5", "m-old"}}},
                 {"media/st.png", {{"md5", "m-st"}}},
                 {"media/gone.png", {{"md5", "m-gone"}}}});
    useStoredRemoteList({{"media/app.png", {{"md5", "m-app"}}},
                         {"media/st.png", {{"md5", "m-st"}}},
                         {"media/gone.png", {{"md5", "m-gone"}}},
                         {"media/new.png", {{"md5", "m-new"}}}});
    update();
    // Removed after the lists were loaded, so the storage list still names a file that is gone.
    std::filesystem::remove(storageDir() / "asset/media/gone.png");
    auto& u = CUpdateManager::o();
    EXPECT_EQ(u.getLocalPath("media/app.png"), "app:asset/media/app.png");
    EXPECT_EQ(u.getLocalPath("media/st.png"), "storage:asset/media/st.png");
    // The matching storage entry wins even with its file gone: no fallback to the application copy.
    EXPECT_EQ(u.getLocalPath("media/gone.png"), std::nullopt);
    EXPECT_EQ(u.getLocalPath("media/new.png"), std::nullopt);
    EXPECT_EQ(loadFileBytes("media/app.png").bytes, "app");
    EXPECT_EQ(loadFileBytes("media/st.png").bytes, "stored");
    // With true as the second argument the answer comes inside the call and the server is left
    // alone, even for a file that exists nowhere locally.
    const Read onlyLocal = loadFileBytes("media/new.png", true);
    EXPECT_TRUE(onlyLocal.inside);
    EXPECT_FALSE(onlyLocal.bytes.has_value());
    EXPECT_EQ(stats()["requests"], json::object());
    // A listed file is addressed with its MD5 at the end, an unlisted one by its plain name.
    EXPECT_EQ(u.getRemotePath("media/new.png"), server->httpBase() + "/asset/media/new.png.m-new");
    EXPECT_EQ(u.getRemotePath("media/unlisted.png"), server->httpBase() + "/asset/media/unlisted.png");
}

TEST_F(CUpdateManagerTest, WithoutARemoteListReadersGetTheFirstLocalCopy) {
    storageFile("media/both.png", "stored");
    appFile("media/both.png", "app");
    write(appDir() / "assetNotPackage/media/np.png", "not packaged");
    update();
    // With no MD5 to choose by, the stored copy goes before the application's. A file found only
    // under assetNotPackage is served too.
    EXPECT_EQ(loadFileBytes("media/both.png").bytes, "stored");
    EXPECT_EQ(loadFileBytes("media/np.png").bytes, "not packaged");
    const Read none = loadFileBytes("media/nowhere.png", true);
    EXPECT_TRUE(none.inside);
    EXPECT_FALSE(none.bytes.has_value());
}

TEST_F(CUpdateManagerTest, ADownloadedFileIsStoredWithOnlyItsMd5InTheStorageList) {
    serverFile("media/gtxAndroid/n.gtx", "fresh");
    rescan();
    storageList({{"media/other.png", {{"md5", "m-other"}}}});
    // The entry is meant for Android, so update passes it over and the later read has to do the
    // download.
    useStoredRemoteList({{"media/gtxAndroid/n.gtx", {{"md5", md5("fresh")}, {"update", 1}, {"platform", "Android"}}}});
    update();  // not selected on this device, but a reader fetches it
    EXPECT_EQ(stats()["downloads"], 0);
    const Read r = loadFileBytes("media/gtxAndroid/n.gtx");
    EXPECT_EQ(r.bytes, "fresh");
    EXPECT_EQ(requestsFor("media/gtxAndroid/n.gtx." + md5("fresh")), 1);
    EXPECT_EQ(storageText("media/gtxAndroid/n.gtx"), "fresh");
    // The new entry holds the MD5 but neither update nor platform, and the entry that was there
    // before is kept.
    EXPECT_EQ(storedList(),
              json({{"media/other.png", {{"md5", "m-other"}}}, {"media/gtxAndroid/n.gtx", {{"md5", md5("fresh")}}}}));
    EXPECT_TRUE(logHas("[DEBUG] writen storage:asset/media/gtxAndroid/n.gtx"));
    // No temporary file is left beside it.
    for (const auto& e : std::filesystem::directory_iterator(storageDir() / "asset/media/gtxAndroid"))
        EXPECT_EQ(e.path().filename(), "n.gtx");
}

// Nothing vouches for a file no list names with an MD5: a picture is kept only
// when it passes the checks a picture gets before decoding, anything else
// serves the one read and is not kept.
TEST_F(CUpdateManagerTest, AnUnlistedDownloadIsKeptOnlyWhenItPassesThePictureChecks) {
    using test::JpegFiles;
    // The header claims 20000 by 20000 pixels while the file itself is tiny, so it must be refused
    // by the stated size before any decoding.
    const std::string giant = JpegFiles::soi() + JpegFiles::app0() + JpegFiles::frame(0xC0, 20000, 20000) +
                              JpegFiles::scan() + JpegFiles::eoi();
    const std::string small = JpegFiles::encoded(12, 8, 0xFF3366CC);
    ASSERT_FALSE(small.empty());
    serverFile("media/card_big_placeholder.jpg", giant);
    serverFile("media/card_small_placeholder.jpg", small);
    serverFile("media/fake.png", "no picture");
    serverFile("media/table.json", "[1]");
    rescan();
    update();  // no list id: the remote list names nothing
    // The list has to be empty, since a listed file would be judged by its MD5 and not by the
    // picture checks.
    ASSERT_EQ(CUpdateManager::o().remoteList(), json::object());

    EXPECT_FALSE(loadFileBytes("media/card_big_placeholder.jpg").bytes.has_value());
    EXPECT_FALSE(storageText("media/card_big_placeholder.jpg").has_value());
    EXPECT_TRUE(logHas("[ERROR] download refused, the picture is larger than 4096 pixels a side: " +
                       server->httpBase() + "/asset/media/card_big_placeholder.jpg"));
    EXPECT_FALSE(loadFileBytes("media/fake.png").bytes.has_value());
    EXPECT_FALSE(storageText("media/fake.png").has_value());
    EXPECT_TRUE(
        logHas("[ERROR] download refused, no PNG or JPEG picture: " + server->httpBase() + "/asset/media/fake.png"));
    // The small JPEG passes the checks, so it is both handed to the reader and written to storage.
    EXPECT_EQ(loadFileBytes("media/card_small_placeholder.jpg").bytes, small);
    EXPECT_EQ(storageText("media/card_small_placeholder.jpg"), small);
    // The table reaches its reader once, but leaves no file behind.
    EXPECT_EQ(loadFileBytes("media/table.json").bytes, "[1]");
    EXPECT_FALSE(storageText("media/table.json").has_value());
    // Nothing unlisted enters the storage list.
    EXPECT_EQ(storedList(), json());

    // The next start without the server: only the picture that passed is there to read.
    restart();
    CUpdateManager::o().loadStorageCheckFile();
    EXPECT_FALSE(loadFileBytes("media/card_big_placeholder.jpg", true).bytes.has_value());
    EXPECT_FALSE(loadFileBytes("media/table.json", true).bytes.has_value());
    EXPECT_EQ(loadFileBytes("media/card_small_placeholder.jpg", true).bytes, small);
    // The count is still 1, so the local read after the restart did not ask the server again.
    EXPECT_EQ(requestsFor("media/card_big_placeholder.jpg"), 1);
}

// A client killed mid-download leaves the part file beside the file's place;
// the next update start clears what is old enough to be no download under way.
TEST_F(CUpdateManagerTest, TheUpdateStartRemovesPartFilesThatAKilledDownloadLeft) {
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    storageFile("media/.big.png.tmp-Ab12Cd", "half a picture");
    storageFile("media/.now.png.tmp-Ab12Cd", "another client's download under way");
    storageFile("media/big.png", "the old copy");
    // The time is set after writing, as writing would make the file new again. Ten minutes is old
    // enough to be cleared; the other part file keeps its fresh time and must stay.
    std::filesystem::last_write_time(storageDir() / "asset/media/.big.png.tmp-Ab12Cd", longAgo);
    restart();
    // Loading the storage list is the step that clears old part files, so no further call is
    // needed.
    CUpdateManager::o().loadStorageCheckFile();
    EXPECT_FALSE(std::filesystem::exists(storageDir() / "asset/media/.big.png.tmp-Ab12Cd"));
    EXPECT_TRUE(std::filesystem::exists(storageDir() / "asset/media/.now.png.tmp-Ab12Cd"));
    EXPECT_EQ(storageText("media/big.png"), "the old copy");
    EXPECT_TRUE(logHas("[INFO] update: removed unfinished downloads: 1"));
}

TEST_F(CUpdateManagerTest, DroppingTheManagerMidDownloadCallsNothingBack) {
    serverFile("media/slow.png", "slow");
    rescan();
    // The delay keeps both requests open until the manager is dropped below.
    server->getJson("/_test/resources/delay?ms=200");
    useStoredRemoteList({{"media/slow.png", {{"md5", md5("slow")}, {"update", 1}}}});
    auto& u = CUpdateManager::o();
    // All three lists are loaded first, because loadDiffectFiles selects by comparing them.
    u.loadAppCheckFile();
    u.loadStorageCheckFile();
    u.loadRemoteCheckFile();
    int calls = 0;
    u.loadDiffectFiles([&](double) { ++calls; }, [&] { ++calls; });
    u.loadFileBytes("media/slow.png", [&](platform::SharedBytes) { ++calls; });
    CUpdateManager::reset();
    // The server's delay of 200 ms runs in real time, so the wait uses the steady clock. After 500
    // ms a late answer would have arrived.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(storageText("media/slow.png").has_value());
}

TEST_F(CUpdateManagerTest, ServersThatNeverAnswerCountAsFailedAfterTheTimeOut) {
    const json stored = {{"media/slow.png", {{"md5", "m-new"}, {"update", 1}}}};
    storageFile("md5_new.json", stored.dump());
    appFile("media/slow.png", "installed");
    // Every address on this "server" is held open and never answered.
    CEngine::setData(
        test::PublicConfigStandIn::NAME,
        {{"RESOUNRCE_SERVER", server->httpBase() + "/_test/hang?"}, {"MD5_REMOTE", "new"}, {"MD5_LOCAL", "old"}});
    // The configured address ends in a question mark, so whatever name is appended becomes a query
    // and each request lands on the same hanging page.
    bool listed = false;
    CUpdateManager::o().loadRemoteCheckFile([&] { listed = true; });
    pumpUntil([&] { return false; }, 1, 1);  // the request reaches the server and waits
    EXPECT_FALSE(listed);
    // A silent server fails the list after the silence, not after a large download's time.
    advance(CUpdateManager::SILENCE_MS);
    // The fixture's clock has just jumped by the permitted silence. Pumping lets the time-out take
    // effect and the callback run.
    ASSERT_TRUE(pumpUntil([&] { return listed; }, 1, 2));
    // A time-out ends like a failed fetch: the stored list is used and the local id stays old.
    EXPECT_EQ(CUpdateManager::o().remoteList(), stored);
    EXPECT_EQ(config()["MD5_LOCAL"], "old");

    std::optional<std::string> got;
    bool called = false;
    CUpdateManager::o().loadFileBytes("media/slow.png", [&](platform::SharedBytes b) {
        called = true;
        if (b) got = std::string(b->begin(), b->end());
    });
    // The request gets time to reach the server before the clock jumps, so it is a silent answer
    // that times out and not a request yet to be sent.
    pumpUntil([&] { return false; }, 1, 1);
    EXPECT_FALSE(called);
    advance(CUpdateManager::SILENCE_MS);
    ASSERT_TRUE(pumpUntil([&] { return called; }, 1, 2));
    // The installed copy is not the one the list names: the reader gets nothing.
    EXPECT_EQ(got, std::nullopt);
}

TEST_F(CUpdateManagerTest, AFailedDownloadGivesTheReaderNoFileNotAnOlderCopy) {
    appFile("media/old.png", "installed");
    storageFile("media/old.png", "stored-old");
    // Both local copies are listed with an MD5 other than the server's m-new, so neither may be
    // served.
    appList({{"media/old.png", {{"md5", "m-app"}}}});
    storageList({{"media/old.png", {{"md5", "m-stored"}}}});
    // The server's list names content that neither copy has, and the server has no such file (404).
    useStoredRemoteList({{"media/old.png", {{"md5", "m-new"}}}});
    update();
    const Read read = loadFileBytes("media/old.png");
    EXPECT_FALSE(read.bytes.has_value());
    // One request and no second try after the failure.
    EXPECT_EQ(requestsFor("media/old.png.m-new"), 1);
    // The old copy and its list entry stay as they were, even though the reader was refused it.
    EXPECT_EQ(storageText("media/old.png"), "stored-old");
    EXPECT_EQ(storedList()["media/old.png"]["md5"], "m-stored");
}

TEST_F(CUpdateManagerTest, WithoutAListIdNothingIsAskedAndTheStoredListServes) {
    const json stored = {{"media/kept.png", {{"md5", "m-kept"}}}};
    // A missing id, an empty one and null all mean that there is no list to ask for, and a known
    // local id does not change that.
    for (const json& conf : {json::object(), json{{"MD5_REMOTE", ""}}, json{{"MD5_REMOTE", nullptr}},
                             json{{"MD5_REMOTE", ""}, {"MD5_LOCAL", "old"}}}) {
        storageFile("md5_new.json", stored.dump());
        // setData leaves keys that are not mentioned as they are, so both ids are set to null
        // before the next case is applied.
        CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", nullptr}, {"MD5_LOCAL", nullptr}});
        CEngine::setData(test::PublicConfigStandIn::NAME, conf);
        CUpdateManager::reset();
        auto finished = std::make_shared<bool>(false);
        CUpdateManager::o().loadRemoteCheckFile([finished] { *finished = true; });
        // Nothing is fetched, so the callback has to run inside the call.
        EXPECT_TRUE(*finished) << conf.dump();
        EXPECT_EQ(CUpdateManager::o().remoteList(), stored) << conf.dump();
    }
    // A request sent by mistake would need a moment to arrive, so the count is taken after some
    // pumping.
    pumpUntil([&] { return false; }, 1, 1);
    EXPECT_EQ(stats()["requests"], json::object());
}

TEST_F(CUpdateManagerTest, DownloadAddressesArePercentEncoded) {
    // The name mixes Chinese characters, a space and signs with a meaning of their own in an
    // address. Unencoded, the hash sign would cut off the rest of the path.
    const std::string name = "media/新 提示#1+a&b.json";
    serverFile(name, "[1]");
    const std::string id = rescan();
    CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", id}});
    const Run run = update();
    ASSERT_EQ(run.progress, std::vector<double>{1.0});
    // On disk the file keeps its real name; the encoding is for the address alone.
    EXPECT_EQ(storageText(name), "[1]");
    EXPECT_EQ(CUpdateManager::o().getRemotePath(name),
              server->httpBase() + "/asset/media/%E6%96%B0%20%E6%8F%90%E7%A4%BA%231%2Ba%26b.json." + md5("[1]"));
    EXPECT_EQ(requestsFor("media/%E6%96%B0%20%E6%8F%90%E7%A4%BA%231%2Ba%26b.json." + md5("[1]")), 1);
    // Slashes stay as separators and the signs . ~ _ - stay as they are, while a percent sign
    // itself becomes %25.
    EXPECT_EQ(CUpdateManager::encodePath("a/b c/%.~_-"), "a/b%20c/%25.~_-");
}

}  // namespace
