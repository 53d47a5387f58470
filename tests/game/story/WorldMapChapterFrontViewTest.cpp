// The fixed layer over the chapter map: energy meter, badges, tutorial glows,
// the shop and card taps with their guide steps, buying energy and closing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/story/ChapterMapFixture.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "game/ui/story/LevelItem.h"
#include "game/ui/story/MapScrollContainer.h"
#include "game/ui/story/WorldMapChapterFrontView.h"
#include "platform/Subscription.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObjectContainer;

// Shows the overlay alone in the root layer. The shop, card and chapter modules are recorders, so
// a test sees that they were entered or left without their screens opening. The usual order is
// guides(), then make(), then checkGuide(), since the overlay's buttons and glows depend on the
// guide progress.
class FrontViewScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "guide.bundle", "guidepig.bundle", "chapterFront.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {CModules::SHOP, CModules::CARD_GROUP, CModules::STORY_CHAPTER}) {
            recorders[name] = test::replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        // Steps the overlay completes are reported to the server; the stock reply lets them
        // succeed.
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::setData("CDataUserInfo", {{"uid", 7}, {"level", 10}, {"energy", 30}, {"diamond", 500}});
        // This data is static and outlives a test, so it is cleared both here and in TearDown().
        ShopMainMenuTip::data = nullptr;
    }
    void TearDown() override {
        // The overlay goes before the glows are cleared. It is null if a test failed before
        // make().
        if (view) view->dispose();
        view.reset();
        ShopMainMenuTip::data = nullptr;
        TipEffectManager::removeAllTipEffects();
        test::GameUiTest::TearDown();
    }

    // The guide progress {name: step} as game init leaves it, and the feature flags from it.
    void guides(const json& steps) {
        json list = json::array();
        for (auto it = steps.begin(); it != steps.end(); ++it)
            list.push_back({{"guideName", it.key()}, {"step", it.value()}});
        // The reply has to be in place before getUserGuideInfo() asks for it.
        scripted().onRequest(GuideService::ROUTE_GET, json{{"guides", list}});
        GuideService::inst().getUserGuideInfo();
        advance(10);
        // Closes the loading overlay by hand, so it is not in the way of the taps that follow.
        CEngine::exitModule("CModuleNetworkLoading");
        // The service keeps its flags between calls, so it is made anew and works them out from
        // the progress just loaded. That lets a test call guides() again for each row of a table.
        ButtonService::reset();
        ButtonService::inst().init();
        ButtonService::inst().unlockButton();
    }
    // 0 for a guide that is not in the list, the same as one that has not begun.
    int step(const std::string& name) const {
        for (const auto& g : GuideService::inst().guides().value_or(std::vector<GuideProgress>{}))
            if (g.guideName == name) return g.step;
        return 0;
    }
    // Does not dispose an earlier overlay: a test that makes several in a loop has to dispose the
    // old one first, or it would stay on the layer and go on listening.
    WorldMapChapterFrontView& make() {
        view = std::make_shared<WorldMapChapterFrontView>();
        QCpuRootNode::o().normalLayer().addChild(view);
        ui().frame();
        return *view;
    }
    // A missing part counts as not shown.
    bool shown(const std::string& path) const {
        auto* p = view->part(path);
        return p && test::UiDriver::isShown(*p);
    }
    std::string text(const std::string& path) const {
        auto* tf = dynamic_cast<platform::display::TextField*>(view->part(path));
        return tf ? tf->text() : "<none>";
    }
    // Glows inside a container of the overlay.
    int glowsIn(const std::string& path) const {
        // -1 for a missing container, so a wrong path cannot pass for a container without glows.
        auto* c = dynamic_cast<DisplayObjectContainer*>(view->part(path));
        return c ? c->numChildren() : -1;
    }

    std::shared_ptr<WorldMapChapterFrontView> view;
    std::map<std::string, std::shared_ptr<test::Recording<CModuleBase>>> recorders;
};

TEST_F(FrontViewScreen, ItShowsItsPartsAndTheNumbersTheMapGives) {
    // The guide names are keys and have to be written exactly like this, gudie_shop included.
    guides({{"guide_card", 1}, {"gudie_shop", 2}});
    make();
    ASSERT_TRUE(view->ui());
    for (const char* part : {"closeBtn", "chapterNameMC", "actionPanel/actionTxt", "actionPanel/actionImg/maskMC",
                             "actionPanel/addEnergyBtn", "progressTxt", "comeinTxt", "myShopContainer/shopBtn",
                             "myShopContainer/container", "myCardContainer/cardBtn", "myCardContainer/container"})
        EXPECT_TRUE(view->part(part)) << part;
    // The shop and card buttons appear according to the guides, so this has to run before they are
    // expected on screen below.
    view->checkGuide();
    view->setChapterName(3);
    view->updateComeIn(1140);
    view->updateProgress(13, 30);
    auto* name = dynamic_cast<platform::display::MovieClip*>(view->part("chapterNameMC"));
    ASSERT_TRUE(name);
    // The name clip has a frame for each of the 8 chapters, and the chapter number picks the
    // frame. The text field on frame 3 is name3.
    EXPECT_EQ(name->currentFrame(), 3);
    EXPECT_EQ(name->totalFrames(), 8);
    EXPECT_EQ(text("chapterNameMC/name3"), "第三章 冰封王座");
    EXPECT_EQ(text("comeinTxt"), "1140");
    EXPECT_EQ(text("progressTxt"), "13/30");
    EXPECT_TRUE(ui().visible("WorldMapChapterFrontView/**/closeBtn"));
    EXPECT_TRUE(ui().visible("WorldMapChapterFrontView/**/shopBtn"));
    EXPECT_TRUE(ui().visible("WorldMapChapterFrontView/**/cardBtn"));
}

TEST_F(FrontViewScreen, TheEnergyMeterFollowsTheStoreAndTheBus) {
    struct Case {
        json energy;
        std::string text;
        double width;
    };
    // The bar is 220 wide at 50 energy: 25 gives 110 and 1 gives 4.4. The width is held between 0
    // and 220, but the text shows the true number, so 80 reads "80/50" on a full bar.
    const std::vector<Case> cases = {
        {0, "0/50", 0}, {-3, "-3/50", 0}, {25, "25/50", 110}, {50, "50/50", 220}, {80, "80/50", 220}, {1, "1/50", 4.4},
    };
    make();
    EXPECT_EQ(view->energyText(), "30/50") << "set up from the stored energy";
    // 30 of 50 energy on a bar of 220 makes 132.
    EXPECT_NEAR(view->energyBarWidth(), 132, 1e-6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy.dump());
        // The new value comes with the event itself; the store still holds 30.
        CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo, false, {{"energy", c.energy}});
        EXPECT_EQ(view->energyText(), c.text);
        EXPECT_NEAR(view->energyBarWidth(), c.width, 1e-6);
    }
    view->dispose();
    // The store announces the change to 40, but the text has to stay at the 1 from the last row.
    CEngine::setData("CDataUserInfo", {{"energy", 40}});
    EXPECT_EQ(view->energyText(), "1/50") << "a disposed overlay hears nothing";
}

TEST_F(FrontViewScreen, BadgesShowPaybackOverDiscountOnceTheShopIsShown) {
    struct Case {
        int shopStep;
        json tip;
        bool shop, payback, discount;
    };
    // The flags may be numbers or booleans. If both are set, only the payback badge shows. Without
    // tip data no badge shows, and with the shop guide at 0 the button and both badges are hidden
    // whatever the data says.
    const std::vector<Case> cases = {
        {1, {{"payback", 1}, {"discount", 1}}, true, true, false},
        {1, {{"payback", 0}, {"discount", true}}, true, false, true},
        {2, {{"payback", false}, {"discount", 0}}, true, false, false},
        {1, nullptr, true, false, false},
        {0, {{"payback", 1}, {"discount", 1}}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shopStep) + " " + c.tip.dump());
        guides({{"gudie_shop", c.shopStep}});
        // Set before the overlay is made, so both the constructor and checkGuide() see this row's
        // data.
        ShopMainMenuTip::data = c.tip;
        if (view) view->dispose();
        make();
        view->checkGuide();
        EXPECT_EQ(shown("myShopContainer/shopBtn"), c.shop);
        EXPECT_EQ(shown("myShopContainer/payBackTip"), c.payback);
        EXPECT_EQ(shown("myShopContainer/discountTip"), c.discount);
        EXPECT_FALSE(view->part("myShopContainer/payBackTip")->mouseEnabled()) << "badges take no touches";
    }
}

TEST_F(FrontViewScreen, CheckGuideGlowsReplaceNeverDouble) {
    struct Case {
        json steps;
        bool shopGlow, cardGlow, cardShown;
    };
    // The shop glows while its guide is at 1 and stops at 2. The card glow needs the button, which
    // guide_card at 1 brings, and something newly open: gudie_card_up_unlock at 1 or
    // guide_eight_unlocked at 1. The third row has the unlock but no button, so nothing glows. In
    // the fifth the eight-card guide is past at 2, so the button shows without a glow.
    const std::vector<Case> cases = {
        {{{"gudie_shop", 1}, {"guide_card", 1}}, true, false, true},
        {{{"gudie_shop", 2}, {"guide_card", 1}, {"gudie_card_up_unlock", 1}}, false, true, true},
        {{{"gudie_shop", 2}, {"gudie_card_up_unlock", 1}, {"gcard_upgrade", 1}}, false, false, false},
        {{{"gudie_shop", 2}, {"guide_card", 1}, {"guide_eight_unlocked", 1}}, false, true, true},
        {{{"gudie_shop", 2}, {"guide_card", 1}, {"guide_eight_unlocked", 2}}, false, false, true},
        {{{"gudie_shop", 0}}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.dump());
        guides(c.steps);
        // The manager's list of glows is shared by all overlays, so what an earlier row left is
        // cleared first.
        TipEffectManager::removeAllTipEffects();
        if (view) view->dispose();
        make();
        view->checkGuide();
        // The second call is the point of the test: it must find the glow in place and not add
        // another.
        view->checkGuide();
        EXPECT_EQ(glowsIn("myShopContainer/container"), c.shopGlow ? 1 : 0);
        EXPECT_EQ(glowsIn("myCardContainer/container"), c.cardGlow ? 1 : 0);
        // A glow is known in two places, as a child of the container and in the manager under its
        // button. Both have to agree.
        EXPECT_EQ(TipEffectManager::tipEffectOf(*view->shopBtn()) != nullptr, c.shopGlow);
        EXPECT_EQ(TipEffectManager::tipEffectOf(*view->cardBtn()) != nullptr, c.cardGlow);
        EXPECT_EQ(view->cardBtn()->visible(), c.cardShown);
    }
}

TEST_F(FrontViewScreen, TheCardTipNeedsTheCardButton) {
    guides({{"gudie_shop", 2}});
    make();
    // guide_card is missing, so the card button is not open and the call has to do nothing.
    view->addCardTip();
    EXPECT_EQ(glowsIn("myCardContainer/container"), 0);
    // The overlay stays the same; it has to read the new progress at the next call, without being
    // made again.
    guides({{"gudie_shop", 2}, {"guide_card", 1}});
    view->addCardTip();
    view->addCardTip();
    EXPECT_EQ(glowsIn("myCardContainer/container"), 1);
    // A direct call adds the shop glow even with the guide at 2, where checkGuide() would not.
    view->addShopTip();
    EXPECT_EQ(glowsIn("myShopContainer/container"), 1);
}

TEST_F(FrontViewScreen, OneCardTapPassesTheHomeCardGuideToStepTwo) {
    guides({{"guide_card", 1},
            {"guide_card_edit_unlock", 1},
            {"gudie_card_up_unlock", 1},
            {"guide_eight_unlocked", 1},
            {"gudie_shop", 2}});
    // The three unlocks are checked first, because the expected steps below depend on all of them
    // being open together.
    ASSERT_TRUE(ButtonService::inst().cardEditUnlocked());
    ASSERT_TRUE(ButtonService::inst().cardUpUnlocked());
    ASSERT_TRUE(ButtonService::inst().cardEightUnlocked());
    make();
    view->checkGuide();
    ASSERT_EQ(glowsIn("myCardContainer/container"), 1);
    auto guide5 = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(guide5);
    // The hint lies in the root's above layer, not inside the overlay, so the tap has to fetch it
    // from there.
    QCpuRootNode::o().aboveLayer().addChild(guide5);
    ASSERT_TRUE(ui().tap(*view->cardBtn())) << ui().lastFailure();
    advance(50);
    // One tap takes this guide from 0 to 2. Deck editing alone or upgrading alone takes it just to
    // 1, as TheCardStepsTable shows.
    EXPECT_EQ(step("guide_home_card_btn"), 2) << "the upgrade step no longer applies after the deck step";
    EXPECT_EQ(step("guide5"), 1);
    EXPECT_EQ(step("guide_eight_unlocked"), 2);
    EXPECT_EQ(step("guide_first_card"), 1);
    EXPECT_EQ(step("guide_card_up_first_in"), 1);
    EXPECT_EQ(glowsIn("myCardContainer/container"), 0);
    EXPECT_EQ(guide5->parent(), nullptr) << "the hint leaves the above layer";
    EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), 1);
}

TEST_F(FrontViewScreen, TheCardStepsTable) {
    struct Case {
        json steps;
        std::map<std::string, int> after;
    };
    // after lists just the guides a row cares about. A wanted 0 means that the tap must not have
    // moved that guide.
    const std::vector<Case> cases = {
        // Only upgrading open: the upgrade step takes the home button to 1.
        {{{"guide_card", 1}, {"gudie_card_up_unlock", 1}, {"guide_card_up_first_in", 1}},
         {{"guide_home_card_btn", 1}, {"guide5", 0}, {"guide_first_card", 1}}},
        // Deck editing open, its tutorial due: the hint's guide and the home button advance.
        {{{"guide_card", 1}, {"guide_card_edit_unlock", 1}, {"guide_first_card", 1}},
         {{"guide_home_card_btn", 1}, {"guide5", 1}, {"guide_first_card", 1}}},
        // Deck editing open, its tutorial done: nothing of the deck steps runs.
        {{{"guide_card", 1}, {"guide_card_edit_unlock", 1}, {"gcard_deck_edit", 1}, {"guide_first_card", 1}},
         {{"guide_home_card_btn", 0}, {"guide5", 0}, {"guide_first_card", 1}}},
        // Eight-card decks alone, home button at 3 already: left as it is.
        {{{"guide_card", 1}, {"guide_eight_unlocked", 2}, {"guide_home_card_btn", 3}},
         {{"guide_home_card_btn", 3}, {"guide_eight_unlocked", 2}, {"guide_card_up_first_in", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.dump());
        guides(c.steps);
        if (view) view->dispose();
        make();
        // The recorder lives through the whole loop, so each row counts from here.
        const int before = recorders[CModules::CARD_GROUP]->entered();
        view->onCardBtnClick();  // as the tutorial presses it, without an event
        advance(10);
        for (const auto& [name, want] : c.after) EXPECT_EQ(step(name), want) << name;
        // Whatever the guides do, every press opens the card screen exactly once.
        EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), before + 1);
    }
}

TEST_F(FrontViewScreen, TheCardTapTakesTheGuideOneHintOffTheOverlay) {
    guides({{"guide_card", 1}});
    make();
    auto guide1 = GuideManager::inst().getGuideAsset("guide1");
    ASSERT_TRUE(guide1);
    // Unlike guide5, this hint is a child of the overlay's own clip, and it has to be removed from
    // there.
    view->ui()->addChild(guide1);
    view->onCardBtnClick();
    EXPECT_EQ(guide1->parent(), nullptr);
    EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), 1);
    EXPECT_TRUE(recorders[CModules::CARD_GROUP]->lastEnter().is_null()) << "entered without parameters";
}

TEST_F(FrontViewScreen, TheShopTapAdvancesItsGuidesThenOpensTheShop) {
    struct Case {
        json steps;
        int homeShop, shop;
        bool glowAfter;
    };
    // In the first row both guides advance by one. In the second the home guide is already at 1
    // and stays there. In the third the shop guide is past at 2, so the home guide is not touched
    // and stays at 0.
    const std::vector<Case> cases = {
        {{{"gudie_shop", 1}}, 1, 2, false},
        {{{"gudie_shop", 1}, {"guide_home_shop_btn", 1}}, 1, 2, false},
        {{{"gudie_shop", 2}}, 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps.dump());
        guides(c.steps);
        TipEffectManager::removeAllTipEffects();
        if (view) view->dispose();
        make();
        // Puts the glow on for the rows with the shop guide at 1, so its absence after the tap
        // shows that the tap took it away.
        view->checkGuide();
        const int before = recorders[CModules::SHOP]->entered();
        ASSERT_TRUE(ui().tap(*view->shopBtn())) << ui().lastFailure();
        advance(10);
        EXPECT_EQ(step("guide_home_shop_btn"), c.homeShop);
        EXPECT_EQ(step("gudie_shop"), c.shop);
        EXPECT_EQ(glowsIn("myShopContainer/container") > 0, c.glowAfter);
        EXPECT_EQ(recorders[CModules::SHOP]->entered(), before + 1);
    }
}

TEST_F(FrontViewScreen, ATapOnTheOverlayTakesTheGuideFiveHintAway) {
    guides({{"guide_card", 1}});
    make();
    auto guide5 = GuideManager::inst().getGuideAsset("guide5");
    ASSERT_TRUE(guide5);
    QCpuRootNode::o().aboveLayer().addChild(guide5);
    // The click starts at the clip and bubbles up to the overlay, which listens for it. No button
    // is hit, so the hint goes but the card screen must not open.
    view->ui()->dispatchEventWith(platform::display::MouseEvent::CLICK, true);
    EXPECT_EQ(guide5->parent(), nullptr);
    EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), 0);
}

TEST_F(FrontViewScreen, CloseTakesEveryGlowAwayAndLeavesTheChapter) {
    guides({{"gudie_shop", 1}, {"guide_card", 1}});
    // The chapter module is entered first so that closing has something to leave.
    CEngine::enterModule(CModules::STORY_CHAPTER);
    make();
    view->checkGuide();
    view->addCardTip();
    // Without a glow to begin with, the count of 0 after closing would prove nothing.
    ASSERT_GT(TipEffectManager::count(), 0u);
    ASSERT_TRUE(ui().tap("WorldMapChapterFrontView/**/closeBtn")) << ui().lastFailure();
    advance(10);
    EXPECT_EQ(TipEffectManager::count(), 0u);
    EXPECT_EQ(recorders[CModules::STORY_CHAPTER]->exited(), 1);
}

TEST_F(FrontViewScreen, TheBuyButtonOffersEnergyWithTheDefaultQuestion) {
    CEngine::setData("CDataUserInfo", {{"uid", 7}, {"energy", 3}, {"diamond", 500}, {"firstBuyEnergy", 1}});
    make();
    ASSERT_TRUE(ui().tap("WorldMapChapterFrontView/**/addEnergyBtn")) << ui().lastFailure();
    advance(10);
    const std::string question =
        CToolLanguage::o().getLanguageString("BUY_ENERGY_QUESTION", {{"value1", 50}, {"value2", 20}});
    // An empty question would match a box without any text, so the language table is checked for
    // it first.
    ASSERT_FALSE(question.empty());
    EXPECT_EQ(ui().shownMessage("QuestionBox"), question);
}

TEST_F(FrontViewScreen, ALockedOverlayTakesNoTaps) {
    guides({{"gudie_shop", 2}, {"guide_card", 1}});
    CEngine::enterModule(CModules::STORY_CHAPTER);
    make();
    // Brings the card button on screen, so the refused tap below comes from the lock and not from
    // a hidden button. The last tap confirms it.
    view->checkGuide();
    // The lock has to cover the whole overlay: the close button and the card button are both
    // refused.
    view->setInteractive(false);
    EXPECT_FALSE(ui().tap("WorldMapChapterFrontView/**/closeBtn"));
    EXPECT_FALSE(ui().tap(*view->cardBtn()));
    EXPECT_EQ(recorders[CModules::STORY_CHAPTER]->exited(), 0);
    EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), 0);
    view->setInteractive(true);
    EXPECT_TRUE(ui().tap(*view->cardBtn())) << ui().lastFailure();
    EXPECT_EQ(recorders[CModules::CARD_GROUP]->entered(), 1);
}

TEST_F(FrontViewScreen, ButtonsSoundButTheOverlayItselfDoesNot) {
    guides({{"gudie_shop", 2}, {"guide_card", 1}});
    make();
    using platform::display::MouseEvent;
    // Just one listener on the overlay, so a tap on its empty parts takes the hint away without a
    // button sound.
    EXPECT_EQ(view->listenerCount(MouseEvent::CLICK), 1u) << "only the hint removal";
    for (const char* part :
         {"closeBtn", "actionPanel/addEnergyBtn", "myShopContainer/shopBtn", "myCardContainer/cardBtn"})
        EXPECT_EQ(view->part(part)->listenerCount(MouseEvent::CLICK), 2u) << part << ": its action and its sound";
}

TEST_F(FrontViewScreen, TheOverlayOverLevelsOfEveryStateMatchesTheReference) {
    // Below 2.2.0, so level 1-5 shows the head from its own row and not card_head_7011_1.png.
    rt().settings().set("app.version", "2.1.0");
    CEngine::enterDataModule("CDataStory");
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_7012_1.png", "card_head_7013_1.png", "card_head_7014_1.png",
                                       "card_head_7015_1.png", "card_head_7016_1.png"}));
    guides({{"gudie_shop", 1}, {"guide_card", 1}});
    // Both flags are set, so the picture shows the payback badge alone.
    ShopMainMenuTip::data = {{"payback", 1}, {"discount", 1}};
    CEngine::setData("CDataUserInfo", {{"uid", 7}, {"energy", 25}});
    // A plain ground where the chapter art would be.
    auto ground = std::make_shared<platform::display::Sprite>();
    ground->graphics().beginFill(0x5a7a48);
    ground->graphics().drawRect(0, 0, 960, 640);
    ground->graphics().endFill();
    QCpuRootNode::o().normalLayer().addChild(ground);
    // Levels 1-1 to 1-5: three, two, one star, reached (a boss), and a first entry.
    struct Level {
        int pass;
        bool boss;
        double x, y;
    };
    // The position in the list gives the level number: the first entry is level 1-1, the last 1-5.
    const std::vector<Level> levels = {
        {3, false, 110, 250}, {2, false, 270, 330}, {1, false, 430, 230}, {0, true, 590, 320}, {0, false, 750, 240}};
    std::vector<std::shared_ptr<LevelItem>> items;
    auto cls = CClass::getClassDirect(WorldMapChapterFrontView::LEVEL_CLIP_CLASS);
    ASSERT_TRUE(cls);
    for (size_t i = 0; i < levels.size(); ++i) {
        auto clip = cls->createAs<platform::display::MovieClip>();
        ASSERT_TRUE(clip);
        clip->setX(levels[i].x);
        clip->setY(levels[i].y);
        ground->addChild(clip);
        auto item = LevelItem::wrap(clip);
        item->isBossLevel = levels[i].boss;
        // Only the last item, at index 4, is a first entry. The one before it has no stars either
        // but was entered already.
        item->update({{"mapStageId", 1},
                      {"stageLevelId", static_cast<int>(i) + 1},
                      {"passHardType", levels[i].pass},
                      {"isFirstLoad", i == 4 ? 0 : 1}});
        item->show();
        items.push_back(item);
    }
    // Made after the ground and its levels, so the overlay is drawn over them.
    make();
    view->setChapterName(1);
    view->checkGuide();
    view->updateComeIn(1140);
    view->updateProgress(6, 30);
    // The heads load in the background. The wait ends when all are there or after 50 steps of 20
    // ms, one second; the check after it then names the head that is missing.
    for (int i = 0; i < 50 && !std::all_of(items.begin(), items.end(), [](auto& it) { return it->head()->isLoaded(); });
         ++i)
        advance(20);
    for (const auto& it : items) ASSERT_TRUE(it->head()->isLoaded()) << it->headPicture();
    ui().frame();
    test::expectScreenLikeReference(ui(), "chapter_front.png");
    // The items and the ground are not known to TearDown(), so the test takes them off the shared
    // layer itself.
    for (const auto& it : items) it->dispose();
    ground->parent()->removeChild(ground.get());
}

TEST_F(FrontViewScreen, TapsOnItsSeeThroughCoverReachTheMapBelow) {
    auto ground = std::make_shared<platform::display::Sprite>();
    ground->graphics().beginFill(0x335522);
    ground->graphics().drawRect(0, 0, 960, 640);
    ground->graphics().endFill();
    int groundTaps = 0;
    // Stands on its own here and is cleared at the end, because the listener captures the local
    // counter.
    platform::Subscriptions taps;
    taps.listen(*ground, platform::display::MouseEvent::CLICK, [&] { ++groundTaps; });
    // Added before the overlay, so it lies below it as the map would.
    QCpuRootNode::o().normalLayer().addChild(ground);
    make();
    auto* cover = dynamic_cast<platform::display::MovieClip*>(view->part("frontCover"));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->currentFrame(), 1);
    // The middle of the screen and the cover's edge.
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{{480, 320}, {4, 320}, {480, 636}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const int before = groundTaps;
        // tapAt() goes by screen position and not by target, so the click lands on whatever takes
        // touches there. The cover must let it through to the ground at each point.
        ASSERT_TRUE(ui().tapAt(x, y));
        EXPECT_EQ(groundTaps, before + 1);
    }
    taps.clear();
    ground->parent()->removeChild(ground.get());
}

// Here the overlay is the one belonging to an open chapter map, because the test needs the map's
// scroller and its lock.
class FrontViewOnTheMap : public test::ChapterMapTest {};

TEST_F(FrontViewOnTheMap, TheFirstCardTapAfterUpgradingOpensLetsTheLockedMapScrollAgain) {
    ASSERT_NO_FATAL_FAILURE(open(1));
    auto* map = view();
    ASSERT_TRUE(map && map->frontView());
    struct Case {
        bool firstInDue;
        bool lockedAfter;
    };
    // If the first-entry guide for upgrading is already passed, the card tap leaves the map
    // locked. If it is still due, the tap completes it and the map scrolls again.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.firstInDue);
        // Passes all guides but those listed, so a listed guide is the one still due.
        passAllGuides(c.firstInDue ? std::vector<std::string>{"guide_card_up_first_in"} : std::vector<std::string>{});
        map->lockMoveMap(true);
        map->frontView()->onCardBtnClick();
        advance(10);
        ASSERT_TRUE(map->scroller());
        // The scroller takes touches exactly when the map is not locked, so the lock is read from
        // it turned round.
        EXPECT_EQ(!map->scroller()->touchable(), c.lockedAfter);
        // The same map serves both rows, so the lock is lifted before the next one.
        map->lockMoveMap(false);
    }
}

}  // namespace
}  // namespace zentrove
