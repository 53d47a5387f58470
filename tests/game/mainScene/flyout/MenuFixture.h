#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/menu/BtnGroup.h"
#include "game/ui/mainScene/menu/BtnItem.h"
#include "game/ui/mainScene/menu/MenuBtn.h"
#include "game/ui/mainScene/menu/MenuContainer.h"
#include "platform/Json.h"
#include "platform/display/TimelineClip.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "support/FixedTimeZone.h"

namespace zentrove::test {

// The fly-out menu on a paired scene of the test screen, with the common hub
// art packed by the build, a scripted server answering its four checks from
// the fixture's replies, and the device in a fixed zone (UTC+8, no summer time).
class MenuFixture : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({CModuleMainSceneGpu::commonAsset()}));

        // The only effect in the store: every channel that sounds is one "s_newmail".
        ASSERT_FALSE(CSoundManager::soundByName("s_click"));
        store->addSound(MenuContainer::SOUND_NEW_MAIL, platform::sound::Sound::silence(600000));

        server = &scripted();
        server->onRequest(GuideService::ROUTE_OVER, Json::object());
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        advance(50);
    }
    void TearDown() override {
        if (menu) menu->dispose();
        menu.reset();
        scene.reset();
        GameUiTest::TearDown();
    }

    // Answers the menu's routes from the replies below, except those held (answered by hand).
    void serve() {
        auto answer = [this](const char* route, Json* reply) {
            if (!held.count(route)) server->onRequest(route, [reply](const Json&) { return *reply; });
        };
        answer(MenuContainer::ROUTE_MENU_NEW_EVENT, &menuEventReply);
        answer(MenuContainer::ROUTE_CHECK_AWARD, &awardReply);
        answer(MenuContainer::ROUTE_CHECK_MAIL, &mailReply);
        answer(MenuContainer::ROUTE_TASK_AWARD, &taskReply);
    }

    // Made where the hub view puts it and shown; the checks answered, the flight over.
    MenuContainer& mount() {
        serve();
        menu = std::make_shared<MenuContainer>();
        menu->setX(854);
        menu->setY(536);
        scene->gpuScene->normalLayer().addChild(menu);
        advance(600);
        return *menu;
    }

    // Jumps the clock without the frames between (hours of frames would take
    // too long), then one turn: what was due in the gap fires.
    void jump(double ms) {
        vclock().setMicros(vclock().nowMicros() + static_cast<int64_t>(ms * 1000));
        rt().turn();
    }

    static bool shown(BtnItem* item, const char* part) {
        auto p = item ? item->part(part) : nullptr;
        return p && p->visible();
    }
    int mailboxFrame() const {
        auto* clip = dynamic_cast<platform::display::TimelineClip*>(menu->mailBtn()->part("main").get());
        return clip ? clip->currentFrame() : -1;
    }
    static int newMailPlays() { return platform::sound::SoundSystem::playingChannels(); }
    int sent(const std::string& route) const {
        int n = 0;
        for (const auto& s : server->sent()) n += s.route == route;
        return n;
    }
    static int step(const std::string& guide) {
        const auto& list = GuideService::inst().guides();
        if (!list) return 0;
        for (const auto& g : *list)
            if (g.guideName == guide) return g.step;
        return 0;
    }
    static void passSteps(const std::string& guide, int steps) {
        for (int i = 0; i < steps; ++i) GuideService::inst().updateGuide2(guide);
    }

    ScriptedServer* server = nullptr;
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<MenuContainer> menu;
    std::set<std::string> held;
    Json menuEventReply = {{"hasNewAch", false}};
    Json awardReply = {{"awardNum", 0}};
    Json mailReply = {{"count", 0}};
    Json taskReply = {{"hasAward", false}};

private:
    test::FixedTimeZone _zone{"CST-8"};
};

}  // namespace zentrove::test
