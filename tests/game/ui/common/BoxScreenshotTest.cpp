// What each common box looks like on the 960 x 640 screen, from the demo
// content, against kept reference pictures (ZENTROVE_UPDATE_REFERENCE=1 renews them).
#include <gtest/gtest.h>

#include <algorithm>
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

// Pops the four box kinds one after another on the same layer, lets each settle, and judges the
// screenshot in two ways. A few chosen pixels must have the colour of the part the art puts there,
// and the picture as a whole must stay within the stray-pixel limit against its reference. The
// table of shots holds what differs between boxes, so another box needs a new row and its picture,
// not new code.
class BoxScreenshot : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    }
};

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// What a pixel of a box shows, by its colour: the art shades its parts, so a
// part is told by its hue and brightness rather than by one exact colour.
enum class Look { Rim, Face, Confirm, Cancel, Backdrop };

// The tests compare channels with each other instead of with exact colours. For example 200,150,80
// is a rim, since 200 is over 140, 150 is over 90 and 200 is over 80 + 40. A near-black such as
// 5,5,5 is neither face nor backdrop: its sum of 15 is not over 30, and it is not exactly zero.
bool shows(std::uint32_t rgb, Look look) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    switch (look) {
        case Look::Rim: return r > 140 && g > 90 && r > b + 40;               // gilded
        case Look::Face: return std::max({r, g, b}) < 110 && r + g + b > 30;  // dark, but not the backdrop
        case Look::Confirm: return g > r + 40 && g > b + 20;                  // green
        case Look::Cancel: return r > g + 60 && r > b + 60;                   // red
        case Look::Backdrop: return rgb == 0;
    }
    // Reached only by a value outside the enumeration, as each named look returns from the switch.
    return false;
}

const char* nameOf(Look look) {
    switch (look) {
        case Look::Rim: return "rim";
        case Look::Face: return "face";
        case Look::Confirm: return "confirm button";
        case Look::Cancel: return "cancel button";
        case Look::Backdrop: return "backdrop";
    }
    return "?";
}

struct Shot {
    const char* file;
    std::function<void(BoxScreenshot&)> pop;
    // Clock time between the pop and the picture. The alert needs 600 because it slides in for
    // about half a second; the others are given 50.
    double settleMs;
    // Pixels that show the box plainly: its rim, face and buttons where the art puts them.
    std::vector<std::tuple<int, int, Look>> pixels;
};

TEST_F(BoxScreenshot, EachBoxKindMatchesItsReference) {
    const Shot shots[] = {
        {"msgbox_message.png",
         [](BoxScreenshot&) { MessageBox::popWithData(lang("NO_COIN_TIP")); },
         50,
         {{224, 320, Look::Rim}, {300, 250, Look::Face}, {100, 100, Look::Backdrop}}},
        {"msgbox_question.png",
         [](BoxScreenshot&) { QuestionBox::popWithData(lang("NO_DIAMOND_TIP")); },
         50,
         {{204, 320, Look::Rim}, {260, 230, Look::Face}, {285, 405, Look::Confirm}, {545, 405, Look::Cancel}}},
        {"msgbox_alert.png",
         [](BoxScreenshot&) { AlertBox::popWithData("竞技场即将开放，请做好准备"); },
         600,
         {{182, 36, Look::Rim}, {200, 20, Look::Face}, {480, 200, Look::Backdrop}}},
        {"msgbox_rule.png",
         [](BoxScreenshot&) {
             RuleBox::popWithData(
                 "1. 每天可以挑战三次，每次消耗一张门票\n2. 胜利后获得金币与经验\n"
                 "3. 连续胜利可以获得额外奖励\n4. 每周一凌晨重置排名");
         },
         50,
         {{154, 300, Look::Rim}, {170, 520, Look::Face}, {60, 60, Look::Backdrop}}},
    };
    test::TempDir dir;
    for (const auto& s : shots) {
        SCOPED_TRACE(s.file);
        auto& layer = QCpuRootNode::o().aboveLayer();
        // A box left from the row before would be drawn into this picture too. Taking index 0
        // until the layer is empty works because the remaining children move down.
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
        // These look at the new shot and not at the reference, so a box that was not drawn still
        // fails here after the references have been renewed from such a picture.
        for (const auto& [x, y, look] : s.pixels)
            EXPECT_TRUE(shows(pair->shot.rgb(x, y), look)) << x << "," << y << " should show the " << nameOf(look)
                                                           << ", shows #" << std::hex << pair->shot.rgb(x, y);
        EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
    }
}

}  // namespace
