// The start on the screen: the entry, the splash before the GPU root, the
// logo state after it, and the logo module passing on to loading.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine/CEngine.h"
#include "engine/net/GlobalErrorHandler.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "game/engine/Zentrove.h"
#include "game/module/logo/CModuleQELPic.h"
#include "game/support/GameTest.h"
#include "game/ui/logo/QELPicView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Screen.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/UiDriver.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The client's own start: the entry made on a headless screen.
class ClientStart : public test::GameTest {
protected:
    platform::Settings initialSettings() const override {
        auto s = GameTest::initialSettings();
        s.set("channel.metadata.UMENG_CHANNEL", "xiaomi");
        s.set("app.version", "1.4.2");
        return s;
    }
    void SetUp() override {
        GameTest::SetUp();
        if (HasFatalFailure()) return;
        _screen = std::make_unique<platform::display::Screen>(rt());
        // The splash picture comes with the build's application folder.
        const auto built = std::filesystem::path(ZENTROVE_TEST_APP_DIR) / Zentrove::DEFAULT_FILE;
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        std::filesystem::create_directories((appDir() / Zentrove::DEFAULT_FILE).parent_path());
        std::filesystem::copy_file(built, appDir() / Zentrove::DEFAULT_FILE);
    }
    void TearDown() override {
        _entry.reset();
        CEngine::destroySharedEngine();
        _screen.reset();
        GameTest::TearDown();
    }
    void startClient() { _entry = Zentrove::create(_screen->stage()); }
    static CModuleBase* module(const char* name) { return CEngine::sharedEngine().moduleManager().getModule(name); }
    static CStateBase* state(const char* name) { return CEngine::sharedEngine().stateManager().getState(name); }
    static const std::string& current() { return CEngine::sharedEngine().stateManager().currentStateName(); }

    std::unique_ptr<platform::display::Screen> _screen;
    std::shared_ptr<Zentrove> _entry;
};

TEST_F(ClientStart, TheSplashComesBeforeTheGpuRootAndTheLogoStateAfterIt) {
    startClient();
    ASSERT_NE(module("CModuleQELPic"), nullptr);
    EXPECT_TRUE(module("CModuleQELPic")->isEnter());
    EXPECT_EQ(QELRootNode::o(), nullptr);
    EXPECT_FALSE(state("CStateLogo")->isEnter());
    EXPECT_EQ(current(), "");
    // The entry's later steps ran before the root exists.
    EXPECT_TRUE(CEngine::sharedEngine().dataManager().getDataModule("CDataEventLog")->isEnter());
    EXPECT_TRUE(rt().channelSdk().isInit());
    advance(50);
    ASSERT_NE(QELRootNode::o(), nullptr);
    // The logo state passed straight on: loading is current while the logo state stays entered.
    EXPECT_TRUE(state("CStateLogo")->isEnter());
    EXPECT_TRUE(module("CModuleLogo")->isEnter());
    EXPECT_TRUE(state("CStateAutoUpdate")->isEnter());
    EXPECT_EQ(current(), "CStateAutoUpdate");
    EXPECT_TRUE(module("CModuleQELPic")->isEnter()) << "the splash stays until loading has its art";
    // Loading exits the logo state by name: nothing is current until it changes state.
    CEngine::exitState("CStateLogo");
    EXPECT_EQ(current(), "");
    EXPECT_FALSE(module("CModuleLogo")->isEnter());
    EXPECT_TRUE(state("CStateAutoUpdate")->isEnter());
}

TEST_F(ClientStart, TheSplashIsTheEntrysPictureAtTheOriginAndSwallowsPresses) {
    startClient();
    advance(50);
    auto* pic = dynamic_cast<CModuleQELPic*>(module("CModuleQELPic"));
    ASSERT_TRUE(pic && pic->view());
    auto picture = pic->view()->picture();
    ASSERT_TRUE(picture && picture->bitmapData());
    EXPECT_EQ(picture->parent(), &QCpuRootNode::o().aboveLayer());
    EXPECT_EQ(picture->x(), 0);
    EXPECT_EQ(picture->y(), 0);
    EXPECT_TRUE(picture->smoothing());
    EXPECT_EQ(picture->bitmapData()->width(), 960);
    EXPECT_EQ(picture->bitmapData()->height(), 640);
    auto fresh = Zentrove::Default();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getPixel32(480, 100), picture->bitmapData()->getPixel32(480, 100));
    // Presses on the splash go nowhere.
    int stagePresses = 0;
    auto onStage = platform::listener([&] { ++stagePresses; });
    _screen->stage().addEventListener(platform::display::MouseEvent::MOUSE_DOWN, onStage);
    test::UiDriver ui(rt());
    ui.tapAt(480, 320);
    ui.tapAt(10, 630);
    EXPECT_EQ(stagePresses, 0);
    _screen->stage().removeEventListener(platform::display::MouseEvent::MOUSE_DOWN, onStage);
}

TEST_F(ClientStart, TheSplashComesDownOnceAndOnlyWhenUp) {
    startClient();
    advance(50);
    auto& above = QCpuRootNode::o().aboveLayer();
    const int withSplash = above.numChildren();
    CEngine::exitModule("CModuleQELPic");
    EXPECT_EQ(above.numChildren(), withSplash - 1);
    EXPECT_FALSE(module("CModuleQELPic")->isEnter());
    // A second exit, or one while never entered, changes nothing.
    auto other = std::make_shared<platform::display::Sprite>();
    above.addChild(other);
    CEngine::exitModule("CModuleQELPic");
    EXPECT_EQ(other->parent(), &above);
    EXPECT_EQ(above.numChildren(), withSplash);
}

// What code run from the loop does not catch goes to the error report once,
// with its text, and the start goes on.
TEST_F(ClientStart, AnErrorTheLoopCatchesIsReportedOnceAndTheStartGoesOn) {
    GlobalErrorHandler::reset();
    startClient();
    rt().timers().setTimeout(10, [] { throw std::runtime_error("a timer failed"); });
    advance(50);
    EXPECT_EQ(GlobalErrorHandler::o().errorSendTimes(), 1);
    int written = 0;
    for (const auto& line : logLines()) written += line.find("Error: a timer failed") != std::string::npos;
    EXPECT_EQ(written, 1);
    ASSERT_NE(QELRootNode::o(), nullptr);
    EXPECT_EQ(current(), "CStateAutoUpdate") << "the start went on";
}

// Analytics starts with the channel id the channel SDK gives, not the default.
TEST_F(ClientStart, AnalyticsStartsWithTheSdksChannel) {
    auto device = test::PhoneDevice::install("Apple iOS");
    test::AneRecorder ane("com.qel.ane.umengame");
    startClient();
    ASSERT_EQ(ane.argsOf("initUmengame").size(), 1u);
    EXPECT_EQ(ane.argsOf("initUmengame")[0],
              json::array({rt().settings().getString("analytics.appKey", ""), 7, "xiaomi"}));
    ASSERT_EQ(ane.argsOf("setAppVersion").size(), 1u);
    EXPECT_EQ(ane.argsOf("setAppVersion")[0], json::array({"1.4.2"}));
    _entry.reset();
    CEngine::destroySharedEngine();
}

}  // namespace
}  // namespace zentrove
