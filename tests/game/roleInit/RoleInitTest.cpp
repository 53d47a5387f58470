/*
 * Plays role creation end to end: a state change enters the module, the module asks a scripted
 * server for the role state, and the tests tap and type on the screen and compare what the server
 * received. SetUp registers answers for the common case; a test changes the course by registering
 * another answer on the same route before the step that asks. Replies take a turn, so steps are
 * followed by advance(). The second fixture builds on the first to run the ways in which the role
 * state cannot be had.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/ChatUtil.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/eventLog/CDataEventLog.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/roleInit/CModuleRoleInit.h"
#include "game/support/ChainStates.h"
#include "game/support/GameUiTest.h"
#include "game/ui/roleInit/RoleInitMainView.h"
#include "game/ui/roleInit/RoleInitStep2View.h"
#include "game/ui/roleInit/RoleInitStpe1View.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"

namespace zentrove {
namespace {

namespace fs = std::filesystem;
using json = zentrove::Json;

using platform::display::MovieClip;
using platform::display::TextField;
using test::currentState;
using test::overlay;

std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }

// No name is in both lists, so the name on screen tells which gender was asked for and how many
// requests came before: BOY_NAMES[1] means the second request for a boy.
const std::vector<std::string> BOY_NAMES = {"云飞", "剑鸣", "青锋"};
const std::vector<std::string> GIRL_NAMES = {"紫萱", "灵儿", "月如"};

// The creation screen as a new player meets it: the role state asked on a
// scripted server, the screen's art in the application folder (the module
// loads it itself), a login scene under it, names offered by gender.
class RoleInit : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here before going on.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        // copy_file does not create missing folders, so the target folder comes first.
        fs::create_directories(appDir() / "asset/bundle");
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset/bundle/roleinit.bundle",
                      appDir() / "asset/bundle/roleinit.bundle");
        // The shipped word list, read afresh by the filter.
        fs::create_directories(appDir() / "asset/media");
        // The list may already lie in the application folder; without overwrite_existing the copy
        // would fail on it.
        fs::copy_file(fs::path(ZENTROVE_TEST_APP_DIR) / "asset" / ChatUtil::RESOURCE,
                      appDir() / "asset" / ChatUtil::RESOURCE, fs::copy_options::overwrite_existing);
        ChatUtil::reset();
        test::addChainStates();
        // A phone, so that analytics events reach the (recorded) extension.
        phone = test::PhoneDevice::install("Android");
        // In place before the event log module is entered, so that its events are recorded from
        // the start.
        analytics = std::make_unique<test::AneRecorder>("com.qel.ane.umengame");
        CEngine::enterDataModule("CDataEventLog");
        loginScene = std::make_shared<QCpuLayerScene>("loginScene");
        QELDirector::o().pushScene(loginScene);
        auto& s = scripted();
        // The handler reads switchOn when the request comes, so a test may still set the switch
        // after SetUp.
        s.onRequest("main.breakFruitHandler.isEatable", [this](const json&) { return json{{"valid", switchOn}}; });
        s.onRequest(CModuleRoleInit::ROUTE_RANDOM_NAME, [this](const json& msg) {
            // Gender 1 is the girl; a request without a gender counts as a boy.
            const bool girl = msg.value("gender", 0) == 1;
            const auto& names = girl ? GIRL_NAMES : BOY_NAMES;
            size_t& n = girl ? girlNames : boyNames;
            // Each gender has its own counter, which wraps at the end of its list: the fourth
            // request gives names[0] again. The counters run on when a test enters the screen a
            // second time.
            return json{{"name", names[n++ % names.size()]}};
        });
        // Unless a test says otherwise the server refuses a new role without a word, so the screen stays.
        s.onRequest(CModuleRoleInit::ROUTE_COMPLETE, json{{"status", 409}});
        advance(10);
    }
    void TearDown() override {
        loginScene.reset();
        ChatUtil::reset();
        GameUiTest::TearDown();
        // The recorder and the phone go after the base teardown, so that analytics calls made
        // while the game shuts down still meet them.
        analytics.reset();
        phone.reset();
    }

    // The role state the server gives, then the state that enters the module.
    void enterWith(const json& initState) {
        // Registered before the state change, because entering the module is what sends the
        // request.
        scripted().onRequest(CModuleRoleInit::ROUTE_INIT_STATE, initState);
        // A static value: setting it on each entry keeps one left by an earlier test from deciding
        // whether the invite code is shown.
        BreakFruitManager::isValid = switchOn;
        CEngine::changeState("CStateInitRole");
        // Waits up to 500 ms and stops as soon as the module is entered. It does not fail by
        // itself if that never happens; the checks that follow do. A known account may pass
        // through the module between two looks, and then the loop just runs out.
        for (int i = 0; i < 50 && !module()->isEnter(); ++i) advance(10);
        advance(50);
    }
    void enterNewPlayer() {
        enterWith({{"status", 200}, {"inited", false}});
        ASSERT_TRUE(module()->view()) << "no creation screen";
    }

    CModuleRoleInit* module() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleRoleInit>(CModuleRoleInit::NAME);
    }
    // Gives null when no such object is on the screen or when it is not a text field, so tests
    // check it before keeping the pointer.
    TextField* field(const std::string& name) {
        return dynamic_cast<TextField*>(ui().find("RoleInitStep2View/**/" + name));
    }
    MovieClip* head() { return dynamic_cast<MovieClip*>(ui().find("RoleInitStep2View/**/headMC")); }
    bool shown(const std::string& path) { return ui().visible(path); }
    // Replaces what the name field holds by typing, as a player who cleared it does.
    void typeName(const std::string& name) {
        ASSERT_NE(field("nameTxt"), nullptr);
        // Clearing first makes the typed text the whole content. With an empty name the field is
        // left empty, which the length test uses.
        field("nameTxt")->setText("");
        ASSERT_TRUE(ui().type("RoleInitStep2View/**/nameTxt", name));
    }
    std::vector<json> sentOn(const std::string& route) { return scripted().sentOn(route); }
    std::string messageShown() { return ui().shownMessage(); }
    // Taps start and gives back what went out as the new role, if anything.
    std::optional<json> start() {
        // The number of requests is compared, not just the last one read: when the client holds a
        // name back, the last request is still that of an earlier attempt and would pass for a new
        // one.
        const size_t before = sentOn(CModuleRoleInit::ROUTE_COMPLETE).size();
        EXPECT_TRUE(ui().tap("RoleInitStep2View/**/startBtn"));
        advance(10);
        auto sent = sentOn(CModuleRoleInit::ROUTE_COMPLETE);
        if (sent.size() == before) return std::nullopt;
        return sent.back();
    }

    // The analytics events sent so far, in order.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        // The first argument of an "event" call is the event's name; the others are not looked at.
        for (const auto& args : analytics->argsOf("event")) out.push_back(args.at(0).get<std::string>());
        return out;
    }

    std::shared_ptr<QCpuLayerScene> loginScene;
    std::unique_ptr<test::PhoneDevice::Installed> phone;
    std::unique_ptr<test::AneRecorder> analytics;
    // Set it before enterWith(), which copies it into BreakFruitManager.
    bool switchOn = false;
    size_t boyNames = 0, girlNames = 0;
};

TEST_F(RoleInit, AnAccountWithARoleGoesStraightOnWithoutAScreen) {
    enterWith({{"status", 200}, {"inited", true}});
    EXPECT_FALSE(module()->isCreateRole);
    EXPECT_EQ(currentState(), "CStateGameInit");
    EXPECT_TRUE(overlay()->entered()) << "left up for game initialisation";
    EXPECT_EQ(module()->view(), nullptr);
    EXPECT_EQ(ui().find("RoleInitMainView"), nullptr);
    EXPECT_EQ(QELDirector::o().runningScene(), loginScene) << "nothing was pushed over the login screen";
    // The first random name is asked for by the screen, so no request shows that the screen was
    // never opened.
    EXPECT_TRUE(sentOn(CModuleRoleInit::ROUTE_RANDOM_NAME).empty());
}

TEST_F(RoleInit, ANewPlayerSeesTheNameStepWithABoysRandomNameAndStartsWithTheFieldsAsTheyStand) {
    enterNewPlayer();
    EXPECT_TRUE(module()->isCreateRole);
    EXPECT_FALSE(overlay()->entered()) << "the screen takes input";
    EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
    EXPECT_TRUE(shown("RoleInitStep2View"));
    EXPECT_FALSE(shown("RoleInitStpe1View"));
    EXPECT_EQ(module()->view()->step2()->gender, 0);
    // Exactly one request, made by the screen on opening without a tap.
    ASSERT_EQ(sentOn(CModuleRoleInit::ROUTE_RANDOM_NAME), (std::vector<json>{json{{"gender", 0}}}));
    EXPECT_EQ(field("nameTxt")->text(), BOY_NAMES[0]);
    ASSERT_NE(head(), nullptr);
    // Frames count from 1, so the head shows frame gender + 1: 1 for the boy, 2 for the girl.
    EXPECT_EQ(head()->currentFrame(), 1);
    EXPECT_FALSE(shown("RoleInitStep2View/**/tipTxt"));
    EXPECT_FALSE(shown("RoleInitStep2View/**/codeTxt")) << "the invite code is off while the switch is";
    EXPECT_FALSE(shown("RoleInitStep2View/**/yqmKuang"));

    typeName("风清扬");
    // Replaces the 409 answer from SetUp, so this role is accepted and the game moves on.
    scripted().onRequest(CModuleRoleInit::ROUTE_COMPLETE, json{{"status", 200}});
    auto sent = start();
    ASSERT_TRUE(sent.has_value());
    // The untouched signature goes out as its initial text, while the hidden invite code goes out
    // as an empty string and is not left out.
    EXPECT_EQ(*sent, (json{{"nickname", "风清扬"}, {"gender", 0}, {"signature", lang("ROLE_INIT_6")}, {"code", ""}}));
    advance(10);
    EXPECT_EQ(currentState(), "CStateGameInit");
    EXPECT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), loginScene) << "the creation scene went with the module";
    EXPECT_EQ(ui().find("RoleInitMainView"), nullptr);
    // The next entry sets it anew: a known account turns it back to false.
    EXPECT_TRUE(module()->isCreateRole) << "kept after the exit";
}

TEST_F(RoleInit, NamesOfUpToSixUtf16UnitsGoOutLongerOnesAreRefusedHere) {
    enterNewPlayer();
    struct Case {
        std::string name;
        bool sent;
    };
    // U+1F600 takes two UTF-16 units.
    for (const Case& c : {Case{"abcdef", true}, Case{"abcdefg", false}, Case{"六个字的名字", true},
                          Case{"七个字的好名字", false}, Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", true},
                          Case{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                               "a",
                               false},
                          Case{"", true}}) {
        SCOPED_TRACE(c.name);
        typeName(c.name);
        // Relies on the refusal set in SetUp: an accepted name would leave the screen and end the
        // loop after the first case.
        auto sent = start();
        EXPECT_EQ(sent.has_value(), c.sent);
        if (sent) {
            EXPECT_EQ((*sent)["nickname"], c.name);
        }
        // A name that goes out is refused by the server without a text, so no message shows; a
        // name that is too long brings up the client's own message.
        EXPECT_EQ(messageShown(), c.sent ? "" : lang("ROLE_INIT_4"));
        if (!c.sent) {
            // Closed before the next round, which expects no message when its name is sent.
            ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        }
        advance(10);
        EXPECT_TRUE(shown("RoleInitStep2View")) << "the screen stays";
    }
}

TEST_F(RoleInit, BannedWordsGoOutMaskedWhileTheFieldsKeepWhatWasTyped) {
    enterNewPlayer();
    typeName("笨蛋");
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/signatureTxt"));
    ASSERT_TRUE(ui().type("RoleInitStep2View/**/signatureTxt", "我是白痴吗"));
    auto sent = start();
    ASSERT_TRUE(sent.has_value());
    // Masking puts one asterisk for each banned character and leaves the rest: two characters give
    // "**", and in the signature only the middle two of five change. It works on the outgoing
    // copy, as the field checks below show.
    EXPECT_EQ((*sent)["nickname"], "**");
    EXPECT_EQ((*sent)["signature"], "我是**吗");
    EXPECT_EQ(field("nameTxt")->text(), std::string("笨蛋"));
    EXPECT_EQ(field("signatureTxt")->text(), std::string("我是白痴吗"));
}

TEST_F(RoleInit, TheSignatureFieldsPlaceHoldersComeAndGoWithTheFocus) {
    enterNewPlayer();
    TextField* sig = field("signatureTxt");
    ASSERT_NE(sig, nullptr);
    EXPECT_EQ(sig->text(), lang("ROLE_INIT_6"));
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/signatureTxt"));
    EXPECT_TRUE(sig->hasFocus());
    EXPECT_EQ(sig->text(), "") << "the text of ROLE_INIT_1 goes on focus";
    // The tap on the title serves only to take the focus away from the field.
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/title"));
    EXPECT_FALSE(sig->hasFocus());
    EXPECT_EQ(sig->text(), lang("ROLE_INIT_3")) << "left empty";
    auto sent = start();
    ASSERT_TRUE(sent.has_value());
    // A signature left empty is sent as the same text as one that was never touched, whatever the
    // field shows after losing the focus.
    EXPECT_EQ((*sent)["signature"], lang("ROLE_INIT_6")) << "the text of ROLE_INIT_5 stands for none";
}

TEST_F(RoleInit, TheInviteCodeIsSentAsTypedAndAsNothingWhenUntouchedOrSwitchedOff) {
    // Must precede enterNewPlayer(), where the switch is handed to the game.
    switchOn = true;
    enterNewPlayer();
    TextField* code = field("codeTxt");
    ASSERT_NE(code, nullptr);
    EXPECT_TRUE(shown("RoleInitStep2View/**/codeTxt"));
    // The frame lies around the input, which takes the presses over its middle: it is shown, not pressed.
    auto* frame = ui().find("RoleInitStep2View/**/yqmKuang");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(test::UiDriver::isShown(*frame));
    EXPECT_EQ(test::UiDriver::pressTarget(test::UiDriver::screenCentre(*frame)), code);
    EXPECT_EQ(code->text(), lang("ROLE_INIT_2"));
    auto untouched = start();
    ASSERT_TRUE(untouched.has_value());
    // The place-holder on show is not taken for a code: the field holds the text of ROLE_INIT_2,
    // and an empty string is sent.
    EXPECT_EQ((*untouched)["code"], "");

    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/codeTxt"));
    EXPECT_EQ(code->text(), "");
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/title"));
    EXPECT_EQ(code->text(), lang("ROLE_INIT_2")) << "left empty, the place-holder is back";
    ASSERT_TRUE(ui().type("RoleInitStep2View/**/codeTxt", "AB12"));
    EXPECT_EQ(code->text(), "AB12") << "pressed, the place-holder made way for the typing";
    auto typed = start();
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ((*typed)["code"], "AB12");
}

TEST_F(RoleInit, ChoosingAGirlShowsHerLookAtOnceTheMarkAfter100MsAndAGirlsNameReplacingTheTypedOne) {
    enterNewPlayer();
    typeName("风清扬");
    // On the name step this button leads back to the gender step.
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/closeBtn"));
    EXPECT_TRUE(shown("RoleInitStpe1View"));
    EXPECT_FALSE(shown("RoleInitStep2View"));
    // The chosen gender shows its select picture and the other one its button. With the boy chosen
    // these are selectBoy and girlBtn; the tap on girlBtn below swaps all four.
    EXPECT_TRUE(shown("RoleInitStpe1View/**/selectBoy"));
    EXPECT_TRUE(shown("RoleInitStpe1View/**/girlBtn"));
    EXPECT_FALSE(shown("RoleInitStpe1View/**/boyBtn"));
    EXPECT_FALSE(shown("RoleInitStpe1View/**/selectGirl"));
    EXPECT_TRUE(shown("RoleInitStpe1View/**/okFlagMC"));

    ASSERT_TRUE(ui().tap("RoleInitStpe1View/**/girlBtn"));
    EXPECT_EQ(module()->view()->step1()->gender(), 1);
    EXPECT_TRUE(shown("RoleInitStpe1View/**/selectGirl"));
    EXPECT_TRUE(shown("RoleInitStpe1View/**/boyBtn"));
    EXPECT_FALSE(shown("RoleInitStpe1View/**/selectBoy"));
    EXPECT_FALSE(shown("RoleInitStpe1View/**/girlBtn"));
    EXPECT_FALSE(shown("RoleInitStpe1View/**/okFlagMC")) << "the mark waits";
    // The two waits bracket the 100 ms delay: after 60 ms the mark is still hidden, after 120 ms
    // it is there.
    advance(60);
    EXPECT_FALSE(shown("RoleInitStpe1View/**/okFlagMC"));
    advance(60);
    EXPECT_TRUE(shown("RoleInitStpe1View/**/okFlagMC"));

    ASSERT_TRUE(ui().tap("RoleInitStpe1View/**/okBtn"));
    advance(10);
    EXPECT_TRUE(shown("RoleInitStep2View"));
    EXPECT_FALSE(shown("RoleInitStpe1View"));
    EXPECT_EQ(module()->view()->step2()->gender, 1);
    EXPECT_EQ(head()->currentFrame(), 2);
    // The first girl's name, since the earlier request was for a boy and moved only that counter.
    // The typed name is lost when the gender is confirmed.
    EXPECT_EQ(field("nameTxt")->text(), GIRL_NAMES[0]);
    scripted().onRequest(CModuleRoleInit::ROUTE_COMPLETE, json{{"status", 200}});
    auto sent = start();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ((*sent)["gender"], 1);
    EXPECT_EQ((*sent)["nickname"], GIRL_NAMES[0]);
}

TEST_F(RoleInit, BackAndOkWithoutTouchingTheGenderKeepsThePreviousChoice) {
    enterNewPlayer();
    for (int gender : {0, 1, 1}) {
        SCOPED_TRACE(gender);
        ASSERT_TRUE(ui().tap("RoleInitStep2View/**/closeBtn"));
        // The second round chooses the girl; the third only goes back and on again.
        if (gender == 1 && module()->view()->step1()->gender() == 0) {
            ASSERT_TRUE(ui().tap("RoleInitStpe1View/**/girlBtn"));
        }
        // Longer than the 100 ms delay of the mark, so that it is settled before the choice is
        // confirmed.
        advance(200);
        ASSERT_TRUE(ui().tap("RoleInitStpe1View/**/okBtn"));
        advance(10);
        EXPECT_EQ(module()->view()->step2()->gender, gender);
        EXPECT_EQ(head()->currentFrame(), gender + 1);
        EXPECT_EQ(sentOn(CModuleRoleInit::ROUTE_RANDOM_NAME).back(), (json{{"gender", gender}}));
    }
}

TEST_F(RoleInit, ARandomNameTapReplacesTheTypedNameAndAReplyWithoutANameKeepsIt) {
    enterNewPlayer();
    typeName("风清扬");
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/randomNameBtn"));
    advance(10);
    // The second boy's name, as the opening of the screen used up the first.
    EXPECT_EQ(field("nameTxt")->text(), BOY_NAMES[1]);
    // This answer carries no "name", so the field must keep what the last good reply put there.
    scripted().onRequest(CModuleRoleInit::ROUTE_RANDOM_NAME, json{{"errcode", 500}});
    ASSERT_TRUE(ui().tap("RoleInitStep2View/**/randomNameBtn"));
    advance(10);
    EXPECT_EQ(field("nameTxt")->text(), BOY_NAMES[1]);
}

TEST_F(RoleInit, ARefusedRoleShowsTheServersTextAndTheScreenStaysForAnotherTry) {
    enterNewPlayer();
    // The two refusals differ in what the player sees: one brings a text that is shown, the other
    // only a code, for which no message appears. Both leave the module entered and the state
    // unchanged.
    for (const json& reply : {json{{"status", 501}, {"err_msg", "名字已被使用"}}, json{{"errcode", 203}}}) {
        SCOPED_TRACE(reply.dump());
        scripted().onRequest(CModuleRoleInit::ROUTE_COMPLETE, reply);
        ASSERT_TRUE(start().has_value());
        advance(10);
        EXPECT_EQ(messageShown(), reply.contains("err_msg") ? "名字已被使用" : "");
        EXPECT_NE(currentState(), "CStateGameInit");
        EXPECT_TRUE(module()->isEnter());
        // The screen stays, under the message while one is up.
        ASSERT_NE(ui().find("RoleInitStep2View"), nullptr);
        EXPECT_TRUE(test::UiDriver::isShown(*ui().find("RoleInitStep2View")));
        if (!messageShown().empty()) {
            ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        }
        advance(10);
    }
    // The third attempt is made on the same screen without a new entry, so a refusal must leave
    // the start button working.
    scripted().onRequest(CModuleRoleInit::ROUTE_COMPLETE, json{{"status", 200}});
    ASSERT_TRUE(start().has_value());
    advance(10);
    EXPECT_EQ(currentState(), "CStateGameInit");
}

TEST_F(RoleInit, ASecondCreationInOneRunShowsAFreshScreenAndALaterKnownAccountPopsNothing) {
    // Taken before the first entry, so that below + 1 after the second one proves that the first
    // creation scene was popped and a single new one pushed.
    const size_t below = QELDirector::o().sceneStack().size();
    enterNewPlayer();
    auto first = module()->view();
    CEngine::changeState("CStateNotLogin");
    ASSERT_FALSE(module()->isEnter());
    EXPECT_EQ(QELDirector::o().runningScene(), loginScene);
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener(RoleInitMainView::STEP_PRE))
        << "the disposed screen no longer hears the steps";
    EXPECT_FALSE(CEventBus::sharedBus().hasEventListener(RoleInitMainView::STEP_VOER));

    enterNewPlayer();
    EXPECT_NE(module()->view(), first);
    EXPECT_TRUE(shown("RoleInitStep2View"));
    // A fresh view, but the scripted server goes on counting: this is the second name it gave out.
    EXPECT_EQ(field("nameTxt")->text(), BOY_NAMES[1]);
    EXPECT_EQ(QELDirector::o().sceneStack().size(), below + 1);
    CEngine::changeState("CStateNotLogin");

    advance(300);  // the login screen shows again first
    // Measured once the return to the login screen has had time to finish, so that a change
    // afterwards can only come from the entry below. That entry pushes no scene, so leaving must
    // not pop one either, or the login scene would be lost.
    const auto stack = QELDirector::o().sceneStack().size();
    const auto running = QELDirector::o().runningScene();
    enterWith({{"status", 200}, {"inited", true}});
    EXPECT_FALSE(module()->isCreateRole);
    EXPECT_FALSE(module()->isEnter()) << "left for game initialisation";
    EXPECT_EQ(QELDirector::o().sceneStack().size(), stack) << "the known account's entry popped nothing";
    EXPECT_EQ(QELDirector::o().runningScene(), running);
}

TEST_F(RoleInit, AnalyticsFollowTheNewPlayerInOrderAndTheRegistrationStartOnlyOncePerInstallation) {
    using V = std::vector<std::string>;
    enterNewPlayer();
    // Opening the screen alone sends these three; the remaining two follow when the role is
    // accepted.
    EXPECT_EQ(events(), (V{"EVENT_BEGIN_REG_END", "EVENT_REG_GENDER", "EVENT_TUTORIAL_REGENTER"}));
    scripted().onRequest(CModuleRoleInit::ROUTE_COMPLETE, json{{"status", 200}});
    ASSERT_TRUE(start().has_value());
    advance(10);
    EXPECT_EQ(events(), (V{"EVENT_BEGIN_REG_END", "EVENT_REG_GENDER", "EVENT_TUTORIAL_REGENTER", "EVENT_REG_STARTGAME",
                           "EVENT_TUTORIAL_REGCOMPLETE"}));
    CEngine::changeState("CStateNotLogin");
    // A baseline for both checks below. The recorder belongs to the fixture and lives through
    // restart(), so its list keeps growing and is not begun anew.
    const size_t before = events().size();
    enterWith({{"status", 200}, {"inited", true}});
    EXPECT_EQ(events().size(), before) << "the registration start went once, and a known account sends nothing more";
    CEngine::changeState("CStateNotLogin");
    restart();
    // After the restart the states, the event log module and the server's answer are set up again
    // before the chain is entered.
    test::addChainStates();
    CEngine::enterDataModule("CDataEventLog");
    scripted().onRequest(CModuleRoleInit::ROUTE_INIT_STATE, json{{"status", 200}, {"inited", true}});
    CEngine::changeState("CStateInitRole");
    advance(50);
    EXPECT_EQ(events().size(), before) << "not again after a restart of the client";
}

TEST_F(RoleInit, TheFirstEntryOfTheInstallationMarksTheRegistrationEventOnce) {
    // The account already has a role, so the mark depends on the entry and not on the creation
    // screen.
    enterWith({{"status", 200}, {"inited", true}});
    auto log = CEngine::getData("CDataEventLog");
    // The default is false, so a missing entry fails the check just as an unset one would.
    EXPECT_EQ(log.value("EVENT_BEGIN_REG_END", false), true);
    CEngine::changeState("CStateNotLogin");
    enterWith({{"status", 200}, {"inited", true}});
    EXPECT_EQ(CEngine::getData("CDataEventLog").value("EVENT_BEGIN_REG_END", false), true);
}

}  // namespace
}  // namespace zentrove

namespace zentrove {
namespace {

class RoleInitStateFailure : public RoleInit {
protected:
    void reconnect() {
        // The clock is handed over as a callable, so that the helper can let this test's time pass
        // while it connects.
        test::reconnect([this](int ms) { advance(ms); });
    }
};

TEST_F(RoleInitStateFailure, ShowsWhyAndTakesThePlayerBackToTheLoginScreenWhenTheMessageCloses) {
    // The ways differ in when things go wrong: the link is gone before the request, it breaks
    // while the answer is awaited, it holds but stays silent until the timeout, or the server
    // answers with a refusal.
    enum class How { NotConnected, ConnectionLost, NoAnswer, Refused };
    struct Case {
        How how;
        json reply;         // what a refusing server says
        std::string shown;  // empty: the text of the module's own key
    };
    // The server answers no role state until the refusals, which set their answer.
    const std::vector<Case> cases = {{How::NotConnected, nullptr, ""},
                                     {How::ConnectionLost, nullptr, ""},
                                     {How::NoAnswer, nullptr, ""},
                                     {How::Refused, {{"status", 500}, {"err_msg", "服务器维护中"}}, "服务器维护中"},
                                     {How::Refused, {{"status", 404}}, ""}};
    CEngine::enterDataModule("CDataAuth");
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.how)) + " " + c.reply.dump());
        // Two of the cases cut the connection, so each round begins with a new one.
        ASSERT_NO_FATAL_FAILURE(reconnect());
        // Set in every round, because the previous one ended by removing it. Without it the check
        // for a missing token at the end would prove nothing.
        AuthManager::setUidAndToken("7", "tok");
        if (c.how == How::Refused) scripted().onRequest(CModuleRoleInit::ROUTE_INIT_STATE, c.reply);
        if (c.how == How::NotConnected) CRemoteCall::o().disconnect();
        CEngine::changeState("CStateInitRole");
        // Repeats the wait of enterWith(), which cannot be used here because it sets an answer for
        // the role state.
        for (int i = 0; i < 50 && !module()->isEnter(); ++i) advance(10);
        ASSERT_TRUE(module()->isEnter());
        advance(10);
        // Closed only after the module has been entered and given a turn; this sets the case apart
        // from NotConnected, where the link is cut before the state change.
        if (c.how == How::ConnectionLost) scripted().close();
        // Passes the whole request timeout at once; the 10 ms steps before and after carry the
        // clock beyond it.
        if (c.how == How::NoAnswer) advance(CRemoteCall::REQUEST_TIMEOUT_MS);
        advance(10);
        // The server's own text wins when there is one. The 404 refusal has none, so it shows the
        // same module text as the three connection failures.
        const std::string expected = c.shown.empty() ? lang(CModuleRoleInit::KEY_STATE_FAILED) : c.shown;
        EXPECT_EQ(messageShown(), expected);
        EXPECT_FALSE(overlay()->entered()) << "nothing stands between the player and the message";
        EXPECT_EQ(ui().find("RoleInitMainView"), nullptr);
        EXPECT_EQ(currentState(), "CStateInitRole") << "nothing moves until the player has read it";
        EXPECT_TRUE(module()->isEnter());
        // Closing the message is what triggers the return to the login state and the loss of the
        // identity, so the checks for both come after this tap.
        ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        advance(10);
        EXPECT_EQ(currentState(), "CStateNotLogin");
        EXPECT_FALSE(module()->isEnter());
        EXPECT_EQ(AuthManager::getToken(), nullptr) << "the login identity is gone";
        // No message may be left over, as the next round reads the one on screen.
        EXPECT_EQ(messageShown(), "");
    }
}

}  // namespace
}  // namespace zentrove
