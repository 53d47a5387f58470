#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CHttpRemoteCall.h"
#include "platform/Json.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpClient.h"
#include "support/PublicConfigStandIn.h"
#include "support/ScriptedWeb.h"
#include "support/TestRuntime.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

// The update against a hostile resource server of the test's own, under a small cap.
class DownloadLimitTest : public test::TestRuntime {
protected:
    // Lies between the finite replies used below: 1000 passes under it, so only a listed size can
    // refuse that one, while 200000 goes past it.
    static constexpr uint64_t CAP = 65536;
    using Reply = test::ScriptedWeb::Reply;

    // The address comes from the running server, so the settings are built per test and can't be a
    // constant.
    platform::Settings initialSettings() const override {
        platform::Settings s = applicationSettings();
        s.set("server.resource", web.base() + "/");
        s.set(platform::HttpClient::MAX_BODY_SETTING, CAP);
        return s;
    }
    void SetUp() override {
        TestRuntime::SetUp();
        test::PublicConfigStandIn::registerClass();
        CEngine::enterDataModule(test::PublicConfigStandIn::NAME);
    }
    void TearDown() override {
        CHttpRemoteCall::reset();
        TestRuntime::TearDown();
        CClassTable::o().clear();
    }

    // The server's list, as stored by an earlier start.
    void remoteList(const Json& list) {
        fs::create_directories(storageDir() / "asset");
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the manager reads it.
        std::ofstream(storageDir() / "asset" / "md5_new.json") << list.dump();
        // Equal remote and local marks let the stored list be used: the callback has to run inside
        // the call below, as nothing is pumped before the check.
        CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", "stored"}, {"MD5_LOCAL", "stored"}});
        bool listed = false;
        CUpdateManager::o().loadRemoteCheckFile([&] { listed = true; });
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(listed);
    }
    // Gives nullopt both when the callback brings no bytes and when it doesn't come within the
    // wait; the expectation inside tells the two apart by failing on the second. A present but
    // empty file would give an empty string instead.
    std::optional<std::string> loadFileBytes(const std::string& name) {
        bool called = false;
        std::optional<std::string> bytes;
        CUpdateManager::o().loadFileBytes(name, [&](platform::SharedBytes b) {
            called = true;
            if (b) bytes = std::string(b->begin(), b->end());
        });
        EXPECT_TRUE(pumpUntil([&] { return called; }, 5)) << name;
        return bytes;
    }
    // Every file under the storage folder's asset/ but the lists.
    std::vector<std::string> storedFiles() {
        // Paths are relative to asset/, so a kept file shows up as media/ok.bin. Partly written
        // files would be found too, whatever their name.
        std::vector<std::string> out;
        if (!fs::exists(storageDir() / "asset")) return out;
        for (const auto& e : fs::recursive_directory_iterator(storageDir() / "asset"))
            if (e.is_regular_file() && e.path().filename() != "md5_new.json" && e.path().filename() != "md5.json")
                out.push_back(fs::relative(e.path(), storageDir() / "asset").string());
        return out;
    }
    bool logHasPart(const std::string& part) {
        for (const auto& line : logLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    test::ScriptedWeb web;
};

}  // namespace

TEST_F(DownloadLimitTest, AFilePastItsListedSizeOrTheSettingIsRefusedAndNothingIsKept) {
    const std::string fine = "ten bytes!";
    // The cap is the number the log must name, which shows which of the two limits did the
    // refusing.
    struct Case {
        std::string name;
        Reply reply;
        uint64_t cap;
    };
    const Case cases[] = {
        // Listed with its size: the cap is that size, even far below the setting.
        {"media/listed.bin", Reply{200, fine, "application/octet-stream", 1000}, 10},
        // Not listed, so fetched by plain name under the setting's cap.
        {"media/plain.bin", Reply{200, fine, "application/octet-stream", 200000, false, false}, CAP},
        {"media/endless.bin", Reply{200, fine, "application/octet-stream", 0, true}, CAP},
    };
    // Only listed.bin and ok.bin have entries, both with size 10, the length of the text. The
    // other two names are left out so that they fall back to the setting.
    remoteList({{"media/listed.bin", {{"md5", platform::Md5::hex(fine)}, {"size", fine.size()}}},
                {"media/ok.bin", {{"md5", platform::Md5::hex(fine)}, {"size", fine.size()}}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A listed file is requested with its MD5 appended to the name, an unlisted one by its
        // bare name, so the scripted address has to differ.
        web.on("/asset/" + c.name + (c.name == "media/listed.bin" ? "." + platform::Md5::hex(fine) : ""), c.reply);
        // Without this, lines logged for the previous case could satisfy the checks of this one.
        clearLog();
        EXPECT_EQ(loadFileBytes(c.name), std::nullopt);
        EXPECT_TRUE(logHasPart("[ERROR] download failed: "));
        EXPECT_TRUE(logHasPart("(reply larger than its limit of " + std::to_string(c.cap) + " bytes)"));
        EXPECT_EQ(storedFiles(), std::vector<std::string>{});
    }
    // The transfer has to be broken off while it runs. Reading the whole reply and measuring it
    // afterwards would also log the refusal, but would fail here.
    EXPECT_LT(web.sentFor("/asset/media/endless.bin"), test::ScriptedWeb::ENDLESS_LIMIT / 4);
    // Exactly its listed size is taken, kept and entered.
    web.on("/asset/media/ok.bin." + platform::Md5::hex(fine), Reply{200, fine, "application/octet-stream"});
    // The limit is inclusive: 10 bytes against a listed size of 10 pass.
    EXPECT_EQ(loadFileBytes("media/ok.bin"), fine);
    // The file is kept under its plain name, without the MD5 that was part of the request.
    EXPECT_EQ(storedFiles(), std::vector<std::string>{"media/ok.bin"});
    EXPECT_EQ(CUpdateManager::o().storageList()["media/ok.bin"], Json({{"md5", platform::Md5::hex(fine)}}));
}

TEST_F(DownloadLimitTest, AResourceServerThatIsNoHttpAddressIsRefusedAtOnceAndNothingIsRead) {
    // A folder that holds what the names ask for, so a fetch of it would find them.
    const fs::path served = storageDir().parent_path() / "served";
    fs::create_directories(served / "asset" / "media");
    std::ofstream(served / "asset" / "media" / "pic.png") << "picture";
    std::ofstream(served / "asset" / "md5_new.json.v2.txt") << Json({{"media/pic.png", {{"md5", "x"}}}}).dump();
    // The ftp address names the live test server, so an attempt to connect would show up in the
    // connection count at the end.
    const std::string host = web.base().substr(std::string("http://").size());
    // In the second address the question mark turns whatever is appended into a query, so the path
    // stays /dev/zero, which has no end.
    for (const std::string& server :
         {"file://" + served.string() + "/", std::string("file:///dev/zero?"), "ftp://" + host + "/"}) {
        SCOPED_TRACE(server);
        // Starts every address with a new manager, so that no list or state from the one before is
        // reused.
        CUpdateManager::reset();
        // The remote mark comes without a local one to match it, so the list has to be fetched.
        // The v2 is also part of the list's file name written above.
        CEngine::setData(test::PublicConfigStandIn::NAME, {{"RESOUNRCE_SERVER", server}, {"MD5_REMOTE", "v2"}});
        clearLog();
        bool listed = false;
        CUpdateManager::o().loadRemoteCheckFile([&] { listed = true; });
        // The callback comes even when the list is refused; the failure shows only in the empty
        // list and the log.
        ASSERT_TRUE(pumpUntil([&] { return listed; }, 5));
        EXPECT_TRUE(CUpdateManager::o().remoteList().empty());
        EXPECT_EQ(loadFileBytes("media/pic.png"), std::nullopt);
        const std::string why =
            "(only http and https addresses are fetched, not \"" + server.substr(0, server.find(':') + 1) + "\")";
        EXPECT_TRUE(logHasPart("[ERROR] resource list not fetched: " + server)) << why;
        EXPECT_TRUE(logHasPart("[ERROR] download failed: " + server));
        EXPECT_TRUE(logHasPart(why));
        EXPECT_EQ(storedFiles(), std::vector<std::string>{});
    }
    EXPECT_EQ(web.connections(), 0);
}
