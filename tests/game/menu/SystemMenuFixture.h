#pragma once
// The system menu under test: its art in the build's bundle, the hub's place
// taken by a plain scene of a stand-in playing state, and stand-ins for the
// screens the menu opens that the build does not have yet.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/menu/CModuleMenu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/menu/MenuView.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

class SystemMenuFixture : public GameUiTest {
protected:
    platform::Settings initialSettings() const override {
        auto s = GameUiTest::initialSettings();
        s.set("menu.weiboUrl", "https://weibo.example/zentrove-official");
        s.set("platform.openUrl", "record");
        return s;
    }
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        auto& engine = CEngine::sharedEngine();
        for (const char* name : {"CModuleHandbook", "CModuleAchViewerGpu"}) {
            // The catalogue has screen tests of its own: here it stands in as what the menu opens.
            const bool builtElsewhere = std::string(name) == "CModuleHandbook";
            if (!builtElsewhere) {
                ASSERT_EQ(engine.moduleManager().getModule(name), nullptr)
                    << name << " is built now: test the real one";
            }
            auto m = builtElsewhere ? replaceWithRecorder(engine.moduleManager(), name)
                                    : registerRecorder(engine.moduleManager(), name);
            ASSERT_TRUE(m);
            // A screen opened from the menu pushes a scene of its own on enter and pops it on exit.
            m->whenEntered = [this, name](const Params&) {
                screenScenes[name] = std::make_shared<QCpuLayerScene>(std::string(name) + "Scene");
                QELDirector::o().pushScene(screenScenes[name]);
            };
            m->whenExited = [this, name](const Params&) {
                auto& scene = screenScenes[name];
                if (scene && QELDirector::o().runningScene() == scene) QELDirector::o().popScene();
                scene.reset();
            };
            screens.push_back(m);
        }
        // The playing state as far as the menu sees it: a scene beneath the menu, left on logout.
        playing = registerRecorder<CStateBase>(engine.stateManager(), "CStateTestPlaying");
        ASSERT_TRUE(playing);
        playing->whenEntered = [this](const Params&) {
            playingScene = std::make_shared<QCpuLayerScene>("HubStandInScene");
            QELDirector::o().pushScene(playingScene);
        };
        playing->whenExited = [this](const Params&) { QELDirector::o().dropScene(playingScene); };
    }

    // The menu's bundle put into the application folder without loading it, as it ships.
    void shipMenuBundle() {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle" / CModuleMenu::BUNDLE;
        const fs::path here = appDir() / "asset/bundle";
        fs::create_directories(here);
        ASSERT_TRUE(fs::exists(built)) << "the build has no " << CModuleMenu::BUNDLE;
        if (!fs::exists(here / CModuleMenu::BUNDLE)) fs::copy_file(built, here / CModuleMenu::BUNDLE);
    }

    // The playing state entered and the menu opened over it; the menu's view (null when it did not come).
    std::shared_ptr<MenuView> openMenu() {
        if (CEngine::sharedEngine().stateManager().currentStateName() != playing->name())
            CEngine::enterState(playing->name());
        CEngine::enterModule(CModuleMenu::NAME);
        for (int i = 0; i < 50 && !(menu()->view() && menu()->view()->isInitialized()); ++i) advance(10);
        return menu()->view();
    }

    CModuleMenu* menu() { return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMenu>(CModuleMenu::NAME); }
    CModuleNetworkLoading* overlay() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
    }
    RecordingModule& screen(const std::string& name) {
        for (auto& s : screens)
            if (s->name() == name) return *s;
        throw std::runtime_error("no stand-in " + name);
    }
    // The scene the stand-in screen of that name has pushed; none while it is not entered.
    std::shared_ptr<QCpuLayerScene> sceneOf(const std::string& name) { return screenScenes[name]; }
    static std::string entry(const std::string& name) { return "MenuView/**/" + name; }

    std::vector<std::shared_ptr<RecordingModule>> screens;
    std::map<std::string, std::shared_ptr<QCpuLayerScene>> screenScenes;
    std::shared_ptr<RecordingState> playing;
    std::shared_ptr<QCpuLayerScene> playingScene;
};

}  // namespace zentrove::test
