// The battle's rule panel opened from the GPU layer's rule button over a
// duel's paired scene: input held while its art loads, the tabs with their
// pictures and faces, one panel however often it is asked for, and the close.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/WidgetTestSupport.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/battle/gpu/BattleGpuFixture.h"
#include "game/module/battle/CModuleBattleRule.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/ui/battle/BattleRuleView.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/SimpleButton.h"

namespace zentrove::test {
namespace {

using json = zentrove::Json;
using platform::display::SimpleButton;

// Puts a BattleGpuView on the scene's GPU normal layer, with the panel's bundle and tab pictures
// copied to the device but the bundle unread, so a test's first open goes through loading. The
// panel itself belongs to the module: tests reach it through module().view() and get raw pointers
// that last no longer than the panel does.
class RulePanelTest : public BattleGpuFixture {
protected:
    void SetUp() override {
        BattleGpuFixture::SetUp();
        // A fatal failure in the base only returns from the base's SetUp; without this check the
        // rest would run on a half-built scene.
        if (HasFatalFailure()) return;
        // On the device, not loaded: the first open reads it.
        copyBundles(appDir(), {BattleRuleView::BUNDLE_FILE});
        // Tabs and their pictures are numbered from 1, so the loop includes TAB_COUNT.
        for (int i = 1; i <= BattleRuleView::TAB_COUNT; ++i)
            ASSERT_NO_FATAL_FAILURE(copyMedia({BattleRuleView::imageOf(i)}));
        BattleParams::setParams(json{{"battleType", 8}, {"bgImageName", "battle_bg_1.jpg"}});
        layer = std::make_shared<BattleGpuView>();
        scene->gpuScene->normalLayer().addChild(layer);
        ui().frame();
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped early, so layer may still be null. It
        // is disposed before the base takes the scene down.
        if (layer) layer->dispose();
        layer.reset();
        BattleGpuFixture::TearDown();
    }
    static CModuleBattleRule& module() {
        // The result is dereferenced unchecked: the module must already be registered with the
        // engine.
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleBattleRule>(CModuleBattleRule::NAME);
    }
    static CModuleNetworkLoading& blank() {
        // Looked up under the blank loading module's name but used through the network loading
        // type, which provides the depth, holds and blocker the tests read.
        return *CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleBlankLoading::NAME);
    }
    // Turns the loop until the panel is there (its art read, its picture shown).
    BattleRuleView* waitForPanel() {
        // The panel does not exist until its bundle is read, so the view is asked for anew on each
        // turn, and the short circuit guards the null view and null loader. After 300 turns of 10
        // ms it gives up and returns whatever the module holds: null, or a panel whose picture is
        // still loading.
        for (int i = 0; i < 300 && !(module().view() && module().view()->imageLoader() &&
                                     module().view()->imageLoader()->isLoaded());
             ++i)
            advance(10);
        return module().view().get();
    }
    BattleRuleView* openByButton() {
        // EXPECT, not ASSERT, because a fatal assertion needs a void function; after a failed tap
        // the wait still runs and callers check the pointer.
        EXPECT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/ruleButton")) << ui().lastFailure();
        return waitForPanel();
    }
    // Whether a tab draws any of its faces.
    static bool facesShown(BattleRuleView& view, int tab) {
        auto* clip = static_cast<platform::display::DisplayObjectContainer*>(view.clip().get());
        auto b = std::dynamic_pointer_cast<SimpleButton>(clip->getChildByName("tabButton" + std::to_string(tab)));
        EXPECT_NE(b, nullptr) << tab;
        if (!b) return false;
        bool any = false;
        // Reads each face's own visible flag, and one set flag is enough. A missing face fails the
        // test but counts as not drawn, so the loop goes on to the others.
        for (const auto& face : {b->upState(), b->downState(), b->overState()}) {
            EXPECT_NE(face, nullptr);
            any = any || (face && face->visible());
        }
        return any;
    }
    // Counts panels in the display tree rather than asking the module, so a second panel left on
    // the stage would show up even though the module holds just one.
    int panelsShown() { return static_cast<int>(ui().findAll("BattleRuleView").size()); }

    std::shared_ptr<BattleGpuView> layer;
};

TEST_F(RulePanelTest, OpensOnTabOneAndEachTappedTabShowsItsPictureAndOnlyItsFaces) {
    auto* view = openByButton();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), &scene->cpuScene->aboveLayer());
    struct Step {
        int tap;  // 0: as opened
        int shown;
    };
    // The first row checks the panel as it opened, without a tap. The repeated 6 taps the tab that
    // is already chosen, which must leave the same picture and faces in place.
    const Step steps[] = {{0, 1}, {4, 4}, {2, 2}, {6, 6}, {6, 6}, {1, 1}, {5, 5}, {3, 3}};
    for (const auto& s : steps) {
        SCOPED_TRACE("tap " + std::to_string(s.tap));
        if (s.tap) {
            ASSERT_TRUE(ui().tap("BattleRuleView/**/tabButton" + std::to_string(s.tap))) << ui().lastFailure();
            // A tap changes the picture's source, so its load gets up to 100 turns of 10 ms before
            // the checks.
            for (int i = 0; i < 100 && !view->imageLoader()->isLoaded(); ++i) advance(10);
        }
        EXPECT_EQ(view->chooseIndex(), s.shown);
        // Tapping tab 4, for example, must give "media/battle_rule_4.png" here and a node named
        // battle_rule_4 below.
        EXPECT_EQ(view->imageLoader()->source(), "media/battle_rule_" + std::to_string(s.shown) + ".png");
        ASSERT_TRUE(view->imageLoader()->isLoaded());
        ASSERT_NE(view->imageLoader()->image(), nullptr);
        EXPECT_GT(view->imageLoader()->image()->width(), 100);
        EXPECT_EQ(view->imageLoader()->parent()->name(), "imagePos");
        const std::string picture = "BattleRuleView/**/imagePos/ruleImage/battle_rule_" + std::to_string(s.shown);
        EXPECT_TRUE(ui().visible(picture)) << ui().whyNotVisible(picture);
        // The other pictures must be gone from the tree, not merely hidden, since find has to
        // return null for each of them.
        for (int other = 1; other <= BattleRuleView::TAB_COUNT; ++other)
            if (other != s.shown) {
                EXPECT_EQ(ui().find("BattleRuleView/**/battle_rule_" + std::to_string(other)), nullptr) << other;
            }
        EXPECT_TRUE(ui().visible("BattleRuleView/**/imagePos/ruleImage"))
            << ui().whyNotVisible("BattleRuleView/**/ruleImage");
        // Compares all tabs, not just the tapped one, so a former tab that kept its lit faces
        // fails as well.
        for (int tab = 1; tab <= BattleRuleView::TAB_COUNT; ++tab)
            EXPECT_EQ(facesShown(*view, tab), tab == s.shown) << "tab " << tab;
    }
}

TEST_F(RulePanelTest, InputIsHeldWhileItsArtLoads) {
    // As the rule button does; a tap's own frames would already read the art.
    CEngine::enterModule(CModuleBattleRule::NAME);
    // Checked straight after the enter, before waitForPanel turns the loop: at this point the
    // module is entered, the panel is not made, and input is already held.
    ASSERT_EQ(module().view(), nullptr) << "the art is read first";
    EXPECT_TRUE(module().loading());
    EXPECT_GT(blank().depth(), 0);
    ASSERT_NE(blank().blocker(), nullptr);
    EXPECT_EQ(blank().blocker()->parent(), &QCpuRootNode::o().loadLayer());
    // The setting button stands for whatever lies under the blocker; the reason has to be that
    // something covers it, not that the button is absent or hidden.
    const std::string why = ui().whyNotVisible("BattleGpuView/spr_battle_normal/settingButton");
    EXPECT_NE(why.find("covered"), std::string::npos) << "a press meets the blocker: " << why;
    ASSERT_NE(waitForPanel(), nullptr);
    EXPECT_FALSE(module().loading());
    // Back to exactly 0: a hold without its release would leave the battle blocked behind a panel
    // that looks ready.
    EXPECT_EQ(blank().depth(), 0);
    EXPECT_TRUE(ui().visible("BattleRuleView/**/closeButton"));
}

TEST_F(RulePanelTest, CloseLeavesTheModuleAndDisposesThePanelAndTheNextOpenStartsAfresh) {
    auto* opened = openByButton();
    ASSERT_NE(opened, nullptr);
    // Weak pointers, so the test does not itself keep the panel or its picture loader alive; they
    // expire only if the module, the tree and the listeners have let go. The raw pointer opened
    // must not be used once the close button is tapped.
    std::weak_ptr<BattleRuleView> first = module().view();
    std::weak_ptr<QCpuImageLoader> picture = opened->imageLoader();
    // Moves off tab 1 first, so that the reopened panel's tab 1 proves a fresh start and not a
    // remembered choice.
    ASSERT_TRUE(ui().tap("BattleRuleView/**/tabButton4"));
    ASSERT_TRUE(ui().tap("BattleRuleView/**/closeButton"));
    ui().frame();
    EXPECT_FALSE(module().isEnter());
    EXPECT_EQ(module().view(), nullptr);
    EXPECT_EQ(panelsShown(), 0);
    EXPECT_TRUE(first.expired()) << "nothing keeps the closed panel";
    EXPECT_TRUE(picture.expired());
    // The bundle is loaded now: the panel comes at once, on tab 1 again.
    ASSERT_TRUE(ui().tap("BattleGpuView/spr_battle_normal/ruleButton"));
    // No waitForPanel here: the view must exist as soon as the tap returns, and with nothing to
    // load no hold may remain.
    ASSERT_NE(module().view(), nullptr);
    EXPECT_EQ(module().view()->chooseIndex(), 1);
    EXPECT_EQ(blank().depth(), 0);
}

TEST_F(RulePanelTest, EnteringAgainHoldsOnePanelAndTurnsItToTheAskedTab) {
    // Asked twice while the art loads: one read, one panel.
    CEngine::enterModule(CModuleBattleRule::NAME);
    CEngine::enterModule(CModuleBattleRule::NAME);
    // The second enter must not add a hold of its own; with two holds and one finished load, input
    // could stay blocked.
    EXPECT_EQ(blank().holds(), 1);
    auto* view = waitForPanel();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(panelsShown(), 1);
    // Entering while the panel is shown keeps the same object and turns it to tab 3, instead of
    // building another on top.
    CEngine::enterModule(CModuleBattleRule::NAME, json{{"chooseIndex", 3}});
    EXPECT_EQ(module().view().get(), view);
    EXPECT_EQ(panelsShown(), 1);
    EXPECT_EQ(view->chooseIndex(), 3);
    EXPECT_FALSE(ui().tap("BattleGpuView/spr_battle_normal/ruleButton")) << "the panel lies over the button";
}

TEST_F(RulePanelTest, TheEnterParametersChooseTheFirstTab) {
    struct Case {
        json params;
        int tab;
    };
    // No parameters, an empty object, 0, and the out-of-range 9 and -1 all fall back to tab 1,
    // while the string "2" is read as the number 2.
    const Case cases[] = {
        {nullptr, 1},
        {json::object(), 1},
        {{{"chooseIndex", 0}}, 1},
        {{{"chooseIndex", 5}}, 5},
        {{{"chooseIndex", "2"}}, 2},
        {{{"chooseIndex", 9}}, 1},
        {{{"chooseIndex", -1}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params.dump());
        CEngine::enterModule(CModuleBattleRule::NAME, c.params);
        auto* view = waitForPanel();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->chooseIndex(), c.tab);
        EXPECT_EQ(view->imageLoader()->source(), "media/" + BattleRuleView::imageOf(c.tab));
        // Leaving closes the panel, so the next row tests a fresh open; otherwise its enter would
        // merely turn the panel that is already up.
        CEngine::exitModule(CModuleBattleRule::NAME);
        EXPECT_EQ(panelsShown(), 0);
    }
    // The log is not cleared between rows, so the warning from the row with 9 is still there to be
    // found.
    EXPECT_TRUE(logHas("[WARN] [BattleRuleView] no tab 9"));
}

TEST_F(RulePanelTest, LeftWhileLoadingItShowsNothingAndGivesInputBack) {
    CEngine::enterModule(CModuleBattleRule::NAME);
    EXPECT_GT(blank().depth(), 0);
    CEngine::exitModule(CModuleBattleRule::NAME);
    // Input comes back with the exit itself, not when the read ends.
    EXPECT_EQ(blank().depth(), 0);
    // Gives the read that was under way a full second to finish; its late result must not put up a
    // panel nobody is waiting for.
    advance(1000);
    EXPECT_EQ(module().view(), nullptr);
    EXPECT_EQ(panelsShown(), 0);
}

TEST_F(RulePanelTest, WithoutItsArtItLogsAndGivesInputBack) {
    namespace fs = std::filesystem;
    const fs::path file = appDir() / "asset/bundle" / BattleRuleView::BUNDLE_FILE;
    const std::string noClass =
        "[ERROR] [CModuleBattleRule] no class battle.rulepanel in battle_rule.bundle; the rule panel is not shown";
    struct Case {
        const char* what;
        // What the device holds under the panel's file name: "garbage" or another bundle's art.
        std::string file;
        bool loadedFirst;
    };
    // Two ways to the same log line: the first bundle fails while the module reads it, the second
    // is valid art of another bundle, loaded beforehand, so the module finds it loaded but lacking
    // the class.
    const Case cases[] = {
        {"a file that does not read", "garbage", false},
        {"a loaded file without the class", "tip", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the first row's error would satisfy the second row's wait at once.
        clearLog();
        // copy_file refuses to overwrite by default, so the file from SetUp or the previous row
        // has to go first.
        fs::remove(file);
        if (c.file == "garbage") std::ofstream(file, std::ios::binary) << "not a bundle";
        else if (c.file == "tip")
            fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/battle_ruleTip.bundle", file);
        else copyBundles(appDir(), {BattleRuleView::BUNDLE_FILE});
        if (c.loadedFirst) {
            ASSERT_NO_FATAL_FAILURE(loadBundles({BattleRuleView::BUNDLE_FILE}));
        }
        CEngine::enterModule(CModuleBattleRule::NAME);
        for (int i = 0; i < 100 && !logHas(noClass); ++i) advance(10);
        EXPECT_TRUE(logHas(noClass));
        EXPECT_EQ(module().view(), nullptr);
        EXPECT_EQ(blank().depth(), 0) << "input is given back";
        EXPECT_EQ(panelsShown(), 0);
        CEngine::exitModule(CModuleBattleRule::NAME);
    }
}

TEST_F(RulePanelTest, WithoutABattleSceneItLogsAndGivesInputBack) {
    // The fixture's own pointer keeps the scene alive, so the same scene can be pushed again
    // below.
    QELDirector::o().popScene();
    CEngine::enterModule(CModuleBattleRule::NAME);
    const std::string logged =
        "[ERROR] [CModuleBattleRule] the running scene is not a battle's paired scene; the rule panel is not shown";
    for (int i = 0; i < 300 && !logHas(logged); ++i) advance(10);
    EXPECT_TRUE(logHas(logged));
    EXPECT_EQ(module().view(), nullptr);
    EXPECT_EQ(blank().depth(), 0);
    EXPECT_EQ(panelsShown(), 0);
    // Back on the battle, the button's next tap shows it.
    QELDirector::o().pushScene(scene);
    ui().frame();
    // No exitModule was called after the failed open, so this also shows that a failure does not
    // block the next try.
    ASSERT_NE(openByButton(), nullptr);
    EXPECT_EQ(panelsShown(), 1);
}

}  // namespace
}  // namespace zentrove::test
