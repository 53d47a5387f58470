// The channel glue: role reports to the SDK, the listeners' bus events and
// the back key's quit question.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ane/umengame/Umengame.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolDataStore.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/login/LoginFixture.h"
#include "game/module/lengjing/CModuleLengJing.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/LengJingExit.h"
#include "game/module/lengjing/LengJingListener.h"
#include "game/module/lengjing/LengJingPayListener.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/ChannelSdk.h"
#include "platform/ane/ExtensionContext.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "support/PhoneDevice.h"

using namespace zentrove;
using namespace zentrove::test;
using json = zentrove::Json;

namespace {

// Sends bus events, SDK answers and back-key exits into the channel glue and reads the outcome
// from the SDK's records, from listeners on the bus and from the top layer. For the role reports,
// account() fills the user record, fetched() or levelUp() dispatches an event, and reports()
// parses the texts the SDK has collected. The exit tests find a question box with questions(),
// press its buttons by child name and then look at the runtime's quit flag and the SDK's released
// flag. Answers and dialogs may need the clock to move, so advance() stands between a step and its
// check.
class ChannelGlue : public LoginFixture {
protected:
    platform::ChannelSdk& sdk() { return rt().channelSdk(); }
    // Parses the SDK's whole list afresh on each call. The list grows through a test, so an
    // expectation made late has to name the earlier reports as well.
    std::vector<json> reports() {
        std::vector<json> out;
        for (const auto& text : sdk().extRoleData()) out.push_back(json::parse(text));
        return out;
    }
    std::vector<std::string> reportKinds() {
        std::vector<std::string> out;
        for (const auto& r : reports()) out.push_back(r["_id"]);
        return out;
    }
    // Dispatches the event alone, with no payload, so whatever a report says about the role has to
    // come from the records that account() filled.
    void fetched() { CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserInfo_RemoteData); }
    void levelUp() { CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_LevelUp); }
    // Supplies the values the role report is checked against: uid 3001 comes back as roleId,
    // nickname as roleName, level 12 as roleLevel, coin 5400 as balance and server id "102" as
    // zoneId. No VIP record is set here, which the null case of the report test relies on.
    void account() {
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::enterDataModule(CDataUserVipInfo::NAME);
        CEngine::setData(CDataUserInfo::NAME, {{"uid", 3001}, {"nickname", "青龙"}, {"level", 12}, {"coin", 5400}});
        AuthManager::setServerId("102");
        ServerManager::reset();
    }
    // The question boxes on the top layer.
    static std::vector<std::shared_ptr<QuestionBox>> questions() {
        // The result holds shared pointers, so a box stays alive while the caller uses it. In a
        // call such as tapButton(*questions()[0], ...) the temporary vector lasts until the call
        // has returned.
        std::vector<std::shared_ptr<QuestionBox>> out;
        for (const auto& c : QCpuRootNode::o().topLayer().children())
            if (auto q = std::dynamic_pointer_cast<QuestionBox>(c)) out.push_back(q);
        return out;
    }
    // Gives "?" when the content is no container or has no text field named "msg", so a failed
    // lookup shows as a text mismatch instead of a null access.
    static std::string questionText(const QuestionBox& q) {
        auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(q.content().get());
        auto tf = art ? std::dynamic_pointer_cast<platform::display::TextField>(art->getChildByName("msg")) : nullptr;
        return tf ? tf->text() : "?";
    }
    // Presses the button at its place on the screen instead of calling its handler, so layering
    // matters too. An ASSERT in here leaves just this helper; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void tapButton(const QuestionBox& q, const std::string& name) {
        auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(q.content().get());
        ASSERT_NE(art, nullptr);
        auto b = art->getChildByName(name);
        ASSERT_NE(b, nullptr) << name;
        const auto c = UiDriver::screenCentre(*b);
        ui().tapAt(c.x, c.y);
    }
};

}  // namespace

TEST_F(ChannelGlue, TheRoleReportCarriesEveryKeyOfTheRecords) {
    account();
    struct Case {
        json vip;  // null: no VIP record
        json expected;
    };
    // The null case has to come first: it skips setData, and no case removes a record, so after
    // any other case a VIP record would already exist. A missing record, a record without viplevel
    // and a level of 0 must all report 0.
    const std::vector<Case> cases = {{nullptr, 0}, {json::object(), 0}, {{{"viplevel", 0}}, 0}, {{{"viplevel", 2}}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip.dump());
        if (!c.vip.is_null()) CEngine::setData(CDataUserVipInfo::NAME, c.vip);
        // Compares the whole object, so an extra, missing or differently typed key fails too:
        // roleId is a number while zoneId is text.
        EXPECT_EQ(CModuleLengJing::roleData("levelUp"), json({{"_id", "levelUp"},
                                                              {"roleId", 3001},
                                                              {"roleName", "青龙"},
                                                              {"roleLevel", 12},
                                                              {"zoneId", "102"},
                                                              {"zoneName", "星辰之海"},
                                                              {"balance", 5400},
                                                              {"vip", c.expected},
                                                              {"partyName", "无帮派"}}));
    }
}

TEST_F(ChannelGlue, ALoginReportsOnceOnTheFirstFetchAndEveryLevelUp) {
    account();
    bool created = true;
    // The hook captures the variable by reference, so setting created to false further down
    // changes the answer without installing a new hook.
    CModuleLengJing::isCreateRole = [&] { return created; };
    CEngine::enterModule(CModuleLengJing::NAME);
    // The first fetch gives "createRole", the second must add nothing, and the level-up adds
    // "levelUp": two reports from three events.
    fetched();
    fetched();
    levelUp();
    EXPECT_EQ(reportKinds(), (std::vector<std::string>{"createRole", "levelUp"}));
    EXPECT_EQ(reports()[0]["roleName"], "青龙") << "the report is the role data object";

    // The next login: entered again, the role exists now.
    created = false;
    // Entered again without an exit in between. This has to allow one more fetch report, yet must
    // not register the listeners twice: the list grows from two to four, where doubled listeners
    // would add a second "levelUp".
    CEngine::enterModule(CModuleLengJing::NAME);
    fetched();
    fetched();
    levelUp();
    EXPECT_EQ(reportKinds(), (std::vector<std::string>{"createRole", "levelUp", "enterServer", "levelUp"}))
        << "entering twice hears each event once";

    CEngine::exitModule(CModuleLengJing::NAME);
    levelUp();
    fetched();
    EXPECT_EQ(reportKinds().size(), 4u) << "an exited module reports nothing";
}

TEST_F(ChannelGlue, AModuleThatGoesWhileEnteredLeavesNoListenerOnTheBus) {
    account();
    auto& bus = CEventBus::sharedBus();
    // Others may already listen to these events, so the counts are compared with the values from
    // before the module existed, not with zero.
    const size_t fetch = bus.listenerCount(CDataEventConsts::KDataUserInfo_RemoteData);
    const size_t level = bus.listenerCount(CEventConsts::KEvent_LevelUp);
    {
        // A module of its own on the stack, entered directly and not through the engine. No exit
        // is called, so its destruction at the end of the scope has to take the listeners off; one
        // left behind would be called on a dead object by the fetch below.
        CModuleLengJing module;
        module.enter();
        EXPECT_EQ(bus.listenerCount(CEventConsts::KEvent_LevelUp), level + 1);
    }
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataUserInfo_RemoteData), fetch);
    EXPECT_EQ(bus.listenerCount(CEventConsts::KEvent_LevelUp), level);
    // Heard by nobody: the module that listened is gone.
    fetched();
    EXPECT_TRUE(reports().empty());
}

TEST_F(ChannelGlue, WithoutTheRoleCreationModuleALoginIsAnEntry) {
    account();
    // Needed just for the wording of the failure message. It may be null and is not dereferenced;
    // the expected kind is "enterServer" in both cases.
    auto* roleInit = CEngine::sharedEngine().moduleManager().getModule("CModuleRoleInit");
    CEngine::enterModule(CModuleLengJing::NAME);
    fetched();
    ASSERT_EQ(reportKinds().size(), 1u);
    // The real module has not created a role in this test.
    EXPECT_EQ(reportKinds()[0], "enterServer") << (roleInit ? "with" : "without") << " the role-creation module";
}

TEST_F(ChannelGlue, TheListenerTurnsAnswersIntoBusEventsAndLowersTheOverlay) {
    // heard() hands out references to lists that keep growing, so these three are taken before any
    // answer is given and read at the end.
    const auto& success = heard(CEventConsts::KEvent_Darura_LoginSuccess);
    const auto& failed = heard(CEventConsts::KEvent_Darura_LoginFailed);
    const auto& logout = heard(CEventConsts::KEvent_Darura_Logout);
    LengJingListener listener;
    struct Case {
        std::string what;
        std::function<void()> answer;
    };
    const XMUser user{"u", "n", "t", "c", "cu", "p"};
    const std::vector<Case> cases = {
        {"success", [&] { listener.onLoginSuccess(user); }},
        {"failure", [&] { listener.onLoginFailed("refused"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Flag and overlay are raised again for each case, so the failure answer can't pass on
        // what the success answer has already cleared.
        CModuleLocalNotification::SWITCH_ACITIVITY = true;
        CEngine::enterModule("CModuleNetworkLoading");
        c.answer();
        EXPECT_FALSE(CModuleLocalNotification::SWITCH_ACITIVITY);
        EXPECT_FALSE(overlayUp());
    }
    // Comparing whole lists also proves the count: one success carrying the user as JSON and one
    // failure carrying the bare reason, with neither answer raising the other's event.
    EXPECT_EQ(success, std::vector<json>{user.toJson()});
    EXPECT_EQ(failed, std::vector<json>{"refused"});
    GameProxy::getInstance().logout();
    advance(10);
    EXPECT_EQ(logout.size(), 1u) << "the SDK's logout reaches the bus through the listener given at start";

    // Either payment answer only lowers the overlay.
    for (bool ok : {true, false}) {
        CEngine::enterModule("CModuleNetworkLoading");
        auto pay = std::make_shared<LengJingPayListener>();
        ok ? pay->onSuccess("x") : pay->onFail("x");
        EXPECT_FALSE(overlayUp()) << ok;
    }
    CEngine::enterModule("CModuleNetworkLoading");
    // The refusal arrives once the clock moves, hence the advance before the check. The test keeps
    // no pointer of its own to the listener it passes in.
    GameProxy::getInstance().pay(600, "晶钻", 60, "{}", "http://h:1/iap/buyIAPLengJing",
                                 std::make_shared<LengJingPayListener>());
    advance(10);
    EXPECT_FALSE(overlayUp()) << "the desktop's refused payment lowers it too";
}

TEST_F(ChannelGlue, TheBackKeyAsksOnceOnTopOfTheOverlayAndAsksAgainAfterCancel) {
    // A blocker over the whole design space on the loading layer, as an overlay puts it.
    auto blocker = std::make_shared<platform::display::Shape>();
    // Colour 0 at alpha 0: the shape is there to cover the area for taps, not to be seen.
    blocker->graphics().beginFill(0, 0);
    blocker->graphics().drawRect(0, 0, 960, 640);
    blocker->graphics().endFill();
    QCpuRootNode::o().loadLayer().addChild(blocker);

    // Two presses before the clock moves and a third after 20 ms cover both a question that is
    // still on its way and one already on show. Three calls must leave one box.
    LengJingExit::exit();
    LengJingExit::exit();
    advance(20);
    LengJingExit::exit();
    advance(20);
    ASSERT_EQ(questions().size(), 1u) << "one question however often the key is pressed";
    EXPECT_EQ(questionText(*questions()[0]), "确定退出？");
    ASSERT_NO_FATAL_FAILURE(tapButton(*questions()[0], "cancelBtn"));
    advance(20);
    EXPECT_TRUE(questions().empty()) << "cancel closes it, through the blocker below";
    EXPECT_FALSE(rt().quitRequested());

    // The cancel has to end whatever held the repeated presses to one question, otherwise this
    // press would bring up nothing.
    LengJingExit::exit();
    advance(20);
    ASSERT_EQ(questions().size(), 1u) << "asked again after a cancel";
    EXPECT_FALSE(rt().quitRequested());
}

TEST_F(ChannelGlue, ConfirmingQuitsInOrderAnalyticsSoundStoreSdkApplication) {
    // The analytics extension notes what was already done when the process end is reported.
    struct Seen {
        bool soundEntered = false, pending = false, released = false, quit = false;
        int calls = 0;
    };
    // Shared between the test and the extension context, so the notes can still be read whatever
    // becomes of the context during the quit.
    auto seen = std::make_shared<Seen>();
    auto* runtime = &rt();
    // Takes a snapshot of the four states when "onKillProcess" arrives and answers null to every
    // call. The other functions are passed over, so calls counts process ends alone.
    struct Analytics : platform::ane::ExtensionContext {
        Analytics(std::shared_ptr<Seen> seen, platform::Runtime* rt, std::string type)
            : ExtensionContext(Umengame::EXTENSION_ID, std::move(type)), seen(std::move(seen)), rt(rt) {}
        std::shared_ptr<Seen> seen;
        platform::Runtime* rt;
        json onCall(const std::string& fn, const json&) override {
            if (fn != "onKillProcess") return nullptr;
            ++seen->calls;
            auto* sound = CEngine::sharedEngine().moduleManager().getModule("CModuleSound");
            // A missing sound module counts as not entered, which fails the check below instead of
            // crashing in the middle of the quit.
            seen->soundEntered = sound && sound->isEnter();
            seen->pending = CToolDataStore::instance().pendingCount() > 0;
            seen->released = rt->channelSdk().released();
            seen->quit = rt->quitRequested();
            return nullptr;
        }
    };
    // The factory captures the shared notes and the runtime pointer by value, as it runs later,
    // when a context for this extension id is created.
    platform::ane::ExtensionContext::install(Umengame::EXTENSION_ID, [seen, runtime](const std::string& type) {
        return std::static_pointer_cast<platform::ane::ExtensionContext>(
            std::make_shared<Analytics>(seen, runtime, type));
    });
    auto device = PhoneDevice::install("Android");
    PlatformServices::reset();

    CEngine::enterModule("CModuleSound");
    auto* sound = CEngine::sharedEngine().moduleManager().getModule("CModuleSound");
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->isEnter());
    // Leaves a write waiting in the store. The assertion after it guards the precondition: with
    // nothing pending, the store's part in the quit could not be seen.
    AuthManager::setUidAndToken("1", "waiting-to-be-written");
    ASSERT_GT(CToolDataStore::instance().pendingCount(), 0u);

    LengJingExit::exit();
    advance(20);
    ASSERT_EQ(questions().size(), 1u);
    // No advance() follows the tap: by the time the tap returns, the steps checked below must have
    // run.
    ASSERT_NO_FATAL_FAILURE(tapButton(*questions()[0], "confirmBtn"));
    EXPECT_EQ(seen->calls, 1) << "analytics hears of the process end";
    // At the analytics call the sound is still entered, a write is pending, the SDK is unreleased
    // and no quit is requested. The checks that follow find all four turned round.
    EXPECT_TRUE(seen->soundEntered && seen->pending && !seen->released && !seen->quit)
        << "analytics first, before sound, store, SDK and the end";
    EXPECT_TRUE(rt().quitRequested());
    EXPECT_FALSE(sound->isEnter());
    EXPECT_EQ(CToolDataStore::instance().pendingCount(), 0u);
    EXPECT_TRUE(sdk().released());
    // Drops the services and then the factory, so that later tests do not meet this recording
    // context.
    PlatformServices::reset();
    platform::ane::ExtensionContext::uninstall(Umengame::EXTENSION_ID);
}

TEST_F(ChannelGlue, AChannelWithItsOwnExitDialogQuitsOnlyOnItsConfirmation) {
    // With this setting the SDK brings its own dialog and, in the test runtime, confirms it
    // without a tap. Right after exit() there must be no quit yet; 20 ms later the answer is in.
    rt().settings().set("channel.ownExitDialog", true);
    LengJingExit::exit();
    EXPECT_FALSE(rt().quitRequested()) << "the answer comes later";
    advance(20);
    EXPECT_TRUE(questions().empty()) << "no question of the client's own";
    EXPECT_TRUE(rt().quitRequested());
    EXPECT_TRUE(sdk().released());
}
