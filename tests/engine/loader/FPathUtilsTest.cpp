/*
 * Checks how resource names become storage, application and remote locations, and how files are
 * read and written through them. The tests work on real folders supplied by the runtime: they put
 * files there directly, go through the path utilities with prefixed locations such as storage: or
 * app:, and compare the result with what is on disk. Asynchronous reads are driven by advancing
 * the runtime by hand, which lets a test act between the start of a read and its completion.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/FPathUtils.h"
#include "engine/loader/FontAssets.h"
#include "engine/module/CClassTable.h"
#include "support/PublicConfigStandIn.h"
#include "support/TestRuntime.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

// Replaces a file that is already there. Binary mode keeps the bytes as given on every platform.
void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string textOf(const platform::Bytes& b) { return std::string(b.begin(), b.end()); }

class FPathUtilsTest : public test::TestRuntime {
protected:
    // Starts from empty settings, so the two values set here are the ones the address and font
    // tests expect back.
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set("server.resource", "http://res.example/");
        s.set("display.font", "/fonts/shipped.ttf");
        return s;
    }
    // One test registers a class in the shared table; clearing it after the runtime is down keeps
    // that registration from reaching the tests that follow.
    void TearDown() override {
        TestRuntime::TearDown();
        CClassTable::o().clear();
    }
    FPathUtils& paths() { return FPathUtils::o(); }
};

// The dot itself belongs to neither part: archive.tar.gz gives archive.tar and gz. Without a dot
// the whole text is the stem and the extension is empty, and case is left as it is.
TEST_F(FPathUtilsTest, ExtensionAndStemAreTakenAtTheLastDotOfTheWholeText) {
    struct Case {
        std::string path, pre, ext;
    };
    const std::vector<Case> cases = {
        {"starttips.json", "starttips", "json"},
        {"media/card_head_0000.png", "media/card_head_0000", "png"},
        {"BIG.PNG", "BIG", "PNG"},
        {"noextension", "noextension", ""},
        {"", "", ""},
        {"a.b/c", "a", "b/c"},  // a dot in a folder name counts when the file has none
        {"archive.tar.gz", "archive.tar", "gz"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FPathUtils::getPathPre(c.path), c.pre) << c.path;
        EXPECT_EQ(paths().getPathExt(c.path), c.ext) << c.path;
    }
}

TEST_F(FPathUtilsTest, CopiesArePickedStorageFirstThenPackagedThenNotPackaged) {
    // The first three fields say which folders hold x.png, the other two what the application
    // lookup and the full lookup must answer.
    struct Case {
        bool stored, packaged, notPackaged;
        std::string appPath;
        std::optional<std::string> found;
    };
    // The application lookup doesn't look at storage: in the fourth row the only copy is the
    // stored one, yet it still answers app:assetNotPackage/x.png, while the full lookup finds the
    // stored file.
    const std::vector<Case> cases = {
        {true, true, false, "app:asset/x.png", "storage:asset/x.png"},
        {false, true, true, "app:asset/x.png", "app:asset/x.png"},
        {false, false, true, "app:assetNotPackage/x.png", "app:assetNotPackage/x.png"},
        {true, false, false, "app:assetNotPackage/x.png", "storage:asset/x.png"},
        // Present nowhere: the application location is still given, unchecked.
        {false, false, false, "app:assetNotPackage/x.png", std::nullopt},
    };
    for (const auto& c : cases) {
        // All rows use the same folders. A stored copy left from the first row would win in the
        // second, where the packaged one is expected.
        fs::remove_all(appDir() / "asset");
        fs::remove_all(appDir() / "assetNotPackage");
        fs::remove_all(storageDir() / "asset");
        if (c.stored) put(storageDir() / "asset/x.png", "s");
        if (c.packaged) put(appDir() / "asset/x.png", "a");
        if (c.notPackaged) put(appDir() / "assetNotPackage/x.png", "n");
        EXPECT_EQ(paths().getAppPath("x.png"), c.appPath);
        EXPECT_EQ(paths().convertResourcePath("x.png"), c.found);
        // The storage location is worked out from the name alone and is the same whether or not
        // the file exists.
        EXPECT_EQ(paths().getStoragePath("x.png"), "storage:asset/x.png");
    }
}

TEST_F(FPathUtilsTest, RemoteAddressesFollowThePublicConfigurationElseTheSetting) {
    // No public configuration has been entered by this test yet, so the server comes from the
    // setting.
    EXPECT_EQ(paths().getRemotePath("media/alljson.zip"), "http://res.example/asset/media/alljson.zip");
    CEngine::destroySharedEngine();
    test::PublicConfigStandIn::registerClass();
    CEngine::enterDataModule("CDataPublicConfig");
    // The setting still holds its old address; the configured server takes precedence over it.
    // Both end in a slash, and asset/ plus the name follows directly.
    CEngine::setData("CDataPublicConfig", {{"RESOUNRCE_SERVER", "http://other:9/"}});
    EXPECT_EQ(paths().getRemotePath("media/alljson.zip"), "http://other:9/asset/media/alljson.zip");
}

TEST_F(FPathUtilsTest, WholeReadsGiveTheBytesOrFalse) {
    put(appDir() / "asset/t.txt", "hello");
    platform::Bytes out;
    ASSERT_TRUE(paths().readFileToByteArray("app:asset/t.txt", out));
    EXPECT_EQ(textOf(out), "hello");
    // Three ways to fail, all reported by the return value: a missing file, a folder, and a remote
    // address, which this call doesn't fetch.
    EXPECT_FALSE(paths().readFileToByteArray("app:asset/missing.txt", out));
    EXPECT_FALSE(paths().readFileToByteArray("storage:asset", out));  // a folder is no file
    EXPECT_FALSE(paths().readFileToByteArray("http://res.example/asset/t.txt", out));
}

TEST_F(FPathUtilsTest, WritesMakeFoldersAndKeepExactlyTheBytes) {
    // The zero byte in the middle would cut the content to one byte if it were handled as C text
    // on the way.
    ASSERT_TRUE(paths().WriteByteArrayToFile({'a', 0, 'b'}, "storage:asset/deep/er/f.bin"));
    platform::Bytes out;
    ASSERT_TRUE(paths().readFileToByteArray("storage:asset/deep/er/f.bin", out));
    EXPECT_EQ(out, (platform::Bytes{'a', 0, 'b'}));
    // Writing nothing is a successful write: it empties the existing three-byte file instead of
    // leaving it alone.
    ASSERT_TRUE(paths().WriteByteArrayToFile({}, "storage:asset/deep/er/f.bin"));
    EXPECT_EQ(fs::file_size(storageDir() / "asset/deep/er/f.bin"), 0u);
}

TEST_F(FPathUtilsTest, LocationsThatLeaveTheirFolderOrTheStorageAreRefused) {
    put(appDir() / "secret.txt", "app");
    // In the second entry the first step back only cancels asset, and the next one leaves the
    // storage folder. The last entry passes its length, 8 for the prefix plus 9, because a string
    // built from the bare literal would end at the zero byte and become an ordinary name.
    const std::vector<std::string> refused = {
        "storage:../escaped.txt",
        "storage:asset/../../escaped.txt",
        "storage:/tmp/escaped.txt",
        "app:asset/new.txt",  // the application folder is read only
        "ftp:asset/x",
        "storage:",
        std::string("storage:asset/a\0b", 17),
    };
    for (const auto& loc : refused) {
        EXPECT_FALSE(paths().WriteByteArrayToFile({'x'}, loc)) << loc;
    }
    // A false result alone wouldn't show that nothing was written, so the places the locations
    // point to are checked as well.
    EXPECT_FALSE(fs::exists(storageDir().parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/escaped.txt"));
    EXPECT_FALSE(fs::exists(appDir() / "asset/new.txt"));
    platform::Bytes out;
    // Reading and asking for existence keep to the same boundary as writing.
    EXPECT_FALSE(paths().readFileToByteArray("storage:../app/secret.txt", out));
    EXPECT_FALSE(paths().exists("storage:../app/secret.txt"));
    // Steps that stay inside are plain paths.
    EXPECT_TRUE(paths().WriteByteArrayToFile({'y'}, "storage:asset/a/../b.txt"));
    // The step back cancels a, so the file lands directly in asset.
    EXPECT_TRUE(fs::exists(storageDir() / "asset/b.txt"));
}

TEST_F(FPathUtilsTest, AsynchronousReadsCompleteOnALaterTurnExactlyOnce) {
    put(appDir() / "asset/t.txt", "later");
    // Both asynchronous calls must keep the same contract, so the whole sequence runs once for
    // each.
    for (bool url : {false, true}) {
        std::vector<std::string> got;
        // Missing bytes are recorded as a marker text, so they can't be mistaken for an empty
        // file.
        auto done = [&](platform::SharedBytes b) { got.push_back(b ? textOf(*b) : "<none>"); };
        ASSERT_TRUE(url ? paths().readFileToByteArrayAsyncUrl("app:asset/t.txt", done)
                        : paths().readFileToByteArrayAsync("app:asset/t.txt", done));
        // A true result only means that the read has started. Callers may rely on the callback not
        // running before the call returns.
        EXPECT_TRUE(got.empty()) << "completed inside the call";
        advance(50);
        // Comparing the whole list also catches a second completion.
        EXPECT_EQ(got, std::vector<std::string>{"later"});
        std::vector<int> none;
        // When the call returns false the callback never runs, so the caller has to handle that
        // failure from the result.
        EXPECT_FALSE(url ? paths().readFileToByteArrayAsyncUrl("app:asset/missing", [&](auto) { none.push_back(1); })
                         : paths().readFileToByteArrayAsync("app:asset/missing", [&](auto) { none.push_back(1); }));
        advance(50);
        EXPECT_TRUE(none.empty());
    }
}

TEST_F(FPathUtilsTest, AReadThatFailsAfterItStartedCompletesWithNoneAndLogsTheLocation) {
    put(storageDir() / "asset/gone.txt", "x");
    std::vector<bool> got;
    ASSERT_TRUE(paths().readFileToByteArrayAsyncUrl("storage:asset/gone.txt",
                                                    [&](platform::SharedBytes b) { got.push_back(b != nullptr); }));
    // The file is there when the call is made, so the read is accepted, and gone before the next
    // turn. The failure can then reach the caller only through the callback, as null bytes.
    fs::remove(storageDir() / "asset/gone.txt");
    advance(50);
    EXPECT_EQ(got, std::vector<bool>{false});
    EXPECT_TRUE(logHas("[ERROR] readFileToByteArrayAsyncUrl资源读取失败!{0} storage:asset/gone.txt"));
}

// The path is the fixture's display.font value, returned unchanged; the test creates no such file.
TEST_F(FPathUtilsTest, TheEmbeddedFontIsTheConfiguredFile) { EXPECT_EQ(FontAssets::fzltdhk(), "/fonts/shipped.ttf"); }

}  // namespace
