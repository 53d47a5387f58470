// The training course screen against a scripted server: its four progress states, the opening, the level
// buttons and the detail panel, the challenge's outcomes and the battle it enters, the push of a won level,
// the exit's callbacks and a course whose art does not load.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/TableValue.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/prelude/CModulePrelude.h"
#include "game/support/GameUiTest.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/prelude/PreludeFightView.h"
#include "game/ui/prelude/PreludeLevelView.h"
#include "game/ui/prelude/PreludeMainView.h"
#include "game/ui/story/WorldMapView.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/sound/Sound.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;

// Runs the training course against scripted server answers, with the drama, battle and world map
// modules replaced by recorders that keep what they were entered with. A test sets the guide steps
// the server reports, opens the course and then plays the other side itself: it runs the callback
// handed to a drama, answers a challenge or pushes a won level. Progress is carried by those guide
// steps alone, so they decide which levels open, where the hand points and whether the opening or
// closing plays. Recorders and the request list keep counting through a whole test, which is why
// many checks compare against a count taken earlier.
constexpr const char* ROUTE = PreludeFightView::ROUTE_CHALLENGE;

// The step that marks level n as won: endStep(2) is "guide_prelude_2_1".
std::string endStep(int n) { return "guide_prelude_" + std::to_string(n) + "_1"; }

// The guides of a course begun (the opening seen) with levels 1..won won.
std::map<std::string, int> wonUpTo(int won) {
    // wonUpTo(2) holds guide_prelude_0_0, guide_prelude_1_1 and guide_prelude_2_1; wonUpTo(0)
    // holds the opening alone. The closing step guide_prelude_7_0 is never included, so wonUpTo(6)
    // means all won but not yet closed.
    std::map<std::string, int> steps{{"guide_prelude_0_0", 1}};
    for (int n = 1; n <= won; ++n) steps[endStep(n)] = 1;
    return steps;
}

class TrainingCourse : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles(bundles()));
        ASSERT_NO_FATAL_FAILURE(copyGpuBundles({CModulePrelude::MOVIE_BUNDLE}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"card_head_8010_1.png", "card_head_8011_1.png", "card_head_8013_1.png",
                                           "card_head_8014_1.png", "card_head_8012_1.png", "card_head_3000_1.png"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The recorders do not play anything, so a drama lasts until the test calls its callback
        // and an entered battle puts no scene over the course.
        drama = test::replaceWithRecorder(modules, "CModuleDRAMA");
        battle = test::replaceWithRecorder(modules, PreludeFightView::BATTLE_MODULE);
        worldMap = test::replaceWithRecorder(modules, "CModuleWorldMap");
        ASSERT_TRUE(drama && battle && worldMap);
        for (const char* d : {"CDataUserInfo", "CDataStory", "CDataPrelude"}) CEngine::enterDataModule(d);
        // The handler reads the member at the time of the request, so guides set by a test after
        // this point are the ones answered.
        scripted().onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
        scripted().onRequest(GuideService::ROUTE_OVER, json{{"code", 200}});
        // A scene of the test's own at the bottom of the stack: once the course has left, this one
        // must be running again.
        starter = std::make_shared<QCpuLayerScene>("Starter");
        QELDirector::o().pushScene(starter);
        advance(10);
    }
    void TearDown() override {
        // Tests that already left the course can pass here too, since exiting a module that is not
        // entered calls no callback.
        CEngine::exitModule(CModulePrelude::NAME);
        GameUiTest::TearDown();
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual std::vector<std::string> bundles() const {
        return {"msgbox.bundle", "guide.bundle", "guidepig.bundle", "drama.bundle", "prelude.bundle"};
    }

    void setGuides(const std::map<std::string, int>& steps) {
        ASSERT_NO_FATAL_FAILURE(loadGuideProgress(guides, steps, 10, 50));
        // Past its first energy purchase: the no-energy offer is the plain question.
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 10}, {"energy", 50}, {"firstBuyEnergy", 1}});
    }
    // From now on the challenge is answered at once with `reply` (else each request waits for scripted().reply).
    void answerChallenges() {
        // The member is read at each request, so a test may change the reply after installing the
        // handler.
        scripted().onRequest(ROUTE, [this](const json&) { return reply; });
    }
    CModulePrelude* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModulePrelude>(CModulePrelude::NAME);
    }
    // This and the next accessors give null while the module or view is not there, so they can be
    // used during loading and after an exit.
    PreludeMainView* mainView() { return module() ? module()->mainView().get() : nullptr; }
    PreludeFightView* panel() { return module() ? module()->fightView().get() : nullptr; }
    PreludeLevelView* level(int n) { return mainView() ? mainView()->level(n) : nullptr; }
    bool screenShown() { return mainView() && mainView()->stage(); }
    // Enters the course and turns the loop until its loads are done and its scene is up.
    void open(const json& params = nullptr) {
        // Entering only starts the loads. The loop gives them up to 100 turns of 10 ms and stops
        // once the scene exists and loading is over; the further 100 ms let what follows the
        // scene's arrival happen. Callers need ASSERT_NO_FATAL_FAILURE, or a failed opening would
        // not stop them.
        CEngine::enterModule(CModulePrelude::NAME, params);
        for (int i = 0; i < 100 && !(module() && module()->scene() && !module()->loading()); ++i) advance(10);
        ASSERT_TRUE(module() && module()->scene()) << "the course did not come up";
        advance(100);
    }
    // Ends the last drama entered, as its player does.
    void endDrama() {
        ASSERT_TRUE(ParamRef::call(drama->lastEnter().value("callback", json()))) << "the drama had no callback";
        advance(50);
    }
    std::string lastDrama() { return TableValue::text(drama->lastEnter().value("dramaID", json())); }
    // Counts over everything sent since the test began. A null msg counts the whole route;
    // otherwise the body must be equal in full, so an extra field makes a request not count.
    int sent(const std::string& route, const json& msg = nullptr) {
        int n = 0;
        for (const auto& s : scripted().sent())
            if (s.route == route && (msg.is_null() || s.msg == msg)) ++n;
        return n;
    }
    int overGuides(const std::string& guide) { return sent(GuideService::ROUTE_OVER, {{"guide", guide}}); }
    bool overlayUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        // The overlay counts its waits, and it is up as long as at least one is open.
        return m && m->depth() > 0;
    }
    // Takes any filter on the object as grey; a missing object is not grey.
    static bool grey(const DisplayObject* o) { return o && !o->filters().empty(); }
    bool pointerShown() {
        const auto& p = GuideManager::inst().pointer();
        // The visible flag alone is not enough: a hand taken off the stage may keep it, so it must
        // also have a parent.
        return p && p->visible() && p->parent();
    }
    bool hintShown() { return mainView() && mainView()->part("descBottom")->visible(); }
    // Taps a level button and ends its drama: the panel opens.
    void openPanel(int n) {
        ASSERT_TRUE(ui().tap(*level(n))) << ui().lastFailure();
        advance(50);
        // Checked before the callback runs, because a tap that did nothing would leave an earlier
        // drama as the last one entered.
        ASSERT_EQ(lastDrama(), level(n)->record().dramaid);
        ASSERT_NO_FATAL_FAILURE(endDrama());
        ASSERT_TRUE(panel()->visible());
        advance(100);
    }
    // Checks only that the tap landed. The outcome depends on the reply, so a test using this
    // installs answerChallenges first or replies itself.
    void fight() {
        ASSERT_TRUE(ui().tap("PreludeFight/**/fightBtn")) << ui().lastFailure();
        advance(100);
    }
    // Does nothing when no box is up, so it can follow every case. For an open box it waits 1200
    // ms, tries the cancel button and, only if that tap fails, taps the box itself.
    void dismissBoxes() {
        for (const char* box : {"MessageBox", "QuestionBox"})
            if (ui().find(box)) {
                advance(1200);
                EXPECT_TRUE(ui().tap(std::string(box) + "/**/cancelBtn") || ui().tap(box)) << ui().lastFailure();
            }
        advance(200);
    }

    json guides = json::array();
    json reply = {{"code", 200}, {"duelid", "d1"}};
    std::shared_ptr<test::Recording<CModuleBase>> drama, battle, worldMap;
    std::shared_ptr<QCpuLayerScene> starter;
};

TEST(TrainingCourseLevel, TheBattleLevelIsZeroTheLevelAndZero) {
    EXPECT_EQ(PreludeFightView::battleLevel(1), "0-1-0");
    EXPECT_EQ(PreludeFightView::battleLevel(6), "0-6-0");
}

TEST_F(TrainingCourse, ANewPlayerSeesTheOpeningThenTheScreenWithTheHandOnLevelOne) {
    ASSERT_NO_FATAL_FAILURE(setGuides({}));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(module()->openingShown());
    EXPECT_FALSE(screenShown()) << "no level button before the opening ends";
    // The level screen must not lie hidden under the opening: each layer holds a single child
    // while the movie plays.
    EXPECT_EQ(module()->scene()->cpuScene->normalLayer().numChildren(), 1) << "the caption alone";
    EXPECT_EQ(module()->scene()->gpuScene->normalLayer().numChildren(), 1) << "the movie alone";
    EXPECT_EQ(drama->entered(), 0);
    // The movie plays once to its last frame, then drama 325 starts.
    for (int i = 0; i < 60 && drama->entered() == 0; ++i) advance(50);
    // The loop above waits at most 60 * 50 = 3000 ms and stops at the first entry, so a movie that
    // never reports its end fails here instead of hanging.
    ASSERT_EQ(drama->entered(), 1);
    EXPECT_EQ(lastDrama(), "325");
    EXPECT_FALSE(GuideService::inst().isGuide("guide_prelude_0_0", 1)) << "passed only when the drama ends";
    EXPECT_FALSE(screenShown());
    ASSERT_NO_FATAL_FAILURE(endDrama());
    EXPECT_TRUE(GuideService::inst().isGuide("guide_prelude_0_0", 1));
    // The passed step is also told to the server, in exactly one request.
    EXPECT_EQ(overGuides("guide_prelude_0_0"), 1);
    ASSERT_TRUE(screenShown());
    EXPECT_FALSE(module()->openingShown()) << "the opening is taken away once the screen is built";
    EXPECT_EQ(mainView()->pointedLevel(), 1);
    EXPECT_TRUE(pointerShown());
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(drama->entered(), 1) << "the movie does not start its drama twice";
}

TEST_F(TrainingCourse, TheFourProgressStates) {
    // With w levels won, levels up to w + 1 are open, at most 6, and the hand points at w + 1
    // until all are won. For two won that gives open 3, won 2 and pointed 3: levels 4 to 6 are
    // grey, and flags show on 1, 2 and, greyed, on 6.
    struct Case {
        std::string name;
        std::map<std::string, int> guides;
        int open;     // levels 1..open take taps
        int won;      // levels 1..won show their flag
        int pointed;  // 0: no hand, no hint
        bool closing;
    } cases[] = {
        {"in progress, none won", wonUpTo(0), 1, 0, 1, false},
        {"in progress, two won", wonUpTo(2), 3, 2, 3, false},
        {"in progress, five won", wonUpTo(5), 6, 5, 6, false},
        {"won, not closed", wonUpTo(6), 6, 6, 0, true},
        {"finished",
         [] {
             // The closing step on top of six won levels is the only difference from the case
             // before; it keeps the closing drama from starting.
             auto g = wonUpTo(6);
             g["guide_prelude_7_0"] = 1;
             return g;
         }(),
         6, 6, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(setGuides(c.guides));
        // The recorder lives through all cases, so only the increase belongs to this one.
        const int dramas = drama->entered();
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_TRUE(screenShown()) << "a begun course shows its screen at once";
        EXPECT_FALSE(module()->openingShown());
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            auto* l = level(n);
            ASSERT_TRUE(l);
            // The flag, the look and the mouse state are checked apart, because a button could
            // look grey and still take the tap.
            EXPECT_EQ(l->clickable(), n <= c.open);
            EXPECT_EQ(grey(l), n > c.open);
            EXPECT_EQ(l->mouseEnabled(), n <= c.open);
            // The last flag always shows: grey until its level is won.
            EXPECT_EQ(l->completeFlag()->visible(), n <= c.won || n == 6);
            EXPECT_EQ(grey(l->completeFlag()), n == 6 && c.won < 6);
        }
        EXPECT_EQ(mainView()->pointedLevel(), c.pointed);
        EXPECT_EQ(pointerShown(), c.pointed != 0);
        EXPECT_EQ(hintShown(), c.pointed != 0);
        EXPECT_TRUE(ui().visible("CPreludeMain/**/closeBtn"));
        EXPECT_EQ(drama->entered() - dramas, c.closing ? 1 : 0);
        if (c.closing) {
            EXPECT_EQ(lastDrama(), "334");
        }
        // Entering a course that is already entered changes nothing, so without this exit the next
        // case would still see the old progress.
        CEngine::exitModule(CModulePrelude::NAME);
        advance(100);
    }
}

TEST_F(TrainingCourse, TheClosingPassesTheLastStepAndLeadsToTheWorldMapOrBackToIt) {
    for (bool mapBelow : {false, true}) {
        SCOPED_TRACE(mapBelow);
        ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(6)));
        if (mapBelow) CEngine::enterModule("CModuleWorldMap");
        // Taken after the map was entered for the set-up, so only an entry made by the course
        // shows up as an increase.
        const int mapEnters = worldMap->entered();
        const int dramas = drama->entered();
        const int passes = overGuides("guide_prelude_7_0");
        int called = 0;
        auto done = ParamRef::callback([&](const json&) { ++called; });
        ASSERT_NO_FATAL_FAILURE(open({{"callback", ParamRef::ref(done)}}));
        ASSERT_EQ(lastDrama(), "334");
        // A refresh while the drama plays starts no second closing.
        module()->reflashUI();
        EXPECT_EQ(drama->entered(), dramas + 1);
        ASSERT_NO_FATAL_FAILURE(endDrama());
        EXPECT_TRUE(GuideService::inst().isGuide("guide_prelude_7_0", 1));
        EXPECT_EQ(overGuides("guide_prelude_7_0"), passes + 1);
        if (mapBelow) {
            EXPECT_EQ(worldMap->entered(), mapEnters) << "the map below is not entered again";
            EXPECT_FALSE(module()->isEnter());
        } else {
            ASSERT_EQ(worldMap->entered(), mapEnters + 1);
            EXPECT_TRUE(module()->isEnter()) << "the course waits for the map's scene";
            EXPECT_EQ(called, 0);
            // Plays the map's part: the course handed it this callback and leaves only when it is
            // called. The caller's own callback follows from that exit, so it is still at 0 just
            // above.
            ASSERT_TRUE(ParamRef::call(worldMap->lastEnter().value("cb", json())));
            advance(50);
            EXPECT_FALSE(module()->isEnter());
        }
        EXPECT_EQ(called, 1);
        // Leaves no map entered and no guides listed, so the next pass starts from the state it
        // names.
        CEngine::exitModule("CModuleWorldMap");
        guides = json::array();
    }
}

TEST_F(TrainingCourse, ALevelTapPlaysItsDramaThenThePanelAndClosingItPutsTheHandBack) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(1)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(mainView()->pointedLevel(), 2);
    // A grey level ignores the tap.
    ui().tap(*level(3));
    advance(50);
    // The result of the tap itself is not looked at; what counts is that no drama was entered.
    EXPECT_EQ(drama->entered(), 0);
    // Every tap plays the level's drama, won or not.
    struct Case {
        int level;
        std::string drama, title, name;
    } cases[] = {{1, "351", "战斗力的较量", "傲娇的弓箭手"}, {2, "353", "人多力量大", "彪悍的斧头帮"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        ASSERT_TRUE(ui().tap(*level(c.level))) << ui().lastFailure();
        advance(50);
        EXPECT_EQ(lastDrama(), c.drama);
        EXPECT_FALSE(pointerShown()) << "the hand goes while the drama plays";
        EXPECT_FALSE(hintShown());
        EXPECT_FALSE(panel()->visible()) << "the panel waits for the drama's end";
        ASSERT_NO_FATAL_FAILURE(endDrama());
        ASSERT_TRUE(panel()->visible());
        EXPECT_EQ(ui().text("PreludeFight/**/titleTxt").value_or(""), c.title);
        EXPECT_EQ(ui().text("PreludeFight/**/nameTxt").value_or(""), c.name);
        EXPECT_EQ(ui().text("PreludeFight/**/descTxt").value_or(""), "点击开始战斗");
        ASSERT_TRUE(panel()->head());
        // The record holds only the file name; the panel puts "media/" before it.
        EXPECT_EQ(panel()->head()->source(), "media/" + level(c.level)->record().head);
        EXPECT_EQ(panel()->head()->parent(), ui().find("PreludeFight/**/headMC"));
        ASSERT_TRUE(ui().tap("PreludeFight/**/closeBtn")) << ui().lastFailure();
        advance(50);
        EXPECT_FALSE(panel()->visible());
        // Holds after either panel: the hand follows the progress and not the level just looked
        // at, so closing level 1 also points at 2.
        EXPECT_EQ(mainView()->pointedLevel(), 2) << "the hand returns to the next level to win";
        EXPECT_TRUE(pointerShown());
        EXPECT_TRUE(hintShown());
    }
    // Opening and closing a panel asks the server nothing; only the fight button does.
    EXPECT_EQ(sent(ROUTE), 0);
}

TEST_F(TrainingCourse, TheChallengeEntersTheTrainingBattleOrShowsWhyNot) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(1)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(openPanel(2));
    // The order of the cases matters. The refusals come first because each leaves the panel open
    // for the next tap, and the success comes last because it closes the panel.
    struct Case {
        std::string name;
        json reply;
        bool battle;
        std::string message;
        bool energyPrompt;
        size_t failEvents;
    } cases[] = {
        {"no energy", {{"errcode", 2003}, {"errmsg", "体力不足"}}, false, "", true, 0},
        {"refused", {{"errcode", 2004}, {"errmsg", "请先完成上一个训练"}}, false, "请先完成上一个训练", false, 1},
        {"client-made failure", {{"errcode", 203}}, false, "", false, 1},
        {"success", {{"code", 200}, {"duelid", "d1"}}, true, "", false, 0},
    };
    // A view of the running record and not a copy, so its size before and after an answer tells
    // how many events that answer raised.
    const auto& failures = heard(CEventConsts::KEvent_Battle_Loading_Fail);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        const size_t fails = failures.size();
        const int requests = sent(ROUTE);
        ASSERT_TRUE(ui().tap("PreludeFight/**/fightBtn")) << ui().lastFailure();
        advance(50);
        // No handler is installed for this route here, so the request stays open until the reply
        // below and the waiting state can be seen.
        EXPECT_TRUE(overlayUp()) << "the request is waited for behind the overlay";
        // A second tap while it waits asks nothing more.
        ui().tap("PreludeFight/**/fightBtn");
        advance(50);
        EXPECT_EQ(sent(ROUTE), requests + 1);
        ASSERT_TRUE(scripted().reply(ROUTE, c.reply));
        advance(100);
        EXPECT_FALSE(overlayUp());
        // The total was checked before the answer; this count with the body shows that the
        // requests were for level 2.
        EXPECT_EQ(sent(ROUTE, {{"levelId", 2}}), requests + 1);
        EXPECT_EQ(battle->entered(), c.battle ? 1 : 0);
        EXPECT_EQ(panel()->visible(), !c.battle) << "a refusal leaves the panel open";
        // Lack of energy raises no event and asks a question instead. The other two failures raise
        // one each, and the 203 without an errmsg does so with no message shown.
        EXPECT_EQ(failures.size() - fails, c.failEvents);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(ui().find("QuestionBox") != nullptr, c.energyPrompt);
        // The message or question would otherwise still be up when the next case taps the fight
        // button.
        dismissBoxes();
    }
    const json params = battle->lastEnter();
    // Compared as a whole, so a missing or additional parameter fails too: onRetry must be present
    // although it is null, and bgid is text.
    EXPECT_EQ(params, (json{{"level", "0-2-0"}, {"battleType", 7}, {"onRetry", nullptr}, {"bgid", "3"}}));
}

TEST_F(TrainingCourse, AChallengeAnsweredAfterTheCourseWentEntersNoBattle) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(openPanel(1));
    ASSERT_TRUE(ui().tap("PreludeFight/**/fightBtn")) << ui().lastFailure();
    advance(50);
    ASSERT_TRUE(overlayUp());
    CEngine::exitModule(CModulePrelude::NAME);
    advance(50);
    EXPECT_FALSE(overlayUp()) << "the panel's wait goes with it";
    // The request is still open on the server's side after the exit, so the answer is really
    // delivered to a client whose course has gone.
    ASSERT_TRUE(scripted().reply(ROUTE, json{{"code", 200}, {"duelid", "d1"}}));
    advance(100);
    EXPECT_EQ(battle->entered(), 0);
    EXPECT_FALSE(overlayUp());
}

TEST_F(TrainingCourse, TheBackgroundOfEachLevelComesFromItsStoryRow) {
    answerChallenges();
    auto g = wonUpTo(6);
    // With the closing step passed, every level is open and no closing drama starts, so openPanel
    // can go straight to any level.
    g["guide_prelude_7_0"] = 1;
    ASSERT_NO_FATAL_FAILURE(setGuides(g));
    ASSERT_NO_FATAL_FAILURE(open());
    const std::map<int, std::string> bgids{{1, "2"}, {4, "5"}, {6, "7"}};
    for (const auto& [n, bgid] : bgids) {
        SCOPED_TRACE(n);
        ASSERT_NO_FATAL_FAILURE(openPanel(n));
        // Success closes the panel, and the recorded battle brings no scene, so the next turn can
        // tap a level button again.
        ASSERT_NO_FATAL_FAILURE(fight());
        EXPECT_EQ(battle->lastEnter().value("level", json()), PreludeFightView::battleLevel(n));
        EXPECT_EQ(battle->lastEnter().value("bgid", json()), bgid);
    }
}

TEST_F(TrainingCourse, APushPassesAWonLevelOnceAndTheScreenShowsItWhenBackOnStage) {
    answerChallenges();
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(1)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(openPanel(2));
    ASSERT_NO_FATAL_FAILURE(fight());
    ASSERT_EQ(battle->entered(), 1);
    // The battle's scene above the course.
    auto battleScene = std::make_shared<QCpuLayerScene>("BattleStandIn");
    // The recorder put nothing on the stack, so the test pushes a scene itself to take the course
    // off the stage.
    QELDirector::o().pushScene(battleScene);
    advance(100);
    ASSERT_FALSE(screenShown());
    // The pushes run in order and build on each other: the first makes the next two duplicates.
    // The rest of the list covers text that is no number, a fraction, numbers outside 1 to 6 and
    // bodies without the field. A text "3" counts like the number and comes last to show that the
    // bad pushes did not stop the listening.
    struct Push {
        json body;
        std::string passes;  // "" when the push passes nothing
    } pushes[] = {
        {{{"data", {{"levelid", 2}}}}, endStep(2)},
        // The same level again, as a number or as text: already passed, no second request.
        {{{"data", {{"levelid", 2}}}}, ""},
        {{{"data", {{"levelid", "2"}}}}, ""},
        // Level 1 was won before.
        {{{"data", {{"levelid", 1}}}}, ""},
        {{{"data", {{"levelid", 7}}}}, ""},
        {{{"data", {{"levelid", 0}}}}, ""},
        {{{"data", {{"levelid", "x"}}}}, ""},
        {{{"data", {{"levelid", 2.5}}}}, ""},
        {{{"data", {{"levelid", 1e12}}}}, ""},
        {{{"data", {{"levelid", -3}}}}, ""},
        {{{"data", json::object()}}, ""},
        {json::object(), ""},
        {{{"data", {{"levelid", "3"}}}}, endStep(3)},
    };
    for (const auto& p : pushes) {
        SCOPED_TRACE(p.body.dump());
        const int before = sent(GuideService::ROUTE_OVER);
        scripted().push(PreludeMainView::PUSH_NEW_LEVEL, p.body);
        advance(50);
        // Counts every guide sent and not just the expected one, so a push passing some other step
        // fails as well.
        EXPECT_EQ(sent(GuideService::ROUTE_OVER) - before, p.passes.empty() ? 0 : 1);
        if (!p.passes.empty()) {
            EXPECT_EQ(overGuides(p.passes), 1);
        }
    }
    EXPECT_EQ(overGuides(endStep(2)), 1);
    // Nothing is redrawn under the battle.
    EXPECT_FALSE(level(3)->clickable());
    // Coming back on stage is what redraws the levels. Level 1 was won at the start and 2 and 3
    // were pushed, so 4 is now open and pointed at while 5 stays grey.
    QELDirector::o().popScene();
    advance(200);
    ASSERT_TRUE(screenShown());
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(level(n)->clickable()) << n;
    EXPECT_FALSE(level(5)->clickable());
    EXPECT_EQ(mainView()->pointedLevel(), 4);
    EXPECT_FALSE(panel()->visible()) << "the panel closed when the battle started";
}

TEST_F(TrainingCourse, ExitCallsItsCallbackThenTheCallersAndOnlyWhenEntered) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    // All three callbacks write to one list, so it shows the order of the calls as well as which
    // were made.
    std::vector<std::string> calls;
    auto cb = ParamRef::callback([&](const json&) { calls.push_back("cb"); });
    auto callback = ParamRef::callback([&](const json&) { calls.push_back("callback"); });
    auto replaced = ParamRef::callback([&](const json&) { calls.push_back("replaced"); });
    // "cb" runs before "callback". Setting a callback later replaces only the second, which is why
    // the last case still expects "cb" first. Parameters that are no object count as none.
    struct Case {
        std::string name;
        json params;
        bool replace;
        std::vector<std::string> calls;
    } cases[] = {
        {"both", {{"cb", ParamRef::ref(cb)}, {"callback", ParamRef::ref(callback)}}, false, {"cb", "callback"}},
        {"callback only", {{"callback", ParamRef::ref(callback)}}, false, {"callback"}},
        {"no parameters", nullptr, false, {}},
        {"not an object", json::array({1}), false, {}},
        {"a callback set later",
         {{"cb", ParamRef::ref(cb)}, {"callback", ParamRef::ref(callback)}},
         true,
         {"cb", "replaced"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        ASSERT_NO_FATAL_FAILURE(open(c.params));
        // A second enter changes nothing: one course at a time.
        CEngine::enterModule(CModulePrelude::NAME, {{"callback", ParamRef::ref(replaced)}});
        advance(50);
        // The second enter above carried the same callback to no effect; only this call may bring
        // "replaced" into the list.
        if (c.replace) module()->setCallback(ParamRef::ref(replaced));
        auto scene = module()->scene();
        ASSERT_TRUE(scene);
        EXPECT_EQ(QELDirector::o().runningScene(), scene);
        ASSERT_TRUE(ui().tap("CPreludeMain/**/closeBtn")) << ui().lastFailure();
        advance(100);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(QELDirector::o().runningScene(), starter) << "the course's scene is removed";
        // Not entered: exiting again calls nothing.
        CEngine::exitModule(CModulePrelude::NAME);
        // The list is not cleared after the first exit, so any repeated call would make it longer
        // than expected.
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TrainingCourse, LeftWhileLoadingTheLateLoadsBringNothingUp) {
    // Both ways must stop the loads from bringing up a scene, but they differ for the caller: an
    // exit calls its callback, a destroy does not.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "exited");
        ASSERT_NO_FATAL_FAILURE(setGuides({}));
        int called = 0;
        auto done = ParamRef::callback([&](const json&) { ++called; });
        CEngine::enterModule(CModulePrelude::NAME, {{"callback", ParamRef::ref(done)}});
        // The loop has not been turned since the enter, so the loads cannot have been finished
        // yet.
        ASSERT_TRUE(module()->loading()) << "the loads are still on their way";
        if (destroy) CEngine::destroyModule(CModulePrelude::NAME);
        else CEngine::exitModule(CModulePrelude::NAME);
        EXPECT_EQ(called, destroy ? 0 : 1);
        advance(2000);
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(QELDirector::o().runningScene(), starter) << "no course scene after it was left";
        EXPECT_FALSE(module()->scene());
        EXPECT_EQ(drama->entered(), 0) << "no opening either";
        // Checked again after 2000 ms, because a late load must not call the caller a second time,
        // or a first time after a destroy.
        EXPECT_EQ(called, destroy ? 0 : 1);
        // Entered again, it comes up as usual.
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_TRUE(module()->openingShown());
        CEngine::exitModule(CModulePrelude::NAME);
        advance(100);
    }
}

TEST_F(TrainingCourse, ExitUnderABattleTakesTheCourseSceneOutAndKeepsTheBattleOnTop) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Held by the test, as the module no longer gives its scene after the exit.
    auto course = module()->scene();
    auto battleScene = std::make_shared<QCpuLayerScene>("BattleStandIn");
    QELDirector::o().pushScene(battleScene);
    advance(100);
    CEngine::exitModule(CModulePrelude::NAME);
    advance(100);
    EXPECT_EQ(QELDirector::o().runningScene(), battleScene);
    const auto& stack = QELDirector::o().sceneStack();
    // The course's scene lies under the battle, so it has to be taken out of the middle of the
    // stack; popping the top would remove the battle instead.
    EXPECT_EQ(std::find(stack.begin(), stack.end(), course), stack.end());
    // A push after the course went touches nothing.
    scripted().push(PreludeMainView::PUSH_NEW_LEVEL, {{"data", {{"levelid", 1}}}});
    advance(50);
    EXPECT_EQ(overGuides(endStep(1)), 0);
}

TEST_F(TrainingCourse, TheCloseButtonSoundsAsAPanelClosingAndTheOtherButtonsClick) {
    // Fresh silent sounds under the button sounds' names: only a new press plays them.
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    // Sounds are compared by object and not by name. Replacing both before a press means that an
    // earlier press, which played the old object, cannot pass for a new one. Each lasts 60000 ms,
    // far longer than the steps between a press and its check.
    const auto renew = [&] {
        for (const char* name : {"s_click", "s_close"}) {
            sounds[name] = platform::sound::Sound::silence(60000);
            store->addSound(name, sounds[name]);
        }
    };
    // Gives "none" when the current sound is neither of the two made last, as when a press made no
    // sound.
    const auto last = [&] {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return std::string("none");
    };
    answerChallenges();
    // A refusal keeps the panel open, so its close button can still be pressed after the fight
    // button.
    reply = {{"errcode", 2004}, {"errmsg", "请先完成上一个训练"}};
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    ASSERT_NO_FATAL_FAILURE(open());
    renew();
    ASSERT_TRUE(ui().tap(*level(1))) << ui().lastFailure();
    EXPECT_EQ(last(), "s_click");
    advance(50);
    ASSERT_NO_FATAL_FAILURE(endDrama());
    advance(100);
    // The fight button has to come first, since the close button hides the panel that holds both.
    for (const char* button : {"fightBtn", "closeBtn"}) {
        SCOPED_TRACE(button);
        renew();
        ASSERT_TRUE(ui().tap(std::string("PreludeFight/**/") + button)) << ui().lastFailure();
        EXPECT_EQ(last(), "s_click") << "the panel's buttons click";
        advance(100);
        // Removes the refusal's message before the next button is pressed; after the close button
        // there is none and the call only waits.
        dismissBoxes();
    }
    renew();
    ASSERT_TRUE(ui().tap("CPreludeMain/**/closeBtn")) << ui().lastFailure();
    EXPECT_EQ(last(), "s_close");
}

TEST_F(TrainingCourse, TheWorldMapFindingTheCourseEnteredHandsItItsCallbackInstead) {
    // The training tutorial type, the course not finished: the map's tutorial step wants the course.
    putTable("xdataDic", json{{"guidetype", 1}});
    ASSERT_NO_FATAL_FAILURE(loadBundles({"task.bundle", "worldmap.bundle"}));
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    int first = 0;
    auto firstCaller = ParamRef::callback([&](const json&) { ++first; });
    ASSERT_NO_FATAL_FAILURE(open({{"callback", ParamRef::ref(firstCaller)}}));
    auto cls = CClass::getClassDirect("qel.game.view.story.WorldMap", "worldmap.bundle");
    ASSERT_TRUE(cls);
    auto map = std::make_shared<WorldMapView>(cls->create());
    // Put on the scene below the course, so the map can run its step while the course stays
    // entered above it.
    starter->normalLayer().addChild(map);
    advance(50);
    // Runs the map's tutorial step, which finds the course already entered and hands over a
    // callback where it would otherwise enter it.
    map->refreshUI();
    advance(50);
    const json now = module()->enterParam().value("callback", json());
    EXPECT_TRUE(ParamRef::isRef(now));
    EXPECT_NE(now, ParamRef::ref(firstCaller)) << "the map's own step replaced the first caller";
    EXPECT_TRUE(module()->isEnter()) << "entered once only";
    // The map goes before the course does, so the exit that follows happens with no map on the
    // stage.
    map->removeFromParent(true);
    CEngine::exitModule(CModulePrelude::NAME);
    advance(50);
    // The first caller was replaced and not put in a row with the new one, so the exit does not
    // reach it.
    EXPECT_EQ(first, 0);
}

TEST_F(TrainingCourse, Screenshot) {
    // Two levels won put most looks into one picture: levels with flags, the open level 3 with the
    // hand, and grey ones up to level 6.
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(2)));
    ASSERT_NO_FATAL_FAILURE(open());
    advance(500);
    test::expectScreenLikeReference(ui(), "training_course.png");
}

TEST_F(TrainingCourse, ScreenshotOfTheDetailPanel) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(2)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Level 3 is the next to win at this progress, so its panel can be opened by a normal tap.
    ASSERT_NO_FATAL_FAILURE(openPanel(3));
    advance(500);
    test::expectScreenLikeReference(ui(), "training_course_panel.png");
}

// The course without its art bundle: the load ends in a message, not behind the overlay.
class TrainingCourseWithoutArt : public TrainingCourse {
protected:
    // Leaves out the drama and prelude bundles only; the message box stays because the failure is
    // shown in it.
    std::vector<std::string> bundles() const override { return {"msgbox.bundle", "guide.bundle", "guidepig.bundle"}; }
};

TEST_F(TrainingCourseWithoutArt, AFailedLoadLeavesTheOverlayWithAMessageAndCallsNoCaller) {
    ASSERT_NO_FATAL_FAILURE(setGuides(wonUpTo(0)));
    int called = 0;
    auto done = ParamRef::callback([&](const json&) { ++called; });
    CEngine::enterModule(CModulePrelude::NAME, {{"callback", ParamRef::ref(done)}});
    // The course leaves by itself when its load fails, so the loop waits for that, for at most 100
    // turns of 10 ms.
    for (int i = 0; i < 100 && module()->isEnter(); ++i) advance(10);
    advance(100);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(overlayUp());
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString(CModulePrelude::LOAD_FAIL_KEY));
    EXPECT_FALSE(ui().shownMessage().empty());
    EXPECT_EQ(QELDirector::o().runningScene(), starter) << "no scene was pushed";
    EXPECT_EQ(called, 0) << "a caller that entered it again would fail again";
    // Entered again once the art is there, the course comes up.
    dismissBoxes();
    // Adds just the two bundles left out before, in the same running engine, which shows that a
    // failed load is not remembered.
    ASSERT_NO_FATAL_FAILURE(loadBundles({"drama.bundle", "prelude.bundle"}));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(screenShown());
}

}  // namespace
}  // namespace zentrove
