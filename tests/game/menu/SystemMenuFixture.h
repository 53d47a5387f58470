#pragma once
// The system menu under test: its art in the build's bundle, the hub's place
// taken by a plain scene of a stand-in playing state, and stand-ins for the
// screens the menu opens that the build does not have yet.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleBase.h"
#include "engine/module/CStateBase.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/menu/CModuleMenu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/menu/MenuView.h"

namespace zentrove::test {

// A screen opened from the menu: it pushes a scene of its own on enter and pops it on exit.
class ScreenOverMenu : public CModuleBase {
public:
    explicit ScreenOverMenu(const std::string& name) : CModuleBase(name) {}
    int enters = 0;
    std::shared_ptr<QCpuLayerScene> scene;

protected:
    void onEnter(const Params& p) override {
        CModuleBase::onEnter(p);
        ++enters;
        scene = std::make_shared<QCpuLayerScene>(name() + "Scene");
        QELDirector::o().pushScene(scene);
    }
    void onExit(const Params& p) override {
        CModuleBase::onExit(p);
        if (scene && QELDirector::o().runningScene() == scene) QELDirector::o().popScene();
        scene.reset();
    }
};

// The playing state as far as the menu sees it: a scene beneath the menu, left on logout.
class PlayingStandIn : public CStateBase {
public:
    PlayingStandIn() : CStateBase("CStateTestPlaying") {}
    std::shared_ptr<QCpuLayerScene> scene;
    int exits = 0;

protected:
    void onEnter(const Params& p) override {
        CStateBase::onEnter(p);
        scene = std::make_shared<QCpuLayerScene>("HubStandInScene");
        QELDirector::o().pushScene(scene);
    }
    void onExit(const Params& p) override {
        CStateBase::onExit(p);
        ++exits;
        QELDirector::o().dropScene(scene);
    }
};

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
            ASSERT_EQ(engine.moduleManager().getModule(name), nullptr) << name << " is built now: test the real one";
            auto m = std::make_shared<ScreenOverMenu>(name);
            ASSERT_TRUE(engine.moduleManager().Register(m));
            screens.push_back(m);
        }
        playing = std::make_shared<PlayingStandIn>();
        ASSERT_TRUE(engine.stateManager().Register(playing));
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
    ScreenOverMenu& screen(const std::string& name) {
        for (auto& s : screens)
            if (s->name() == name) return *s;
        throw std::runtime_error("no stand-in " + name);
    }
    static std::string entry(const std::string& name) { return "MenuView/**/" + name; }

    std::vector<std::shared_ptr<ScreenOverMenu>> screens;
    std::shared_ptr<PlayingStandIn> playing;
};

}  // namespace zentrove::test
