#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/mainScene/bg/MainSceneBg.h"
#include "platform/Json.h"
#include "support/FixedTimeZone.h"
#include "support/RecordingModule.h"

namespace zentrove::test {

// The hub's background on a paired scene of a headless screen, the day and
// night bundles and the common one loaded, the classic "main" bundle loaded,
// a scripted server, and the local clock in a fixed time zone.
class PlanetScreen : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        atHour(12);
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"mainSceneGpu", "mainSceneGpu_day", "mainSceneGpuCommon"}));
        ASSERT_NO_FATAL_FAILURE(loadBundles({"main.bundle"}));
        scripted().onRequest(BgEarth::ROUTE_CHECK_FRIEND, Json{{"res", false}});
        login(1, Json::object());
    }
    void TearDown() override {
        bg.reset();
        GameUiTest::TearDown();
    }

    // The wall clock at that hour of a day, in the fixed zone.
    void atHour(int hour) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 4;
        t.tm_mday = 12;
        t.tm_hour = hour;
        vclock().setWallMillis(static_cast<int64_t>(timegm(&t)) * 1000);
    }

    // The guide progress {name: step} and level as game init leaves them, and the flags from them.
    void login(int level, const Json& steps) {
        Json guides = Json::array();
        for (auto it = steps.begin(); it != steps.end(); ++it)
            guides.push_back({{"guideName", it.key()}, {"step", it.value()}});
        Json user = CEngine::getData("CDataUserInfo");
        if (!user.is_object()) user = Json::object();
        user["level"] = level;
        CEngine::setData("CDataUserInfo", user);
        scripted().onRequest(GuideService::ROUTE_GET, Json{{"guides", guides}});
        GuideService::inst().getUserGuideInfo();
        advance(1);
        CEngine::exitModule("CModuleNetworkLoading");
        ButtonService::reset();
        ButtonService::inst().init();
        ButtonService::inst().unlockButton();
    }

    // Puts recorders under the module names (replacing any registered one), their enters in one log.
    void record(const std::vector<std::string>& names) {
        for (const auto& n : names) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), n);
            ASSERT_TRUE(r) << n;
            r->whenEntered = [log = entered, n](const Params& params) { log->push_back({n, params}); };
        }
    }

    std::shared_ptr<MainSceneBg> build() {
        bg = std::make_shared<MainSceneBg>();
        scene->gpuScene->normalLayer().addChild(bg);
        ui().frame();
        advance(10);
        return bg;
    }
    BgEarth& earth() { return *bg->bgEarth(); }

    // Turns the planet so that the building stands at the top of the screen.
    void bringUp(const BgButtonPtr& b) {
        ASSERT_TRUE(b);
        auto turning = earth().ui();
        auto r = b->getSkin()->getBounds(turning.get());
        double a = std::atan2(r.y + r.height / 2 - BgItem::PIVOT_Y, r.x + r.width / 2 - BgItem::PIVOT_X);
        double rotation = -M_PI / 2 - a;
        bg->turnTo(-rotation / BgItem::rSpeed);
        ui().frame();
    }

    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<MainSceneBg> bg;
    // Each enter of a recorder: {module name, parameters}, in order.
    using EnterLog = std::vector<std::pair<std::string, Json>>;
    std::shared_ptr<EnterLog> entered = std::make_shared<EnterLog>();

private:
    test::FixedTimeZone _zone{"UTC0"};
};

}  // namespace zentrove::test
