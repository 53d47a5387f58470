/*
 * Checks which ButtonService flags are up for a given player level, guide progress and feature
 * switch, and which messages and events a level-up brings. Progress takes the path a login takes:
 * the scripted server answers with a guide list, GuideService stores it, then init clears the old
 * flags and unlockButton computes new ones. The tests read the result through the getters, the
 * captured reward box messages and a listener on the event bus. ButtonService and GuideService are
 * singletons that live on between the cases of one test, so a case has to log in afresh before it
 * checks anything.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>

#include "engine/event/CEventBus.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/support/StoryGameTest.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"
#include "platform/EventDispatcher.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class Unlocks : public test::StoryGameTest {
protected:
    void SetUp() override {
        StoryGameTest::SetUp();
        connect();
        ButtonService::setRewardBoxMsg([this](const std::string& t) { messages.push_back(t); });
        // The handler reads guides when a request comes in, not when it is registered, so login
        // can change the answer by refilling that member.
        server.onRequest(GuideService::ROUTE_GET, [this](const json&) { return json{{"guides", guides}}; });
    }
    // Loads the progress {name: step} the way game init does, then init and unlockButton.
    void login(int level, const json& steps) {
        // Started from an empty list, so steps from an earlier case in the same test do not leak
        // into this one.
        guides = json::array();
        for (auto it = steps.begin(); it != steps.end(); ++it)
            guides.push_back({{"guideName", it.key()}, {"step", it.value()}});
        setLevel(level);
        GuideService::inst().getUserGuideInfo();
        // Lets the reply arrive. Without it unlockButton would work on the guide steps of the
        // previous login.
        advance(1);
        // Raised flags survive a recompute, so init has to drop them before unlockButton, or a
        // level 20 case would leave its flags up for a level 1 case after it.
        ButtonService::inst().init();
        ButtonService::inst().unlockButton();
    }
    ButtonService& b() { return ButtonService::inst(); }
    json guides = json::array();
    std::vector<std::string> messages;
};

using Getter = bool (ButtonService::*)() const;
struct Flag {
    const char* name;
    Getter get;
};
// raised() sees just the getters listed here. A new flag needs a row, or the set comparisons below
// cannot notice it.
const std::vector<Flag> allFlags = {
    {"cardUpUnlocked", &ButtonService::cardUpUnlocked},
    {"cardEditUnlocked", &ButtonService::cardEditUnlocked},
    {"cardUnlocked", &ButtonService::cardUnlocked},
    {"cardEightUnlocked", &ButtonService::cardEightUnlocked},
    {"shopUnlocked", &ButtonService::shopUnlocked},
    {"storyUnLocked", &ButtonService::storyUnLocked},
    {"fightBtnUnlocked", &ButtonService::fightBtnUnlocked},
    {"noticeUnlocked", &ButtonService::noticeUnlocked},
    {"showAchMsgUnlocked", &ButtonService::showAchMsgUnlocked},
    {"freeFightUnlocked", &ButtonService::freeFightUnlocked},
    {"ladderFightUnlocked", &ButtonService::ladderFightUnlocked},
    {"roleTrainUnlocked", &ButtonService::roleTrainUnlocked},
    {"crazyUnlocked", &ButtonService::crazyUnlocked},
    {"shieldUnlocked", &ButtonService::shieldUnlocked},
    {"cardFragmentA", &ButtonService::cardFragmentA},
    {"cardFragmentS", &ButtonService::cardFragmentS},
    {"arenaFightUnlocked", &ButtonService::arenaFightUnlocked},
    {"taskUnlock", &ButtonService::taskUnlock},
    {"mailUnlocked", &ButtonService::mailUnlocked},
    {"threeLoseUnlocked", &ButtonService::threeLoseUnlocked},
};

// The flags that are up, by name.
std::set<std::string> raised(const ButtonService& s) {
    std::set<std::string> out;
    for (const auto& f : allFlags)
        if ((s.*f.get)()) out.insert(f.name);
    return out;
}

// Compares whole sets, so a flag that is up too early fails a case just as a missing one does.
TEST_F(Unlocks, FlagsOverLevelsAndGuideSteps) {
    struct Case {
        const char* what;
        int level;
        json steps;
        bool featureSwitch;
        std::set<std::string> expected;
    };
    // The level rows build on each other: 15 keeps what 4, 8, 10 and 12 opened and adds four
    // flags. freeFightUnlocked has two ways up, level 15 without a guide or its guide step at
    // level 1. noticeUnlocked needs both the switch and one of the two GUIDE7 steps, which is why
    // the new player with the switch on does not get it.
    const std::vector<Case> cases = {
        {"a new player", 1, json::object(), true, {"mailUnlocked"}},
        {"level 4 opens tasks", 4, json::object(), false, {"mailUnlocked", "taskUnlock"}},
        {"level 8 opens fragments A", 8, json::object(), false, {"mailUnlocked", "taskUnlock", "cardFragmentA"}},
        {"level 10 opens role training",
         10,
         json::object(),
         false,
         {"mailUnlocked", "taskUnlock", "cardFragmentA", "roleTrainUnlocked"}},
        {"level 12 opens the ladder",
         12,
         json::object(),
         false,
         {"mailUnlocked", "taskUnlock", "cardFragmentA", "roleTrainUnlocked", "ladderFightUnlocked"}},
        {"level 15 opens free fight without its guide",
         15,
         json::object(),
         false,
         {"mailUnlocked", "taskUnlock", "cardFragmentA", "roleTrainUnlocked", "ladderFightUnlocked", "shieldUnlocked",
          "cardFragmentS", "arenaFightUnlocked", "freeFightUnlocked"}},
        {"level 20 opens berserk",
         20,
         json::object(),
         false,
         {"mailUnlocked", "taskUnlock", "cardFragmentA", "roleTrainUnlocked", "ladderFightUnlocked", "shieldUnlocked",
          "cardFragmentS", "arenaFightUnlocked", "freeFightUnlocked", "crazyUnlocked"}},
        {"guide steps",
         1,
         {{GuideList::GUIDE_CARD_UP_UNLOCK, 5},
          {GuideList::GUIDE_CARD_EDIT_UNLOCK, 1},
          {GuideList::GUIDE_CARD, 1},
          {GuideList::GUIDE_EIGHT_UNLOCKED, 1},
          {GuideList::GUIDE_SHOP, 1},
          {GuideList::FIRST_IN, 1},
          {GuideList::GUIDE_AUTO_BATTLE, 1},
          {GuideList::GUIDE_FREE_FIGHT, 1}},
         false,
         {"mailUnlocked", "cardUpUnlocked", "cardEditUnlocked", "cardUnlocked", "cardEightUnlocked", "shopUnlocked",
          "storyUnLocked", "fightBtnUnlocked", "showAchMsgUnlocked", "freeFightUnlocked"}},
        {"steps at 0 pass nothing", 1, {{GuideList::GUIDE_SHOP, 0}, {GuideList::FIRST_IN, 0}}, true, {"mailUnlocked"}},
        {"hero chosen, switch on", 1, {{GuideList::GUIDE7, 1}}, true, {"mailUnlocked", "noticeUnlocked"}},
        {"level 3 reached, switch on", 1, {{GuideList::GUIDE7_a, 1}}, true, {"mailUnlocked", "noticeUnlocked"}},
        {"hero chosen, switch off", 1, {{GuideList::GUIDE7, 1}}, false, {"mailUnlocked"}},
    };
    for (const auto& c : cases) {
        // A static that outlives the case, so it is set anew before every login instead of being
        // inherited from the row above.
        BreakFruitManager::isValid = c.featureSwitch;
        login(c.level, c.steps);
        EXPECT_EQ(raised(b()), c.expected) << c.what;
    }
}

TEST_F(Unlocks, RaisedFlagsStayUntilInitButTheSwitchAndTasksFollowTheirSources) {
    BreakFruitManager::isValid = true;
    login(15, {{GuideList::GUIDE7, 1}});
    EXPECT_TRUE(b().noticeUnlocked());
    EXPECT_TRUE(b().shieldUnlocked());
    // Level 3 is below both the 15 that opened the shield and the 4 that opens tasks. The
    // recompute keeps the first flag and takes the second down, so the two follow different rules.
    setLevel(3);
    BreakFruitManager::isValid = false;
    b().unlockButton();
    EXPECT_TRUE(b().shieldUnlocked()) << "a level flag stays up";
    EXPECT_FALSE(b().noticeUnlocked());
    EXPECT_FALSE(b().taskUnlock());
    b().init();
    // Read straight after init with no unlockButton between, which shows that the mail flag does
    // not depend on a recompute.
    EXPECT_EQ(raised(b()), std::set<std::string>{"mailUnlocked"});
}

// A loss raises threeLoseUnlocked only while the card upgrade guide is early enough, and raising
// it uses the loss up. Starting at step 3 with a loss, the flag goes up and isLosing falls back to
// false. Starting at 4, nextGuide makes it 5, the flag stays down and the loss remains set.
TEST_F(Unlocks, LostBattleRule) {
    struct Case {
        int upgradeStep;  // of "gudie_card_up_unlock" before the chapter map passes one more
        bool losing;
        bool threeLose, losingAfter;
    };
    for (Case c : {Case{3, true, true, false}, Case{4, true, false, true}, Case{6, true, false, true},
                   Case{3, false, false, false}}) {
        login(5, {{GuideList::GUIDE_CARD_UP_UNLOCK, c.upgradeStep}});
        // Set after login, because the unlockButton call in there could already use up the loss.
        // It also overwrites a loss left over from the case before.
        b().setIsLosing(c.losing);
        // No unlockButton call follows, so the result has to come from passing the guide step
        // alone.
        GuideService::inst().nextGuide(GuideList::GUIDE_CARD_UP_UNLOCK);
        EXPECT_EQ(b().threeLoseUnlocked(), c.threeLose) << "step " << c.upgradeStep << " losing " << c.losing;
        EXPECT_EQ(b().isLosing(), c.losingAfter) << "step " << c.upgradeStep;
    }
    // The deck overview clears it; the next recompute without a loss keeps it down.
    login(5, {{GuideList::GUIDE_CARD_UP_UNLOCK, 3}});
    b().setIsLosing(true);
    b().unlockButton();
    ASSERT_TRUE(b().threeLoseUnlocked());
    b().setThreeLoseUnlocked(false);
    // The first recompute already consumed the loss, so this one finds no reason to raise the flag
    // again.
    b().unlockButton();
    EXPECT_FALSE(b().threeLoseUnlocked());
}

TEST_F(Unlocks, LevelUpMessages) {
    std::vector<int> roleTrainEvents;
    int heard = 0;
    auto l = platform::listener([&] { ++heard; });
    CEventBus::sharedBus().addEventListener(ButtonService::ROLETRAIN_UNLOCK, l);
    struct Case {
        int level;
        std::vector<std::string> shown;
        int roleTrainEvent;
    };
    // The package texts are taken from the table itself, so editing their wording there does not
    // break the expectations.
    const json dic = table("xdataDic");
    // The order of texts within a row counts, as at level 11 with its two packages. Level 12 opens
    // the ladder flag yet shows nothing, so a new flag does not imply a message.
    const std::vector<Case> cases = {
        {10, {"角色培养功能解锁"}, 1},
        {12, {}, 0},
        {8, {"卡牌合成、卡牌分解功能解锁"}, 0},
        {11, {dic["package_10131_desc"].get<std::string>(), dic["package_10132_desc"].get<std::string>()}, 0},
        {15, {"圣光解锁", "S卡牌合成功能解锁"}, 0},
        {16, {dic["package_10133_desc"].get<std::string>()}, 0},
        {20, {"狂化功能解锁"}, 0},
        {21, {dic["package_10134_desc"].get<std::string>()}, 0},
        {26, {dic["package_10135_desc"].get<std::string>()}, 0},
        {5, {}, 0},
    };
    for (const auto& c : cases) {
        login(c.level, json::object());
        // Drops what the login itself produced. What is counted comes from the next two calls
        // together, so at level 10 they must fire the role training event once, not twice.
        messages.clear();
        heard = 0;
        b().unlockButton();
        b().showUnlockInfo(c.level);
        EXPECT_EQ(messages, c.shown) << "level " << c.level;
        EXPECT_EQ(heard, c.roleTrainEvent) << "level " << c.level;
    }
    // The listener holds a reference to the local heard, so it must leave the shared bus before
    // this function returns.
    CEventBus::sharedBus().removeEventListener(ButtonService::ROLETRAIN_UNLOCK, l);
}

TEST_F(Unlocks, TaskFlagAtLevelFourAndAfter) {
    login(3, json::object());
    EXPECT_FALSE(b().taskUnlock());
    // The stored level is still 3 and nothing is recomputed here, so the level passed in is enough
    // to raise the task flag.
    b().showUnlockInfo(4);
    EXPECT_TRUE(b().taskUnlock());
    setLevel(5);
    b().unlockButton();
    b().showUnlockInfo(5);
    EXPECT_TRUE(b().taskUnlock());
}

TEST_F(Unlocks, LevelsWrittenAsTextsOrNumbersCompareAsNumbers) {
    // As texts, "9" is above "10" and "100" below "12".
    putTable("xdata", json::array({{{"id", "a"}, {"level", 1}},
                                   {{"id", "b"}, {"level", 1}},
                                   {{"id", "ladder"}, {"level", "10"}},
                                   {{"id", "c"}, {"level", 1}},
                                   {{"id", "role"}, {"level", 100}},
                                   {{"id", "crazy"}, {"level", "100"}},
                                   {{"id", "shield"}, {"level", " 9 "}},
                                   {{"id", "fragA"}, {"level", "x"}}}));
    // At level 9 the text "10" must keep the ladder shut, while " 9 " with its spaces still reads
    // as 9 and opens the shield. The table ends at fragA, which leaves S fragments and the arena
    // without a row.
    login(9, json::object());
    EXPECT_FALSE(b().ladderFightUnlocked());
    EXPECT_TRUE(b().shieldUnlocked());
    EXPECT_FALSE(b().roleTrainUnlocked());
    EXPECT_FALSE(b().crazyUnlocked());
    EXPECT_FALSE(b().cardFragmentA()) << "an unreadable level opens nothing";
    EXPECT_FALSE(b().cardFragmentS()) << "a missing row leaves its flag down";
    EXPECT_FALSE(b().arenaFightUnlocked());
    // Reaching the number is enough: 10 against "10" opens the ladder.
    setLevel(10);
    b().unlockButton();
    EXPECT_TRUE(b().ladderFightUnlocked());
}

TEST_F(Unlocks, AShortOrMissingTableNeverCrashes) {
    putTable("xdata", json::array({{{"id", "1"}, {"level", 1}}}));
    putTable("xdataDic", json("broken"));
    // Level 30 is above the 12 and 15 that open these flags with the full table, so they stay down
    // for want of rows and not for want of level.
    login(30, json::object());
    EXPECT_FALSE(b().ladderFightUnlocked());
    EXPECT_FALSE(b().shieldUnlocked());
    b().showUnlockInfo(30);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Unlocks, ASecondInstanceIsRefused) {
    // Makes sure the one instance exists, so the constructor below has something to collide with.
    b();
    try {
        ButtonService second;
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Singlenton Error.");
    }
}

}  // namespace
