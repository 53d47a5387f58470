#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/module/CClassTable.h"
#include "engine/net/CHttpRemoteCall.h"
#include "platform/Json.h"
#include "platform/crypto/Md5.h"
#include "platform/fs/WholeFile.h"
#include "support/PublicConfigStandIn.h"
#include "support/ScriptedWeb.h"
#include "support/TestRuntime.h"

using namespace zentrove;
namespace fs = std::filesystem;
using Step = platform::WholeFile::WriteStep;

namespace {

// A batch of files, some stored before in older versions, against a resource server of the test's own.
class UpdateJournalTest : public test::TestRuntime {
protected:
    static constexpr int FILES = 6;
    static constexpr int STORED_BEFORE = 4;  // the first ones have an older copy, listed

    platform::Settings initialSettings() const override {
        platform::Settings s = applicationSettings();
        s.set("server.resource", web.base() + "/");
        return s;
    }
    void SetUp() override {
        TestRuntime::SetUp();
        test::PublicConfigStandIn::registerClass();
        CEngine::enterDataModule(test::PublicConfigStandIn::NAME);
        CEngine::setData(test::PublicConfigStandIn::NAME, {{"MD5_REMOTE", "stored"}, {"MD5_LOCAL", "stored"}});
        Json remote = Json::object();
        for (int i = 0; i < FILES; ++i) {
            const std::string body = newContent(i);
            remote[name(i)] = {{"md5", platform::Md5::hex(body)}, {"update", 1}};
            web.on("/asset/" + name(i) + "." + platform::Md5::hex(body),
                   test::ScriptedWeb::Reply{200, body, "application/octet-stream"});
        }
        remoteText = remote.dump();
    }
    void TearDown() override {
        platform::WholeFile::setStepHook(nullptr);
        CUpdateManager::reset();
        CHttpRemoteCall::reset();
        TestRuntime::TearDown();
        CClassTable::o().clear();
    }

    static std::string name(int i) { return "media/batch/f" + std::to_string(i) + ".bin"; }
    // Large enough to come in several parts.
    static std::string newContent(int i) { return std::string(40000 + i, static_cast<char>('A' + i)); }
    static std::string oldContent(int i) { return "older copy " + std::to_string(i); }
    fs::path fileOf(const std::string& n) { return storageDir() / "asset" / n; }
    std::optional<std::string> read(const fs::path& file) {
        if (!fs::is_regular_file(file)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The storage folder as the batch finds it: the older copies, listed, and the server's list.
    void oldState() {
        fs::remove_all(storageDir() / "asset");
        fs::create_directories(storageDir() / "asset/media/batch");
        Json list = Json::object();
        for (int i = 0; i < STORED_BEFORE; ++i) {
            std::ofstream(fileOf(name(i)), std::ios::binary) << oldContent(i);
            list[name(i)] = {{"md5", platform::Md5::hex(oldContent(i))}};
        }
        std::ofstream(fileOf("md5.json")) << list.dump();
        std::ofstream(fileOf("md5_new.json")) << remoteText;
    }
    // One start's update, run to its end (or to the kill) on the loop; gives whether it completed.
    bool runBatch(int seconds = 30) {
        CUpdateManager::reset();
        CUpdateManager& u = CUpdateManager::o();
        u.loadAppCheckFile();
        u.loadStorageCheckFile();
        u.loadRemoteCheckFile();
        bool done = false;
        u.loadDiffectFiles(nullptr, [&] { done = true; });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done && std::chrono::steady_clock::now() < until) {
            rt().advance(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done;
    }
    // Every file old or new, and the list the next start reads names exactly the files there, by their MD5.
    // Gives how many files are new.
    int checkOldOrNew() {
        int fresh = 0;
        for (int i = 0; i < FILES; ++i) {
            const auto have = read(fileOf(name(i)));
            if (have == newContent(i)) {
                ++fresh;
            } else if (i < STORED_BEFORE) {
                EXPECT_EQ(have, oldContent(i)) << name(i);
            } else {
                EXPECT_EQ(have, std::nullopt) << name(i);
            }
        }
        CUpdateManager::reset();
        CUpdateManager::o().loadStorageCheckFile();
        const Json list = CUpdateManager::o().storageList();
        Json expected = Json::object();
        for (int i = 0; i < FILES; ++i) {
            if (auto have = read(fileOf(name(i)))) expected[name(i)] = {{"md5", platform::Md5::hex(*have)}};
        }
        for (const auto& [n, entry] : expected.items()) {
            EXPECT_EQ(list.value(n, Json()), entry) << n;
        }
        for (const auto& [n, entry] : list.items()) {
            EXPECT_TRUE(expected.contains(n)) << "listed, not there: " << n;
        }
        // What the next start wrote is that list, so the start after it reads the same.
        const auto onDisk = read(fileOf("md5.json"));
        if (onDisk && !list.empty()) {
            EXPECT_EQ(Json::parse(*onDisk, nullptr, false), list);
        }
        CUpdateManager::reset();
        return fresh;
    }

    test::ScriptedWeb web;
    std::string remoteText;
};

// A client killed at each point of a batch where the store makes a system call
// that changes the disk (the journal's synced append, a file's sync and rename,
// the list's own write), and at points in between by time.
TEST_F(UpdateJournalTest, AKillAnywhereInABatchLeavesEveryFileOldOrNewAndTheListTrue) {
    int kills = 0;
    bool sawMixed = false;
    bool sawAllNew = false;
    for (int at = 1;; ++at) {
        SCOPED_TRACE(::testing::Message() << "killed at change " << at);
        oldState();
        CUpdateManager::reset();  // no writer thread in the parent when it forks
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto seen = std::make_shared<std::atomic<int>>(0);
            platform::WholeFile::setStepHook([seen, at](Step s) {
                if (s == Step::PartWritten || s == Step::Written) return;
                if (++*seen == at) raise(SIGKILL);
            });
            const bool done = runBatch();
            _exit(done ? 3 : 4);  // the point was never reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 3) << "the batch did not complete";
            EXPECT_EQ(checkOldOrNew(), FILES);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ++kills;
        const int fresh = checkOldOrNew();
        sawMixed = sawMixed || (fresh > 0 && fresh < FILES);
        sawAllNew = sawAllNew || fresh == FILES;
        ASSERT_LT(at, 200) << "the batch never ends";
    }
    // Each file makes three changes (journal line, sync, rename): the stops fell before, between and after them.
    EXPECT_GE(kills, 3 * FILES);
    EXPECT_TRUE(sawMixed);
    EXPECT_TRUE(sawAllNew);

    // Kills by time, spread over a whole batch's length.
    oldState();
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(runBatch());
    const auto length = std::chrono::steady_clock::now() - t0;
    CUpdateManager::reset();
    for (int k = 1; k <= 8; ++k) {
        SCOPED_TRACE(::testing::Message() << "killed after " << k << "/8 of a batch");
        oldState();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) _exit(runBatch() ? 3 : 4);
        std::this_thread::sleep_for(length * k / 8);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        checkOldOrNew();
    }
}

// The list is written once for the whole batch, not once per file.
TEST_F(UpdateJournalTest, ABatchWritesTheListOnceAndItNamesEveryFile) {
    oldState();
    // The list is the one whole file the writer writes; the loop's own writes (the local store) do not count.
    std::atomic<int> listWrites{0};
    const auto loop = std::this_thread::get_id();
    platform::WholeFile::setStepHook([&](Step s) {
        if (s == Step::TemporaryMade && std::this_thread::get_id() != loop) ++listWrites;
    });
    ASSERT_TRUE(runBatch());
    platform::WholeFile::setStepHook(nullptr);
    EXPECT_EQ(listWrites.load(), 1);
    const auto onDisk = read(fileOf("md5.json"));
    ASSERT_TRUE(onDisk.has_value());
    const Json list = Json::parse(*onDisk, nullptr, false);
    ASSERT_TRUE(list.is_object());
    EXPECT_EQ(list.size(), static_cast<size_t>(FILES));
    for (int i = 0; i < FILES; ++i) {
        EXPECT_EQ(read(fileOf(name(i))), newContent(i));
        EXPECT_EQ(list.value(name(i), Json()), Json({{"md5", platform::Md5::hex(newContent(i))}})) << name(i);
    }
    EXPECT_FALSE(fs::exists(fileOf(CUpdateManager::fileMd5JournalName)));
}

// A journal a kill left: each name it gives is listed by what its file holds,
// when that is a content the list or the journal gave it; a cut-off line counts for nothing.
TEST_F(UpdateJournalTest, AJournalLeftByAKillIsFoldedByWhatTheFilesHold) {
    oldState();
    const auto md5 = [](const std::string& s) { return platform::Md5::hex(s); };
    // f0: renamed in (new). f1: journaled, the kill came before its rename (old). f2: not listed
    // before, renamed in. f3: replaced by a file no list vouches for. f4: journaled, never renamed.
    std::ofstream(fileOf(name(0)), std::ios::binary) << newContent(0);
    std::ofstream(fileOf(name(2)), std::ios::binary) << oldContent(2) + " changed";
    std::ofstream(fileOf(name(3)), std::ios::binary) << "unvouched";
    std::ofstream(fileOf(name(4)), std::ios::binary) << "stray";
    std::ostringstream journal;
    journal << Json({{"name", name(0)}, {"md5", md5(newContent(0))}}).dump() << "\n"
            << Json({{"name", name(1)}, {"md5", md5(newContent(1))}}).dump() << "\n"
            << Json({{"name", name(2)}, {"md5", md5("something else")}}).dump() << "\n"
            << Json({{"name", name(2)}, {"md5", md5(oldContent(2) + " changed")}}).dump() << "\n"
            << Json({{"name", name(3)}, {"md5", nullptr}}).dump() << "\n"
            << Json({{"name", name(4)}, {"md5", md5(newContent(4))}}).dump() << "\n"
            << Json({{"name", "../outside.bin"}, {"md5", md5("x")}}).dump() << "\n"
            << R"({"name": ")" << name(5) << R"(", "md5": ")" << md5(newContent(5)).substr(0, 9);
    std::ofstream(fileOf(CUpdateManager::fileMd5JournalName)) << journal.str();
    std::ofstream(fileOf(name(5)), std::ios::binary) << newContent(5);

    CUpdateManager::reset();
    CUpdateManager::o().loadStorageCheckFile();
    const Json expected = {{name(0), {{"md5", md5(newContent(0))}}},
                           {name(1), {{"md5", md5(oldContent(1))}}},
                           {name(2), {{"md5", md5(oldContent(2) + " changed")}}}};
    EXPECT_EQ(CUpdateManager::o().storageList(), expected);
    EXPECT_EQ(Json::parse(*read(fileOf("md5.json"))), expected);
    EXPECT_FALSE(fs::exists(fileOf(CUpdateManager::fileMd5JournalName)));
    EXPECT_TRUE(logHas("[INFO] update: storage list brought up to date from its journal: 5 files"));
}

// A reader asking for a file the writer has not finished gets that file once it is
// stored, not a second download or the older copy.
TEST_F(UpdateJournalTest, AReaderAskingForAFileBeingStoredGetsItOnceStored) {
    oldState();
    std::mutex m;
    std::condition_variable cv;
    bool held = false;
    bool release = false;
    // However the test ends, the writer is let go before the manager waits for it.
    auto letGo = [&] {
        std::lock_guard<std::mutex> lock(m);
        release = true;
        cv.notify_all();
    };
    struct LetGo {
        std::function<void()> fn;
        ~LetGo() { fn(); }
    } letGoAtEnd{letGo};
    platform::WholeFile::setStepHook([&](Step s) {
        if (s != Step::Appended) return;
        std::unique_lock<std::mutex> lock(m);
        held = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });
    CUpdateManager::reset();
    CUpdateManager& u = CUpdateManager::o();
    u.loadAppCheckFile();
    u.loadStorageCheckFile();
    u.loadRemoteCheckFile();
    std::optional<std::string> got;
    bool answered = false;
    u.loadFileBytes(name(0), [&](platform::SharedBytes b) {
        answered = true;
        if (b) got = std::string(b->begin(), b->end());
    });
    ASSERT_TRUE(pumpUntil([&] {
        std::lock_guard<std::mutex> lock(m);
        return held;
    }));
    EXPECT_EQ(u.storing(), 1u);
    // The second reader comes while the first download is held in the writer.
    std::optional<std::string> second;
    bool secondAnswered = false;
    u.loadFileBytes(name(0), [&](platform::SharedBytes b) {
        secondAnswered = true;
        if (b) second = std::string(b->begin(), b->end());
    });
    pumpUntil([&] { return false; }, 1, 1);
    EXPECT_FALSE(secondAnswered);
    letGo();
    ASSERT_TRUE(pumpUntil([&] { return answered && secondAnswered; }));
    platform::WholeFile::setStepHook(nullptr);
    EXPECT_EQ(got, newContent(0));
    EXPECT_EQ(second, newContent(0));
    EXPECT_EQ(web.requestsFor("/asset/" + name(0) + "." + platform::Md5::hex(newContent(0))).size(), 1u);
    EXPECT_EQ(u.storageList().value(name(0), Json()), Json({{"md5", platform::Md5::hex(newContent(0))}}));
}

}  // namespace
