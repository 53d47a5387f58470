// The continuous effects the server sends (gain and loss of life) have art:
// each puts a lasting clip on its card or panel until the effect ends.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "game/battle/views/BattleViewsTest.h"
#include "game/ui/battle/BattleCardView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/event/SkillConsts.h"
#include "platform/display/MovieClip.h"

namespace zentrove::test {
namespace {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

// The child that joined the container since `before` was taken.
std::shared_ptr<DisplayObject> joined(const DisplayObjectContainer& in, const std::set<DisplayObject*>& before) {
    // Compares by pointer and gives the first newcomer in child order. Null when nothing was
    // added, which the caller's cast passes on, so its ASSERT_TRUE reports the absent clip.
    for (const auto& c : in.children())
        if (!before.count(c.get())) return c;
    return nullptr;
}

// The pointers serve for identity only and are not dereferenced; the set does not keep the
// children alive.
std::set<DisplayObject*> childrenOf(const DisplayObjectContainer& in) {
    std::set<DisplayObject*> s;
    for (const auto& c : in.children()) s.insert(c.get());
    return s;
}

// One row of the table: subtarget is read only when onPanel is true, and x and y are the expected
// place of the clip within its host.
struct ContCase {
    const char* what;
    int type;
    bool onPanel;
    const char* subtarget;
    double x, y;
};
void PrintTo(const ContCase& c, std::ostream* os) { *os << c.what; }

class ContinuousEffectArt : public BattleViewsTest, public ::testing::WithParamInterface<ContCase> {
protected:
    // A case makes either the card or the panel, so the other is null here. Both go before the
    // base TearDown, which disposes the gpuLayer that initGpuView was given.
    void TearDown() override {
        if (card) card->dispose();
        if (panel) panel->dispose();
        card.reset();
        panel.reset();
        BattleViewsTest::TearDown();
    }
    std::shared_ptr<BattleCardView> card;
    std::shared_ptr<PlayerPanel> panel;
};

TEST_P(ContinuousEffectArt, TheEffectShowsALastingClipUntilItEnds) {
    const ContCase& c = GetParam();
    setSpeed(1);
    DisplayObjectContainer* host = nullptr;
    if (c.onPanel) {
        panel = std::make_shared<PlayerPanel>("battle.playerpanel.oppo", "spr_player_oppo");
        classicLayer().addChild(panel);
        panel->initGpuView(*gpuLayer);
        host = panel.get();
    } else {
        card = std::make_shared<BattleCardView>(true, 0);
        card->setX(120);
        card->setY(BattleCardView::MY_IN_Y);
        classicLayer().addChild(card);
        card->initGpuView(*gpuLayer);
        // A card's clip is looked for in its cardContainer, a panel's directly among the panel's
        // own children.
        host = card->cardContainer().get();
    }
    ASSERT_TRUE(host);
    // Taken after initGpuView and right before the effect, so that nothing the set-up added is
    // mistaken for the clip.
    const auto before = childrenOf(*host);
    if (panel) panel->addContEffect(c.type, c.subtarget);
    else card->addContEffect(c.type);

    auto clip = std::dynamic_pointer_cast<platform::display::MovieClip>(joined(*host, before));
    ASSERT_TRUE(clip) << c.what << ": the effect has a clip in the art";
    EXPECT_DOUBLE_EQ(clip->x(), c.x);
    EXPECT_DOUBLE_EQ(clip->y(), c.y);
    for (const auto& line : logLines()) EXPECT_EQ(line.find("no class battle.skill_cont_"), std::string::npos) << line;

    for (int i = 0; i < 90; ++i) ui().frame();
    advance(3000);
    EXPECT_EQ(clip->parent(), host) << c.what << ": the effect lasts while it holds";
    EXPECT_TRUE(clip->visible());

    if (panel) panel->removeContEffect(c.type);
    else card->removeContEffect(c.type);
    // The test still shares ownership of the clip, so it can be asked for its parent after leaving
    // the host. No frame runs in between: the removal has to take effect within the call.
    EXPECT_FALSE(clip->parent()) << c.what << ": the end of the effect takes its clip away";
}

using Cont = SkillConsts::ContEffectAnimType;
// The label becomes part of the test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Types, ContinuousEffectArt,
                         ::testing::Values(ContCase{"CardAddLife", Cont::AddLife, false, "", 0, 0},
                                           ContCase{"CardSubLife", Cont::SubLife, false, "", 0, 0},
                                           ContCase{"PanelAddLifeOnSoldiers", Cont::AddLife, true, "soldier", 156.95,
                                                    -79.05},
                                           ContCase{"PanelSubLifeOnLife", Cont::SubLife, true, "life", 303.95, -82.05}),
                         [](const ::testing::TestParamInfo<ContCase>& i) { return std::string(i.param.what); });

}  // namespace
}  // namespace zentrove::test
