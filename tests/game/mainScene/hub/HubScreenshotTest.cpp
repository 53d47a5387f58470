// What the hub looks like by day and by night on the 960 x 640 screen, from
// the demo content, against kept reference pictures
// (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "game/mainScene/hub/HubFixture.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
using namespace zentrove::test;
namespace fs = std::filesystem;

namespace {

using HubScreenshot = HubTest;

int brightness(std::uint32_t rgb) {
    return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
}

TEST_F(HubScreenshot, DayAndNightMatchTheirReferences) {
    TempDir dir;
    std::optional<ScreenImage> frames[2];
    const std::pair<int, const char*> moments[] = {{12, "hub_day.png"}, {20, "hub_night.png"}};
    for (int i = 0; i < 2; ++i) {
        const auto& [hour, file] = moments[i];
        SCOPED_TRACE(file);
        at(hour, 0);
        // A player past the tutorial, with figures on every counter of the panel.
        ASSERT_NO_FATAL_FAILURE(progress({{"first_in", 1}, {"guide2", 5}}, 30));
        CEngine::setData("CDataUserInfo", {{"uid", 101},
                                           {"level", 30},
                                           {"nickname", "星辰旅人"},
                                           {"coin", 123456},
                                           {"diamond", 888},
                                           {"energy", 42},
                                           {"exp", 1200}});
        CEngine::setData("CDataUserVipInfo", {{"viplevel", 3}});
        ASSERT_NO_FATAL_FAILURE(enterHub());
        EXPECT_EQ(CModuleMainSceneGpu::crtTime(), hour == 12 ? "day" : "night");
        // The first show, its fallback and every fade are over by then.
        advance(6000);
        const auto shot = dir.path() / file;
        const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / file;
        ASSERT_TRUE(ui().screenshot(shot.string()));
        const auto pair = shotBesideReference(shot, reference);
        ASSERT_TRUE(pair);
        EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
        frames[i] = pair->shot;
        CEngine::exitModule(CModuleMainSceneGpu::NAME);
    }
    // The sky above the planet: a bright one by day, a dark one by night.
    for (const auto& [x, y] : {std::pair{480, 200}, std::pair{100, 300}, std::pair{860, 300}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const auto day = frames[0]->rgb(x, y);
        const auto night = frames[1]->rgb(x, y);
        EXPECT_NE(day, night);
        EXPECT_GT(brightness(day), brightness(night) + 60) << std::hex << day << " by day, " << night << " by night";
    }
}

}  // namespace
