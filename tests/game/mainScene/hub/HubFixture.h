#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/MainSceneGpu.h"
#include "platform/Json.h"
#include "support/FixedTimeZone.h"
#include "support/RecordingModule.h"
#include "support/ScriptedServer.h"

namespace zentrove::test {

// The hub on a headless screen: its GPU bundles in the application folder,
// a base scene below it (as the login screen's), a scripted server, the
// guide progress and the player level of each test, a fixed time zone.
class HubTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "guidepig.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyGpuBundles({"mainSceneGpuCommon", "mainSceneGpu", "mainSceneGpu_day"}));
        ButtonService::reset();
        GuideService::reset();
        for (const char* name : {"CModuleCheckin", "CModuleWorldMap", "CModuleCardCountsCheck", "CModuleBattle",
                                 "CModuleGetCard", "CModuleChatListener", "CModuleMenu"}) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r) << name;
            rec[name] = r;
        }
        for (const char* d : {"CDataUserInfo", "CDataUserVipInfo", "CDataDigInfo"}) CEngine::enterDataModule(d);
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 1}, {"coin", 10}, {"diamond", 1}, {"energy", 5}});
        auto& s = scripted();
        s.onRequest(GuideService::ROUTE_GET, [this](const Json&) { return Json{{"guides", guides}}; });
        s.onRequest(GuideService::ROUTE_OVER, Json::object());
        s.onRequest("main.specialEventHandler.getEventList", [this](const Json&) { return eventList; });
        s.onRequest("main.specialEventHandler.trigerEvent", Json::object());
        advance(10);
        // The start-up loading screen leaves the shared hub art loaded.
        bool loaded = false;
        GpuBundleManager::o().loadGpuBundle(CModuleMainSceneGpu::commonAsset(), [&] { loaded = true; });
        for (int i = 0; i < 100 && !loaded; ++i) advance(10);
        ASSERT_TRUE(loaded);
        ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 4}}));
        base = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(base);
        at(12, 0);
    }
    void TearDown() override {
        if (auto* h = hub(); h && h->isEnter()) CEngine::exitModule(CModuleMainSceneGpu::NAME);
        base.reset();
        GameUiTest::TearDown();
    }

    static CModuleMainSceneGpu* hub() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleMainSceneGpu>(CModuleMainSceneGpu::NAME);
    }
    MainSceneGpu* view() { return hub() ? hub()->gpuView() : nullptr; }

    // The local wall clock at that hour of a fixed day.
    void at(int hour, int minute) { vclock().setWallMillis(localMillis(2026, 5, 12, hour, minute)); }

    // The guide progress {name: step} and the level the unlock flags come from.
    void progress(const std::map<std::string, int>& steps, int level = 1) {
        loadGuideProgress(guides, steps, level, 5);
    }

    // Enters the hub and runs until its scene is the running one.
    // The offers of the hub's top row as a new player past the tutorial sees them: the
    // newcomer's countdown, no first charge yet, no awards and two mails.
    void scriptNewcomerOffers() {
        auto& server = scripted();
        server.onRequest("main.userAccountHandler.isNewPlayer",
                         Json{{"isNewPlayer", {{"isNew", true}, {"leftTime", (26 * 60 + 5) * 60 * 1000}}}});
        server.onRequest("main.shopHandler.isFirstCharge", Json{{"isGetFirstChargeAward", false}});
        server.onRequest("main.mailHandler.checkAward", Json{{"awardNum", 0}});
        server.onRequest("main.mailHandler.checkMail", Json{{"count", 2}});
    }

    void enterHub() {
        CEngine::enterModule(CModuleMainSceneGpu::NAME);
        for (int i = 0; i < 200 && !(hub()->scene() && QELDirector::o().runningScene() == hub()->scene()); ++i)
            advance(10);
        ASSERT_TRUE(hub()->scene());
        ASSERT_EQ(QELDirector::o().runningScene(), hub()->scene());
        ASSERT_NE(view(), nullptr);
    }

    int sentCount(const std::string& route) {
        int n = 0;
        for (const auto& s : scripted().sent())
            if (s.route == route) ++n;
        return n;
    }
    std::vector<MainSceneGpu*> viewsOnLayer() {
        std::vector<MainSceneGpu*> out;
        for (const auto& c : hub()->scene()->gpuScene->normalLayer().children())
            if (auto* v = dynamic_cast<MainSceneGpu*>(c.get())) out.push_back(v);
        return out;
    }

    std::map<std::string, std::shared_ptr<RecordingModule>> rec;
    Json guides = Json::array({Json{{"guideName", "first_in"}, {"step", 1}}});
    Json eventList = {{"uncompleteNum", 0}, {"eventList", Json::array()}};
    std::shared_ptr<QCpuGpuScene> base;

private:
    test::FixedTimeZone _zone{"UTC0"};
};

}  // namespace zentrove::test
