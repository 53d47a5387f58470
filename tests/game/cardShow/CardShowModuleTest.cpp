// The card details module: its two entry forms, where the panel goes, the
// order of its exit and the re-entry from a listener of that exit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/event/CEventBus.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "game/cardShow/CardShowTestSupport.h"
#include "game/ui/card/CardView.h"
#include "platform/display/TextField.h"

namespace zentrove::test {
namespace {

// Drives the card details module through the engine's enter and exit calls and reads back what it
// leaves on the scene. Parameters go in as JSON, either a bare card with an optional callback or
// an object with a card and flags. The panel then hangs on the above layer of the running scene if
// that scene has a classic side. The fixture's listener and the callback write to one journal, so
// a single comparison checks both what happened and in which order. A scene has to be pushed
// before entry, because the module looks for its place at that moment.
class CardShowModuleTest : public CardShowFixture {
protected:
    // What happened, in order, as the exit event and the callback are seen.
    std::vector<std::string> journal;
    platform::Listener onExitEvent;

    void SetUp() override {
        CardShowFixture::SetUp();
        // A fatal assertion in the base setup only returns from that function, so without this
        // check the listener would be added on top of a half-built fixture.
        if (HasFatalFailure()) return;
        onExitEvent = platform::listener([this] { journal.push_back("exit event"); });
        CEventBus::sharedBus().addEventListener(CModuleCardShow::EXIT_MODULE, onExitEvent);
    }
    void TearDown() override {
        // The listener writes into this fixture's journal and the bus is shared, so it comes off
        // before the fixture goes. The member keeps the same listener that was added, which is
        // what the removal needs.
        CEventBus::sharedBus().removeEventListener(CModuleCardShow::EXIT_MODULE, onExitEvent);
        CardShowFixture::TearDown();
    }
    std::shared_ptr<ParamRef::Callback> journalCallback() {
        return ParamRef::callback([this](const Json&) { journal.push_back("callback"); });
    }
    static std::string shownName() {
        auto tf = view() ? view()->textField("card_name") : nullptr;
        return tf ? tf->text() : "<none>";
    }
};

TEST_F(CardShowModuleTest, ACardWithACallbackShowsPlainDetailsAndCallsBackAfterTheExitEvent) {
    auto scene = pushClassicScene();
    ASSERT_NO_FATAL_FAILURE(unlockUpgrading());
    auto cb = journalCallback();
    Json c = leveled(2021, 1, 3).toJson();  // could be upgraded, but the plain form offers no button
    c["callback"] = ParamRef::ref(cb);
    CEngine::enterModule(CModuleCardShow::NAME, c);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->parent(), &scene->aboveLayer());
    ASSERT_TRUE(module()->cardInfo());
    EXPECT_EQ(module()->cardInfo()->cardid(), 2021);
    EXPECT_FALSE(module()->cardInfo()->has("callback"));
    ASSERT_TRUE(view()->card());
    EXPECT_FALSE(view()->card()->has("callback"));
    EXPECT_EQ(shownName(), lang("CARD_NAME_202"));
    EXPECT_FALSE(view()->part("skipBtn")->visible());
    EXPECT_FALSE(view()->part("upgradeBtn")->visible());
    EXPECT_DOUBLE_EQ(view()->alpha(), 1);

    // Held weakly, because a shared pointer here would keep the panel alive and the expiry check
    // after the exit could not pass.
    std::weak_ptr<CardShowView> panel = module()->view();
    CEngine::exitModule(CModuleCardShow::NAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit event", "callback"}));
    EXPECT_FALSE(module()->view());
    EXPECT_FALSE(module()->cardInfo());
    EXPECT_EQ(scene->aboveLayer().numChildren(), 0);
    EXPECT_TRUE(panel.expired()) << "the removed panel is let go";
    // The callback belongs to that entry: another exit does not call it again.
    CEngine::exitModule(CModuleCardShow::NAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit event", "callback"}));
}

TEST_F(CardShowModuleTest, TheObjectFormAppliesItsFlags) {
    pushClassicScene();
    CEngine::enterModule(CModuleCardShow::NAME,
                         {{"card", card(2001).toJson()}, {"inShop", true}, {"tweenEnable", true}});
    ASSERT_TRUE(view());
    EXPECT_TRUE(view()->part("skipBtn")->visible());
    EXPECT_TRUE(view()->tweenEnable());
    // Read before any time is advanced, so this is the start of the fade: alpha goes from 0.5 to
    // 0.95 within the 1200 ms that follow.
    EXPECT_DOUBLE_EQ(view()->alpha(), 0.5);
    settle(1200);
    EXPECT_NEAR(view()->alpha(), 0.95, 1e-6) << "the fade stops short of opaque";
    CEngine::exitModule(CModuleCardShow::NAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit event"}));
}

TEST_F(CardShowModuleTest, TheClassicHalfOfAPairedSceneTakesThePanel) {
    auto pair = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(pair);
    settle();
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2001).toJson()}});
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->parent(), &pair->cpuScene->aboveLayer());
    EXPECT_TRUE(ui().visible("CardShowView/**/card_name"));
}

// The exit event belongs to a panel that was shown. Here the module is entered but has no panel,
// so the journal holds the callback alone.
TEST_F(CardShowModuleTest, WithoutAClassicRunningSceneNothingShowsAndTheExitOnlyCallsBack) {
    QELDirector::o().pushScene(std::make_shared<QELLayerScene>("gpu only"));
    settle();
    auto cb = journalCallback();
    Json c = card(2001).toJson();
    c["callback"] = ParamRef::ref(cb);
    CEngine::enterModule(CModuleCardShow::NAME, c);
    EXPECT_TRUE(module()->isEnter());
    EXPECT_FALSE(view());
    EXPECT_FALSE(ui().find("CardShowView"));
    CEngine::exitModule(CModuleCardShow::NAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"callback"}));
}

TEST_F(CardShowModuleTest, EnteringWhileShownRefillsTheSamePanelOnTheNewRunningScene) {
    pushClassicScene("first");
    // The first entry sets inShop and the second leaves it out, so the hidden skip button later
    // proves that an absent flag goes back to its default and is not carried over.
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2001).toJson()}, {"inShop", true}});
    auto first = module()->view();
    ASSERT_TRUE(first);
    auto second = pushClassicScene("second");
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2052).toJson()}});
    EXPECT_EQ(module()->view(), first);
    EXPECT_EQ(first->parent(), &second->aboveLayer());
    EXPECT_EQ(shownName(), lang("CARD_NAME_205"));
    EXPECT_FALSE(first->part("skipBtn")->visible()) << "the new parameters hold";
    EXPECT_EQ(first->bigCard->cardinfo()->cardid(), 2052);
}

TEST_F(CardShowModuleTest, AListenerOfTheExitMayEnterAgainAndGetsANewFilledPanel) {
    auto scene = pushClassicScene();
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2001).toJson()}, {"inShop", true}});
    auto first = module()->view();
    ASSERT_TRUE(first);
    // The shop's package opening shows its next card this way.
    int shown = 0;
    auto next = platform::listener([&] {
        // The counter lets only the first exit enter again; without it a further exit during the
        // tap would open yet another panel.
        if (shown++ == 0)
            CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2052).toJson()}, {"inShop", true}});
    });
    CEventBus::sharedBus().addEventListener(CModuleCardShow::EXIT_MODULE, next);
    const auto& skips = heard("skip_show");
    ASSERT_TRUE(ui().tap("CardShowView/**/skipBtn")) << ui().lastFailure();
    // The listener captures locals of this test by reference, so it must be off the bus before
    // they go, and before the new panel is closed below.
    CEventBus::sharedBus().removeEventListener(CModuleCardShow::EXIT_MODULE, next);
    EXPECT_EQ(skips.size(), 1u);
    ASSERT_TRUE(view());
    // The test still holds the first panel, so its address cannot be reused and a different
    // pointer really means a new panel.
    EXPECT_NE(module()->view(), first);
    EXPECT_FALSE(first->parent());
    EXPECT_EQ(view()->parent(), &scene->aboveLayer());
    EXPECT_EQ(shownName(), lang("CARD_NAME_205"));
    EXPECT_TRUE(view()->part("skipBtn")->visible());
    ASSERT_TRUE(module()->cardInfo());
    EXPECT_EQ(module()->cardInfo()->cardid(), 2052);
    // The new panel closes as the first did.
    ASSERT_TRUE(ui().tap("CardShowView/**/card_intro")) << ui().lastFailure();
    EXPECT_FALSE(view());
}

TEST_F(CardShowModuleTest, APanelDisposedWithItsSceneIsNotShownAgain) {
    auto scene = pushClassicScene("holder");
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2001).toJson()}});
    std::weak_ptr<CardShowView> gone = module()->view();
    ASSERT_FALSE(gone.expired());
    auto other = pushClassicScene("other");
    QELDirector::o().dropScene(scene);
    // The test's own share would keep the dropped scene, and the panel on it, alive, so it is
    // given up before time moves on.
    scene.reset();
    settle();
    EXPECT_FALSE(view()) << "the panel's dispose let the module start afresh";
    CEngine::enterModule(CModuleCardShow::NAME, {{"card", card(2052).toJson()}});
    ASSERT_TRUE(view());
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(view()->parent(), &other->aboveLayer());
    EXPECT_EQ(shownName(), lang("CARD_NAME_205"));
}

TEST_F(CardShowModuleTest, BadParametersShowNothingAndDoNotFail) {
    pushClassicScene();
    // Three wrong shapes: a bare string, an object whose card is a string, and an array.
    for (const Json& bad : {Json("2001"), Json{{"card", "2001"}}, Json::array({1, 2})}) {
        CEngine::enterModule(CModuleCardShow::NAME, bad);
        EXPECT_FALSE(view()) << bad.dump();
        CEngine::exitModule(CModuleCardShow::NAME);
    }
    // Neither the exit event nor a callback came from the three rounds of enter and exit.
    EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace zentrove::test
