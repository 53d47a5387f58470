// The difficulty choice: layouts, which difficulties open, boxes, condition
// texts, the hidden condition, the tutorial hand, the energy meter, the shop
// and card buttons, one request per tap, the drama replay and the close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/story/CModuleHardChoose.h"
#include "game/module/story/StoryChallenge.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/story/ChooseHardView.h"
#include "game/ui/story/DifficultyLevelItem.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::MovieClip;
using platform::display::TextField;

constexpr const char* CHALLENGE = StoryChallenge::ROUTE;
const char* const PANELS[3] = {"easyMC", "normalMC", "hardMC"};

// Fixture for the difficulty panel. The network is scripted, the modules the panel leads to are
// replaced by recorders, and a plain scene stands in for the chapter map, so a test can open the
// panel, tap it and read what was requested or entered.
class ChooseHardScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A failed ASSERT in the base only returns from the base's own SetUp, so the failure has
        // to be checked here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(
            loadBundles({"msgbox.bundle", "guide.bundle", "guidepig.bundle", "difficultChoosed.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleBattle", "CModuleDRAMA", "CModuleCardGroup", "CModuleShop"}) {
            // The replacements note each entry and its parameters, so tests can check where a
            // button leads without running the real battle, drama, deck or shop.
            recorders[name] = test::replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        // The story row 1_2_3 with a faction condition.
        json rows = json::array();
        for (const auto& row : storyRows()) {
            json r = row;
            // Changes this single row and copies the others as they are, so that one hard panel
            // has a condition with parameters to turn into text.
            if (r.value("id", "") == "1_2_3") r["conditions"] = "4:07:04";
            rows.push_back(r);
        }
        // The changed table goes in before CDataStory is entered below, so the module starts from
        // the new rows.
        putTable("story", rows);
        for (const char* d : {"CDataUserInfo", "CDataStory"}) CEngine::enterDataModule(d);
        setUser(12, 40);
        // Reads the member when the request comes, so setGuides can change the list after this
        // handler is registered. The challenge handler below works the same way.
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        scripted().onRequest(CHALLENGE, [this](const json&) { return challengeReply; });
        // The chapter map's stand-in: a classic scene whose above layer takes the panel.
        chapterMap = std::make_shared<QCpuLayerScene>("ChapterStandIn");
        QELDirector::o().pushScene(chapterMap);
        advance(10);
    }
    void TearDown() override {
        // Closes the panel first, while the scene and the services it uses still exist, whether or
        // not the test closed it.
        CEngine::exitModule(CModuleHardChoose::NAME);
        GameUiTest::TearDown();
    }
    // Enters the data module just to copy its rows and leaves it again, so SetUp can enter it anew
    // once the changed table is in place.
    static json storyRows() {
        CEngine::enterDataModule("CDataStory");
        json rows = CEngine::getData("CDataStory");
        CEngine::exitDataModule("CDataStory");
        return rows;
    }
    // Writes a whole account record in which level and energy vary. With the panel open it also
    // acts as an account update, which the energy meter test relies on.
    void setUser(int level, double energy) {
        CEngine::setData("CDataUserInfo",
                         {{"uid", 101}, {"level", level}, {"energy", energy}, {"diamond", 500}, {"firstBuyEnergy", 1}});
    }
    // The order matters: the list is stored first because the scripted reply returns it, then the
    // reply gets 10 ms to arrive, and only then is ButtonService initialised from the new guide
    // state.
    void setGuides(const json& list) {
        guides = list;
        GuideService::inst().getUserGuideInfo([] { CEngine::exitModule("CModuleNetworkLoading"); });
        advance(10);
        ButtonService::inst().init();
        ButtonService::inst().unlockButton();
    }
    CModuleHardChoose* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHardChoose>(CModuleHardChoose::NAME);
    }
    // Null until the module has a view, and again after it closes. The pointer does not own the
    // view, so fetch it again after each open or close.
    ChooseHardView* view() { return module() ? module()->view().get() : nullptr; }
    void open(int chapter, int level, int passed) {
        CEngine::enterModule(CModuleHardChoose::NAME,
                             {{"pickedStageLevel", level}, {"currentStage", chapter}, {"currentDifficult", passed}});
        // Waits up to one second of virtual time for the view to reach the stage. A timeout is not
        // reported here, so tests assert view() afterwards.
        for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(10);
        advance(30);
    }
    void close() {
        CEngine::exitModule(CModuleHardChoose::NAME);
        advance(30);
    }
    DisplayObject* part(const std::string& path) { return view() ? view()->part(path) : nullptr; }
    // A missing field yields its path as text, so a comparison fails with the path in the message
    // instead of crashing.
    std::string text(const std::string& path) {
        auto* tf = dynamic_cast<TextField*>(part(path));
        return tf ? tf->text() : "<no " + path + ">";
    }
    // Filters everything sent so far by route. The list grows through the whole test, so looping
    // tests compare with a count taken before.
    std::vector<json> challenges() {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == CHALLENGE) out.push_back(s.msg);
        return out;
    }
    // Any filter at all counts as grey. A null object does not, so check separately that the part
    // exists.
    static bool grey(DisplayObject* o) { return o && !o->filters().empty(); }
    // The pointer object may exist while unused, so it must also be on the stage and visible.
    bool handShown() {
        const auto& hand = GuideManager::inst().pointer();
        return hand && hand->stage() && test::UiDriver::isShown(*hand);
    }

    // What the scripted guide request returns. setGuides replaces it before asking the service to
    // load.
    json guides = json::array();
    json challengeReply = {{"code", 200}};
    std::map<std::string, std::shared_ptr<test::Recording<CModuleBase>>> recorders;
    std::shared_ptr<QCpuLayerScene> chapterMap;
};

// Checks the choice of layout first as a plain function and then on screen, where the bossMark
// part exists in the boss layout and not in the other.
TEST_F(ChooseHardScreen, BossLevelsTakeTheirOwnLayout) {
    EXPECT_STREQ(CModuleHardChoose::layoutOf(1, 6), CModuleHardChoose::BOSS_LAYOUT);
    EXPECT_STREQ(CModuleHardChoose::layoutOf(1, 3), CModuleHardChoose::LAYOUT);
    // A level the table lacks is no boss and still opens.
    EXPECT_STREQ(CModuleHardChoose::layoutOf(1, 40), CModuleHardChoose::LAYOUT);
    open(1, 6, 0);
    ASSERT_TRUE(view());
    EXPECT_TRUE(part("bossMark"));
    // The panel sits in the above layer of the running scene and does not replace that scene.
    EXPECT_EQ(view()->parent(), &chapterMap->aboveLayer());
    close();
    open(1, 3, 0);
    ASSERT_TRUE(view());
    EXPECT_FALSE(part("bossMark"));
}

// At level 7 and above the cases follow one rule: a difficulty opens when it is at most one above
// the passed one. With 1 passed, 1 and 2 open; with 0 passed, just 1. At level 6 all three open,
// although 2 and 3 show a lock.
TEST_F(ChooseHardScreen, WhichDifficultiesOpen) {
    struct Case {
        int playerLevel, passed;
        bool open[3];
        bool locks;
    } cases[] = {{6, 0, {true, true, true}, true},
                 {12, 1, {true, true, false}, false},
                 {12, 2, {true, true, true}, false},
                 {7, 0, {true, false, false}, false},
                 {12, 3, {true, true, true}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.playerLevel) + " passed " + std::to_string(c.passed));
        setUser(c.playerLevel, 40);
        open(1, 3, c.passed);
        ASSERT_TRUE(view());
        for (int d = 1; d <= 3; ++d) {
            // Compares the plain rule with the expected value first, then the panel's mouse state
            // and colour with the same value, so a failure tells whether the rule or the drawing
            // is off.
            EXPECT_EQ(ChooseHardView::isOpen(d, c.playerLevel, c.passed), c.open[d - 1]) << d;
            auto* item = view()->item(d);
            ASSERT_TRUE(item && item->main()) << d;
            EXPECT_EQ(item->main()->mouseEnabled(), c.open[d - 1]) << d;
            EXPECT_EQ(grey(item->main()), !c.open[d - 1]) << d;
            // The box keeps its colours on a shut panel.
            EXPECT_FALSE(grey(item->boxMC())) << d;
        }
        for (int d : {2, 3}) EXPECT_EQ(view()->item(d)->lockMC()->visible(), c.locks) << d;
        close();
    }
}

// Below level 7 the lock is a picture and not a barrier: the tap must still send a request with
// the hard difficulty, 3.
TEST_F(ChooseHardScreen, BelowLevelSevenTheLockedHardPanelStillChallenges) {
    setUser(6, 40);
    open(1, 6, 0);
    ASSERT_TRUE(view());
    EXPECT_TRUE(view()->item(3)->lockMC()->visible());
    ASSERT_TRUE(ui().tap(*view()->item(3)->challengeBtn())) << ui().lastFailure();
    advance(30);
    ASSERT_EQ(challenges().size(), 1u);
    EXPECT_EQ(challenges()[0], (json{{"chapterId", 1}, {"levelId", 6}, {"hardType", 3}}));
}

TEST_F(ChooseHardScreen, AShutPanelTakesNoTap) {
    setUser(12, 40);
    // With difficulty 1 passed, 2 is the highest that opens, so panel 3 is shut.
    open(1, 3, 1);
    ASSERT_TRUE(view());
    // Taps the spot on the screen where the button lies, since the button itself is not expected
    // to take the tap.
    ui().tapAt(test::UiDriver::screenCentre(*view()->item(3)->challengeBtn()).x,
               test::UiDriver::screenCentre(*view()->item(3)->challengeBtn()).y);
    advance(30);
    EXPECT_TRUE(challenges().empty());
}

// The button and the description text both lie inside the panel's main clip. A tap on either must
// give exactly one request, even though a tap can reach both a child and its parent.
TEST_F(ChooseHardScreen, OneTapSendsOneRequest) {
    for (const char* where : {"challengeBtn", "descTxt"}) {
        SCOPED_TRACE(where);
        // Replaces the fixture's success reply with an error code, so the request is counted
        // without a successful challenge following it.
        scripted().onRequest(CHALLENGE, json{{"errcode", 201}});
        const size_t before = challenges().size();
        open(1, 3, 1);
        ASSERT_TRUE(view());
        ASSERT_TRUE(ui().tap("ChooseHardView/**/normalMC/main/" + std::string(where))) << ui().lastFailure();
        advance(30);
        ASSERT_EQ(challenges().size(), before + 1);
        EXPECT_EQ(challenges().back(), (json{{"chapterId", 1}, {"levelId", 3}, {"hardType", 2}}));
        close();
    }
}

TEST_F(ChooseHardScreen, BoxFramesFollowThePassedDifficulty) {
    // The arguments are the box of the row, the panel's difficulty and the passed difficulty. Box
    // 3 on panel 3 shows frame 3 while 1 is passed, and frame 1 once 3 is passed.
    EXPECT_EQ(DifficultyLevelItem::boxFrame(3, 3, 1), 3);
    EXPECT_EQ(DifficultyLevelItem::boxFrame(3, 3, 3), 1);
    EXPECT_EQ(DifficultyLevelItem::boxFrame(2, 1, 0), 2);
    setUser(12, 40);
    open(1, 3, 1);
    ASSERT_TRUE(view());
    // Rows 1_3_1..3 carry boxes 1, 2 and 3.
    const int frames[3] = {1, 2, 3};
    for (int d = 1; d <= 3; ++d) {
        auto* box = dynamic_cast<MovieClip*>(view()->item(d)->boxMC());
        ASSERT_TRUE(box) << d;
        EXPECT_EQ(box->currentFrame(), frames[d - 1]) << d;
    }
    close();
    // With all three passed, each box falls back to frame 1, whatever box its row carries.
    open(1, 3, 3);
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(dynamic_cast<MovieClip*>(view()->item(d)->boxMC())->currentFrame(), 1) << d;
}

// One level has a hidden condition and the others do not, so the hidden line must come and go with
// the level and not stay from the previous case.
TEST_F(ChooseHardScreen, NameConditionsAndHiddenCondition) {
    struct Case {
        int level;
        std::string hidden;  // "" for none
    } cases[] = {{2, ""}, {3, "隐藏条件：3回合内获胜"}, {1, ""}, {7, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        open(1, c.level, 0);
        ASSERT_TRUE(view());
        // The title is built from the chapter and level numbers, two spaces, and the level's own
        // language string.
        EXPECT_EQ(text("levelName"),
                  "1-" + std::to_string(c.level) + "  " +
                      CToolLanguage::o().getLanguageString("STAGE_LEVEL_TITLE_1_" + std::to_string(c.level)));
        EXPECT_EQ(part("hideMsg")->visible(), !c.hidden.empty());
        if (!c.hidden.empty()) {
            EXPECT_EQ(text("hideMsg/txt"), c.hidden);
        }
        // Level 2 is the one whose hard row was changed in SetUp. Its easy row is untouched and
        // shows the plain victory text.
        if (c.level == 2) {
            // "4:07:04": at least 4 cards of faction 7, less the prefix.
            EXPECT_EQ(text("hardMCItem/hardMC/main/descTxt"), "上阵至少4张暗影卡牌获胜");
            EXPECT_EQ(text("easyMCItem/easyMC/main/descTxt"), "击败敌方英雄");
        }
        close();
    }
}

// The hand needs both an early level and nothing passed: 1-4 shows it with 0 passed and loses it
// with 1 passed, and 1-6 has none even with 0.
TEST_F(ChooseHardScreen, TheHandPointsAtEasyForTheFirstLevels) {
    struct Case {
        int level, passed;
        bool hand;
    } cases[] = {{4, 0, true}, {6, 0, false}, {4, 1, false}, {1, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("1-" + std::to_string(c.level) + " passed " + std::to_string(c.passed));
        // Takes away a hand left by the previous case, so handShown reports what this opening did.
        GuideManager::inst().hideAutoPoint();
        open(1, c.level, c.passed);
        ASSERT_TRUE(view());
        EXPECT_EQ(handShown(), c.hand);
        // In the chooser's clip.
        if (c.hand) {
            // The hand hangs in the panel's first child and not in a global layer, so it moves
            // with the panel's clip.
            EXPECT_EQ(GuideManager::inst().pointer()->parent(), view()->getChildAt(0).get());
        }
        close();
    }
}

// The bar is 220 wide at 50 energy and is held between 0 and 220. 25 gives 25 / 50 * 220 = 110,
// while -3 gives 0 and 80 gives the full 220.
TEST_F(ChooseHardScreen, EnergyMeter) {
    struct Case {
        double energy, width;
        std::string text;
    } cases[] = {{0, 0, "0/50"}, {-3, 0, "-3/50"}, {25, 110, "25/50"}, {50, 220, "50/50"}, {80, 220, "80/50"}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ChooseHardView::barWidth(c.energy), c.width) << c.energy;
    setUser(12, 80);
    open(1, 3, 0);
    ASSERT_TRUE(view());
    // The text is not held back like the bar: 80 energy reads 80/50 beside a bar that is merely
    // full.
    EXPECT_EQ(text("actionPanel/actionTxt"), "80/50");
    EXPECT_DOUBLE_EQ(part("actionPanel/actionImg/maskMC")->width(), 220);
    // The account's update redraws it.
    setUser(12, 25);
    EXPECT_EQ(text("actionPanel/actionTxt"), "25/50");
    EXPECT_DOUBLE_EQ(part("actionPanel/actionImg/maskMC")->width(), 110);
}

// The two buttons depend on separate guides. When both tips are set, payback wins and discount
// stays hidden; without the shop guide neither tip shows, even if its data is set.
TEST_F(ChooseHardScreen, ShopAndCardButtons) {
    struct Case {
        bool shopGuide, card;
        json tips;
        bool payback, discount;
    } cases[] = {{true, true, {{"payback", 1}, {"discount", 1}}, true, false},
                 {true, false, {{"discount", 1}}, false, true},
                 {true, false, nullptr, false, false},
                 {false, true, {{"payback", 1}}, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tips.dump());
        json list = json::array();
        // The spelling is the key itself, and the same string is used to ask for the guide further
        // down, so changing it in one place breaks the match.
        if (c.shopGuide) list.push_back({{"guideName", "gudie_shop"}, {"step", 1}});
        if (c.card) list.push_back({{"guideName", "guide_card"}, {"step", 1}});
        setGuides(list);
        // The tip data is static and read by the panel, so it is set before opening and
        // overwritten by each case.
        ShopMainMenuTip::data = c.tips;
        open(1, 3, 0);
        ASSERT_TRUE(view());
        EXPECT_EQ(part("goShopBtnContainer")->visible(), c.shopGuide);
        EXPECT_EQ(part("goShopBtnContainer/payBackTip")->visible(), c.payback);
        EXPECT_EQ(part("goShopBtnContainer/discountTip")->visible(), c.discount);
        EXPECT_EQ(part("myCardBtnContainer")->visible(), c.card);
        close();
    }
    // The shop passes the shop tutorial's second step; the card button opens the decks over the panel.
    setGuides(json::array({{{"guideName", "gudie_shop"}, {"step", 1}}, {{"guideName", "guide_card"}, {"step", 1}}}));
    open(1, 3, 0);
    ASSERT_TRUE(ui().tap("ChooseHardView/**/goShopBtn")) << ui().lastFailure();
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 1);
    // The tap moves the shop tutorial from step 1, set above, to step 2.
    EXPECT_TRUE(GuideService::inst().isGuide("gudie_shop", 2));
    ASSERT_TRUE(ui().tap("ChooseHardView/**/myCardBtn")) << ui().lastFailure();
    EXPECT_EQ(recorders["CModuleCardGroup"]->entered(), 1);
    // The decks open over the panel, so the panel's module must still be entered after the tap.
    EXPECT_TRUE(module()->isEnter());
}

// The panel closes before the drama plays and hands it a callback. Running the callback must bring
// back the same chapter, level and passed difficulty.
TEST_F(ChooseHardScreen, DramaButtonReplaysAndReopensTheSameChoice) {
    open(1, 3, 2);
    ASSERT_TRUE(ui().tap("ChooseHardView/**/dramaBtn")) << ui().lastFailure();
    advance(30);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(view());
    auto& drama = *recorders["CModuleDRAMA"];
    ASSERT_EQ(drama.entered(), 1);
    EXPECT_EQ(drama.lastEnter().value("dramaID", json()), "1115");
    // Plays the part of the drama ending: the recorder never calls back by itself, so the test
    // runs the callback it was given.
    ASSERT_TRUE(ParamRef::call(drama.lastEnter().value("callback", json())));
    for (int i = 0; i < 50 && !view(); ++i) advance(10);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->chapter(), 1);
    EXPECT_EQ(view()->level(), 3);
    EXPECT_EQ(view()->passedDifficulty(), 2);
}

// Level 1-12 has no drama to play, so the tap must lead back to the same choice without entering
// the drama module and without waiting for a callback.
TEST_F(ChooseHardScreen, ALevelWithoutADramaRowJustReopens) {
    open(1, 12, 1);
    ASSERT_TRUE(view());
    ASSERT_TRUE(ui().tap("ChooseHardView/**/dramaBtn")) << ui().lastFailure();
    for (int i = 0; i < 50 && !(view() && view()->stage()); ++i) advance(10);
    EXPECT_EQ(recorders["CModuleDRAMA"]->entered(), 0);
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->level(), 12);
    EXPECT_EQ(view()->passedDifficulty(), 1);
}

TEST_F(ChooseHardScreen, CloseTakesThePanelAway) {
    open(1, 3, 0);
    ASSERT_TRUE(view());
    ASSERT_TRUE(ui().tap("ChooseHardView/**/closeBtn")) << ui().lastFailure();
    advance(30);
    EXPECT_FALSE(module()->isEnter());
    // The panel must leave the layer as well as the module. The scene below stays the running one,
    // because opening the panel pushed no scene.
    EXPECT_EQ(chapterMap->aboveLayer().numChildren(), 0);
    EXPECT_EQ(QELDirector::o().runningScene(), chapterMap);
}

// Fixes all that shows in the picture: both buttons, the payback tip, a shut hard panel since 1 is
// passed, and a bar of 32 / 50 * 220 = 140.8.
TEST_F(ChooseHardScreen, Screenshot) {
    setGuides(json::array({{{"guideName", "gudie_shop"}, {"step", 1}}, {{"guideName", "guide_card"}, {"step", 1}}}));
    ShopMainMenuTip::data = {{"payback", 1}};
    setUser(12, 32);
    open(1, 3, 1);
    ASSERT_TRUE(view());
    advance(100);
    test::expectScreenLikeReference(ui(), "difficulty_choose.png");
}

}  // namespace
}  // namespace zentrove
