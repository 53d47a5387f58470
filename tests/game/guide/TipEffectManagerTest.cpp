// The glows behind the buttons the player should notice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/TipEffect.h"
#include "game/ui/guide/TipEffectManager.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

using namespace zentrove;
using platform::display::Sprite;

namespace {

// Fixture with plain sprites on the normal layer that serve as glow targets and as glow parents,
// and a count of the glows in a parent.
class TipEffects : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"guide.bundle"}));
    }
    void TearDown() override {
        // The manager keeps its glows in static state, so they are taken off before the base tears
        // down the layers they hang in.
        TipEffectManager::removeAllTipEffects();
        GameUiTest::TearDown();
    }
    std::shared_ptr<Sprite> sprite() {
        auto s = std::make_shared<Sprite>();
        QCpuRootNode::o().normalLayer().addChild(s);
        return s;
    }
    static int glowsIn(const Sprite& parent) {
        int n = 0;
        // Direct children alone are counted; the cast tells glows from other sprites.
        for (const auto& c : parent.children()) n += dynamic_cast<TipEffect*>(c.get()) ? 1 : 0;
        return n;
    }
};

TEST_F(TipEffects, EachTypeTakesTheGlowClipOfItsClass) {
    struct Case {
        int type;
        // Types 0 to 3 take the clips numbered one higher; type 9 has none and falls back to the
        // clip of type 0.
        const char* kind;
    } cases[] = {{0, "TipEffect1"}, {1, "TipEffect2"}, {2, "TipEffect3"}, {3, "TipEffect4"}, {9, "TipEffect1"}};
    auto parent = sprite();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto button = sprite();
        auto glow = TipEffectManager::addTipEffect(*button, *parent, c.type);
        ASSERT_TRUE(glow);
        EXPECT_EQ(glow->className(), c.kind);
        ASSERT_TRUE(glow->effect());
        EXPECT_EQ(glow->effect()->name(), "effectMC");
        EXPECT_EQ(glow->effect()->parent(), glow.get());
        // The width is passed on to the clip inside, so the glow can be fitted to its button.
        glow->setWidth(90);
        EXPECT_NEAR(glow->effect()->width(), 90, 1e-6);
        // Each round cleans up after itself, which the count of 0 after the loop relies on.
        TipEffectManager::removeTipEffect(*button);
    }
    EXPECT_EQ(glowsIn(*parent), 0);
}

TEST_F(TipEffects, ASecondGlowReplacesTheFirstAndRemovingNothingDoesNothing) {
    auto parent = sprite();
    auto button = sprite();
    auto other = sprite();
    auto first = TipEffectManager::addTipEffect(*button, *parent, 0);
    // Glows are kept by target: the same button gets the new clip in place of the old, and the
    // first glow loses its parent.
    auto second = TipEffectManager::addTipEffect(*button, *parent, 2);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), parent.get());
    EXPECT_EQ(glowsIn(*parent), 1);
    EXPECT_EQ(TipEffectManager::tipEffectOf(*button), second);
    EXPECT_EQ(TipEffectManager::tipEffectOf(*button)->className(), "TipEffect3");

    // A target without a glow changes neither the parent nor the count.
    TipEffectManager::removeTipEffect(*other);
    EXPECT_EQ(glowsIn(*parent), 1);
    EXPECT_EQ(TipEffectManager::count(), 1u);

    TipEffectManager::addTipEffect(*other, *parent, 1);
    EXPECT_EQ(glowsIn(*parent), 2);
    TipEffectManager::removeAllTipEffects();
    EXPECT_EQ(glowsIn(*parent), 0);
    EXPECT_EQ(TipEffectManager::count(), 0u);
}

TEST_F(TipEffects, AGoneTargetIsForgottenAndNotKeptAlive) {
    auto parent = sprite();
    // Made here and not with sprite(), whose layer would keep it alive: this pointer has to be the
    // one owner.
    auto button = std::make_shared<Sprite>();
    std::weak_ptr<Sprite> watch = button;
    TipEffectManager::addTipEffect(*button, *parent, 2);
    EXPECT_EQ(TipEffectManager::count(), 1u);
    button.reset();
    // The manager holds no owning reference to the target, and an entry whose target is gone no
    // longer counts.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(TipEffectManager::count(), 0u);
}

TEST_F(TipEffects, TheGlowClassesSwitchTheirInputOnTheirFirstFrame) {
    struct Case {
        const char* linkage;
        bool takes;        // the instance
        bool effectTakes;  // its effectMC
    } cases[] = {{"qel.game.view.guide.TipEffect", true, true},
                 {"qel.game.view.guide.TipEffectButton", false, true},
                 {"qel.game.view.guide.TipEffectButton2", false, true},
                 {"qel.game.view.guide.TipEffectButton3", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.linkage);
        auto cls = CClass::getClassDirect(c.linkage, TipEffect::BUNDLE);
        ASSERT_TRUE(cls);
        auto holder = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(cls->create());
        ASSERT_TRUE(holder);
        // The instance needs both switches on to count as taking taps, so one off is enough for
        // false.
        EXPECT_EQ(holder->mouseEnabled() && holder->mouseChildren(), c.takes);
        auto effect = holder->getChildByName("effectMC");
        ASSERT_TRUE(effect);
        EXPECT_EQ(effect->mouseEnabled(), c.effectTakes);
    }
}

}  // namespace
