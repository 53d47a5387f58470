/*
 * These tests check the local store, which keeps saved values in memory under their keys and
 * writes them to encrypted files, one per key. A save waits for the periodic flush unless its
 * third argument asks for an immediate write, and a load prefers the waiting value to the file.
 * The tests move the virtual clock or call flushData() to pass from one state to the other, then
 * look at the file, the pending entries and the log. Later tests damage files, leave temporaries
 * behind and stop writes half way to prove that a reader gets a whole value or none.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/appconfig/CToolAssert.h"
#include "engine/appconfig/CToolConst.h"
#include "engine/module/CDataModuleBase.h"
#include "engine/utils/CToolDataStore.h"
#include "platform/amf/Amf3.h"
#include "platform/crypto/AesCbc.h"
#include "platform/fs/WholeFile.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = Json;
using Bytes = std::vector<uint8_t>;

namespace {

class StoreTest : public test::TestRuntime {
protected:
    // The demo defaults of the application folder, so no key is written into a test.
    platform::Settings initialSettings() const override { return applicationSettings(); }
    // Asked for anew at each use, because some tests reset the store. A reference kept from before
    // reset() would point at the old instance.
    CToolDataStore& store() { return CToolDataStore::instance(); }
    // Repeats the store's naming rule, "data_" plus the key, so tests can look at a file or plant
    // one without going through the store.
    std::filesystem::path fileOf(const std::string& key) { return storageDir() / ("data_" + key); }
    std::string keyText() { return rt().settings().getString("store.key"); }
    std::string ivText() { return rt().settings().getString("store.iv"); }
    static CToolDataStore::Value value(json v) { return std::make_shared<json>(std::move(v)); }
};

TEST_F(StoreTest, BeforeTheFlushAReadGivesTheSavedObjectItselfAndItsLaterChangesAreWritten) {
    auto auth = value({{"account", "p1"}});
    store().saveData(auth, "KDataAuth");
    // Compares pointers, not contents: a waiting value is handed out as the same object, without a
    // copy.
    EXPECT_EQ(store().loadData("KDataAuth").get(), auth.get());
    (*auth)["server"] = 3;
    EXPECT_FALSE(platform::WholeFile::exists(fileOf("KDataAuth")));

    advance(CToolDataStore::DELAY_TIME);
    ASSERT_TRUE(platform::WholeFile::exists(fileOf("KDataAuth")));
    auto back = store().loadData("KDataAuth");
    ASSERT_NE(back, nullptr);
    // After the flush the value is decoded from the file, so it is a new object. It contains
    // "server", which was set after saveData(), because encoding happens at the flush.
    EXPECT_NE(back.get(), auth.get());
    EXPECT_EQ(*back, json({{"account", "p1"}, {"server", 3}}));
}

TEST_F(StoreTest, TheTimerWritesEveryThreeSeconds) {
    store().saveData(value(1), "a");
    // Stops one millisecond short of the period, so the next advance(1) shows that the write falls
    // exactly on DELAY_TIME.
    advance(CToolDataStore::DELAY_TIME - 1);
    EXPECT_FALSE(platform::WholeFile::exists(fileOf("a")));
    advance(1);
    EXPECT_TRUE(platform::WholeFile::exists(fileOf("a")));
    // A save after the first flush must be written as well, so the timer has to work for more than
    // one period.
    store().saveData(value(2), "a");
    advance(CToolDataStore::DELAY_TIME);
    EXPECT_FALSE(store().hasPending("a"));
    EXPECT_EQ(*store().loadData("a"), json(2));
}

TEST_F(StoreTest, ARuntimeMadeAfterTheStoreDrivesItsTimer) {
    store().saveData(value("before"), "a");
    {
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        // The second runtime gets the same folders and settings, so the store finds the same files
        // and key under either runtime.
        options.folders = rt().folders();
        options.settings = rt().settings();
        platform::Runtime second(std::move(options));
        store().saveData(value("after"), "a");
        second.advance(CToolDataStore::DELAY_TIME);
        EXPECT_FALSE(store().hasPending("a"));
        EXPECT_EQ(*store().loadData("a"), json("after"));
    }
    // The first runtime's clock no longer flushes anything: its timer was given up.
    store().saveData(value("late"), "b");
    advance(CToolDataStore::DELAY_TIME);
    EXPECT_TRUE(store().hasPending("b"));
}

TEST_F(StoreTest, ALaterRuntimeAtTheAddressOfAnEarlierOneStillDrivesItsTimer) {
    // An optional keeps its object inside itself, so reset() followed by emplace() builds the new
    // runtime at the address of the old one. Two separate objects would not guarantee that.
    std::optional<platform::Runtime> other;
    auto make = [&] {
        platform::RuntimeOptions options;
        options.headless = true;
        options.virtualClock = true;
        options.folders = rt().folders();
        options.settings = rt().settings();
        other.emplace(std::move(options));
    };
    make();
    store().saveData(value("first"), "a");
    other->advance(CToolDataStore::DELAY_TIME);
    EXPECT_FALSE(store().hasPending("a"));
    // Kept for comparing addresses only. The object is gone after reset(), so this pointer must
    // not be dereferenced.
    const platform::Runtime* earlier = &*other;
    other.reset();
    make();
    // The same storage: only the runtime's identity tells the two apart.
    ASSERT_EQ(&*other, earlier);
    store().saveData(value("second"), "a");
    other->advance(CToolDataStore::DELAY_TIME);
    EXPECT_FALSE(store().hasPending("a"));
    EXPECT_EQ(*store().loadData("a"), json("second"));
}

TEST_F(StoreTest, TwoSavesWithinOnePeriodWriteTheSecondValueOnly) {
    store().saveData(value("first"), "lastChat");
    store().saveData(value("second"), "lastChat");
    // Waiting values are held by key, so the second save replaces the first instead of queueing
    // behind it.
    EXPECT_EQ(store().pendingCount(), 1u);
    store().flushData();
    EXPECT_EQ(*store().loadData("lastChat"), json("second"));
}

TEST_F(StoreTest, ASecondFlushWritesNothing) {
    store().saveData(value({{"x", 1}}), "btn");
    store().flushData();
    // With the file removed, a second write would bring it back. That makes a needless flush
    // visible.
    std::filesystem::remove(fileOf("btn"));
    store().flushData();
    EXPECT_FALSE(platform::WholeFile::exists(fileOf("btn")));
}

TEST_F(StoreTest, AKeyNeverSavedReadsAsNull) { EXPECT_EQ(store().loadData("KDataLoginLevel"), nullptr); }

TEST_F(StoreTest, AWaitingValueWinsOnReadEvenWhenItLooksEmpty) {
    // Puts a different value on disk first. If a load took a falsy waiting value for a missing
    // one, it would fall through to the file and return "old line".
    store().saveData(value("old line"), "lastChat", true);
    for (const json& v : {json(""), json(0), json(false), json(nullptr), json(0.0)}) {
        store().saveData(value(v), "lastChat");
        auto back = store().loadData("lastChat");
        // A saved JSON null still comes back as a valid pointer to a null value. A null pointer
        // means that nothing is stored.
        ASSERT_NE(back, nullptr) << v.dump();
        EXPECT_EQ(*back, v);
    }
}

TEST_F(StoreTest, AnImmediateWriteDropsTheValueWaitingUnderItsKey) {
    store().saveData(value("waiting"), "KDataSystemSetting");
    // The immediate write has to remove the waiting entry, or the next timer flush would put the
    // older "waiting" over "now".
    store().saveData(value("now"), "KDataSystemSetting", true);
    EXPECT_FALSE(store().hasPending("KDataSystemSetting"));
    EXPECT_EQ(*store().loadData("KDataSystemSetting"), json("now"));
    advance(CToolDataStore::DELAY_TIME);
    EXPECT_EQ(*store().loadData("KDataSystemSetting"), json("now"));
}

TEST_F(StoreTest, TheFileIsTheEncryptedValueWithNothingElse) {
    json v = {{"music", true}, {"speed", 2}, {"cards", {1011, 1012}}};
    store().saveData(value(v), "KDataSystemSetting", true);
    auto bytes = platform::WholeFile::read(fileOf("KDataSystemSetting"));
    ASSERT_TRUE(bytes.has_value());
    auto plain =
        platform::AesCbc::decrypt(*bytes, CToolDataStore::keyBytes(keyText()), CToolDataStore::ivBytes(ivText()));
    ASSERT_TRUE(std::holds_alternative<Bytes>(plain));
    Bytes expected = *platform::Amf3::write(v);
    // Rounds up to whole 16-byte blocks with zero bytes: 33 bytes become 48, while 32 stay 32. No
    // header, length or extra padding block is expected.
    expected.resize((expected.size() + 15) / 16 * 16, 0);
    EXPECT_EQ(std::get<Bytes>(plain), expected);
}

TEST_F(StoreTest, TheSettingTextsBecomeAnAes128KeyAndABlockOfIv) {
    Bytes key = CToolDataStore::keyBytes("123456789abcdef");  // 15 digits: "0" + text gives 8 bytes
    EXPECT_EQ(key, (Bytes{0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CToolDataStore::ivBytes("123456789abcdef"), key);
    // Two hex digits make a byte: 40 digits give 20 bytes, filled up to 24, and 80 digits give 40
    // bytes, cut to 32. The IV is one block of 16 whatever the length of the text.
    EXPECT_EQ(CToolDataStore::keyBytes(std::string(40, 'a')).size(), 24u);
    EXPECT_EQ(CToolDataStore::keyBytes(std::string(80, 'a')).size(), 32u);
    EXPECT_EQ(CToolDataStore::ivBytes(std::string(80, 'a')).size(), 16u);
}

TEST_F(StoreTest, DamagedFilesAreSetAsideAndReadAsMissingInEveryBuild) {
    auto good = CToolDataStore::encode(json({{"level", 12}, {"name", "某玩家"}}), keyText(), ivText());
    ASSERT_TRUE(good.has_value());
    // 20 bytes are not a whole number of 16-byte blocks, so this case fails on its length, as does
    // the next one with its single extra byte.
    Bytes truncated(good->begin(), good->begin() + 20);
    Bytes longer = *good;
    longer.push_back(0);
    // 48 bytes are three whole blocks, so this input passes a check of the length and has to be
    // caught later.
    Bytes garbage(48);
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    auto otherKey = CToolDataStore::encode(json({{"level", 12}}), "0123456789abcde", ivText());
    // Encrypted with the right key and IV, so decryption succeeds and the fault appears only when
    // the plain bytes are decoded.
    auto badRef =
        platform::AesCbc::encrypt({0x0A, 0x04}, CToolDataStore::keyBytes(keyText()), CToolDataStore::ivBytes(ivText()));
    const std::vector<std::pair<std::string, Bytes>> cases = {
        {"truncated", truncated},
        {"no whole block", longer},
        {"garbage", garbage},
        {"other key", *otherKey},
        {"bad reference", std::get<Bytes>(badRef)},
        {"empty", {}},
    };
    const auto aside = storageDir() / ("data_k" + std::string(CToolDataStore::DAMAGED_SUFFIX));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(platform::WholeFile::writeAtomic(fileOf("k"), bytes).has_value());
        // Clears what earlier cases logged, so the count below belongs to this file alone.
        clearLog();
        // Every build alike: no assertion, the value is missing and the file is set aside with its bytes.
        CToolDataStore::Value back;
        EXPECT_NO_THROW(back = store().loadData("k"));
        EXPECT_EQ(back, nullptr);
        EXPECT_FALSE(std::filesystem::exists(fileOf("k")));
        // The bytes are moved aside unchanged, which keeps them for inspection. For the "empty"
        // case this must be a present but empty result, not a missing file.
        EXPECT_EQ(platform::WholeFile::read(aside), std::optional<Bytes>(bytes));
        size_t logged = 0;
        // rfind with position 0 tests whether the line begins with the text, and the resulting
        // bool adds 0 or 1 to the count.
        for (const auto& line : logLines()) logged += line.rfind("[ERROR] local store: damaged file set aside", 0) == 0;
        EXPECT_EQ(logged, 1u);
        // Logged once: the next read finds no file.
        clearLog();
        EXPECT_EQ(store().loadData("k"), nullptr);
        EXPECT_TRUE(logLines().empty());
    }
    // A sound value saved again under the key reads back.
    store().saveData(value(5), "k", true);
    EXPECT_EQ(*store().loadData("k"), json(5));
}

TEST_F(StoreTest, KeysCannotReachOutOfTheStorageFolder) {
    // Assertions throw in a debug build only, so both kinds are run. The checks after this hold
    // for either.
    if (CToolConst::o().IS_DEBUG) {
        EXPECT_THROW(store().saveData(value(1), "../escape", true), CAssertionError);
    } else {
        store().saveData(value(1), "../escape", true);
    }
    EXPECT_FALSE(std::filesystem::exists(storageDir().parent_path() / "escape"));
    // With the prefix the path would read "data_../escape", where "data_.." is an ordinary folder
    // name. The store must not create that folder either.
    EXPECT_FALSE(std::filesystem::exists(storageDir() / "data_.."));
}

TEST_F(StoreTest, WithoutTheKeySettingsNothingIsWrittenAndTheFailureIsLogged) {
    rt().settings().set("store.key", "");
    // Saving does not need the key yet. The failure comes at the flush, when the value is
    // encrypted.
    store().saveData(value(1), "a");
    if (CToolConst::o().IS_DEBUG) {
        EXPECT_THROW(store().flushData(), CAssertionError);
    } else {
        store().flushData();
    }
    EXPECT_FALSE(platform::WholeFile::exists(fileOf("a")));
    // The entry is gone although the write failed, also when the assertion threw, so the same
    // failure is not repeated at each period.
    EXPECT_FALSE(store().hasPending("a"));
    bool logged = false;
    for (const auto& line : logLines()) logged |= line.find("store.key") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(StoreTest, DataModulesSaveAndLoadThroughTheStore) {
    CDataModuleBase module("CDataLoginLevel");
    auto level = value({{"level", 7}});
    module.saveData(level, "KDataLoginLevel");
    // The module passes the pointer straight through, so the rule about getting the saved object
    // itself before a flush holds for data modules too.
    EXPECT_EQ(module.loadData("KDataLoginLevel").get(), level.get());
    store().flushData();
    EXPECT_EQ(*module.loadData("KDataLoginLevel"), json({{"level", 7}}));
}

TEST_F(StoreTest, UnfinishedWritesLeftFromAnEarlierRunAreRemovedWhenTheStoreIsMade) {
    store().saveData(value({{"level", 9}}), "KDataLoginLevel", true);
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    const auto stale = storageDir() / ".data_KDataLoginLevel.tmp-Ab12Cd";
    const auto young = storageDir() / ".data_lastChat.tmp-Ef34Gh";
    // The stream is a temporary that closes at the end of its statement. The file must be closed
    // before its time is set back below, or a late write would renew it.
    std::ofstream(stale) << "half a file";
    std::ofstream(young) << "a write under way";
    std::filesystem::last_write_time(stale, longAgo);
    // Drops the current instance. The next store() call makes a new one, and that is when
    // leftovers are removed.
    CToolDataStore::reset();
    clearLog();

    EXPECT_EQ(*store().loadData("KDataLoginLevel"), json({{"level", 9}}));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young));
    // The count is 1 because the young file may belong to a write still under way and is left
    // alone.
    EXPECT_TRUE(logHas("[INFO] local store: removed unfinished writes:,1"));
}

// A write stopped at each point between its system calls, by a kill of the
// process or by an error thrown there, leaves the old value before the rename
// and the new one after it, never a damaged file; the temporaries it leaves go
// once they are old.
TEST_F(StoreTest, AWriteStoppedAtAnyPointLeavesTheOldOrTheNewValue) {
    using Step = platform::WholeFile::WriteStep;
    const std::string key = "user_card_statistics_1001";
    // Big enough to be written in several parts.
    auto make = [](char mark) {
        // 3 << 19 is 1,572,864 characters, all the same mark, so a file mixed from an old and a
        // new value would show a foreign character.
        return std::make_shared<json>(json{{"mark", std::string(1, mark)}, {"fill", std::string(3 << 19, mark)}});
    };
    auto temporaries = [&] {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(storageDir()))
            n += e.path().filename().string().find(".tmp-") != std::string::npos;
        return n;
    };
    struct Case {
        Step at;
        bool kill;  // else an error thrown at that point
    };
    const Case cases[] = {
        {Step::TemporaryMade, true}, {Step::PartWritten, true},    {Step::Written, true},      {Step::Synced, true},
        {Step::Renamed, true},       {Step::TemporaryMade, false}, {Step::PartWritten, false}, {Step::Written, false},
        {Step::Synced, false},       {Step::Renamed, false},
    };
    store().saveData(make('a'), key, true);
    // The mark expected on disk. It changes only when a new value has taken its place, while next
    // gives each of the ten cases a mark of its own, from 'b' to 'k'.
    char stored = 'a';
    char next = 'b';
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << static_cast<int>(c.at) << (c.kill ? " killed" : " thrown"));
        const char mark = next++;
        // Leftovers pile up from case to case, since no new store is made inside the loop. Each
        // case is therefore compared with the count just before it.
        const size_t leftBefore = temporaries();
        if (c.kill) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Set in the child only, so the parent's own writes and reads are not affected.
                // SIGKILL cannot be caught, so no destructor or cleanup code runs.
                platform::WholeFile::setStepHook([&](Step s) {
                    if (s == c.at) raise(SIGKILL);
                });
                CToolDataStore::instance().saveData(make(mark), key);
                CToolDataStore::instance().flushData();
                // Leaves without running exit handlers or the rest of the tests in the child. A
                // normal exit also fails the parent's check for a signal.
                _exit(3);  // the point was never reached
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write passed the point unharmed";
        } else {
            platform::WholeFile::setStepHook([&](Step s) {
                if (s == c.at) throw std::runtime_error("stopped here");
            });
            EXPECT_THROW(store().saveData(make(mark), key, true), std::runtime_error);
            // The hook must go before the next write, or it would stop that one too.
            platform::WholeFile::setStepHook(nullptr);
        }
        // The rename is the step that puts the new value in place. A stop at any earlier step
        // leaves the previous mark readable.
        if (c.at == Step::Renamed) stored = mark;
        // The rename uses up the temporary, so none is added then. A stop at an earlier step
        // leaves exactly one, whether by kill or by exception.
        EXPECT_EQ(temporaries(), leftBefore + (c.at == Step::Renamed ? 0 : 1));
        auto back = store().loadData(key);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->at("mark"), std::string(1, stored));
        const std::string& fill = back->at("fill").get_ref<const std::string&>();
        EXPECT_EQ(fill.size(), size_t{3} << 19);
        EXPECT_EQ(fill.find_first_not_of(stored), std::string::npos);
    }
    // Whatever temporaries the stops left go once they are old and a store is made.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    // Ages every file, the real data file included, to show that removal goes by the temporary's
    // name as well as by its age. Eight leftovers are expected here, from four steps stopped in
    // two ways.
    for (const auto& e : std::filesystem::directory_iterator(storageDir()))
        std::filesystem::last_write_time(e.path(), longAgo);
    CToolDataStore::reset();
    ASSERT_NE(store().loadData(key), nullptr);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(storageDir()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data_" + key});
}

}  // namespace
