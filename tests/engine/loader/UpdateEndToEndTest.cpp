/*
 * Runs whole application starts against the simulated server and checks what ends up in storage,
 * in the stored list and in the server's request counts. Each test fills the server, application
 * or storage folder, then either calls rescan() and versionCheck() or plants a stored remote list,
 * and then calls update(). rescan() has to come before versionCheck(), because the check puts the
 * new list's id onto the public configuration that the update reads. restart() keeps the files and
 * the saved data, so a second update() shows what the next start makes of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loader/UpdateFixture.h"

using namespace zentrove;
using json = Json;

namespace {

class UpdateEndToEndTest : public test::UpdateFixture {};

TEST_F(UpdateEndToEndTest, AFirstStartFetchesTheChangesFiveAtATimeAndTheNextStartNothing) {
    // Twelve files on the server; two of them the application already has.
    std::vector<std::string> changed;
    // Files 0 and 1 have the same text on both sides, so their MD5s agree. Files 2 to 11 differ,
    // which leaves ten names in changed.
    for (int i = 0; i < 12; ++i) {
        const std::string name = "media/pic" + std::to_string(i) + ".png";
        serverFile(name, "server content " + std::to_string(i));
        if (i < 2) {
            appFile(name, "server content " + std::to_string(i));
        } else {
            appFile(name, "installed " + std::to_string(i));
            changed.push_back(name);
        }
    }
    json installed = json::object();
    for (int i = 0; i < 12; ++i) {
        const std::string name = "media/pic" + std::to_string(i) + ".png";
        // The application's list has to give the MD5 of the text written above. With another value
        // the test would be about a wrong list and not about changed files.
        installed[name] = {
            {"md5", md5(i < 2 ? "server content " + std::to_string(i) : "installed " + std::to_string(i))}};
    }
    appList(installed);
    const std::string id = rescan();
    // Long enough that all five downloads overlap even on a loaded machine, so the limit shows.
    server->getJson("/_test/resources/delay?ms=400");

    const json reply = versionCheck();
    ASSERT_EQ(reply["data"]["MD5_REMOTE"], id);
    EXPECT_EQ(config()["RESOUNRCE_SERVER"], server->httpBase() + "/");

    const Run first = update();
    EXPECT_EQ(requestsFor("md5_new.json." + id + ".txt"), 1);
    const json s = stats();
    EXPECT_EQ(s["downloads"], changed.size());
    EXPECT_EQ(s["maxInFlight"], 5);
    for (const auto& name : changed) {
        // "media/pic" is 9 characters long, so the substr cuts out the number: in
        // "media/pic10.png" the dot is at 11, and 11 - 9 = 2 characters give "10". The path asked
        // for is the name, a dot and the MD5 of the server's content.
        EXPECT_EQ(requestsFor(name + "." + md5("server content " + name.substr(9, name.find('.') - 9))), 1) << name;
    }
    ASSERT_EQ(first.progress.size(), changed.size());
    // The ratios are compared exactly: 1/10, 2/10 up to 10/10. A running sum of 0.1 would fail
    // here, since ten of them come to slightly less than 1.0 in a double.
    for (size_t i = 0; i < first.progress.size(); ++i)
        EXPECT_EQ(first.progress[i], static_cast<double>(i + 1) / static_cast<double>(changed.size()));
    EXPECT_EQ(first.completions, 1);
    EXPECT_TRUE(first.completedLast);
    // The local id now equals the remote one. The second start below relies on this to use the
    // stored list without fetching it.
    EXPECT_EQ(config()["MD5_LOCAL"], id);
    for (const auto& name : changed) {
        EXPECT_EQ(storageText(name), "server content " + name.substr(9, name.find('.') - 9)) << name;
        EXPECT_EQ(storedList()[name], json({{"md5", md5(*storageText(name))}})) << name;
    }
    // The application's own copy already has the listed content, so nothing is put into storage
    // for it.
    EXPECT_FALSE(storageText("media/pic0.png").has_value());

    // The next start: the stored list is current, nothing is asked for.
    restart();
    // Clears the counts of the first start, so that the empty request table at the end speaks for
    // the second start alone.
    server->getJson("/_test/resources/reset");
    versionCheck();
    const Run second = update();
    // With no file to fetch, the completion comes before loadDiffectFiles returns, and no progress
    // is reported. A caller must be ready for that.
    EXPECT_TRUE(second.completedInsideTheCall);
    EXPECT_TRUE(second.progress.empty());
    EXPECT_EQ(CUpdateManager::o().remoteList().size(), 12u);
    const Read pic5 = loadFileBytes("media/pic5.png");
    EXPECT_EQ(pic5.bytes, "server content 5");
    // A stored file is handed over only after the call has returned, unlike the completion of an
    // empty update.
    EXPECT_FALSE(pic5.inside);
    EXPECT_EQ(loadFileBytes("media/pic0.png").bytes, "server content 0");  // the application's copy matches
    EXPECT_EQ(stats()["requests"], json::object());
}

TEST_F(UpdateEndToEndTest, AFileChangedOnTheServerIsFetchedAgainAndNothingElse) {
    serverFile("media/a.json", "a1");
    serverFile("media/b.json", "b1");
    rescan();
    versionCheck();
    update();
    ASSERT_EQ(storageText("media/a.json"), "a1");

    // New content means a new MD5, and with it a new path for the file and a new id for the list.
    // b.json keeps its MD5, so it must not be fetched again.
    serverFile("media/a.json", "a2");
    const std::string id = rescan();
    restart();
    server->getJson("/_test/resources/reset");
    versionCheck();
    const Run run = update();
    EXPECT_EQ(requestsFor("md5_new.json." + id + ".txt"), 1);
    EXPECT_EQ(stats()["downloads"], 1);
    // The ratio counts only the files to fetch, not all that are listed: one of one gives a single
    // 1.0.
    EXPECT_EQ(run.progress, std::vector<double>{1.0});
    EXPECT_EQ(storageText("media/a.json"), "a2");
    EXPECT_EQ(storedList()["media/a.json"]["md5"], md5("a2"));
    EXPECT_EQ(config()["MD5_LOCAL"], id);
    EXPECT_EQ(loadFileBytes("media/a.json").bytes, "a2");
}

TEST_F(UpdateEndToEndTest, ATamperedFileIsRefusedTheOldCopyStaysAndTheNextStartTriesAgain) {
    storageFile("media/t.txt", "old");
    // The old copy is listed with its true MD5, so the update starts from a valid older state and
    // has something to lose.
    storageList({{"media/t.txt", {{"md5", md5("old")}}}});
    serverFile("media/t.txt", "new");
    rescan();
    server->getJson("/_test/resources/tamper?name=media/t.txt");
    versionCheck();
    const Run run = update();
    EXPECT_EQ(stats()["downloads"], 1);
    EXPECT_EQ(run.progress, std::vector<double>{1.0});  // a refused file still counts as finished
    EXPECT_EQ(storageText("media/t.txt"), "old");
    // The list must go on naming the old content. If it took the new MD5, the next start would see
    // no difference and would keep the old file.
    EXPECT_EQ(storedList()["media/t.txt"]["md5"], md5("old"));
    EXPECT_TRUE(logHas("[ERROR] download refused, its MD5 is not the list's: " + server->httpBase() +
                       "/asset/media/t.txt." + md5("new")));
    // A reader asks again and is refused again: the old copy is not what the list names, so it gets none.
    EXPECT_FALSE(loadFileBytes("media/t.txt").bytes.has_value());
    // The counts were not reset since the update, so 2 is its one download plus the one this
    // reader caused.
    EXPECT_EQ(stats()["downloads"], 2);

    restart();
    server->getJson("/_test/resources/tamper?name=media/t.txt&on=0");
    versionCheck();
    update();
    EXPECT_EQ(storageText("media/t.txt"), "new");
    EXPECT_EQ(storedList()["media/t.txt"]["md5"], md5("new"));
}

TEST_F(UpdateEndToEndTest, AFailedDownloadCountsAsFinishedAndTheReaderGetsNoFile) {
    appFile("media/gone.png", "installed");
    appList({{"media/gone.png", {{"md5", md5("installed")}}}});
    // Listed with an MD5 the server has no file for.
    useStoredRemoteList({{"media/gone.png", {{"md5", md5("elsewhere")}, {"update", 1}}},
                         {"media/missing.png", {{"md5", md5("x")}, {"update", 1}}}});
    const Run run = update();
    // Both downloads fail, yet each moves the ratio on: 1/2, then 2/2. Otherwise one lost file
    // would keep the update from completing.
    EXPECT_EQ(run.progress, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(run.completions, 1);
    EXPECT_FALSE(storageText("media/gone.png").has_value());
    // storedList() gives a null value only when md5.json does not exist, so this tells a missing
    // list from an empty one.
    EXPECT_EQ(storedList(), json());  // no list was written
    // The installed copy is not the content the list names.
    EXPECT_FALSE(loadFileBytes("media/gone.png").bytes.has_value());
    EXPECT_FALSE(loadFileBytes("media/missing.png").bytes.has_value());
}

}  // namespace
