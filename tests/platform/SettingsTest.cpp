/*
 * Exercises how settings are filled and read back, how channel metadata is looked up in them, and
 * how the application and storage folders are prepared. Overrides and JSON files both feed a
 * Settings object, whose typed getters convert the stored value or return the caller's fallback.
 * The calls that can fail return an optional that is empty on success, so has_value() being true
 * means an error. The last test changes a process-wide environment variable and has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/ChannelSdk.h"
#include "platform/Settings.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;
using zentrove::test::TempDir;

namespace {

TEST(SettingsTest, OverridesParseJsonAndFallBackToText) {
    Settings s;
    ASSERT_FALSE(s.applyOverride("n=42").has_value());
    ASSERT_FALSE(s.applyOverride("b=true").has_value());
    ASSERT_FALSE(s.applyOverride("t=hello world").has_value());
    // Only the first '=' splits key from value, so the one in "a=b" stays in the text.
    ASSERT_FALSE(s.applyOverride("url=http://127.0.0.1:5/x?a=b").has_value());
    ASSERT_FALSE(s.applyOverride("empty=").has_value());
    EXPECT_EQ(s.getNumber("n"), 42);
    EXPECT_TRUE(s.getBool("b"));
    EXPECT_EQ(s.getString("t"), "hello world");
    EXPECT_EQ(s.getString("url"), "http://127.0.0.1:5/x?a=b");
    // A key stored with empty text counts as present, so the fallback is not used.
    EXPECT_EQ(s.getString("empty", "fallback"), "");
    EXPECT_EQ(s.getString("missing", "fallback"), "fallback");
    EXPECT_TRUE(s.applyOverride("novalue").has_value());
    EXPECT_TRUE(s.applyOverride("=x").has_value());
}

TEST(SettingsTest, TypedReadsFallBackOnTheWrongType) {
    Settings s(Json{{"num", "12.5"}, {"word", "abc"}, {"flag", "false"}, {"obj", {{"a", 1}}}});
    EXPECT_EQ(s.getNumber("num"), 12.5);
    EXPECT_EQ(s.getNumber("word", 7), 7);
    // The fallback is true, so a false result can only come from converting the text "false".
    EXPECT_FALSE(s.getBool("flag", true));
    EXPECT_TRUE(s.getBool("word", true));
    EXPECT_EQ(s.getString("obj"), "{\"a\":1}");
}

TEST(SettingsTest, LoadFileTakesAnObjectOnly) {
    TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // loadFile opens the path.
        std::ofstream(dir.path() / name) << text;
        return dir.path() / name;
    };
    Settings s;
    EXPECT_FALSE(Settings::loadFile(write("ok.json", R"({"a": "b"})"), s).has_value());
    EXPECT_EQ(s.getString("a"), "b");
    Settings t;
    EXPECT_TRUE(Settings::loadFile(write("list.json", "[1,2]"), t).has_value());
    EXPECT_TRUE(Settings::loadFile(write("broken.json", "{\"a\":"), t).has_value());
    EXPECT_TRUE(Settings::loadFile(dir.path() / "missing.json", t).has_value());
}

TEST(ChannelSdkTest, MetadataComesFromSettingsWithTheChannelDefault) {
    Settings s;
    ChannelSdk sdk(s);
    EXPECT_EQ(sdk.getMetaDataConfig("UMENG_CHANNEL"), "guanfang");
    EXPECT_EQ(sdk.getMetaDataConfig("OTHER"), "");
    // Set after sdk was built: the lookup reads the live settings, not a copy taken at
    // construction.
    s.set("channel.metadata.UMENG_CHANNEL", "xiaomi");
    EXPECT_EQ(sdk.getMetaDataConfig("UMENG_CHANNEL"), "xiaomi");
}

TEST(FoldersTest, PrepareMakesStorageAndNeedsTheApplicationFolder) {
    TempDir dir;
    Folders ok(dir.path(), dir.path() / "deep" / "storage");
    EXPECT_FALSE(ok.prepare().has_value());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "deep" / "storage"));
    Folders missing(dir.path() / "nope", dir.path() / "s");
    EXPECT_TRUE(missing.prepare().has_value());
}

TEST(FoldersTest, DefaultStorageFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Folders::defaultStorageDir(), std::filesystem::path("/tmp/xdg-test/zentrove"));
    // Tests old rather than saved, so a variable that was set but empty is restored as empty, not
    // removed.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
