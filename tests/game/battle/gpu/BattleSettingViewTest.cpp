// The battle settings panel from the build's "battle.setting" clip: each
// switch shown in its state, a tap storing the whole copy read at opening.
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/support/ScriptedHttp.h"
#include "game/ui/battle/BattleSettingView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "platform/display/MouseEvent.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;

// The GPU layer is built in open(), not in SetUp, because the panel copies the stored settings
// when it opens: a test stores its settings first, then calls open(). The other helpers look at
// the panel's buttons, the store and the loading overlay.
class SettingPanelTest : public BattleGpuFixture {
protected:
    void TearDown() override {
        // Null when a test never opened the panel or has already dropped the layer in its own
        // loop.
        if (gpu) gpu->dispose();
        gpu.reset();
        BattleGpuFixture::TearDown();
    }
    // Opened the player's way: the settings button of the battle's GPU layer.
    void open() {
        BattleParams::setParams(json{{"battleType", 8}});
        gpu = std::make_shared<BattleGpuView>();
        scene->gpuScene->normalLayer().addChild(gpu);
        ui().frame();
        ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/settingButton"));
        ui().frame();
        ASSERT_NE(ui().find("BattleSettingView"), nullptr);
    }
    static CModuleNetworkLoading* overlay() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    // Sends the click event straight to the button, with no pointer press and no frames turned, so
    // a test can look at the state the click handler leaves before any file read moves on.
    void clickClose() {
        auto* close = ui().find("BattleSettingView/**/closeBtn");
        ASSERT_NE(close, nullptr);
        close->dispatchEventWith(platform::display::MouseEvent::CLICK);
    }
    bool shown(const std::string& button) { return ui().visible("BattleSettingView/**/" + button); }
    // Returns a copy, so a result kept from earlier, such as before or expected, does not change
    // with the store.
    json stored() { return CEngine::getData(CSystemSetting::NAME); }

    std::shared_ptr<BattleGpuView> gpu;
};

TEST_F(SettingPanelTest, EachSwitchShowsItsStateWithoutStoring) {
    CEngine::setData(CSystemSetting::NAME,
                     json{{"music", false}, {"sound", true}, {"animation", false}, {"battleSpeed", 2}});
    const json before = stored();
    open();
    struct Row {
        const char* prefix;
        bool on;
    };
    // The button prefixes differ from the stored keys: "sfx" stands for "sound" and "animate" for
    // "animation".
    for (const Row& r : {Row{"music", false}, Row{"sfx", true}, Row{"animate", false}}) {
        SCOPED_TRACE(r.prefix);
        const std::string p = r.prefix;
        // A switch has two pairs of buttons and shows one pair at a time. With music false,
        // musicOnBtn2 and musicOffBtn2 show, while musicOnBtn and musicOffBtn are hidden; sound
        // being true gives the reverse.
        EXPECT_EQ(shown(p + "OnBtn"), r.on);
        EXPECT_EQ(shown(p + "OffBtn"), r.on);
        EXPECT_EQ(shown(p + "OnBtn2"), !r.on);
        EXPECT_EQ(shown(p + "OffBtn2"), !r.on);
    }
    // Opening just reads the settings; compared as a whole, so battleSpeed must be untouched too.
    EXPECT_EQ(stored(), before);
}

TEST_F(SettingPanelTest, ATapStoresTheWholeCopyReadAtOpening) {
    CEngine::setData(
        CSystemSetting::NAME,
        json{{"music", false}, {"sound", true}, {"animation", true}, {"battleSpeed", 2}, {"isFirstHelp", 1}});
    open();
    // Changed behind the panel's back: the panel hands back what it read.
    CEngine::setData(CSystemSetting::NAME,
                     json{{"music", false}, {"sound", true}, {"animation", true}, {"battleSpeed", 1.5}});
    // Kept by reference from before the tap, so it fills as the tap's store is announced.
    const auto& announced = heard(CSystemSetting::STORE_KEY);

    ASSERT_TRUE(ui().tap("BattleSettingView/**/musicOnBtn2"));
    ui().frame();
    // battleSpeed is 2 again, not the 1.5 stored after opening: a tap writes the panel's whole
    // copy, including keys it has no switch for here, such as isFirstHelp.
    EXPECT_EQ(stored(),
              (json{{"music", true}, {"sound", true}, {"animation", true}, {"battleSpeed", 2}, {"isFirstHelp", 1}}));
    EXPECT_TRUE(shown("musicOnBtn"));
    EXPECT_FALSE(shown("musicOnBtn2"));
    EXPECT_FALSE(announced.empty());

    struct Tap {
        const char* button;
        const char* key;
        bool value;
    };
    // The order matters, as a button can be tapped only while its pair shows: sfxOnBtn2 appears
    // because the first row turned the sound off.
    const Tap taps[] = {{"sfxOffBtn", "sound", false},
                        {"animateOffBtn", "animation", false},
                        {"sfxOnBtn2", "sound", true},
                        {"musicOffBtn", "music", false}};
    // Gathers the changes tap by tap, and each comparison covers the whole object, so a switch
    // that disturbed another key would fail. It ends with music false, sound true, animation false
    // and battleSpeed 2.
    json expected = stored();
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(ui().tap(std::string("BattleSettingView/**/") + t.button));
        ui().frame();
        expected[t.key] = t.value;
        EXPECT_EQ(stored(), expected);
    }
    // The lit marks do nothing.
    ASSERT_TRUE(ui().tap("BattleSettingView/**/musicOffBtn2"));
    ui().frame();
    EXPECT_EQ(stored(), expected);
}

TEST_F(SettingPanelTest, CloseWithTheAnimationOffOrTheMovieArtInRemovesThePanelAtOnce) {
    // The first round has the animation off and the art not loaded, the second has it on with the
    // art loaded; neither leaves anything to load, so closing must not raise the overlay.
    for (bool animation : {false, true}) {
        SCOPED_TRACE(animation);
        CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", animation}});
        // Art of a battle that was never loaded matters only with the animation on, and then it is in.
        BattleMovieLoadController::o().setAssets({"B_s_never_1.xml"});
        BattleMovieLoadController::o().setHasLoaded(animation);
        open();
        ASSERT_TRUE(ui().tap("BattleSettingView/**/closeBtn"));
        // Looked for as soon as the tap returns, without pumping the loop.
        EXPECT_EQ(ui().find("BattleSettingView"), nullptr);
        EXPECT_FALSE(overlay()->entered());
        EXPECT_FALSE(BattleMovieLoadController::o().loading());
        // The next round's open() adds a new layer, so this one is disposed first.
        if (gpu) gpu->dispose();
        gpu.reset();
    }
}

TEST_F(SettingPanelTest, TurningTheAnimationOnLoadsTheMovieArtBehindTheOverlayOnClosing) {
    CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", false}});
    // The clip's description and its picture are both needed for the load to succeed.
    ASSERT_NO_FATAL_FAILURE(copyMedia({"B_s_renbubing_1.xml", "B_s_renbubing_1.png"}));
    auto& loader = BattleMovieLoadController::o();
    loader.setAssets({"B_s_renbubing_1.xml"});
    open();
    ASSERT_TRUE(ui().tap("BattleSettingView/**/animateOnBtn2"));
    ui().frame();
    // The click alone, without the frames a tap turns: the file read comes in a later turn of the loop.
    clickClose();
    // The switch was stored by its own tap, so it does not depend on the load that closing starts.
    EXPECT_TRUE(stored()["animation"].get<bool>());
    EXPECT_TRUE(overlay()->entered()) << "input is held while the art loads";
    EXPECT_NE(ui().find("BattleSettingView"), nullptr) << "the panel stays until the art is in";
    // Success runs in a fixed order seen from outside: the art comes in, then the panel goes, and
    // by then the overlay is down and the loader is marked loaded.
    ASSERT_TRUE(pumpUntil([&] { return ui().find("BattleSettingView") == nullptr; }, 5, 20));
    EXPECT_FALSE(overlay()->entered());
    EXPECT_TRUE(loader.hasLoaded());
}

TEST_F(SettingPanelTest, MovieArtThatFailsOrNeverComesStillTakesTheOverlayDown) {
    ScriptedHttp http;
    http.hold();
    // The first round fails by itself at the closed port; the second gets no answer and can end
    // only through the loader's time limit.
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "held download" : "missing file");
        CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", true}});
        CEngine::enterDataModule("CDataPublicConfig");
        // A missing file fails at once against a closed port; a held server keeps it loading.
        CEngine::setData("CDataPublicConfig",
                         {{"RESOUNRCE_SERVER", held ? http.base() + "/" : std::string("http://127.0.0.1:9/")}});
        auto& loader = BattleMovieLoadController::o();
        loader.setAssets({held ? "B_s_held_1.xml" : "B_s_missing_1.xml"});
        // Cleared in each round, so that closing with the animation on has something to load.
        loader.setHasLoaded(false);
        open();
        clickClose();
        EXPECT_TRUE(overlay()->entered());
        if (held) {
            // Makes sure the download has really reached the server before the clock is moved.
            ASSERT_TRUE(pumpUntil([&] { return http.requestCount() >= 1; }, 1, 10));
            advance(BattleMovieLoadController::LOAD_TIMEOUT_MS / 2);
            EXPECT_TRUE(overlay()->entered()) << "still loading";
            // Half the limit has passed already; this second half plus 100 ms carries the total
            // just over LOAD_TIMEOUT_MS.
            advance(BattleMovieLoadController::LOAD_TIMEOUT_MS / 2 + 100);
        } else {
            // The result is not looked at, because the checks below fail anyway if the loader is
            // still busy.
            pumpUntil([&] { return !loader.loading(); }, 5, 10);
        }
        EXPECT_FALSE(loader.loading());
        EXPECT_FALSE(overlay()->entered()) << "the overlay is never left up";
        EXPECT_EQ(ui().find("BattleSettingView"), nullptr);
        // Neither a failed nor a timed-out load may count as loaded.
        EXPECT_FALSE(loader.hasLoaded());
        if (gpu) gpu->dispose();
        gpu.reset();
    }
}

TEST_F(SettingPanelTest, APanelDisposedWhileTheArtLoadsTakesTheOverlayDown) {
    CEngine::setData(CSystemSetting::NAME, json{{"music", true}, {"sound", true}, {"animation", true}});
    ASSERT_NO_FATAL_FAILURE(copyMedia({"B_s_renbubing_1.xml", "B_s_renbubing_1.png"}));
    BattleMovieLoadController::o().setAssets({"B_s_renbubing_1.xml"});
    open();
    clickClose();
    ASSERT_TRUE(overlay()->entered());
    // The panel goes (the battle is left) before the art is in.
    auto* panel = dynamic_cast<BattleSettingView*>(ui().find("BattleSettingView"));
    ASSERT_NE(panel, nullptr);
    // Disposes the panel as well as removing it, so the raw pointer is not used after this. The
    // overlay must come down with the panel and not wait for the loader.
    panel->removeFromParent(true);
    EXPECT_FALSE(overlay()->entered());
    // Lets a load that is still running finish, so its late callback has the chance to disturb the
    // overlay of a panel that is gone.
    pumpUntil([] { return !BattleMovieLoadController::o().loading(); }, 5, 10);
    EXPECT_FALSE(overlay()->entered());
}

}  // namespace
}  // namespace zentrove::test
