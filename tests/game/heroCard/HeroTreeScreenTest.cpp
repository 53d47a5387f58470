// The hero's skill tree: what the module waits for before the frame shows,
// the failures that show no frame, the lock states and requirement lines of
// the nodes, learning a skill and what it moves (levels, counters, bars,
// pool), the refused level-ups, the shop, the close and the reference shot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/module/heroCard/CModuleHeroCardUpgrade.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/heroCard/tree/CardHeroQuestionLvUp.h"
#include "game/ui/heroCard/tree/CardHeroShowSkillInfo.h"
#include "game/ui/heroCard/tree/CardHeroUpgradeSkillView.h"
#include "game/ui/heroCard/tree/CardHeroUpgradeView.h"
#include "game/ui/heroCard/tree/HeroCardSkillTreeNode.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using M = CModuleHeroCardUpgrade;
constexpr const char* LEVEL_UP = HeroCardSkillTreeNode::ROUTE_LEVEL_UP;

// Wraps the lookup that gives an empty string for a key it cannot find. A comparison between two
// such texts would pass on nothing, which is why one test asserts that the network error text is
// not empty before relying on it.
std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageStringOrEmpty(key); }
std::string skillName(int id) { return HeroCardDataManager::_getSkillNameById(id); }

// The hero card's levels by tree position from {skill id: level}.
json levelsOf(const std::map<int, int>& learned) {
    // The array has one slot per tree position, 16 in all, and starts unlearned. Skill ids are not
    // positions: {11: 1} puts a 1 in slot 0, because getIndexBySkillIdInSkillTree maps 11 to 0.
    // The ids passed in must therefore be known to the tree, as the index is used as it comes.
    json levels = json::array();
    for (int i = 0; i < 16; ++i) levels.push_back(0);
    for (const auto& [id, level] : learned)
        levels[static_cast<size_t>(HeroCardDataManager::getIndexBySkillIdInSkillTree(id))] = level;
    return levels;
}

// The hero as the server sends it. There is no card id in it, yet the entry without a parameter
// expects HERO_CARD_ID on the stored card, so the id has to come from the conversion and not from
// the reply.
json heroWire(const json& levels) {
    return {{"uid", 1},   {"level", 12},  {"cardmaxlevel", 3}, {"leadership", 4}, {"power", 5},
            {"photo", 1}, {"groupid", 0}, {"elementalid", 1},  {"rarity", 5},     {"skillTree", levels}};
}

// Fixture that puts a tree module between scripted server replies and a recorded shop. Tests set
// the account and hero first, then enter, because the entry draws the frame from that state. The
// scene pushed in SetUp is what must be running again after a close or a failed entry.
class HeroTreeScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be checked here before the rest builds on it.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card_hero_upgrade.bundle"}));
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The shop has its own tests; here only how the tree enters it counts.
        shop = test::replaceWithRecorder(modules, CardHeroUpgradeView::SHOP_MODULE);
        ASSERT_TRUE(shop);
        // Both counters are static and outlive a test. Left over from an earlier one they would
        // lower the exp pool, which is exp less both of them.
        CHeroCard::attriCostExp = 0;
        CHeroCard::skillCostExp = 0;
        HeroCardDataManager::reset();
        // Connected before any entry: a request without a connection fails at once.
        scripted();
        // The data module is entered before setAccount writes its first figures into it.
        CEngine::enterDataModule("CDataUserInfo");
        setAccount(100000, 888);
        setHeroLevels({});
        // Kept in a member so that tests can compare the running scene with this very object.
        starter = std::make_shared<QCpuLayerScene>("growthScreen");
        QELDirector::o().pushScene(starter);
        advance(10);
    }
    void TearDown() override {
        // A test may have read a table of its own.
        HeroCardDataManager::reset();
        hero.reset();
        account.reset();
        test::GameUiTest::TearDown();
    }

    static void setAccount(double exp, double diamond) {
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"exp", exp}, {"diamond", diamond}, {"coin", 10}});
    }
    // The working hero card, as the growth screen leaves it.
    void setHeroLevels(const std::map<int, int>& learned) {
        // Makes a new record on each call, so a test that changes the levels must call this before
        // withParameter() or open(), which hand over whatever hero points to then. The false
        // stores the card without announcing it, which keeps the set-up out of the announcements a
        // test counts.
        hero = std::make_shared<CHeroCardInfo>();
        hero->initWithData(heroWire(levelsOf(learned)));
        heroModule()->setCard(hero->convertToCard(), false);
    }
    static CHeroCard* heroModule() {
        return CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard");
    }
    // Reads the card held by the data module and not the fixture's hero, so it shows what a
    // level-up really stored.
    static json heroLevels() { return heroModule()->card()->get("skillTree"); }
    static M* module() { return CEngine::sharedEngine().moduleManager().getModuleAs<M>(M::NAME); }
    // view(), tree() and node() follow pointers that exist once the frame shows. Call the last two
    // after open() or after an assertion on module()->view().
    CardHeroUpgradeView* view() { return module()->view().get(); }
    CardHeroUpgradeSkillView* tree() { return view()->skillView(); }
    HeroCardSkillTreeNode* node(int id) { return tree()->node(id); }
    static bool loadingShown() {
        return CEngine::sharedEngine().moduleManager().getModule("CModuleNetworkLoading")->isEnter();
    }

    json withParameter() {
        // No figures are put into the account here. The exp and diamonds that the tests expect on
        // the frame are those setAccount gave to CDataUserInfo. Both objects are held by the
        // fixture, so they live on while the module is entered.
        account = std::make_shared<CAccountInfo>();
        return {{"heroCard", ParamRef::ref(hero)}, {"playerData", ParamRef::ref(account)}};
    }
    static json costReply(double attri, double skill) {
        // The two values end up in CHeroCard::attriCostExp and CHeroCard::skillCostExp, and both
        // are taken off the account's exp to give the pool.
        return {{"code", 200}, {"costExp", {{"attrcostexp", attri}, {"skillcostexp", skill}}}};
    }
    static json achievementsReply(const std::vector<int>& ids) {
        json list = json::array();
        for (int id : ids) list.push_back({{"aid", id}, {"dispatched", 1}});
        return {{"code", 200}, {"achData", list}};
    }
    // Enters with the hero handed over, answers both requests and turns the loop until the frame shows.
    void open(const std::vector<int>& achievements = {}, double attri = 0, double skill = 0) {
        // The answers are registered before the entry because the requests go out as part of it. A
        // test that wants to see the state between the replies enters by itself and calls reply()
        // instead.
        scripted().onRequest(M::ROUTE_COST_EXP, costReply(attri, skill));
        scripted().onRequest(M::ROUTE_ACHIEVEMENTS, achievementsReply(achievements));
        CEngine::enterModule(M::NAME, withParameter());
        // Stops at the first turn with a frame and gives up after 50 turns of advance(20), so a
        // frame that does not come fails the assertion below instead of hanging the run.
        for (int i = 0; i < 50 && !module()->view(); ++i) advance(20);
        // This ends open() but not its caller, hence the ASSERT_NO_FATAL_FAILURE around the calls.
        // Without it a test would go on and use a null view.
        ASSERT_TRUE(module()->view()) << "the skill tree did not show";
        advance(50);
    }
    // Covers the whole test so far, in sending order. Nothing is cleared between steps or loop
    // rounds, so an expected count includes earlier sends.
    std::vector<json> sentOf(const std::string& route) {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == route) out.push_back(s.msg);
        return out;
    }
    std::string text(const std::string& path) { return ui().text(path).value_or("<none>"); }
    std::string frameText(const std::string& part) { return text("CardHeroUpgradeView/**/" + part); }
    double width(const std::string& path) {
        auto* n = ui().find(path);
        // -1 marks a path that was not found. An empty bar has width 0, and the two must stay
        // distinct for the tests that expect 0.
        return n ? n->width() : -1;
    }
    // Reads the look of the node, any filter on its clip, while locked() reads its state. Tests
    // check both, as one could change without the other.
    bool grey(int id) { return !node(id)->clip()->filters().empty(); }
    bool tapNode(int id) { return ui().tap("CardHeroUpgradeView/**/skill" + std::to_string(id)); }
    platform::display::TextField* field(const std::string& path) {
        // Null when nothing lies at the path or when it is not a text field, so callers assert
        // before they read text or colour.
        return dynamic_cast<platform::display::TextField*>(ui().find(path));
    }
    // Taps the node, confirms the question and gives back what was sent.
    void learn(int id) {
        // Works for a node that is open and not yet full, since others bring up the info dialog
        // instead of the question. No reply is given here: if a request went out it is still
        // waiting afterwards, and the caller answers it or looks it up with sentOf().
        ASSERT_TRUE(tapNode(id)) << ui().lastFailure();
        advance(50);
        ASSERT_TRUE(CardHeroQuestionLvUp::last()) << "no level-up question";
        ASSERT_TRUE(ui().tap("CardHeroQuestionLvUp/**/confirm_btn")) << ui().lastFailure();
        advance(50);
    }

    std::shared_ptr<test::RecordingModule> shop;
    std::shared_ptr<QCpuLayerScene> starter;
    std::shared_ptr<CHeroCardInfo> hero;
    std::shared_ptr<CAccountInfo> account;
};

// No answers are registered beforehand, so each reply is given by hand and the state in between
// can be seen. The hero request must not appear among the routes, because the record came as a
// parameter.
TEST_F(HeroTreeScreen, WithTheHeroHandedOverOnlyTheSpentExpAndAchievementsAreAskedAndTheFrameWaitsForBoth) {
    CEngine::enterModule(M::NAME, withParameter());
    advance(50);
    EXPECT_EQ(scripted().routesSent(), (std::vector<std::string>{M::ROUTE_COST_EXP, M::ROUTE_ACHIEVEMENTS}));
    EXPECT_EQ(sentOf(M::ROUTE_COST_EXP), (std::vector<json>{json::object()}));
    EXPECT_EQ(sentOf(M::ROUTE_ACHIEVEMENTS), (std::vector<json>{json::object()}));
    EXPECT_TRUE(module()->heroLoaded());
    // Compares the pointers, so an equal copy would not pass.
    EXPECT_EQ(module()->heroCard(), hero) << "the growth screen's own record is used";
    EXPECT_TRUE(loadingShown());

    ASSERT_TRUE(scripted().reply(M::ROUTE_COST_EXP, costReply(1000, 2000)));
    advance(50);
    EXPECT_EQ(CHeroCard::attriCostExp, 1000u);
    EXPECT_EQ(CHeroCard::skillCostExp, 2000u);
    // One of the two replies is not enough. The overlay has to stay up as well, or the player
    // could act on a half-loaded screen.
    EXPECT_FALSE(module()->view()) << "the achievements are still out";
    EXPECT_TRUE(loadingShown());

    ASSERT_TRUE(scripted().reply(M::ROUTE_ACHIEVEMENTS, achievementsReply({34, 6})));
    advance(50);
    ASSERT_TRUE(module()->view());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_EQ(module()->achievementIds(), (std::vector<int>{34, 6}));
    // 100000 exp less 1000 and 2000 spent leaves 97000. The total beside it is not reduced, and
    // the bar mask takes the same share of its 382 width: 382 * 0.97 = 370.54.
    EXPECT_EQ(frameText("exp_pool_text"), "97000");
    EXPECT_EQ(frameText("all_exp_value_text"), "/ 100000");
    EXPECT_EQ(frameText("diamondText"), "888");
    EXPECT_NEAR(width("CardHeroUpgradeView/**/expbar/barMask"), 382 * 0.97, 0.01);
    EXPECT_EQ(tree()->nodes().size(), 16u);
}

TEST_F(HeroTreeScreen, WithoutAParameterTheHeroIsAskedAndStoredWithoutAnnouncementBeforeTheFrame) {
    // Empties the stored card, so the levels checked at the end can come from the reply alone.
    heroModule()->setCard(Card(), false);
    // The reference is to a live list that grows as events arrive. It is taken before the entry so
    // that an announcement during loading would be seen.
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    scripted().onRequest(M::ROUTE_COST_EXP, costReply(0, 0));
    scripted().onRequest(M::ROUTE_ACHIEVEMENTS, achievementsReply({}));
    CEngine::enterModule(M::NAME);
    advance(50);
    ASSERT_EQ(sentOf(M::ROUTE_HERO_CARD).size(), 1u);
    EXPECT_FALSE(module()->view()) << "the hero is still out";
    ASSERT_TRUE(scripted().reply(M::ROUTE_HERO_CARD, {{"code", 200}, {"heroCard", heroWire(levelsOf({{11, 2}}))}}));
    advance(50);
    ASSERT_TRUE(module()->view());
    EXPECT_TRUE(announced.empty()) << "stored without announcement";
    EXPECT_EQ(heroModule()->card()->cardid(), CHeroCardInfo::HERO_CARD_ID);
    EXPECT_EQ(heroLevels(), levelsOf({{11, 2}}));
    EXPECT_EQ(node(11)->level(), 2);
    // Two is the highest level of skill 11, so the node counts as full, and having skill 11 also
    // satisfies what skill 12 needs.
    EXPECT_TRUE(node(11)->maxed());
    EXPECT_FALSE(grey(12)) << "skill 11 is learned";
}

// One way for an entry to fail. The other two requests are answered well, so the outcome can be
// put down to this reply.
struct FailedEntry {
    const char* what;
    const char* route;  // the request whose reply fails
    json reply;
    std::string message;  // the message box shown, "" for none
};

TEST_F(HeroTreeScreen, AFailedRequestShowsNoFrameLiftsTheOverlayAndLeavesNoModuleEntered) {
    // An errcode counts as a failure by being there, even when it is 0. Only the spent-exp request
    // speaks to the player: with the server's errmsg if there is one, otherwise with the network
    // text. The hero and the achievements fail silently, even when an errmsg came along.
    const std::vector<FailedEntry> cases = {
        {"the server's message", M::ROUTE_COST_EXP, {{"errcode", 500}, {"errmsg", "服务器忙"}}, "服务器忙"},
        {"a lost connection", M::ROUTE_COST_EXP, {{"errcode", 202}}, lang(M::NETWORK_ERROR_KEY)},
        {"an errcode of 0 still fails", M::ROUTE_COST_EXP, {{"errcode", 0}, {"errmsg", "失败"}}, "失败"},
        {"the hero", M::ROUTE_HERO_CARD, {{"errcode", 203}}, ""},
        {"the achievements", M::ROUTE_ACHIEVEMENTS, {{"errcode", 500}, {"errmsg", "不显示"}}, ""},
    };
    // An empty text here would equal the "" that stands for no message box, and the
    // lost-connection case would then prove nothing.
    ASSERT_FALSE(lang(M::NETWORK_ERROR_KEY).empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Entered without a parameter, so that the hero request goes out too and all three routes
        // can be made to fail.
        CEngine::enterModule(M::NAME);
        advance(50);
        // The good replies go first. The frame is then held back by the one request still open,
        // and its failure has to undo an entry that was otherwise complete.
        for (const char* route : {M::ROUTE_COST_EXP, M::ROUTE_HERO_CARD, M::ROUTE_ACHIEVEMENTS})
            if (std::string(route) != c.route)
                scripted().reply(route, route == std::string(M::ROUTE_COST_EXP) ? costReply(0, 0)
                                        : route == std::string(M::ROUTE_ACHIEVEMENTS)
                                            ? achievementsReply({})
                                            : json{{"heroCard", heroWire(levelsOf({}))}});
        ASSERT_TRUE(scripted().reply(c.route, c.reply));
        advance(100);
        EXPECT_FALSE(module()->view());
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(ui().shownMessage(), c.message);
        while (ui().tap("MessageBox/**/msg")) advance(50);
        // Whatever is still out comes back to nobody.
        for (const char* route : {M::ROUTE_COST_EXP, M::ROUTE_HERO_CARD, M::ROUTE_ACHIEVEMENTS})
            while (scripted().reply(route, json{{"code", 200}})) advance(10);
        // Late replies to an entry that was given up must not bring the frame up after all.
        // Draining them also keeps them from being taken for replies to the next round's requests.
        EXPECT_FALSE(module()->view());
    }
}

// The failure comes without any reply, from the sending itself. The connection is closed after
// SetUp, so the hero and account are in place and the missing connection is the one thing that
// differs.
TEST_F(HeroTreeScreen, AnEntryWithoutConnectionFailsAtOnceAndLeavesNoModuleEntered) {
    scripted().close();
    advance(50);
    CEngine::enterModule(M::NAME, withParameter());
    advance(100);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(module()->view());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    EXPECT_EQ(ui().shownMessage(), lang(M::NETWORK_ERROR_KEY));
}

// A locked skill, the state that locks it and the lines its info dialog must show, in their order
// on screen.
struct LockCase {
    int skill;
    std::map<int, int> learned;
    std::vector<int> achievements;
    // The condition lines: the text after the number and whether it is met.
    std::vector<std::pair<std::string, bool>> lines;
};

TEST_F(HeroTreeScreen, LockedNodesAreGreyAndTheirInfoListsEachRequirementNumberedAndMarked) {
    // The two spaces are part of the expected line. For skill 13 the first line is "1." + this
    // prefix + the name of skill 12 + the done text, and the second ends in the undone text
    // because skill 32 is not learned.
    const std::string skill = lang("HEROCARD_MSG_LV_UP_SKILL") + "  ";
    const std::string ach = lang("HEROCARD_MSG_FINISH_ACHIV") + "  ";
    // Each case has one requirement met and one not, so a single unmet one must be enough to lock
    // the node. Where an achievement is required its line comes before the skill's, as with skill
    // 14: achievement 6 first, then skill 13.
    const std::vector<LockCase> cases = {
        {13, {{11, 1}, {12, 1}}, {}, {{skill + skillName(12), true}, {skill + skillName(32), false}}},
        {14, {{11, 1}, {12, 1}}, {6}, {{ach + lang("ACH_DESC_6"), true}, {skill + skillName(13), false}}},
        {24, {{21, 1}, {22, 1}, {23, 1}}, {}, {{ach + lang("ACH_DESC_34"), false}, {skill + skillName(23), true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill));
        setHeroLevels(c.learned);
        ASSERT_NO_FATAL_FAILURE(open(c.achievements));
        EXPECT_TRUE(node(c.skill)->locked());
        EXPECT_TRUE(grey(c.skill));
        ASSERT_TRUE(tapNode(c.skill)) << ui().lastFailure();
        advance(50);
        // Tapping a locked node must not lead to a level-up request. As the sent list runs over
        // the loop, this holds for the earlier cases too.
        EXPECT_TRUE(sentOf(LEVEL_UP).empty());
        const std::string dlg = "CardHeroShowSkillInfo/**/";
        EXPECT_EQ(text(dlg + "skill_name"), skillName(c.skill));
        auto* state = field(dlg + "indlg_curstate/desp");
        ASSERT_TRUE(state);
        EXPECT_EQ(state->text(), lang("HEROCARD_MSG_IS_LOCK"));
        EXPECT_EQ(state->color(), CardHeroShowSkillInfo::LOCK_COLOR);
        EXPECT_TRUE(ui().visible(dlg + "indlg_activecond/cond_1"));
        EXPECT_TRUE(ui().visible(dlg + "indlg_activecond/cond_2"));
        // Two requirements fill two lines, and the unused third must be hidden and not just left
        // empty.
        EXPECT_FALSE(ui().visible(dlg + "indlg_activecond/cond_3"));
        auto* bg = dynamic_cast<platform::display::MovieClip*>(ui().find(dlg + "bg"));
        ASSERT_TRUE(bg);
        // Frame 1 is the background with room for the conditions. A full skill, which lists none,
        // uses frame 2.
        EXPECT_EQ(bg->currentFrame(), 1);
        // Starts below zero so that a first line at y 0 passes. After that each line must begin at
        // or under the bottom of the text before it, which catches a long text that wraps into the
        // next line.
        double lastBottom = -1;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            auto* line = field(dlg + "indlg_activecond/cond_" + std::to_string(k + 1));
            ASSERT_TRUE(line);
            const auto& [body, met] = c.lines[k];
            EXPECT_EQ(line->text(),
                      std::to_string(k + 1) + "." + body + lang(met ? "HEROCARD_MSG_IS_DONE" : "HEROCARD_MSG_UNDO"));
            // Compares two booleans, so it fails both when a met line lacks the colour and when an
            // unmet line has it.
            EXPECT_EQ(line->color() == CardHeroShowSkillInfo::MET_COLOR, met) << line->text();
            EXPECT_GE(line->y(), lastBottom) << "the lines overlap";
            lastBottom = line->y() + line->textHeight();
        }
        ASSERT_TRUE(ui().tap(dlg + "confirm_btn")) << ui().lastFailure();
        advance(50);
        EXPECT_FALSE(CardHeroShowSkillInfo::last());
        // The module is left before the next round, so that the next open() builds a new frame
        // from the new levels.
        CEngine::exitModule(M::NAME);
        advance(50);
    }
}

// Being full wins over being locked in the dialog. With {12: 1} alone the node is both, and the
// state must still read full, with no condition lines.
TEST_F(HeroTreeScreen, AFullSkillShowsTheFullStateInGreenWithoutConditionsEvenWhenLocked) {
    // Skill 12 learned; in the second case skill 11, which it needs, is not (a reset on the server's side).
    for (const auto& learned : std::vector<std::map<int, int>>{{{11, 2}, {12, 1}}, {{12, 1}}}) {
        SCOPED_TRACE(learned.size() == 2 ? "open" : "locked too");
        setHeroLevels(learned);
        ASSERT_NO_FATAL_FAILURE(open());
        ASSERT_TRUE(node(12)->maxed());
        // The map with one entry is the one without skill 11, so its size tells which case expects
        // a lock.
        EXPECT_EQ(node(12)->locked(), learned.size() == 1);
        ASSERT_TRUE(tapNode(12));
        advance(50);
        EXPECT_FALSE(CardHeroQuestionLvUp::last());
        const std::string dlg = "CardHeroShowSkillInfo/**/";
        EXPECT_EQ(text(dlg + "skill_effect"),
                  HeroCardSkillTreeNode::effectText(*HeroCardDataManager::getSkillUpgradeInfoByID(12), 1));
        auto* state = field(dlg + "indlg_curstate/desp");
        ASSERT_TRUE(state);
        EXPECT_EQ(state->text(), lang("HEROCARD_MSG_ALREAD_FULL"));
        EXPECT_EQ(state->color(), CardHeroShowSkillInfo::FULL_COLOR);
        EXPECT_FALSE(ui().visible(dlg + "indlg_activecond/cond_1"));
        auto* bg = dynamic_cast<platform::display::MovieClip*>(ui().find(dlg + "bg"));
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->currentFrame(), 2);
        EXPECT_TRUE(ui().tap(dlg + "confirm_btn")) << "the button lies on the short dialog: " << ui().lastFailure();
        advance(50);
        CEngine::exitModule(M::NAME);
        advance(50);
    }
}

TEST_F(HeroTreeScreen, ExpEqualToThePriceIsEnoughAndOneLessAsksNothing) {
    // Pool = exp less both counters.
    setAccount(33000 - 1, 0);
    // The first level of skill 11 costs 30000. With 1000 and 2000 spent, 32999 exp leaves a pool
    // of 29999, one short, and 33000 leaves exactly 30000.
    ASSERT_NO_FATAL_FAILURE(open({}, 1000, 2000));
    // The question comes up even though the pool is too small. The price is checked on confirming,
    // which is why learn() succeeds here and the refusal shows afterwards.
    ASSERT_NO_FATAL_FAILURE(learn(11));
    EXPECT_TRUE(sentOf(LEVEL_UP).empty());
    EXPECT_EQ(ui().shownMessage(), lang("HEROCARD_MSG_NOT_ENOUGH_EXP"));
    EXPECT_FALSE(loadingShown());
    while (ui().tap("MessageBox/**/msg")) advance(50);

    // Changed while the frame is open. The check has to use the account's present figures, not
    // those the frame was drawn with.
    setAccount(33000, 0);
    ASSERT_NO_FATAL_FAILURE(learn(11));
    // A single entry also shows that the refused try before it sent nothing. The overlay stays up
    // below because this request is not answered.
    EXPECT_EQ(sentOf(LEVEL_UP), (std::vector<json>{{{"skillId", 11}}}));
    EXPECT_TRUE(loadingShown());
}

TEST_F(HeroTreeScreen, LearningSkill11RaisesItsLevelTheSpentExpTheRedBarAndFreesSkill12) {
    // With 5000 already spent the pool starts at 95000. That makes the sums after learning tell
    // adding to the counter from overwriting it: 5000 + 30000 = 35000 spent, 65000 left.
    ASSERT_NO_FATAL_FAILURE(open({}, 0, 5000));
    EXPECT_EQ(frameText("exp_pool_text"), "95000");
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/redbar/barMask"), 0);
    EXPECT_TRUE(grey(12));
    ASSERT_TRUE(tapNode(11));
    advance(50);
    EXPECT_EQ(text("CardHeroQuestionLvUp/**/skill_name"), skillName(11));
    EXPECT_EQ(text("CardHeroQuestionLvUp/**/need_exp"), "30000 EXP");
    EXPECT_EQ(text("CardHeroQuestionLvUp/**/next_effect"),
              HeroCardSkillTreeNode::effectText(*HeroCardDataManager::getSkillUpgradeInfoByID(11), 1));
    ASSERT_TRUE(ui().tap("CardHeroQuestionLvUp/**/confirm_btn"));
    advance(50);
    // Both lists are taken before the reply, as the level-up must announce the card and the spent
    // exp exactly once each.
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    const auto& costUpdates = heard(CEventConsts::KCostExpUpdate);
    // Success is told by the status "ok"; there is no code in this reply. The reverse, a code of
    // 200 without a status, is among the refusals in the next test.
    ASSERT_TRUE(scripted().reply(LEVEL_UP, {{"status", "ok"}}));
    advance(50);
    EXPECT_FALSE(loadingShown());
    // Slot 0 belongs to skill 11.
    EXPECT_EQ(heroLevels()[0], 1);
    EXPECT_EQ(CHeroCard::skillCostExp, 35000u);
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(costUpdates.size(), 1u);
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/redbar/barMask"), 160);
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/bluebar/barMask"), 0);
    EXPECT_FALSE(grey(12));
    EXPECT_FALSE(node(12)->locked());
    EXPECT_EQ(node(11)->level(), 1);
    // After a level the node must carry the price of the next one, or a second purchase would be
    // checked against the old 30000.
    EXPECT_EQ(node(11)->needExp(), 50000) << "the next level's price";
    EXPECT_EQ(frameText("exp_pool_text"), "65000");
    EXPECT_EQ(frameText("all_exp_value_text"), "/ 100000");
    EXPECT_NEAR(width("CardHeroUpgradeView/**/expbar/barMask"), 382 * 0.65, 0.01);
    auto* stars = dynamic_cast<platform::display::MovieClip*>(ui().find("CardHeroUpgradeView/**/skill11/_StarLvMC"));
    ASSERT_TRUE(stars);
    // The label is looked up by the frame the clip stands on, so the check does not depend on
    // frame numbers. Skill 11 has one of its two levels here.
    EXPECT_EQ(stars->frameLabels().at(stars->currentFrame()), "lv21");
}

struct RefusedCase {
    const char* what;
    json reply;
    std::string message;
};

// Refusals come in two kinds. With an errcode the game's own text is shown, unlike at entry, where
// the server's errmsg is used. Without one, anything but the status "ok" gives the fixed "fail!".
TEST_F(HeroTreeScreen, ARefusedLevelUpChangesNothingAndSaysWhy) {
    const std::vector<RefusedCase> cases = {
        {"an errcode", {{"errcode", 500}, {"errmsg", "不显示这句"}}, lang("CARD_UPGRADE_ERR")},
        {"a time-out", {{"errcode", 203}}, lang("CARD_UPGRADE_ERR")},
        {"a reply that is not ok", {{"status", "no"}}, "fail!"},
        {"no status", {{"code", 200}}, "fail!"},
    };
    // Opened once for all cases. Each round can only ask for skill 21 again if the refusal before
    // it left the node at level 0 and lifted the overlay.
    ASSERT_NO_FATAL_FAILURE(open());
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(learn(21));
        ASSERT_TRUE(scripted().reply(LEVEL_UP, c.reply));
        advance(50);
        EXPECT_EQ(ui().shownMessage(), c.message);
        EXPECT_NE(ui().shownMessage(), "不显示这句");
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(heroLevels(), levelsOf({}));
        // The spent exp must not be booked before the server agrees, otherwise the pool would
        // shrink for a level that was never granted.
        EXPECT_EQ(CHeroCard::skillCostExp, 0u);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(frameText("exp_pool_text"), "100000");
        while (ui().tap("MessageBox/**/msg")) advance(50);
    }
}

TEST_F(HeroTreeScreen, BarsStayWithinTheirTrackAndSkill41BelongsToNone) {
    // Nearly the whole first branch is learned, to push the red bar to its limit. Skill 21 alone
    // gives the blue bar its 160. Skill 41 is learned as well, and the purple bar at 0 shows that
    // it is not counted there.
    setHeroLevels({{11, 2}, {12, 1}, {13, 2}, {14, 2}, {15, 1}, {21, 1}, {41, 1}});
    ASSERT_NO_FATAL_FAILURE(open({6, 60}));
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/redbar/barMask"), CardHeroUpgradeSkillView::BAR_TRACK);
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/bluebar/barMask"), 160);
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/purplebar/barMask"), 0);
    auto* crown = dynamic_cast<platform::display::MovieClip*>(ui().find("CardHeroUpgradeView/**/skill15/_StarLvMC"));
    ASSERT_TRUE(crown);
    EXPECT_EQ(crown->frameLabels().at(crown->currentFrame()), "lvMAX11");
}

// Zero means different things in two columns: in needskillid1 and needskillid2 it is no
// requirement, in achievementid it is the achievement with id 0. Skill 11 is therefore locked
// until 0 is among the finished ones, while skill 12 with -1 is open in both rounds.
TEST_F(HeroTreeScreen, AnAchievementIdOf0IsARequirementAndOnlyANegativeOneIsNone) {
    json table = json::parse(R"([
      {"id": "11", "skilltype": "11", "maxlevel": "2", "level1exp": "30000", "level2exp": "50000",
       "skilllevel1value_1": "3", "needskillid1": "0", "needskillid2": "0", "achievementid": "0"},
      {"id": "12", "skilltype": "3", "maxlevel": "1", "level1exp": "100000", "needskillid1": "0",
       "needskillid2": "0", "achievementid": "-1"}])");
    putTable("heroCardSkillActive", table);
    // Drops what was already read, so that the lookups after this use the table just put in place.
    // TearDown does the same to keep this table out of the next test.
    HeroCardDataManager::reset();
    setHeroLevels({});
    for (const auto& [finished, locked] : std::vector<std::pair<std::vector<int>, bool>>{{{}, true}, {{0}, false}}) {
        SCOPED_TRACE(finished.empty() ? "nothing finished" : "achievement 0 finished");
        ASSERT_NO_FATAL_FAILURE(open(finished));
        EXPECT_EQ(node(11)->locked(), locked);
        EXPECT_EQ(grey(11), locked);
        EXPECT_FALSE(node(12)->locked());
        CEngine::exitModule(M::NAME);
        advance(50);
    }
}

TEST_F(HeroTreeScreen, ThePoolIsNeverTakenAs32BitsAndNoExpGivesAnEmptyBar) {
    // 3000000000 is above 2147483647, the largest signed 32-bit value, and would turn negative if
    // narrowed. Large figures are shortened with a unit: 30 times 100 million here, and 25 times
    // ten thousand for the 250000 diamonds.
    setAccount(3000000000.0, 250000);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(frameText("exp_pool_text"), "30" + lang("UNIT_YI"));
    EXPECT_EQ(frameText("all_exp_value_text"), "/ 30" + lang("UNIT_YI"));
    EXPECT_EQ(frameText("diamondText"), "25" + lang("UINT_WAN"));
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/expbar/barMask"), CardHeroUpgradeView::EXP_BAR_WIDTH);
    CEngine::exitModule(M::NAME);
    advance(50);

    // With a total of 0 there is no share to work out, and the pool is below zero: 0 - 100 = -100.
    // The text shows the negative figure, while the bar must come out at 0 and not at a negative
    // or undefined width.
    setAccount(0, 0);
    ASSERT_NO_FATAL_FAILURE(open({}, 100, 0));
    EXPECT_EQ(frameText("exp_pool_text"), "-100");
    EXPECT_DOUBLE_EQ(width("CardHeroUpgradeView/**/expbar/barMask"), 0);
}

// The view takes over the new account at once, as its exp of 50000 shows, but redraws just the
// diamonds. The pool text keeps 100000, so the text on screen and the figure held can differ while
// the frame is open.
TEST_F(HeroTreeScreen, NewAccountFiguresRedrawTheDiamondsButNotThePool) {
    ASSERT_NO_FATAL_FAILURE(open());
    setAccount(50000, 999);
    advance(50);
    EXPECT_EQ(frameText("diamondText"), "999");
    EXPECT_EQ(frameText("exp_pool_text"), "100000");
    EXPECT_EQ(view()->account().exp, 50000);
}

TEST_F(HeroTreeScreen, TheShopOpensOverTheTreeAndCloseReturnsToTheGrowthScreen) {
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(ui().tap("CardHeroUpgradeView/**/buyBtn")) << ui().lastFailure();
    // The tree hands the shop no parameter. Its frame stays in place under the shop, since the
    // close button can still be tapped right after.
    EXPECT_EQ(shop->entered(), 1);
    EXPECT_TRUE(shop->lastEnter().is_null());
    ASSERT_TRUE(ui().tap("CardHeroUpgradeView/**/close_btn")) << ui().lastFailure();
    advance(50);
    EXPECT_FALSE(module()->isEnter());
    EXPECT_FALSE(module()->view());
    EXPECT_EQ(QELDirector::o().runningScene(), starter);
    // The frame no longer hears the bus.
    heroModule()->setCard(*heroModule()->card(), true);
    advance(50);
}

TEST_F(HeroTreeScreen, TheSkillTreeMatchesTheReference) {
    // The pool in the picture is 520000 - 20000 - 180000 = 320000, so the exp bar is partly
    // filled. The learned skills are spread over the branches to show full, open and locked nodes
    // together.
    setAccount(520000, 888);
    setHeroLevels({{11, 2}, {12, 1}, {21, 1}, {31, 1}, {32, 1}, {41, 1}});
    ASSERT_NO_FATAL_FAILURE(open({6}, 20000, 180000));
    advance(100);
    test::expectScreenLikeReference(ui(), "hero_skill_tree.png");
}

TEST_F(HeroTreeScreen, TheInfoDialogMatchesTheReference) {
    // Skill 14 needs achievement 6, which is finished, and skill 13, which is not learned. The
    // picture so holds one met and one unmet line.
    setHeroLevels({{11, 1}, {12, 1}});
    ASSERT_NO_FATAL_FAILURE(open({6}));
    ASSERT_TRUE(tapNode(14));
    advance(100);
    test::expectScreenLikeReference(ui(), "hero_skill_info.png");
}

TEST_F(HeroTreeScreen, TheLevelUpQuestionMatchesTheReference) {
    // Skill 13 needs skills 12 and 32. With both learned a tap brings up the question, not the
    // info dialog.
    setHeroLevels({{11, 1}, {12, 1}, {31, 1}, {32, 1}});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(tapNode(13));
    advance(100);
    test::expectScreenLikeReference(ui(), "hero_skill_levelup.png");
}

}  // namespace
}  // namespace zentrove
