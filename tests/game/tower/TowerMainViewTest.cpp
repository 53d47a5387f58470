// The tower screen: its texts from the progress record, the resets and their
// questions, the power colours and pushes, the energy panel, the card groups,
// the floor's battle start with the dialogs held back, the failed opening that
// leaves nothing behind, one screen per tap, and the daily reset check.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/tower/CModuleTower.h"
#include "game/module/tower/CModuleTowerReset.h"
#include "game/support/GameUiTest.h"
#include "game/ui/tower/TowerMainView.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::TextField;

constexpr const char* PROGRESS = CModuleTower::ROUTE_PROGRESS;
constexpr const char* COST = CModuleTower::ROUTE_RESET_COST;
constexpr const char* RESET = CModuleTower::ROUTE_RESET;
constexpr const char* CHALLENGE = CModuleTower::ROUTE_CHALLENGE;
// A dialog takes taps once its entry has played.
constexpr double DIALOG_ARMED_MS = 1200;

// The free resets are fixed at three, so the number left follows from resetNum alone: one used
// reads "2/3".
json record(int progress, int power = 10, int resetNum = 0, json groups = json::array({1, 2})) {
    return {{"code", 200},    {"progress", progress}, {"mapStageId", 1},    {"power", power},
            {"freeReset", 3}, {"resetNum", resetNum}, {"cardGroup", groups}};
}

// The tower needs a scene to hang on, so the set-up pushes a plain one and keeps it. Tests look at
// its above layer to see whether a tower view was added or left behind.
class TowerScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "tower.bundle"}));
        ASSERT_NO_FATAL_FAILURE(copyMedia({"group_s1.png", "group_s2.png"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        for (const char* name : {"CModuleBattle", "CModuleShop", "CModuleCardGroup"}) {
            recorders[name] = test::replaceWithRecorder(modules, name);
            ASSERT_TRUE(recorders[name]) << name;
        }
        for (const char* d : {"CDataUserInfo", "CDataStory"}) CEngine::enterDataModule(d);
        setEnergy(40);
        // The handler reads the member at the time of the request, not now, so a test can set
        // costReply after the set-up and still have it used.
        scripted().onRequest(COST, [this](const json&) { return costReply; });
        scripted().onRequest(RESET, [this](const json&) { return resetReply; });
        scripted().onRequest(CHALLENGE, [this](const json&) {
            // Noted at the moment of the request, because a refusal may have released the hold by
            // the time the test looks.
            heldAtRequest = QELDialogQueue::doNotDisturb;
            return challengeReply;
        });
        // The chapter map's stand-in: a classic scene whose above layer takes the tower.
        chapterMap = std::make_shared<QCpuLayerScene>("ChapterStandIn");
        QELDirector::o().pushScene(chapterMap);
        advance(10);
    }
    void TearDown() override {
        CEngine::exitModule(CModuleTower::NAME);
        // The flag is static and outlives the fixture; left on by a battle case, it would hold
        // back the dialogs of the next test.
        QELDialogQueue::o().SetDoNotDisturbMode(false);
        GameUiTest::TearDown();
    }
    void setEnergy(double energy) {
        CEngine::setData("CDataUserInfo",
                         {{"uid", 101}, {"level", 12}, {"energy", energy}, {"diamond", 500}, {"firstBuyEnergy", 1}});
    }
    CModuleTower* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTower>(CModuleTower::NAME);
    }
    // A raw pointer that keeps nothing alive: fetch it again after an exit or a reopening. It is
    // null while there is no view.
    TowerMainView* view() { return module() ? module()->view().get() : nullptr; }
    // Enters the tower of chapter 1 and lets the art and the reply come. Until the first open the progress
    // request waits for the test's reply.
    void open(const json& reply) {
        // Stored before the tower is entered, since the handler answers with whatever the member
        // holds when the request arrives.
        progressReply = reply;
        scripted().onRequest(PROGRESS, [this](const json&) { return progressReply; });
        CEngine::enterModule(CModuleTower::NAME, {{"towerId", 1}});
        advance(100);
    }
    // A missing part gives "<no levelTxt>" or the like, so the check fails with the part's name
    // instead of crashing on a null pointer.
    std::string text(const std::string& path) {
        auto* tf = view() ? dynamic_cast<TextField*>(view()->part(path)) : nullptr;
        return tf ? tf->text() : "<no " + path + ">";
    }
    uint32_t colour(const std::string& path) {
        auto* tf = view() ? dynamic_cast<TextField*>(view()->part(path)) : nullptr;
        // 0xDEAD is none of the colours expected in these tests, so a missing text cannot pass for
        // a coloured one.
        return tf ? tf->color() : 0xDEAD;
    }
    bool tap(const std::string& part) {
        auto* node = view() ? view()->part(part) : nullptr;
        if (!node) return false;
        // Time moves on by 50 even when the tap did not land; the result tells the two apart, and
        // callers must check it.
        const bool ok = ui().tap(*node);
        advance(50);
        return ok;
    }
    // Earlier cases of the same test are counted too, so a loop has to compare with a count taken
    // before its own tap.
    size_t sentOn(const std::string& route) {
        size_t n = 0;
        for (const auto& s : scripted().sent())
            if (s.route == route) ++n;
        return n;
    }
    const json& lastSent(const std::string& route) {
        // A null value that lives on, so a reference can be returned when nothing was sent. Null
        // differs from an empty object, so an expected {} is not met by a request that never went
        // out.
        static const json none;
        const auto& sent = scripted().sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->route == route) return it->msg;
        return none;
    }
    // The views of the tower on the chapter map's above layer.
    size_t towerViews() {
        size_t n = 0;
        // Counts the layer's children instead of asking the module, so a view the module has let
        // go of but left on the layer is still found.
        auto& above = chapterMap->aboveLayer();
        for (int i = 0; i < above.numChildren(); ++i)
            if (dynamic_cast<TowerMainView*>(above.getChildAt(i).get())) ++n;
        return n;
    }
    bool overlayUp() {
        auto* m =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        return m && m->depth() > 0;
    }
    void confirmQuestion() {
        // Without this wait the tap would come while the box is still playing its entry. The
        // assertion below returns only from this helper, so callers wrap the call to stop the test
        // as well.
        advance(DIALOG_ARMED_MS);
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
        advance(100);
    }
    void cancelQuestion() {
        advance(DIALOG_ARMED_MS);
        ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn")) << ui().lastFailure();
        advance(100);
    }
    void closeMessage() {
        advance(DIALOG_ARMED_MS);
        // A message box closes by a tap on the box itself; it is not asked for a button as the
        // question box is.
        ASSERT_TRUE(ui().tap("MessageBox")) << ui().lastFailure();
        advance(100);
    }
    static std::string lang(const std::string& key, json params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, std::move(params));
    }

    // The defaults describe the good course: nothing passed yet, a free reset, and a reset and a
    // battle that are both granted. Tests replace only the reply they are about.
    json progressReply = record(0);
    json costReply = {{"code", 200}, {"cost", 0}, {"left", 3}};
    json resetReply = {{"code", 200}};
    json challengeReply = {{"code", 200}, {"duelid", "d1"}};
    // Whether the dialogs were held when the battle was asked for.
    bool heldAtRequest = false;
    std::map<std::string, std::shared_ptr<test::Recording<CModuleBase>>> recorders;
    std::shared_ptr<QCpuLayerScene> chapterMap;
};

TEST_F(TowerScreen, FloorsPassedAndTheNextFloor) {
    struct Case {
        int progress;
        std::string level, passed;
    } cases[] = {{0, "第1层", "0/10"}, {4, "第5层", "4/10"}, {9, "第10层", "9/10"}, {10, "已通过", "10/10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        open(record(c.progress));
        ASSERT_TRUE(view());
        EXPECT_TRUE(ui().visible("TowerMainView/**/playBtn")) << ui().whyNotVisible("TowerMainView/**/playBtn");
        EXPECT_EQ(text("levelTxt"), c.level);
        EXPECT_EQ(text("progressTxt"), c.passed);
        EXPECT_EQ(text("towerNameTxt"), lang("TOWER_1_NAME"));
        EXPECT_EQ(text("descTxt"), lang("TOWER_1_DESC"));
        EXPECT_EQ(view()->parent(), &chapterMap->aboveLayer());
        // The exit is needed between cases: an enter while the tower is up sends no new progress
        // request, so the next record would never be read.
        CEngine::exitModule(CModuleTower::NAME);
        advance(30);
    }
}

TEST_F(TowerScreen, EveryFloorPassedAsksForAResetWithoutARequest) {
    open(record(10));
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_EQ(ui().shownMessage(), lang("TOWER_RESET3"));
    // The record alone decides this: ten of ten means no floor to ask for, so neither the request
    // nor the hold on the dialogs is started.
    EXPECT_EQ(sentOn(CHALLENGE), 0u);
    EXPECT_FALSE(QELDialogQueue::doNotDisturb);
    EXPECT_EQ(recorders["CModuleBattle"]->entered(), 0);
}

TEST_F(TowerScreen, FreeResetsLeftNeverBelowZero) {
    struct Case {
        int resetNum;
        std::string left;
    } cases[] = {{0, "3/3"}, {1, "2/3"}, {3, "0/3"}, {5, "0/3"}};
    // Left is three less the resets used, and stops at zero: five used would give -2 but shows
    // "0/3".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resetNum);
        open(record(2, 10, c.resetNum));
        EXPECT_EQ(text("leftNum"), c.left);
        CEngine::exitModule(CModuleTower::NAME);
        advance(30);
    }
}

TEST_F(TowerScreen, ResetsFreeAndPaid) {
    struct Case {
        std::string name;
        int resetNum;
        json cost;
        std::string question, leftBefore, leftAfter;
    } cases[] = {
        {"free",
         1,
         {{"code", 200}, {"cost", 0}, {"left", 2}},
         "确定要重置吗？您今天还有2次免费重置机会。",
         "2/3",
         "1/3"},
        {"paid", 3, {{"code", 200}, {"cost", 50}, {"left", 0}}, "重置要花费50晶钻，是否要重置？", "0/3", "0/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(record(6, 10, c.resetNum));
        ASSERT_EQ(text("leftNum"), c.leftBefore);
        // The question is worded from this reply: a cost of 0 names the free resets left, a cost
        // of 50 names the price.
        costReply = c.cost;
        // Taken anew for each case, because the count still holds the reset of the case before.
        const size_t resets = sentOn(RESET);
        ASSERT_TRUE(tap("resetBtn"));
        EXPECT_EQ(lastSent(COST), json::object());
        EXPECT_EQ(ui().shownMessage("QuestionBox"), c.question);
        ASSERT_NO_FATAL_FAILURE(confirmQuestion());
        ASSERT_EQ(sentOn(RESET), resets + 1);
        // The stage id comes from the progress record, which has mapStageId 1.
        EXPECT_EQ(lastSent(RESET), (json{{"mapStageId", 1}}));
        EXPECT_FALSE(overlayUp());
        // The reset reply holds only a code, and a fresh progress request would still be answered
        // with 6. So the view itself must set the floors back to 0.
        EXPECT_EQ(text("progressTxt"), "0/10");
        EXPECT_EQ(text("levelTxt"), "第1层");
        // One more reset is counted as used: from 1 to 2, which leaves "1/3". In the paid case
        // three were used already, and the number stays at zero.
        EXPECT_EQ(text("leftNum"), c.leftAfter);
        EXPECT_EQ(view()->record().value("progress", -1), 0);
        CEngine::exitModule(CModuleTower::NAME);
        advance(30);
    }
}

TEST_F(TowerScreen, ResetDeclinedRefusedOrUnpriced) {
    // Each case gives the two replies, whether the question is confirmed, and then what must
    // follow: how many reset requests went out and which text stays on screen.
    struct Case {
        std::string name;
        json cost, reset;
        bool confirm;
        size_t resets;
        std::string message, question;  // shown after
    } cases[] = {
        {"cancelled", {{"code", 200}, {"cost", 0}, {"left", 1}}, {{"code", 200}}, false, 0, "", ""},
        {"no price", {{"errcode", 500}, {"errmsg", "稍后再试"}}, {{"code", 200}}, false, 0, "", ""},
        {"no diamonds",
         {{"code", 200}, {"cost", 50}, {"left", 0}},
         {{"errcode", 2002}, {"errmsg", "晶钻不足"}},
         true,
         1,
         "",
         lang("NO_DIAMOND_TIP")},
        {"refused",
         {{"code", 200}, {"cost", 0}, {"left", 1}},
         {{"errcode", 500}, {"errmsg", "重置失败"}},
         true,
         1,
         "重置失败",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(record(6, 10, 2));
        costReply = c.cost;
        resetReply = c.reset;
        const size_t before = sentOn(RESET);
        ASSERT_TRUE(tap("resetBtn"));
        if (c.confirm) {
            ASSERT_NO_FATAL_FAILURE(confirmQuestion());
        } else if (ui().find("QuestionBox")) {
            ASSERT_NO_FATAL_FAILURE(cancelQuestion());
        }
        EXPECT_EQ(sentOn(RESET) - before, c.resets);
        EXPECT_FALSE(overlayUp());
        // A failed price request stays silent although its reply carries a text, while a refused
        // reset shows the server's words.
        EXPECT_EQ(ui().shownMessage(), c.message);
        // Code 2002 puts up a new question with the diamond tip in place of the server's 晶钻不足. In
        // the other cases no question may remain.
        EXPECT_EQ(ui().shownMessage("QuestionBox"), c.question);
        // The tower is as it was.
        EXPECT_EQ(text("progressTxt"), "6/10");
        // Two resets were used when the tower opened, so one is left; a failed or declined reset
        // must not count as a third.
        EXPECT_EQ(text("leftNum"), "1/3");
        // Boxes are closed before the next case, whose checks would otherwise read the text of
        // this one.
        if (ui().find("MessageBox")) {
            ASSERT_NO_FATAL_FAILURE(closeMessage());
        }
        if (ui().find("QuestionBox")) {
            ASSERT_NO_FATAL_FAILURE(cancelQuestion());
        }
        CEngine::exitModule(CModuleTower::NAME);
        advance(30);
    }
}

TEST_F(TowerScreen, PowerColourBands) {
    struct Case {
        std::string shown;
        uint32_t colour;
    } cases[] = {{"0", 0xFFFFFF},  {"20", 0xFFFFFF},  {"21", 0x32FE98},  {"25", 0x32FE98},
                 {"50", 0x32FE98}, {"51", 0x6633FF},  {"120", 0x6633FF}, {"121", 0xFE6500},
                 {"-1", 0xFE6500}, {"abc", 0xFE6500}, {"", 0xFE6500}};
    // The colour is chosen from the shown text, not from a number. The bands end at 20, 50 and
    // 120, and the cases sit on both sides of these ends. A negative number, a word and an empty
    // text all get the colour of the highest band.
    for (const auto& c : cases) EXPECT_EQ(TowerMainView::powerColor(c.shown), c.colour) << c.shown;
}

TEST_F(TowerScreen, PowerShownColouredAndChangedByPushes) {
    // Starts at 121, just inside the highest band, so the change to 0 must move the colour as well
    // as the number.
    open(record(2, 121));
    EXPECT_EQ(text("powerTxt"), "121");
    EXPECT_EQ(colour("powerTxt"), 0xFE6500u);
    scripted().push(TowerMainView::PUSH_POWER_EMPTY, json::object());
    advance(30);
    EXPECT_EQ(text("powerTxt"), "0");
    EXPECT_EQ(colour("powerTxt"), 0xFFFFFFu);
    // Two pushes before any time passes: both must be added, 0 + 10 + 15 = 25, and the second
    // delta is a string that counts as a number. The colour follows into the band from 21 to 50.
    scripted().push(TowerMainView::PUSH_POWER_ADD, {{"data", {{"delta", 10}}}});
    scripted().push(TowerMainView::PUSH_POWER_ADD, {{"data", {{"delta", "15"}}}});
    advance(30);
    EXPECT_EQ(text("powerTxt"), "25");
    EXPECT_EQ(colour("powerTxt"), 0x32FE98u);
    // A push without its delta adds nothing; the other texts are not touched.
    scripted().push(TowerMainView::PUSH_POWER_ADD, json::object());
    advance(30);
    EXPECT_EQ(text("powerTxt"), "25");
    EXPECT_EQ(text("progressTxt"), "2/10");
}

TEST_F(TowerScreen, NewLevelPushRefreshesTheFloors) {
    open(record(3));
    // The push holds only progress and stage id, far less than a full record, and that is enough
    // to move the floor texts on.
    scripted().push(TowerMainView::PUSH_NEW_LEVEL, {{"data", {{"progress", 4}, {"mapStageId", 1}}}});
    advance(30);
    EXPECT_EQ(text("progressTxt"), "4/10");
    EXPECT_EQ(text("levelTxt"), "第5层");
    // The last floor arrives by push here, so the label for a finished tower must not depend on a
    // reopening.
    scripted().push(TowerMainView::PUSH_NEW_LEVEL, {{"data", {{"progress", 10}, {"mapStageId", 1}}}});
    advance(30);
    EXPECT_EQ(text("levelTxt"), "已通过");
    // A body without its record changes nothing.
    scripted().push(TowerMainView::PUSH_NEW_LEVEL, {{"nodata", 1}});
    advance(30);
    EXPECT_EQ(text("progressTxt"), "10/10");
}

TEST_F(TowerScreen, EnergyPanel) {
    struct Case {
        double energy;
        std::string label;
        double bar;
    } cases[] = {{0, "0/50", 0}, {25, "25/50", 110}, {50, "50/50", 220}, {60, "60/50", 220}};
    // The bar is 220 wide when full: 25 of 50 gives 110. Energy may go over the limit, so 60 still
    // reads "60/50", but the bar stops at 220.
    open(record(1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        setEnergy(c.energy);
        // Sent after the new energy is stored, because the panel reads the stored value when it
        // hears the event.
        CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo);
        advance(30);
        EXPECT_EQ(text("actionPanel/actionTxt"), c.label);
        auto* mask = view()->part("actionPanel/actionImg/maskMC");
        ASSERT_TRUE(mask);
        EXPECT_DOUBLE_EQ(mask->width(), c.bar);
    }
}

TEST_F(TowerScreen, CardGroups) {
    struct Case {
        std::string name;
        json groups;
        std::string name1, name2;
        std::string picture1, picture2;  // "" for none
    } cases[] = {
        {"two", json::array({1, 2}), lang("GROUP_NAME_1"), lang("GROUP_NAME_2"), "media/group_s1.png",
         "media/group_s2.png"},
        {"three", json::array({2, 1, 3}), lang("GROUP_NAME_2"), lang("GROUP_NAME_1"), "media/group_s2.png",
         "media/group_s1.png"},
        {"one", json::array({1}), lang("GROUP_NAME_1"), "", "media/group_s1.png", ""},
        {"none", json::array(), "", "", "", ""},
        {"not a list", "1", "", "", "", ""},
    };
    // The list is read in order, so [2, 1, 3] puts group 2 in the first slot and group 1 in the
    // second; the third has no slot. A value that is not a list leaves both slots empty, as an
    // empty list does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(record(1, 10, 0, c.groups));
        ASSERT_TRUE(view());
        EXPECT_EQ(text("groupName1"), c.name1);
        EXPECT_EQ(text("groupName2"), c.name2);
        const std::string pictures[2] = {c.picture1, c.picture2};
        // Slots count from 1, as the part names do, while the expected pictures count from 0.
        for (int slot = 1; slot <= 2; ++slot) {
            const auto& picture = view()->groupPicture(slot);
            if (pictures[slot - 1].empty()) {
                EXPECT_FALSE(picture) << slot;
                continue;
            }
            ASSERT_TRUE(picture) << slot;
            EXPECT_EQ(picture->source(), pictures[slot - 1]);
            // The picture hangs in its own slot's holder, so the right image in the wrong place
            // fails too.
            EXPECT_EQ(picture->parent(), view()->part("groupPos" + std::to_string(slot)));
        }
        CEngine::exitModule(CModuleTower::NAME);
        advance(30);
    }
}

TEST_F(TowerScreen, FightingAFloorHoldsTheDialogsUntilItsOutcome) {
    struct Case {
        std::string name;
        json reply;
        bool battle;
        std::string message;
        bool energyPrompt;
        bool holdsUntilTapped;  // do-not-disturb stays on while the message shows
        size_t failEvents;
    } cases[] = {
        {"success", {{"code", 200}, {"duelid", "d1"}}, true, "", false, false, 0},
        {"no energy", {{"errcode", 2003}, {"errmsg", "体力不足"}}, false, "", true, false, 0},
        {"refused", {{"errcode", 2004}, {"errmsg", "该层尚未开放"}}, false, "该层尚未开放", false, true, 1},
        {"refused silently", {{"errcode", 500}}, false, "", false, false, 1},
    };
    // This refers to the live list of heard events, which goes on growing, so each case compares
    // its size before and after.
    const auto& failures = heard(CEventConsts::KEvent_Battle_Loading_Fail);
    // Opened once for all four cases: a refused or started battle leaves the record at 4, and the
    // same floor is asked for again.
    open(record(4));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        challengeReply = c.reply;
        const size_t failsBefore = failures.size();
        const int battles = recorders["CModuleBattle"]->entered();
        // Cleared for each case, or a true left by the case before would hide a request made
        // without the hold.
        heldAtRequest = false;
        ASSERT_TRUE(ui().tap(*view()->part("playBtn")));
        advance(50);
        EXPECT_TRUE(heldAtRequest);
        // Four floors are passed, so the battle asks for level 5. The chapter is the towerId given
        // on entering.
        EXPECT_EQ(lastSent(CHALLENGE), (json{{"chapterId", 1}, {"levelId", 5}}));
        EXPECT_FALSE(overlayUp());
        EXPECT_EQ(recorders["CModuleBattle"]->entered() - battles, c.battle ? 1 : 0);
        if (c.battle) {
            EXPECT_EQ(recorders["CModuleBattle"]->lastEnter(), (json{{"battleType", 5}}));
        }
        // Too little energy, code 2003, is answered with a question and sends no failure event.
        // The other two refusals send one each, with or without a text to show.
        EXPECT_EQ(failures.size() - failsBefore, c.failEvents);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_EQ(ui().find("QuestionBox") != nullptr, c.energyPrompt);
        // The battle keeps the dialogs held; a refusal hands them back, a shown reason once it is read.
        EXPECT_EQ(QELDialogQueue::doNotDisturb, c.battle || c.holdsUntilTapped);
        if (c.holdsUntilTapped) {
            ASSERT_NO_FATAL_FAILURE(closeMessage());
            EXPECT_FALSE(QELDialogQueue::doNotDisturb);
        }
        if (ui().find("QuestionBox")) {
            ASSERT_NO_FATAL_FAILURE(cancelQuestion());
        }
        // The successful case leaves the hold on, since the battle would release it. It is taken
        // off here so the next case has to switch it on by its own tap.
        QELDialogQueue::o().SetDoNotDisturbMode(false);
        // The screen stays under the battle.
        EXPECT_TRUE(module()->isEnter());
        EXPECT_EQ(towerViews(), 1u);
    }
}

TEST_F(TowerScreen, AFailedOpeningLeavesNothingBehind) {
    struct Case {
        std::string name;
        json reply;
        std::string message;
    } cases[] = {{"refused", {{"errcode", 500}, {"errmsg", "塔未开放"}}, "塔未开放"},
                 {"refused silently", {{"errcode", 500}}, ""},
                 {"no record", json::array({1, 2}), ""}};
    // Not every failure carries an error code: an array in place of a record must also end the
    // opening, and without a message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.reply);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_FALSE(overlayUp());
        // The module has to leave by itself. If it stayed entered without a view, the emptiness of
        // the layer alone would not show it.
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(view());
        EXPECT_EQ(towerViews(), 0u);
        if (ui().find("MessageBox")) {
            ASSERT_NO_FATAL_FAILURE(closeMessage());
        }
        // A push that comes now finds no screen.
        scripted().push(TowerMainView::PUSH_POWER_ADD, {{"data", {{"delta", 3}}}});
        advance(30);
    }
    // The next tap opens the tower as usual.
    open(record(2));
    // Opening on the same fixture after three failures shows that none of them blocks the next
    // enter.
    ASSERT_TRUE(view());
    EXPECT_EQ(towerViews(), 1u);
    EXPECT_EQ(text("progressTxt"), "2/10");
}

TEST_F(TowerScreen, ASecondTapAddsNoSecondScreen) {
    // While the reply is out.
    CEngine::enterModule(CModuleTower::NAME, {{"towerId", 1}});
    // No handler is set for the progress route, as open() was not used, so the request stays
    // unanswered while the second enter is made.
    advance(50);
    CEngine::enterModule(CModuleTower::NAME, {{"towerId", 1}});
    advance(50);
    EXPECT_EQ(sentOn(PROGRESS), 1u);
    // The view is on the layer before its record has come, so this second enter could already have
    // added another.
    EXPECT_EQ(towerViews(), 1u);
    // One reply is enough to fill the screen, since only one request went out.
    ASSERT_TRUE(scripted().reply(PROGRESS, record(3)));
    advance(50);
    EXPECT_EQ(text("progressTxt"), "3/10");
    // And once it is up.
    CEngine::enterModule(CModuleTower::NAME, {{"towerId", 1}});
    advance(50);
    EXPECT_EQ(sentOn(PROGRESS), 1u);
    EXPECT_EQ(towerViews(), 1u);
}

TEST_F(TowerScreen, AScreenWhoseSceneWentAwayIsOpenedAgainOnTheNextTap) {
    open(record(2));
    ASSERT_TRUE(view());
    // The chapter map goes, and a new one comes, while the tower module is still entered.
    QELDirector::o().dropScene(chapterMap);
    advance(100);
    // The fixture lets go of the old scene here, and towerViews() looks only at the new one from
    // now on.
    chapterMap = std::make_shared<QCpuLayerScene>("ChapterStandIn2");
    QELDirector::o().pushScene(chapterMap);
    advance(50);
    // An enter on a tower that is up is ignored, but here the view went away with its scene. The
    // module must notice that and build a new view on the new map, though it was never exited.
    open(record(5));
    ASSERT_TRUE(view());
    EXPECT_EQ(towerViews(), 1u);
    EXPECT_EQ(view()->parent(), &chapterMap->aboveLayer());
    EXPECT_EQ(text("progressTxt"), "5/10");
}

TEST_F(TowerScreen, ALateReplyAfterTheExitTouchesNothing) {
    CEngine::enterModule(CModuleTower::NAME, {{"towerId", 1}});
    advance(50);
    ASSERT_EQ(towerViews(), 1u);
    CEngine::exitModule(CModuleTower::NAME);
    advance(30);
    EXPECT_EQ(towerViews(), 0u);
    // The exit itself takes the overlay down. The reply is still out, so waiting for it would
    // leave the overlay over the next screen.
    EXPECT_FALSE(overlayUp());
    // The server still has the request, so the reply does reach the call made before the exit; it
    // must neither bring the view back nor write to it.
    ASSERT_TRUE(scripted().reply(PROGRESS, record(3)));
    advance(50);
    EXPECT_EQ(towerViews(), 0u);
    EXPECT_FALSE(view());
}

TEST_F(TowerScreen, ButtonsLeadOnAndCloseTakesTheScreenAway) {
    open(record(1));
    ASSERT_TRUE(tap("shopBtn"));
    EXPECT_EQ(recorders["CModuleShop"]->entered(), 1);
    // The shop was entered but its recorder shows nothing, so the tower is still there to take the
    // next tap.
    ASSERT_TRUE(tap("cardBtn"));
    EXPECT_EQ(recorders["CModuleCardGroup"]->entered(), 1);
    ASSERT_TRUE(tap("powerBtn"));
    EXPECT_EQ(ui().shownMessage("RuleBox"), lang("TOWER_POWER_DESC"));
    advance(DIALOG_ARMED_MS);
    if (ui().find("RuleBox")) {
        // The rule box is tapped away first, so that it does not lie over the close button.
        ASSERT_TRUE(ui().tapInside("RuleBox")) << ui().lastFailure();
    }
    advance(100);
    // A weak pointer watches the view without holding it. If it is still valid after the close,
    // some owner, such as a listener or a callback, keeps the view alive.
    std::weak_ptr<DisplayObject> shown = module()->view();
    ASSERT_TRUE(tap("closeBtn"));
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(towerViews(), 0u);
    EXPECT_TRUE(shown.expired());
}

TEST_F(TowerScreen, LooksLikeTheReference) {
    // These values fix what the picture shows: 32 of 50 energy, three floors passed, power 25 in
    // the second colour band and two free resets left. A change to one of them no longer fits the
    // reference image.
    setEnergy(32);
    open(record(3, 25, 1));
    ASSERT_TRUE(view());
    advance(200);
    test::expectScreenLikeReference(ui(), "tower.png");
}

class TowerResetCheck : public test::GameUiTest {};

TEST_F(TowerResetCheck, EachEnterAndEachReconnectAsksOnceAndShowsNothing) {
    struct Case {
        std::string name;
        // The content of the reply must not matter: an empty object, an error with a text and a
        // bare string all have to pass without a message.
        json reply;
    } cases[] = {{"empty", json::object()}, {"refused", {{"errcode", 500}, {"errmsg", "失败"}}}, {"odd", "x"}};
    auto count = [this] {
        size_t n = 0;
        for (const auto& s : scripted().sent())
            if (s.route == CModuleTowerReset::ROUTE) ++n;
        return n;
    };
    auto lastSentMsg = [this] {
        const auto& sent = scripted().sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->route == CModuleTowerReset::ROUTE) return it->msg;
        // Null when nothing was sent, so a missing request does not compare equal to the empty
        // object expected below.
        return json();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scripted().onRequest(CModuleTowerReset::ROUTE, c.reply);
        const size_t before = count();
        CEngine::enterModule(CModuleTowerReset::NAME);
        advance(30);
        EXPECT_EQ(count(), before + 1);
        // The module is still entered at this point, and a reconnect must make it ask again
        // without a new enter.
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KReconnectedToServer);
        advance(30);
        // Exactly one more in the later cases too: a listener left over from an earlier round
        // would add a request of its own.
        EXPECT_EQ(count(), before + 2);
        EXPECT_EQ(lastSentMsg(), json::object());
        EXPECT_EQ(ui().shownMessage(), "");
        CEngine::exitModule(CModuleTowerReset::NAME);
    }
}

}  // namespace
}  // namespace zentrove
