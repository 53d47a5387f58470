// Quick chat and entrusting on the battle screen, on the virtual clock with a
// scripted server: the phrase panel made once, the phrase notify and the
// button's rest, chat pushes shown on the panel they name with the speaker's
// voice, pushes of another duel or of no panel ignored, bad phrase ids
// refused before any file is named, plain capped text, the bubble's timer
// ended with the screen, and the entrust and cancel-entrust paths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "game/battle/screen/BattleScreenMount.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/support/GameUiTest.h"
#include "game/ui/battle/BattleChat.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Round.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

using namespace zentrove;
using json = zentrove::Json;
using platform::display::DisplayObjectContainer;

namespace {

// Takes over the base constructors, so that mountBattleScreen can make this class from the art's
// clip. The using declaration makes the entrust step callable from outside the class.
class ChatBattleView : public BattleView {
public:
    using BattleView::_entrust;
    using BattleView::BattleView;
};

// One player's part of the duel record. The start figures equal the remaining ones (100 life, 10
// soldiers), so the duel begins unharmed. The gender matters here because it picks the voice of
// that player's phrases.
json side(const std::string& name, int uid, int gender) {
    json cards = json::array();
    // The place in the list is the card's slot. The four cards share groupid 1 and none is used
    // yet.
    for (int id : {2012, 2021, 2022, 2023})
        cards.push_back({{"cardid", id}, {"leadership", 5}, {"power", 10}, {"groupid", 1}, {"used", false}});
    return {{"name", name},     {"uid", uid},         {"nickname", name}, {"life", 100},      {"remainSoldierNum", 10},
            {"lifeStart", 100}, {"soldierStart", 10}, {"gender", gender}, {"cardList", cards}};
}

// The screen of one duel with its scene and GPU layer, rebuilt by build() as often as a test
// needs. The view must be disposed before it is replaced or dropped, because it listens to the
// server's pushes until then.
class BattleChatScreen : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the loading below would run on a half-made game.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"battle_normal.bundle", "battle_skill.bundle", "msgbox.bundle"}));
        ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"battle_normal", "smallcard"}));
        CEngine::enterDataModule("CDataUserInfo");
        CEngine::enterDataModule(CDataModuleDuel::NAME);
        // The uid 101 is the one build() gives to my side, whichever player name that is.
        CEngine::setData("CDataUserInfo", {{"uid", 101}, {"level", 30}});
        // The reply is an empty object, with no errcode in it. The handler keeps a copy of the
        // message before answering.
        scripted().onRequest("battle.battleHandler.chooseCardFight", [this](const json& msg) {
            choices.push_back(msg);
            return json::object();
        });
    }
    void TearDown() override {
        // The view may be null when SetUp or build failed early. It is disposed and released
        // first, while the services that the base TearDown takes down are still there.
        if (view) view->dispose();
        view.reset();
        GameUiTest::TearDown();
    }

    // Milliseconds of the virtual clock, the same scale as chooseStartTime. A round's window can
    // therefore be placed in the past by subtracting from this.
    double wallNow() { return static_cast<double>(platform::Runtime::current()->clock().wallMillis()); }

    // My side is player1 (gender 0), the opponent player2 (gender 1) unless told otherwise.
    void build(int battleType = 4, const std::string& me = "player1", const std::string& turn = "player2",
               double chooseStartTime = -1) {
        // The battle type is given twice, here and in the record below. Both are set anew on each
        // build, so a loop over types leaves nothing behind from the last one.
        BattleParams::setParams(json{{"battleType", battleType}});
        // The uids follow me while the genders stay with the names: with me as player2, player1
        // gets uid 202 and gender 0, player2 gets uid 101 and gender 1.
        const bool one = me == "player1";
        json record = {{"myPlayerName", me},
                       {"currentRound", 1},
                       {"duelid", "d-1"},
                       {"battleType", battleType},
                       {"player1", side("player1", one ? 101 : 202, 0)},
                       {"player2", side("player2", one ? 202 : 101, 1)}};
        // A negative chooseStartTime stands for the present moment, so the window is open for the
        // next 20 s. By default player2 chooses first, which keeps my own choosing out of the chat
        // tests.
        json round = {{"roundNum", 1},
                      {"state", 1},
                      {"myPlayerName", me},
                      {"firstPlayerName", turn},
                      {"chooseStartTime", chooseStartTime < 0 ? wallNow() : chooseStartTime},
                      {"chooseTotalTime", 20000}};
        auto d = std::make_shared<Duel>();
        d->refreshWithData(record);
        d->setRoundData(round);
        // The duel is complete, record and round, before it is stored, and it is stored before the
        // mount, so the screen has its figures when it builds itself.
        CDataModuleDuel::registered()->setDuel(d);
        ASSERT_NO_FATAL_FAILURE(test::mountBattleScreen(scene, gpu, view));
        // Mounting just adds the screen to the scene. These 50 ms run the frames in which it
        // builds, and the panels can't be used before that.
        advance(50);
        ASSERT_TRUE(view->isInitialized());
    }

    PlayerPanel& mine() { return *view->myPlayerPanel(); }
    PlayerPanel& theirs() { return *view->oppoPlayerPanel(); }
    // Reads the button's own flag and doesn't look at its parents.
    bool chatButtonShown() { return mine().content()->getChildByName("chatButton")->visible(); }
    static std::string bubble(PlayerPanel& p) {
        auto bar = std::dynamic_pointer_cast<DisplayObjectContainer>(p.content()->getChildByName("chatBar"));
        if (!bar || !bar->visible()) return "<none>";
        auto* tf = dynamic_cast<platform::display::TextField*>(bar->getChildByName("chatText").get());
        return tf ? tf->text() : "<no text>";
    }
    // Picks the chat requests out of everything sent, in sending order, so back() is the latest
    // phrase. Nothing is cleared between calls: after three phrases the list holds three.
    std::vector<json> chatsSent() {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == "battle.battleHandler.sendChat") out.push_back(s.msg);
        return out;
    }
    // The sound manager's running index serves as a counter. Other sounds move it too, so tests
    // take it just before a push and compare the difference.
    static int voicesAsked() { return CSoundManager::getInstance().soundIndex(); }
    // Tells which file was asked for, where voicesAsked() tells how many. The name is put together
    // as folder, voice name and ".mp3".
    static bool voiceAsked(const std::string& name) {
        return AssetGroupManager::o().loadedAsset(std::string(BattleChat::VOICE_FOLDER) + name + ".mp3") != nullptr;
    }
    // Counts lines, not occurrences: the comparison adds 0 or 1 for a line, even if the part
    // stands in it twice. Tests compare counts from before and after a push.
    int logCount(const std::string& part) {
        int n = 0;
        for (const auto& l : logLines()) n += l.find(part) != std::string::npos;
        return n;
    }

    // The mount gives the GPU layer a raw pointer to the view and the view a raw pointer to the
    // layer. These shared pointers keep both alive between the steps of a test.
    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<BattleGpuView> gpu;
    std::shared_ptr<ChatBattleView> view;
    std::vector<json> choices;
};

// The panel is opened and closed by adding it to the view and taking it off, so its parent tells
// whether it is open. The chat button is hidden for as long as the panel is up.
TEST_F(BattleChatScreen, TheChatButtonOpensOnePhrasePanelWhoseBackgroundClosesIt) {
    ASSERT_NO_FATAL_FAILURE(build());
    ASSERT_TRUE(chatButtonShown());
    EXPECT_EQ(view->chatChoosePanel(), nullptr) << "made on first use";
    ASSERT_TRUE(ui().tap("myPlayerPanel/**/chatButton")) << ui().lastFailure();
    auto panel = view->chatChoosePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parent(), view.get());
    EXPECT_EQ(view->getChildIndex(panel.get()), view->numChildren() - 1) << "on top of the screen";
    EXPECT_FALSE(chatButtonShown());
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(ui().visible("chatChoosePanel/chatChooseButton" + std::to_string(n))) << n;
    ASSERT_TRUE(ui().tap("chatChoosePanel/bg")) << ui().lastFailure();
    EXPECT_EQ(panel->parent(), nullptr);
    // Closing without a phrase brings the button back at once. The five seconds of rest belong to
    // a sent phrase.
    EXPECT_TRUE(chatButtonShown());
    EXPECT_TRUE(chatsSent().empty());
    ASSERT_TRUE(ui().tap("myPlayerPanel/**/chatButton"));
    EXPECT_EQ(view->chatChoosePanel(), panel) << "made once, then reused";
    EXPECT_EQ(panel->parent(), view.get());
}

// Sends the six phrases in turn on one screen. The next tap on the chat button works just because
// the rest of the phrase before has ended, so a rest that lasts too long also fails the next
// round.
TEST_F(BattleChatScreen, APhraseIsSentAndTheButtonRestsFiveSecondsWithoutABubble) {
    ASSERT_NO_FATAL_FAILURE(build(2));
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(ui().tap("myPlayerPanel/**/chatButton")) << ui().lastFailure();
        ASSERT_TRUE(ui().tap("chatChoosePanel/chatChooseButton" + std::to_string(n))) << ui().lastFailure();
        auto sent = chatsSent();
        // Requests pile up over the loop: at n = 3 there are three, and the last must carry chatID
        // 3. A tap that sent twice would show here.
        ASSERT_EQ(sent.size(), static_cast<size_t>(n));
        // Compares the whole message, so an added field, or an id sent as text, fails too.
        EXPECT_EQ(sent.back(), (json{{"chatID", n}}));
        EXPECT_EQ(view->chatChoosePanel()->parent(), nullptr);
        EXPECT_FALSE(chatButtonShown());
        EXPECT_EQ(bubble(mine()), "<none>") << "bubbles come from pushes only";
        // The tap itself takes a frame after the release; the exact 5000 ms are the panel's own test.
        advance(4900);
        EXPECT_FALSE(chatButtonShown());
        // 4900 + 100 ms make the full 5000 ms of rest.
        advance(100);
        EXPECT_TRUE(chatButtonShown());
    }
}

TEST_F(BattleChatScreen, APushShowsOnThePanelItNamesWithTheSpeakersVoice) {
    struct Case {
        const char* me;
        const char* speaker;
        bool onMine;
        int chatid;
        const char* voice;
    };
    // player1 has gender 0 (male voice), player2 gender 1.
    const Case cases[] = {
        {"player1", "player1", true, 3, "chat_nan_3"},
        {"player1", "player2", false, 5, "chat_nv_5"},
        {"player2", "player2", true, 1, "chat_nv_1"},
        {"player2", "player1", false, 6, "chat_nan_6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.me) + " hears " + c.speaker);
        // The screen of the case before has to stop listening to battle.onChat before a new one is
        // built, or two screens would answer the push below.
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(build(4, c.me));
        // Taken after build(), so that sounds of the screen's start don't count.
        const int before = voicesAsked();
        // The bubble shows the text field as sent, while chatid just picks the voice: player1 with
        // id 3 gives chat_nan_3. The bubble is read without advancing the clock, so the push has
        // to take effect at once.
        scripted().push("battle.onChat",
                        {{"duelid", "d-1"}, {"playerName", c.speaker}, {"text", "line"}, {"chatid", c.chatid}});
        EXPECT_EQ(bubble(c.onMine ? mine() : theirs()), "line");
        EXPECT_EQ(bubble(c.onMine ? theirs() : mine()), "<none>");
        EXPECT_EQ(voicesAsked(), before + 1);
        EXPECT_TRUE(voiceAsked(c.voice)) << c.voice;
        // The bubble has to be gone 5 s after the push. The other panel's bubble was checked
        // above, while this one still showed.
        advance(5000);
        EXPECT_EQ(bubble(c.onMine ? mine() : theirs()), "<none>");
    }
}

// Timeline from the tap on the phrase: the echo comes at 1500 ms and starts a new 5 s, so bubble
// and button change back at 6500 ms. If the first rest still counted, the button would return at
// 5000 ms.
TEST_F(BattleChatScreen, MyOwnEchoRestartsTheButtonsRestFromTheBubble) {
    ASSERT_NO_FATAL_FAILURE(build(3));
    ASSERT_TRUE(ui().tap("myPlayerPanel/**/chatButton"));
    ASSERT_TRUE(ui().tap("chatChoosePanel/chatChooseButton2"));
    advance(1500);
    scripted().push("battle.onChat", {{"duelid", "d-1"}, {"playerName", "player1"}, {"text", "echo"}, {"chatid", 2}});
    EXPECT_EQ(bubble(mine()), "echo");
    advance(3500);  // 5 s after the phrase
    EXPECT_FALSE(chatButtonShown());
    EXPECT_EQ(bubble(mine()), "echo");
    // 1500 + 3500 + 1500 = 6500 ms, which is 5 s after the echo.
    advance(1500);
    EXPECT_TRUE(chatButtonShown());
    EXPECT_EQ(bubble(mine()), "<none>");
}

// A push is dropped when it names a different duel, but one with no duel id, or an empty one, is
// taken as meant for the duel on screen. A missing or unknown player name, or a push that is no
// object, shows nothing.
TEST_F(BattleChatScreen, PushesOfAnotherDuelOrOfNoPanelChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(build());
    struct Case {
        const char* label;
        json push;
        bool shown;
    };
    const Case cases[] = {
        {"another duel", {{"duelid", "d-2"}, {"playerName", "player2"}, {"text", "x"}, {"chatid", 1}}, false},
        {"no such panel", {{"duelid", "d-1"}, {"playerName", "player3"}, {"text", "x"}, {"chatid", 1}}, false},
        {"no panel named", {{"duelid", "d-1"}, {"text", "x"}, {"chatid", 1}}, false},
        {"not a record", json::array({1, 2}), false},
        {"no duel id", {{"playerName", "player2"}, {"text", "x"}, {"chatid", 1}}, true},
        {"empty duel id", {{"duelid", ""}, {"playerName", "player2"}, {"text", "x"}, {"chatid", 1}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The same screen serves the six cases, so the counter is read again for each.
        const int before = voicesAsked();
        scripted().push("battle.onChat", c.push);
        EXPECT_EQ(bubble(theirs()), c.shown ? "x" : "<none>");
        EXPECT_EQ(bubble(mine()), "<none>");
        EXPECT_EQ(voicesAsked(), before + (c.shown ? 1 : 0));
        // Lets a shown bubble run out. Without this, an accepted case would leave its "x" standing
        // for the case after it.
        advance(5000);
    }
}

// The id becomes part of a file name, so a value must be a whole number from 1 to 6 before a voice
// is looked for. Whole floats and digit texts count as numbers: 4.0 is phrase 4 and "2" is phrase
// 2.
TEST_F(BattleChatScreen, APhraseIdOutsideOneToSixIsRefusedBeforeAnyFileIsNamed) {
    ASSERT_NO_FATAL_FAILURE(build());
    struct Case {
        const char* label;
        json chatid;
        int accepted;  // the phrase, 0 when refused
    };
    // Several values would turn into valid phrases under a loose conversion: 2.5 cut to 2, "3a"
    // read as 3, true taken as 1, and 4294967297, which is 2^32 + 1, wrapped to 1 in 32 bits.
    const Case cases[] = {
        {"zero", 0, 0},
        {"seven", 7, 0},
        {"negative", -1, 0},
        {"fraction", 2.5, 0},
        {"huge", 4294967297LL, 0},
        {"path", "../../config", 0},
        {"digits and more", "3a", 0},
        {"empty text", "", 0},
        {"null", nullptr, 0},
        {"flag", true, 0},
        {"list", json::array({2}), 0},
        {"missing", json(), 0},
        {"whole as float", 4.0, 4},
        {"text of digits", "2", 2},
        {"six", 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        json push = {{"duelid", "d-1"}, {"playerName", "player2"}, {"text", "hey"}};
        // The cases "null" and "missing" hold the same null value, so the label has to tell them
        // apart: one sends chatid as null, the other leaves the key out.
        if (!(c.chatid.is_null() && std::string(c.label) == "missing")) push["chatid"] = c.chatid;
        const int before = voicesAsked();
        const int refusals = logCount("chat push refused");
        scripted().push("battle.onChat", push);
        if (c.accepted) {
            EXPECT_EQ(bubble(theirs()), "hey");
            EXPECT_EQ(voicesAsked(), before + 1);
            // The speaker is player2, hence gender 1. The accepted number is used, so 4.0 must
            // lead to the same file as 4.
            EXPECT_TRUE(voiceAsked(BattleChat::voiceName(1, c.accepted)));
            EXPECT_EQ(logCount("chat push refused"), refusals);
        } else {
            // A refused id drops the whole push: not even its harmless text is shown.
            EXPECT_EQ(bubble(theirs()), "<none>");
            EXPECT_EQ(voicesAsked(), before) << "no voice is loaded";
            // Exactly one log line for a refusal, and none for an accepted phrase.
            EXPECT_EQ(logCount("chat push refused"), refusals + 1);
        }
        advance(5000);
    }
}

// The second push comes while the first bubble is still up, and its text replaces the old one at
// once.
TEST_F(BattleChatScreen, APushedTextIsShownAsPlainTextWithinItsCap) {
    ASSERT_NO_FATAL_FAILURE(build());
    const std::string longLine(200, 'w');
    const std::string markup = "<font size='90'>BIG</font>";
    scripted().push("battle.onChat", {{"playerName", "player2"}, {"text", markup}, {"chatid", 1}});
    EXPECT_EQ(bubble(theirs()), BattleChat::bubbleText(markup));
    // rfind from position 0 is a test for how the text starts.
    EXPECT_EQ(bubble(theirs()).rfind("<font", 0), 0u) << "markup shows as it was typed";
    scripted().push("battle.onChat", {{"playerName", "player2"}, {"text", longLine}, {"chatid", 1}});
    // The ellipsis counts towards the cap: TEXT_MAX_CHARS - 1 letters and one ellipsis, although
    // that takes several bytes in UTF-8. The 200 letters have to be longer than the cap for this
    // to hold.
    EXPECT_EQ(bubble(theirs()), std::string(BattleChat::TEXT_MAX_CHARS - 1, 'w') + "\u2026");
}

// Builds a new screen for each type from 1 to 10. Types 2, 3, 4 and 8 have the button, the other
// six don't.
TEST_F(BattleChatScreen, NoChatButtonOutsideTheBattlesWithChat) {
    for (int type = 1; type <= 10; ++type) {
        SCOPED_TRACE(type);
        if (view) view->dispose();
        ASSERT_NO_FATAL_FAILURE(build(type));
        const bool chat = type == 2 || type == 3 || type == 4 || type == 8;
        EXPECT_EQ(chatButtonShown(), chat);
        EXPECT_EQ(ui().visible("myPlayerPanel/**/chatButton"), chat);
    }
}

// Disposes of the screen while a bubble is showing and the phrase panel is open, the two things
// that could outlive it.
TEST_F(BattleChatScreen, TheScreensDisposalEndsTheBubblesTimerAndThePushes) {
    ASSERT_NO_FATAL_FAILURE(build());
    scripted().push("battle.onChat", {{"playerName", "player2"}, {"text", "bye"}, {"chatid", 2}});
    ASSERT_TRUE(ui().tap("myPlayerPanel/**/chatButton"));
    // Bar and panel are fetched before dispose() and held here, so they can still be looked at
    // afterwards.
    auto bar = theirs().content()->getChildByName("chatBar");
    auto panel = view->chatChoosePanel();
    ASSERT_TRUE(bar->visible());
    const int voices = voicesAsked();
    view->dispose();
    // The bubble was due to end at 5000 ms. At 6000 ms the bar is still visible, which shows that
    // the timer was cancelled and didn't run on a dead screen.
    advance(6000);
    EXPECT_TRUE(bar->visible()) << "the bubble's end ran after the screen went";
    scripted().push("battle.onChat", {{"playerName", "player2"}, {"text", "late"}, {"chatid", 2}});
    EXPECT_EQ(voicesAsked(), voices);
    EXPECT_EQ(panel->parent(), nullptr);
}

// ---- entrusting

TEST_F(BattleChatScreen, EntrustAndCancelSwitchButtonsTipAndAutomaticPlay) {
    // The two inputs are the answer to the question and a later cancel. The last field is the
    // state that the flag, controller, buttons and tip must agree on.
    struct Case {
        const char* label;
        bool confirm;      // the question answered yes (else no)
        bool cancelAfter;  // then the cancel-entrust button
        bool entrusting;
    };
    const Case cases[] = {
        {"confirmed", true, false, true},
        {"declined", false, false, false},
        {"confirmed then taken back", true, true, false},
        {"cancel while off", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (view) view->dispose();
        // It is the opponent's turn, so switching automatic play on doesn't bring a card choice
        // into the test.
        ASSERT_NO_FATAL_FAILURE(build(4, "player1", "player2"));
        ASSERT_TRUE(ui().tap("spr_battle_normal/entrustButton")) << ui().lastFailure();
        ASSERT_NE(ui().find("QuestionBox"), nullptr);
        ASSERT_TRUE(ui().tap(c.confirm ? "QuestionBox/**/confirmBtn" : "QuestionBox/**/cancelBtn"))
            << ui().lastFailure();
        advance(20);
        // Called directly, not by a tap, because in "cancel while off" the cancel button isn't
        // visible and couldn't be tapped.
        if (c.cancelAfter) view->_onClickCancelEntrust(nullptr);
        advance(20);
        EXPECT_EQ(view->isEntrusting, c.entrusting);
        // The controller exists just while entrusting is on. Declining or cancelling leaves none
        // behind.
        EXPECT_EQ(view->entrustController() != nullptr, c.entrusting);
        EXPECT_EQ(ui().visible("spr_battle_normal/entrustButton"), !c.entrusting);
        EXPECT_EQ(ui().visible("spr_battle_normal/cancelEntrustButton"), c.entrusting);
        EXPECT_EQ(ui().visible("myPlayerPanel/**/entrustTip"), c.entrusting);
    }
}

// Two ways into entrusting overlap: the question is still open when the choose timer switches
// automatic play on by itself. The late confirm must find it on already and leave the running
// controller alone.
TEST_F(BattleChatScreen, TheTimerEntrustsWithoutTheQuestionAndAConfirmAfterwardsChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(build(4, "player1", "player2"));
    ASSERT_TRUE(ui().tap("spr_battle_normal/entrustButton"));
    ASSERT_NE(ui().find("QuestionBox"), nullptr);
    // The question is open when my turn comes and its window has passed.
    auto round = CDataModuleDuel::current()->getCurrentRound();
    round->setFirstPlayerName("player1");
    // The window lasts 20 s and began 30 s ago, so it closed 10 s before now.
    round->set("chooseStartTime", wallNow() - 30000);
    // The round was changed in place. Storing the same duel again is what makes the screen take
    // the change over.
    CDataModuleDuel::registered()->setDuel(CDataModuleDuel::current());
    advance(50);
    ASSERT_TRUE(view->isEntrusting);
    // Kept so that its address can be compared after the confirm: a second start would have put
    // another controller there.
    auto* controller = view->entrustController();
    ASSERT_NE(controller, nullptr);
    // Under the open question, but switched already.
    ASSERT_NE(ui().find("spr_battle_normal/cancelEntrustButton"), nullptr);
    EXPECT_TRUE(ui().find("spr_battle_normal/cancelEntrustButton")->visible());
    EXPECT_FALSE(ui().find("spr_battle_normal/entrustButton")->visible());
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    advance(20);
    EXPECT_TRUE(view->isEntrusting);
    EXPECT_EQ(view->entrustController(), controller) << "no second automatic play";
    EXPECT_TRUE(ui().visible("spr_battle_normal/cancelEntrustButton"));
}

}  // namespace
