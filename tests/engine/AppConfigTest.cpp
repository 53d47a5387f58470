/*
 * Checks the configuration values that are built from the run's settings, and the fixed constants
 * beside them. The fixture supplies a channel name and a web server address, and the first
 * CApplicationConfig::o() in a test turns them into CHANID and UPDATE_SERVER. A test that changes
 * a channel setting must therefore do so before that call.
 */
#include <gtest/gtest.h>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/appconfig/CGameConsts.h"
#include "engine/appconfig/CToolAssert.h"
#include "engine/appconfig/CToolConst.h"
#include "support/TestRuntime.h"

using namespace zentrove;

namespace {

class AppConfigTest : public test::TestRuntime {
protected:
    platform::Settings initialSettings() const override {
        platform::Settings s;
        s.set("channel.metadata.UMENG_CHANNEL", "xiaomi");
        s.set("server.web", "http://127.0.0.1:4100/");
        return s;
    }
};

TEST_F(AppConfigTest, ChannelIsTheDefaultUntilTheSettingsAreMade) {
    // CHANID is static and readable before o(), so a run with several tests in one process needs
    // it back at its default here.
    EXPECT_EQ(CApplicationConfig::CHANID, "guanfang");
    CApplicationConfig::o();
    EXPECT_EQ(CApplicationConfig::CHANID, CApplicationConfig::CHANID_XIAOMI);
}

TEST_F(AppConfigTest, AnEmptyChannelStaysEmpty) {
    // An empty text counts as a value, so it does not fall back to "guanfang".
    rt().settings().set("channel.metadata.UMENG_CHANNEL", "");
    CApplicationConfig::o();
    EXPECT_EQ(CApplicationConfig::CHANID, "");
}

TEST_F(AppConfigTest, FoldersDesignSizeAndVersionCheckAddress) {
    const auto& c = CApplicationConfig::o();
    EXPECT_EQ(c.RESOURCE_PATH, "asset/");
    EXPECT_EQ(c.RESOURCE_PATH_NOT_PACKAGE, "assetNotPackage/");
    EXPECT_EQ(c.RESOURCE_PATH_MEDIA, "media/");
    EXPECT_EQ(c.RESOURCE_PATH_BUNDLE, "bundle/");
    EXPECT_EQ(c.STAGE_WIDTH, 960u);
    EXPECT_EQ(c.STAGE_HEIGHT, 640u);
    EXPECT_EQ(c.FONT_NAME, "fzltdhk");
    EXPECT_EQ(c.UPDATE_SERVER, "http://127.0.0.1:4100/mobile/version/check");
}

TEST_F(AppConfigTest, GameConstants) {
    // Unsigned division drops the remainder, so the expected value is 101.
    EXPECT_EQ(CGameConsts::CARD_TYPE_HERO, 1011u / 10);
    EXPECT_EQ(CGameConsts::CARD_ORIGIN_WIDTH, 382);
    EXPECT_EQ(CGameConsts::CARD_ORIGIN_HEIGHT, 578);
    rt().settings().set("analytics.appKey", "0123456789abcdef01234567");
    EXPECT_EQ(CGameConsts::UMENGAME_APPKEY_IOS(), "0123456789abcdef01234567");
}

TEST(ToolAssertTest, RaisesOnlyInDebugBuilds) {
    EXPECT_NO_THROW(CToolAssert::Assert(true, "fine"));
    // The build decides which branch runs, so one build checks only one of them.
    if (CToolConst::o().IS_DEBUG) {
        try {
            CToolAssert::Assert(false, "broken rule");
            FAIL() << "no error raised";
        } catch (const CAssertionError& e) {
            EXPECT_STREQ(e.what(), "broken rule");
        }
    } else {
        EXPECT_NO_THROW(CToolAssert::Assert(false, "broken rule"));
    }
}

}  // namespace
