/*
 * Boots the engine in a simulated window and checks what depends on the screen, the device and the
 * system's events. The size and device tests run once per parameter, while the event tests share a
 * fixture that registers recording classes for the first picture module and the logo state. System
 * events go in as SDL events through the runtime, and their effects are read from the GPU screen,
 * the sound manager, the event bus and the log. Where the order of steps matters, a listener
 * samples the state at the moment of the announcement, since looking afterwards could not tell the
 * orders apart.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/module/CClassTable.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/SoundStore.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "engine/utils/CToolDataStore.h"
#include "platform/display/Fonts.h"
#include "platform/sound/SoundChannel.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"
#include "support/UiTest.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// Filled by the recording classes as the engine enters them. It outlives a single test, so SetUp
// empties it.
std::vector<std::string> g_order;

// One window size with the viewports expected for it: start for the pixel-perfect fit at boot,
// resized for the free fit after a change of size.
struct Sizes {
    int w, h;
    Rectangle start, resized;
};

// Takes the window size from the test parameter, so the screen already has that size when the
// engine boots.
class EngineStart : public test::UiTest, public ::testing::WithParamInterface<Sizes> {
protected:
    std::pair<int, int> windowSize() const override { return {GetParam().w, GetParam().h}; }
};

// Runs on the application's own settings, with recorders standing in for the first picture module
// and the logo state.
class EngineEvents : public test::UiTest {
protected:
    platform::Settings initialSettings() const override { return applicationSettings(); }
    void SetUp() override {
        UiTest::SetUp();
        g_order.clear();
        // The splash and the logo state note when they are entered: before or after the GPU root.
        CClassTable::o().add(test::recorderClass("CModuleQELPic", [](const auto& pic) {
            pic->whenEntered = [](const Params&) {
                g_order.push_back(QELRootNode::o() ? "pic after root" : "pic before root");
            };
        }));
        CClassTable::o().add(test::recorderClass<CStateBase>("CStateLogo", [](const auto& logo) {
            logo->whenEntered = [](const Params&) {
                g_order.push_back(QELRootNode::o() ? "logo after root" : "logo before root");
                // The font has to be registered by the time the logo state is entered, so the
                // check is made inside the entry callback.
                if (Fonts::isEmbedded("fzltdhk")) g_order.push_back("font registered");
            };
        }));
    }
    void TearDown() override {
        UiTest::TearDown();
        // The class table is shared through a static accessor, so the recorders are taken out
        // again and cannot be entered by a later test.
        CClassTable::o().clear();
    }
};

TEST_P(EngineStart, FitsPixelPerfectAtStartAndFreelyOnResize) {
    const Sizes& s = GetParam();
    EXPECT_EQ(CEngineBase::fitViewPort(s.w, s.h, true), s.start);
    EXPECT_EQ(CEngineBase::fitViewPort(s.w, s.h, false), s.resized);
    ASSERT_TRUE(ui().bootEngine());
    EXPECT_EQ(CEngine::sharedEngine().viewPort(), s.start);
    EXPECT_EQ(screen().gpu()->viewPort(), s.start);
    // The stage keeps its logical width of 960 whatever the window, and the scale is viewport
    // width over 960. For 1280x720 that is 960 / 960 = 1 at start.
    EXPECT_DOUBLE_EQ(CEngine::sharedEngine().scaleFactor(), s.start.width / 960);
    EXPECT_EQ(screen().gpu()->stage().stageWidth(), 960);
    // A resize to the same screen fits again without the pixel-perfect step.
    screen().resize(s.w + 1, s.h);
    // The detour through a window one pixel wider makes this a real change of size, back to the
    // dimensions used at boot.
    screen().resize(s.w, s.h);
    EXPECT_EQ(CEngine::sharedEngine().viewPort(), s.resized);
    EXPECT_EQ(screen().gpu()->viewPort(), s.resized);
    // The CPU root takes over scale and offset of the new viewport: at 1280x720 the scale is 1080
    // / 960 = 1.125 and x is 100.
    EXPECT_DOUBLE_EQ(QCpuRootNode::o().scaleX(), s.resized.width / 960);
    EXPECT_EQ(QCpuRootNode::o().x(), s.resized.x);
    EXPECT_EQ(screen().gpu()->stage().stageHeight(), 640);
}

// The free fit takes the smaller of w/960 and h/640 and centres the result. For 1280x720 these are
// 1.333 and 1.125, so the viewport is 1080x720 with x = (1280 - 1080) / 2 = 100. The pixel-perfect
// fit lowers 1.125 to 1 and, for 800x480, 0.75 to 0.5, which gives 480x320 at 160, 80.
INSTANTIATE_TEST_SUITE_P(Screens, EngineStart,
                         ::testing::Values(Sizes{1280, 720, {160, 40, 960, 640}, {100, 0, 1080, 720}},
                                           Sizes{800, 480, {160, 80, 480, 320}, {40, 0, 720, 480}},
                                           Sizes{960, 640, {0, 0, 960, 640}, {0, 0, 960, 640}},
                                           Sizes{1136, 640, {88, 0, 960, 640}, {88, 0, 960, 640}}),
                         [](const ::testing::TestParamInfo<Sizes>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, hence a form like 1280x720.
                             std::string name = std::to_string(info.param.w);
                             return name.append("x").append(std::to_string(info.param.h));
                         });

// A lost GPU context is recreated by the library, except on a device whose
// manufacturer text names iOS.
class LostContext : public test::UiTest, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(LostContext, IsRecreatedExceptOnIos) {
    // The device is installed before the boot, because the GPU screen is set up during it.
    auto device = test::PhoneDevice::install(GetParam().first);
    ASSERT_TRUE(ui().bootEngine());
    ASSERT_NE(screen().gpu(), nullptr);
    EXPECT_EQ(screen().gpu()->handleLostContext, GetParam().second) << GetParam().first;
    EXPECT_FALSE(screen().gpu()->multitouchEnabled);
}

INSTANTIATE_TEST_SUITE_P(Devices, LostContext,
                         ::testing::Values(std::pair<const char*, bool>{"Apple iOS", false},
                                           std::pair<const char*, bool>{"Android Linux", true},
                                           std::pair<const char*, bool>{"Linux", true}));

TEST_F(EngineEvents, TheFirstStateWaitsForTheGpuRoot) {
    auto entry = std::make_shared<Sprite>();
    screen().stage().addChild(entry);
    CEngine::sharedEngine().start(entry);
    // start enters the picture module before it returns, at a time when no GPU root exists yet.
    EXPECT_EQ(g_order, std::vector<std::string>{"pic before root"});
    EXPECT_EQ(QELRootNode::o(), nullptr);
    EXPECT_EQ(QCpuRootNode::o().parent(), entry.get());
    // Cleared so that the loop below sees just the modules entered after start has returned.
    clearLog();
    advance(20);
    EXPECT_EQ(g_order, (std::vector<std::string>{"pic before root", "logo after root", "font registered"}));
    // The standing modules and data modules, in order; none is built into the test program.
    std::vector<std::string> entered;
    // The engine logs this line, ending in the name, when it is told to enter a module that does
    // not exist. As none of the standing modules is built in, these lines serve as a trace of the
    // order of entry.
    const std::string missing = "[DEBUG] 进入模块失败，该模块不存在:";
    for (const auto& l : logLines()) {
        if (l.rfind(missing, 0) == 0) entered.push_back(l.substr(missing.size()));
    }
    EXPECT_EQ(entered,
              (std::vector<std::string>{"CModuleUmengPay", "CDataDeviceInfo", "CDataPublicConfig", "CDataLoginLevel",
                                        "CModuleLocalNotification", "CModulePushNotification", "CModuleMemWarn"}));
    EXPECT_EQ(CEngine::sharedEngine().rootGpuNode(), QELRootNode::o());
    EXPECT_EQ(CEngine::sharedEngine().gpuBundleComponents().at("comp_trifan"), "QELTriangleFan");
    EXPECT_EQ(CEngine::sharedEngine().gpuBundleComponents().at("comp_gauge"), "Gauge");
    EXPECT_TRUE(CEngine::sharedEngine().keepAwake());
    EXPECT_FALSE(screen().gpu()->multitouchEnabled);
    EXPECT_TRUE(screen().gpu()->handleLostContext);
}

TEST_F(EngineEvents, DeactivationAndActivationRunTheirSteps) {
    test::SoundStore store;
    auto music = store.add("music", 60000);
    auto effect = store.add("effect", 10000);
    ASSERT_TRUE(ui().bootEngine());
    QELDirector::o().pushScene(std::make_shared<QCpuGpuScene>());
    auto& sm = CSoundManager::getInstance();
    sm.playMusic(music);
    sm.playSound(effect);
    // The channels are kept here because resuming puts new ones into the manager, and the old ones
    // are still needed for comparison.
    auto musicChannel = sm.curMusic().channel;
    auto effectChannel = sm.curSound().channel;
    ASSERT_TRUE(musicChannel && effectChannel);
    advance(1000);
    std::vector<std::string> bus;
    // Whether the music sounds when each event is announced gives the order of the steps.
    auto sounds = [&] {
        return std::string(sm.isMusicPause() ? "music paused" : "music on") +
               (sm.isSoundPause() ? ", effect paused" : ", effect on");
    };
    // The listeners only take samples. Both run inside handleSdlEvent, between the engine's own
    // steps.
    auto onDeact = platform::listener([&] {
        bus.push_back("KDeactivate");
        bus.push_back(screen().gpu()->renderingSuspended() ? "gpu suspended" : "gpu drawing");
        bus.push_back(sounds());
    });
    auto onAct = platform::listener([&] {
        bus.push_back("KActivate");
        bus.push_back(screen().gpu()->isStarted() ? "gpu started" : "gpu stopped");
        bus.push_back(sounds());
    });
    CEventBus::sharedBus().addEventListener("KDeactivate", onDeact);
    CEventBus::sharedBus().addEventListener("KActivate", onAct);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    rt().handleSdlEvent(e);
    // Both stop at once (no fade-out), their positions kept.
    EXPECT_FALSE(musicChannel->playing());
    EXPECT_FALSE(effectChannel->playing());
    EXPECT_NEAR(sm.curMusic().lastPos, 1000, 1);
    EXPECT_NEAR(sm.curSound().lastPos, 1000, 1);
    // Time spent in the background must not count: the effect would stand at 6000 had it run on,
    // but resumes at 1000.
    advance(5000);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    rt().handleSdlEvent(e);
    ASSERT_TRUE(sm.curMusic().channel && sm.curSound().channel);
    // Resuming starts a new channel from the saved position instead of reviving the old one.
    EXPECT_NE(sm.curMusic().channel, musicChannel);
    EXPECT_NEAR(sm.curMusic().channel->position(), 1000, 1);
    EXPECT_DOUBLE_EQ(sm.curMusic().channel->volume(), 0);  // the music fades in again
    EXPECT_NEAR(sm.curSound().channel->position(), 1000, 1);
    EXPECT_DOUBLE_EQ(sm.curSound().channel->volume(), 1);  // the effect does not
    // On leaving, the GPU is suspended first, then KDeactivate goes out, and the sounds stop after
    // it, as they still read as on. On return the GPU starts and the sounds resume before
    // KActivate.
    EXPECT_EQ(bus, (std::vector<std::string>{"KDeactivate", "gpu suspended", "music on, effect on", "KActivate",
                                             "gpu started", "music on, effect on"}));
    // A second focus gain while active announces nothing.
    rt().handleSdlEvent(e);
    // Still the three entries of each announcement, so the repeated event reached no listener.
    EXPECT_EQ(bus.size(), 6u);
}

TEST_F(EngineEvents, DeactivationWritesWaitingSavesBeforeAnnouncingIt) {
    ASSERT_TRUE(ui().bootEngine());
    auto value = std::make_shared<Json>(Json{{"level", 7}});
    CToolDataStore::instance().saveData(value, "KDataLoginLevel");
    const auto file = storageDir() / "data_KDataLoginLevel";
    bool onDiskWhenAnnounced = false;
    // The file is looked for inside the listener, since after the event it would exist whichever
    // of the two steps came first.
    auto onDeact = platform::listener([&] { onDiskWhenAnnounced = std::filesystem::exists(file); });
    CEventBus::sharedBus().addEventListener("KDeactivate", onDeact);
    // saveData has not written yet at this point, so the file seen later must come from the
    // deactivation.
    EXPECT_FALSE(std::filesystem::exists(file));
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    rt().handleSdlEvent(e);
    EXPECT_TRUE(onDiskWhenAnnounced);
    // What was written reads back as a fresh object with the same content.
    auto back = CToolDataStore::instance().loadData("KDataLoginLevel");
    ASSERT_TRUE(back);
    // A different object shows that the caller's own value was not simply handed back.
    EXPECT_NE(back.get(), value.get());
    EXPECT_EQ(*back, *value);
}

TEST_F(EngineEvents, TheBackKeyNeverLeavesDirectly) {
    ASSERT_TRUE(ui().bootEngine());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_AC_BACK;
    rt().handleSdlEvent(e);
    // Neither the back key nor the menu key may ask the runtime to quit by itself.
    EXPECT_FALSE(rt().quitRequested());
    e.key.keysym.sym = SDLK_MENU;
    rt().handleSdlEvent(e);
    EXPECT_FALSE(rt().quitRequested());
}

TEST_F(EngineEvents, OnlyTheBackKeysDefaultActionIsPrevented) {
    ASSERT_TRUE(ui().bootEngine());
    struct Key {
        uint32_t code;
        bool prevented;
    };
    for (Key k : {Key{16777238, true}, Key{16777234, false}, Key{'a', false}, Key{13, false}}) {
        platform::KeyboardEvent key(platform::KeyboardEvent::KEY_DOWN, k.code);
        // The event goes straight to the application object, past the translation from SDL, so the
        // codes in the list arrive as they are.
        rt().application().dispatchEvent(key);
        EXPECT_EQ(key.isDefaultPrevented(), k.prevented) << k.code;
    }
    EXPECT_FALSE(rt().quitRequested());
}

}  // namespace
