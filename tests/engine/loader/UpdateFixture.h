/*
 * Sets up the folders, lists and configuration an update works on, and turns its callbacks into
 * plain results that a test can compare. One server and one resource folder serve the whole suite,
 * and SetUp empties the folder and resets the server's resource state for each test. The helpers
 * that wait for an answer pump the loop until the callback has come, so a test reads as a straight
 * sequence. The public configuration carries the list ids from versionCheck() to update(), and
 * restart() carries them over to the next start.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/utils/CToolDataStore.h"
#include "platform/Json.h"
#include "platform/crypto/Md5.h"
#include "platform/device/DeviceInfo.h"
#include "support/DevServer.h"
#include "support/PhoneDevice.h"
#include "support/PublicConfigStandIn.h"

namespace zentrove::test {

// The update against the simulated server, whose resource server serves a
// folder this fixture fills; the public configuration is the stand-in module.
class UpdateFixture : public DevServerTest {
protected:
    // The folder is made first because the server is started with its path.
    static void SetUpTestSuite() {
        resources = new TempDir();
        startServer(10, resources->path().string());
    }
    // The base's tear-down runs while the folder still exists, and the folder is deleted after it.
    // The pointer is cleared so that nothing finds a deleted folder.
    static void TearDownTestSuite() {
        DevServerTest::TearDownTestSuite();
        delete resources;
        resources = nullptr;
    }

    platform::Settings initialSettings() const override {
        platform::Settings s = applicationSettings();
        // The address ends in a slash, and "asset/..." follows it directly. Without a server the
        // setting is left as the application has it.
        if (server) s.set("server.resource", server->httpBase() + "/");
        return s;
    }

    void SetUp() override {
        DevServerTest::SetUp();
        // Everything below uses the server, so without one the set-up ends here.
        if (!server) return;
        server->getJson("/_test/resources/reset");
        // The folder is shared by the suite's tests. A file left from an earlier one would turn up
        // in the next list and change the download counts.
        for (const auto& entry : std::filesystem::directory_iterator(resources->path()))
            std::filesystem::remove_all(entry.path());
        PublicConfigStandIn::registerClass();
        CEngine::enterDataModule(PublicConfigStandIn::NAME);
    }

    // The remote calls are reset while the runtime still stands. The class table is cleared only
    // after the runtime's tear-down, so the classes stay registered until then.
    void TearDown() override {
        CHttpRemoteCall::reset();
        TestRuntime::TearDown();
        CClassTable::o().clear();
        platform::DeviceInfo::install(nullptr);
    }

    static std::string md5(const std::string& text) { return platform::Md5::hex(text); }

    // Makes the folders on the way and replaces an existing file. Binary mode keeps the bytes as
    // given, so md5(text) is also the MD5 of the file.
    static void write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A missing file gives no value, while an empty one gives an empty string; tests use this to
    // tell "never stored" from "stored empty".
    static std::optional<std::string> read(const std::filesystem::path& file) {
        if (!std::filesystem::is_regular_file(file)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Changes only the folder. Call rescan() afterwards, so that the server's list takes the
    // change in.
    void serverFile(const std::string& name, const std::string& text) { write(resources->path() / name, text); }
    // The server looks at its folder again; gives the new list's id.
    std::string rescan() { return server->getJson("/_test/resources/rescan").value("id", ""); }
    Json stats() { return server->getJson("/_test/resources"); }
    // How many requests the server had for a path under /asset/.
    int requestsFor(const std::string& assetPath) { return stats()["requests"].value("/asset/" + assetPath, 0); }

    void appFile(const std::string& name, const std::string& text) { write(appDir() / "asset" / name, text); }
    void storageFile(const std::string& name, const std::string& text) { write(storageDir() / "asset" / name, text); }
    std::optional<std::string> storageText(const std::string& name) { return read(storageDir() / "asset" / name); }
    void appList(const Json& list) { appFile("md5.json", list.dump()); }
    void storageList(const Json& list) { storageFile("md5.json", list.dump()); }
    // Gives null when there is no list. Text that is not JSON gives a discarded value instead of
    // an exception, so a comparison fails but the test goes on.
    Json storedList() {
        auto text = storageText("md5.json");
        return text ? Json::parse(*text, nullptr, false) : Json();
    }

    Json config() { return CEngine::getData(PublicConfigStandIn::NAME); }
    // Makes a remote list current without a fetch: stored, with its id fetched last.
    void useStoredRemoteList(const Json& list) {
        storageFile("md5_new.json", list.dump());
        // The two ids only have to be equal; the text itself does not matter. Equal ids mark the
        // stored md5_new.json as the current list.
        CEngine::setData(PublicConfigStandIn::NAME, {{"MD5_REMOTE", "stored"}, {"MD5_LOCAL", "stored"}});
    }

    // The version check as the loading screen makes it: its "data" goes onto the public configuration.
    Json versionCheck() {
        Json reply;
        bool answered = false;
        CHttpRemoteCall::request(
            server->httpBase() + "/mobile/version/check",
            {{"platform", "Android"}, {"channel", "guanfang"}, {"version", "2.2.0"}, {"userLevel", 0}},
            [&](const Json& r) {
                reply = r;
                answered = true;
            });
        // The callback writes to locals of this function, so the function must not return before
        // the answer has come.
        EXPECT_TRUE(pumpUntil([&] { return answered; }));
        // A failed transfer answers with something like {"errcode": 202}, which has no "data". The
        // configuration then stays as it was.
        if (reply.is_object() && reply.contains("data")) CEngine::setData(PublicConfigStandIn::NAME, reply["data"]);
        return reply;
    }

    struct Run {
        std::vector<double> progress;
        int completions = 0;
        bool completedInsideTheCall = false;
        bool completedLast = false;  // no progress after the completion
    };
    // One start's update: the three lists, then the changed files.
    Run update() {
        CUpdateManager& u = CUpdateManager::o();
        u.loadAppCheckFile();
        u.loadStorageCheckFile();
        bool listed = false;
        u.loadRemoteCheckFile([&] { listed = true; });
        // The remote list may come over the network, and the changed files can be told only once
        // all three lists are there. So the update waits here before it goes on.
        EXPECT_TRUE(pumpUntil([&] { return listed; }));
        Run run;
        auto events = std::make_shared<std::vector<std::string>>();
        // True only while loadDiffectFiles is running. A completion that comes later from the loop
        // reads false.
        bool inCall = true;
        u.loadDiffectFiles(
            [&run, events](double ratio) {
                run.progress.push_back(ratio);
                events->push_back("progress");
            },
            [&run, events, &inCall] {
                // Counted and not just flagged, so that a second completion shows up as 2.
                ++run.completions;
                run.completedInsideTheCall = inCall;
                events->push_back("complete");
            });
        inCall = false;
        EXPECT_TRUE(pumpUntil([&] { return run.completions > 0; }, 1, 30));
        advance(20);  // nothing may follow the completion
        // Both callbacks write to one event list, which keeps their order. A progress report after
        // the completion would be its last entry.
        run.completedLast = !events->empty() && events->back() == "complete";
        return run;
    }

    // What one loadFileBytes call gave: inside tells whether the answer came before the call
    // returned, and bytes stays empty when no file was handed over.
    struct Read {
        bool called = false;
        bool inside = false;
        std::optional<std::string> bytes;
    };
    Read loadFileBytes(const std::string& name, bool onlyFromLocal = false) {
        // Shared with the callback, so a second completion after this function has returned still
        // finds a valid object and is reported.
        auto got = std::make_shared<Read>();
        bool inCall = true;
        CUpdateManager::o().loadFileBytes(
            name,
            [got, &inCall](platform::SharedBytes b) {
                EXPECT_FALSE(got->called) << "completed twice";
                got->called = true;
                got->inside = inCall;
                if (b) got->bytes = std::string(b->begin(), b->end());
            },
            onlyFromLocal);
        inCall = false;
        EXPECT_TRUE(pumpUntil([&] { return got->called; }));
        return *got;
    }

    // A new start: the store written and read back, a fresh engine and update manager.
    void restart() {
        // The order matters: the data is flushed before the store is dropped, or values set since
        // the last write, such as MD5_LOCAL, could be lost. The fresh engine has entered no
        // modules, so the configuration is entered again at the end. Files in storage and the
        // server's state are left alone.
        CToolDataStore::instance().flushData();
        CUpdateManager::reset();
        CEngine::destroySharedEngine();
        CToolDataStore::reset();
        CEngine::enterDataModule(PublicConfigStandIn::NAME);
    }

    static inline TempDir* resources = nullptr;
};

}  // namespace zentrove::test
