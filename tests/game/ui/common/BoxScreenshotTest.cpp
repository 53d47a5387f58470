// What each common box looks like on the 960 x 640 screen, from the demo
// content, against kept reference pictures (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/AlertBox.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RuleBox.h"
#include "support/ReferenceImage.h"

using namespace zentrove;
namespace fs = std::filesystem;

namespace {

class BoxScreenshot : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    }
};

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

struct Shot {
    const char* file;
    std::function<void(BoxScreenshot&)> pop;
    double settleMs;
    // Pixels that show the box plainly: its frame or face where the art puts it.
    std::vector<std::tuple<int, int, std::uint32_t>> pixels;
};

TEST_F(BoxScreenshot, EachBoxKindMatchesItsReference) {
    const Shot shots[] = {
        {"msgbox_message.png",
         [](BoxScreenshot&) { MessageBox::popWithData(lang("NO_COIN_TIP")); },
         50,
         {{222, 202, 0xD0A860}, {240, 220, 0x2C2018}, {100, 100, 0x000000}}},
        {"msgbox_question.png",
         [](BoxScreenshot&) { QuestionBox::popWithData(lang("NO_DIAMOND_TIP")); },
         50,
         {{202, 172, 0xD0A860}, {220, 200, 0x2C2018}, {280, 386, 0x2F8F4F}, {540, 386, 0x9A3A2A}}},
        {"msgbox_alert.png",
         [](BoxScreenshot&) { AlertBox::popWithData("竞技场即将开放，请做好准备"); },
         600,
         {{182, 1, 0xE0C070}, {200, 10, 0x3A2410}, {480, 200, 0x000000}}},
        {"msgbox_rule.png",
         [](BoxScreenshot&) {
             RuleBox::popWithData(
                 "1. 每天可以挑战三次，每次消耗一张门票\n2. 胜利后获得金币与经验\n"
                 "3. 连续胜利可以获得额外奖励\n4. 每周一凌晨重置排名");
         },
         50,
         {{152, 92, 0xD0A860}, {170, 540, 0x231A14}, {60, 60, 0x000000}}},
    };
    test::TempDir dir;
    for (const auto& s : shots) {
        SCOPED_TRACE(s.file);
        auto& layer = QCpuRootNode::o().aboveLayer();
        while (layer.numChildren() > 0) {
            auto top = layer.getChildAt(0);
            layer.removeChild(top);
        }
        s.pop(*this);
        advance(s.settleMs);
        const auto shot = dir.path() / s.file;
        const auto reference = fs::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / s.file;
        ASSERT_TRUE(ui().screenshot(shot.string()));
        const auto pair = test::shotBesideReference(shot, reference);
        ASSERT_TRUE(pair);
        for (const auto& [x, y, rgb] : s.pixels) EXPECT_EQ(pair->shot.rgb(x, y), rgb) << x << "," << y;
        EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
    }
}

}  // namespace
