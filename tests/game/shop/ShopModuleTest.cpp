// The shop modules: which state the entry parameters open, the package list's
// failure, the faction shop's level gate, every failure of an opening, and the
// recharge and VIP lists' replies reaching the screen.
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/shop/ShopTestSupport.h"
#include "game/ui/shop/ShopChargeView.h"
#include "game/ui/shop/ShopVIPView.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {
namespace {

using json = Json;

// Adds two readers to the shop fixture: the frame of the title clip, which tells the states apart
// on the screen itself, and a language text by its key, so that expected messages come from the
// same table as the shown ones.
class ShopModule : public test::ShopUiTest {
protected:
    // Needs the shop to be open, because the view is used without a null check. The result is -1
    // when the title part is missing or is no timeline clip, a value that no case expects.
    int titleFrame(const char* name = CModuleShop::NAME) {
        auto* clip = dynamic_cast<platform::display::TimelineClip*>(view(name)->part("titleMC"));
        return clip ? clip->currentFrame() : -1;
    }
    std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }
};

// When several parameters come together, showAfter wins over showRecharge, and showRecharge wins
// over showVip; with none of them the package list opens. Each case checks both the state and the
// title frame, so a right state under a wrong title fails too.
TEST_F(ShopModule, EntryParametersOpenTheStateByPriority) {
    const json cards = json::array({json{{"cardid", 2001}, {"rarity", 1}}});
    struct Case {
        const char* what;
        json params;
        int state;
        // Whether entering requests the package list. Every entry here does so except showAfter
        // together with exitim, where the player only looks at bought cards and then leaves.
        bool asks;
        int title;
    };
    const std::vector<Case> cases = {
        {"plain", nullptr, ShopMainView::PACKAGES, true, 2},
        {"recharge", {{"showRecharge", true}}, ShopMainView::RECHARGE, true, 1},
        {"vip", {{"showVip", true}}, ShopMainView::VIP, true, 4},
        {"recharge beats vip", {{"showRecharge", true}, {"showVip", true}}, ShopMainView::RECHARGE, true, 1},
        {"after buy beats recharge", {{"showAfter", cards}, {"showRecharge", true}}, ShopMainView::AFTER_BUY, true, 3},
        {"after buy at once", {{"showAfter", cards}, {"exitim", true}}, ShopMainView::AFTER_BUY, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture collects the requests of all rounds, so the list is emptied for the sizes
        // below to count this round alone.
        packageAsks.clear();
        ASSERT_NO_FATAL_FAILURE(enterShop(c.params));
        EXPECT_EQ(view()->viewState(), c.state);
        EXPECT_EQ(packageAsks.size(), c.asks ? 1u : 0u);
        EXPECT_EQ(titleFrame(), c.title);
        EXPECT_EQ(QELDirector::o().runningScene(), module()->scene());
        // The screen goes first on the classic half's normal layer (the no-diamond question finds it there).
        EXPECT_EQ(module()->scene()->cpuScene->normalLayer().getChildAt(0).get(), view());
        // Each round ends with the shop closed and the starting scene running again, so no state
        // is carried over into the next entry.
        exitShop();
        EXPECT_FALSE(view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
    }
}

// With exitim the screen of bought cards has nothing behind it: there is no continue button, and
// close leaves the module.
TEST_F(ShopModule, BoughtCardsAtOnceHaveNoContinueAndCloseLeaves) {
    bool before = false;
    // The callback notes whether the view was still missing when it ran. The flag starts as false,
    // so a callback that is never called fails the test as well.
    auto cb = ParamRef::callback([&](const json&) {
        // Called before the screen exists.
        before = view() == nullptr;
    });
    const json cards = json::array({json{{"cardid", 2001}, {"rarity", 1}}, json{{"cardid", 2061}, {"rarity", 5}}});
    ASSERT_NO_FATAL_FAILURE(enterShop({{"showAfter", cards}, {"exitim", true}, {"showBefore", ParamRef::ref(cb)}}));
    EXPECT_TRUE(before);
    // The callback parameter is gone from the kept parameters once the shop is up.
    EXPECT_FALSE(module()->enterParam().contains("showBefore"));
    EXPECT_FALSE(shown("bMC/continueBtn"));
    ASSERT_EQ(view()->afterBuyView()->card().size(), 2u);
    // The cards went in with 2001, rarity 1, first and come out with 2061, rarity 5, first, so the
    // view does not keep the order it was given.
    EXPECT_EQ(view()->afterBuyView()->card()[0].cardid(), 2061);
    ASSERT_TRUE(ui().tap(*view()->part("closeBtn"))) << ui().lastFailure();
    settle(200);
    EXPECT_FALSE(module()->isEnter());
}

// The package list needs a good status to count as a success: data without a status also leaves
// the shop, silently, as it has no text to show. Where err_msg and errmsg both come, err_msg is
// shown. A timeout has neither and gets the network text.
TEST_F(ShopModule, AFailedListLeavesAndShowsOnlyErrMsg) {
    struct Case {
        const char* what;
        json reply;
        std::string shownText;
    };
    const std::vector<Case> cases = {
        {"status 500", {{"status", 500}, {"err_msg", "商城维护中"}}, "商城维护中"},
        {"errcode with both texts", {{"errcode", 3}, {"err_msg", "列表出错"}, {"errmsg", "别的"}}, "列表出错"},
        {"no status", {{"data", mainPackages()}}, ""},
        {"the call layer's own failure",
         {{"errcode", CRemoteCall::ERROR_TIMEOUT}},
         CToolLanguage::o().getLanguageString(HeroReply::NETWORK_TEXT_KEY)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        packagesReply = c.reply;
        // Enters the module directly, because this entry has to end outside the shop. After the
        // wait the module must be left, the view gone and the starting scene running.
        CEngine::enterModule(CModuleShop::NAME);
        settle(600);
        EXPECT_FALSE(module()->isEnter());
        EXPECT_FALSE(view());
        EXPECT_EQ(QELDirector::o().runningScene(), starter);
        EXPECT_EQ(ui().shownMessage(), c.shownText);
        if (!c.shownText.empty()) {
            settle(1200);
            ASSERT_TRUE(ui().tap("MessageBox"));
            settle(600);
        }
    }
}

// The level decides how many of the five packages are offered: none at 10, two at 11, then one
// more at each of 16, 21 and 26. The server sends all five each time, so the gate is applied on
// the client.
TEST_F(ShopModule, TheFactionShopAsksForItsListAndGatesItByLevel) {
    json data = json::array();
    for (const char* id : {"10131", "10132", "10133", "10134", "10135"})
        data.push_back(package(std::stoi(id), "diamond", 120));
    // sellIds gives each id in its JSON form, so this one keeps its quotes in the expected lists,
    // while the gate still treats it as package 10133.
    data[2]["id"] = "10133";  // ids as text are the same packages
    packagesReply = {{"status", 200}, {"data", data}};
    struct Case {
        int level;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases = {
        {10, {}},
        {11, {"10131", "10132"}},
        {16, {"10131", "10132", "\"10133\""}},
        {21, {"10131", "10132", "\"10133\"", "10134"}},
        {26, {"10131", "10132", "\"10133\"", "10134", "10135"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        account({{"uid", 101}, {"level", c.level}});
        packageAsks.clear();
        ASSERT_NO_FATAL_FAILURE(enterShop(nullptr, CModuleShopB::NAME));
        ASSERT_EQ(packageAsks.size(), 1u);
        // The faction shop names its list with type 2 in the request body.
        EXPECT_EQ(packageAsks[0], (json{{"type", 2}}));
        EXPECT_EQ(sellIds(CModuleShopB::NAME), c.ids);
        exitShop(CModuleShopB::NAME);
    }
    // The main shop asks with an empty body and shows every record.
    packageAsks.clear();
    // Level 1 would hide every one of these ids in the faction shop, so seeing all five shows that
    // the main shop applies no gate.
    account({{"uid", 101}, {"level", 1}});
    ASSERT_NO_FATAL_FAILURE(enterShop());
    EXPECT_EQ(packageAsks[0], json::object());
    EXPECT_EQ(sellIds().size(), 5u);
}

// Runs one failing opening and turns what appears into a string, "question: ..." or "message: ..."
// or empty, so that a table can compare both the kind of dialog and its words.
class ShopOpenFailure : public ShopModule {
protected:
    // Opens the package through the module, the shop closed, and gives what the player sees.
    std::string failWith(CModuleShopBase& shop, const json& id, const json& reply, bool& calledBack) {
        // Set before the opening, as the fixture answers the request with whatever openReply
        // holds.
        openReply = reply;
        shop.openCardPackage(id, [&](const json&) { calledBack = true; });
        settle(100);
        // The question box is looked for first and the plain message second. Whichever is found is
        // also dismissed, so that the next case cannot read a dialog left by this one.
        std::string seen = ui().shownMessage("QuestionBox");
        if (!seen.empty()) {
            settle(1200);
            // Cancel is used because confirm would go on to the recharge list and change the state
            // for the following cases.
            EXPECT_TRUE(ui().tap("QuestionBox/**/cancelBtn")) << ui().lastFailure();
            settle(600);
            return "question: " + seen;
        }
        seen = ui().shownMessage();
        if (!seen.empty()) {
            settle(1200);
            EXPECT_TRUE(ui().tap("MessageBox"));
            settle(600);
            return "message: " + seen;
        }
        // Neither dialog came up, which is the expected result for packages whose failure stays
        // silent.
        return "";
    }
};

// For errcode 2002 the package decides the dialog, and the reply's errmsg is not used: 1003 lacks
// a ticket, 1002 lacks diamonds, 1001 lacks coins, and 1004 shows nothing. The shop counts too, as
// 10131 asks about diamonds in the faction shop but stays silent in the main one. Errcode 11002
// asks to recharge in both shops, and other codes show their errmsg or the network text.
TEST_F(ShopOpenFailure, EachErrcodeAndPackageShowsItsDialogAndNeverCallsBack) {
    const std::string ticket = "message: " + lang("NO_TICKET_TIP");
    const std::string diamond = "question: " + lang("NO_DIAMOND_TIP");
    const std::string coin = "message: " + lang("NO_COIN_TIP");
    const std::string recharge = std::string("question: ") + CModuleShopBase::NOT_RECHARGED_QUESTION;
    const std::string network = "message: " + lang(HeroReply::NETWORK_TEXT_KEY);
    // An empty network text would let the expected string shrink to its bare prefix, so the table
    // is checked first.
    ASSERT_FALSE(lang(HeroReply::NETWORK_TEXT_KEY).empty());
    const json none = {{"errcode", 2002}, {"errmsg", "钱不够"}};
    struct Case {
        const char* shop;
        json id;
        json reply;
        std::string seen;
    };
    const std::vector<Case> cases = {
        {CModuleShop::NAME, 1003, none, ticket},
        {CModuleShop::NAME, "1002", none, diamond},
        {CModuleShop::NAME, 1010, none, diamond},
        {CModuleShop::NAME, 1011, none, diamond},
        {CModuleShop::NAME, 1001, none, coin},
        {CModuleShop::NAME, 1012, none, coin},
        {CModuleShop::NAME, 1004, none, ""},
        {CModuleShop::NAME, 1013, none, ""},
        {CModuleShop::NAME, 10131, none, ""},
        {CModuleShopB::NAME, 10131, none, diamond},
        {CModuleShopB::NAME, "101352", none, diamond},
        {CModuleShopB::NAME, 1013, none, ""},
        {CModuleShopB::NAME, 1003, none, ticket},
        {CModuleShop::NAME, 1004, {{"errcode", 11002}, {"errmsg", "x"}}, recharge},
        {CModuleShopB::NAME, 10132, {{"errcode", 11002}}, recharge},
        {CModuleShop::NAME, 1002, {{"errcode", 500}, {"errmsg", "礼包已下架"}}, "message: 礼包已下架"},
        {CModuleShop::NAME, 1002, {{"errcode", CRemoteCall::ERROR_NOTCONNECT}}, network},
        {CModuleShop::NAME, 1002, {{"errcode", CRemoteCall::ERROR_NETWORKERROR}}, network},
        {CModuleShop::NAME, 1002, {{"errcode", CRemoteCall::ERROR_TIMEOUT}}, network},
        // A code beyond int's range is still a failure with its own words.
        {CModuleShop::NAME, 1002, {{"errcode", 3e12}, {"errmsg", "太大"}}, "message: 太大"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shop) + " " + c.id.dump() + " " + c.reply.dump());
        bool calledBack = false;
        auto* shop = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleShopBase>(c.shop);
        ASSERT_TRUE(shop);
        opens.clear();
        EXPECT_EQ(failWith(*shop, c.id, c.reply, calledBack), c.seen);
        // The callback belongs to a successful opening only; a caller must not wait for it to
        // learn of a failure.
        EXPECT_FALSE(calledBack);
        ASSERT_EQ(opens.size(), 1u);
        // The id goes out in the type it came in, so "1002" stays text and 1003 stays a number,
        // and one package is opened per call.
        EXPECT_EQ(opens[0], (json{{"packType", c.id}, {"numOpen", 1}}));
    }
}

TEST_F(ShopOpenFailure, TheRechargeQuestionEntersAClosedShopOrSwitchesAnOpenOne) {
    openReply = {{"errcode", 11002}, {"errmsg", "未充值"}};
    // Closed: the hub's gift box claims; confirm enters the shop on its recharge list.
    module()->openCardPackage(1004, nullptr);
    settle(1300);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    // Waits for the screen in steps of 20, at most 100 of them, and stops as soon as the view is
    // on the stage. If it never gets there, the assertions below fail and the test does not hang.
    for (int i = 0; i < 100 && !(view() && view()->stage()); ++i) advance(20);
    ASSERT_TRUE(module()->isEnter());
    // Compares the whole parameter object, so any further parameter passed along by the question
    // would fail here.
    EXPECT_EQ(module()->enterParam(), (json{{"showRecharge", true}}));
    ASSERT_TRUE(view());
    EXPECT_EQ(view()->viewState(), ShopMainView::RECHARGE);
    exitShop();
    // Open on its packages: confirm switches the shown screen.
    ASSERT_NO_FATAL_FAILURE(enterShop());
    module()->openCardPackage(1004, nullptr);
    settle(1300);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    settle(200);
    EXPECT_EQ(view()->viewState(), ShopMainView::RECHARGE);
    // One request belongs to the entry by confirm and one to the plain enterShop. A third would
    // mean that confirm had entered the module again when it should only have switched the screen.
    EXPECT_EQ(packageAsks.size(), 2u) << "no second shop was entered";
}

TEST_F(ShopModule, TheNoDiamondQuestionSwitchesTheShownShopToRecharge) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Package 1002 with errcode 2002 leads to the diamond question, so this follows another path
    // to the recharge list than errcode 11002 does.
    openReply = {{"errcode", 2002}, {"errmsg", "晶钻不足"}};
    module()->openCardPackage(1002, nullptr);
    settle(1300);
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn")) << ui().lastFailure();
    settle(200);
    EXPECT_EQ(view()->viewState(), ShopMainView::RECHARGE);
    // The single request is the one made on entering; switching to the recharge list does not load
    // the packages again.
    EXPECT_EQ(packageAsks.size(), 1u);
}

// The VIP panel's way to the packages and the no-diamond question's fallback enter the shop that is already open.
TEST_F(ShopModule, EnteringTheOpenShopAgainTurnsItToTheAskedList) {
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // Kept for comparison after the second entry: the same pointer means that the screen was
    // turned to another list and not rebuilt.
    const auto* shown = view();
    CEngine::enterModule(CModuleShop::NAME, {{"showVip", true}});
    settle(200);
    EXPECT_EQ(view(), shown);
    EXPECT_EQ(view()->viewState(), ShopMainView::VIP);
    CEngine::enterModule(CModuleShop::NAME, {{"showRecharge", true}});
    settle(200);
    EXPECT_EQ(view()->viewState(), ShopMainView::RECHARGE);
    CEngine::enterModule(CModuleShop::NAME);
    settle(200);
    EXPECT_EQ(view()->viewState(), ShopMainView::RECHARGE) << "no list asked: the shown one stays";
    EXPECT_EQ(packageAsks.size(), 1u);
}

TEST_F(ShopModule, RechargeAndVipRepliesReachTheScreenAndFailuresKeepTheList) {
    const json records = json::array({json{{"eid", 1}, {"type", "lengjing"}, {"rmb", 6}},
                                      json{{"eid", 2}, {"type", "alipay"}, {"rmb", 30}},
                                      json{{"eid", 3}, {"type", "lengjing"}, {"rmb", 98}}});
    // The handler below captures this variable by reference and reads it for each request, so
    // assigning to it later in the test changes what the next recharge request is answered with.
    json rechargeReply = {{"valid", true}, {"rebateStr", "充值返利活动进行中"}, {"fontSize", 22}, {"data", records}};
    scripted().onRequest(CModuleShopBase::ROUTE_RECHARGE, [&](const json&) { return rechargeReply; });
    scripted().onRequest(CModuleShopBase::ROUTE_VIP, [&](const json&) {
        return json{{"valid", false}, {"data", records}};
    });
    ASSERT_NO_FATAL_FAILURE(enterShop({{"showRecharge", true}}));
    // Not the App Store: the list starts on the channel's records, one AliPay tab in the App Store tab's place.
    ASSERT_NE(CApplicationConfig::CHANID, ShopMainView::APP_STORE);
    // Records 1 and 3 are of the channel's type "lengjing" and record 2 is "alipay", so two of the
    // three are shown and record 3 moves up to index 1.
    ASSERT_EQ(view()->chargeView()->shown().size(), 2u);
    EXPECT_EQ(view()->chargeView()->shown()[1]["eid"], 3);
    EXPECT_TRUE(shown("alipayBtn"));
    EXPECT_FALSE(shown("appPayBtn"));
    EXPECT_DOUBLE_EQ(view()->part("alipayBtn")->x(), view()->part("appPayBtn")->x());
    EXPECT_TRUE(shown("rebateTip"));
    auto* tip = dynamic_cast<platform::display::TextField*>(view()->part("rebateTip/rebateText"));
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text(), "充值返利活动进行中");
    // The tip takes its text from rebateStr and its letter size from fontSize.
    EXPECT_DOUBLE_EQ(tip->size(), 22);
    // The AliPay tab re-filters the kept records without asking again.
    const auto asked = scripted().routesSent().size();
    ASSERT_TRUE(ui().tap(*view()->part("alipayBtn"))) << ui().lastFailure();
    settle(100);
    ASSERT_EQ(view()->chargeView()->shown().size(), 1u);
    EXPECT_EQ(view()->chargeView()->shown()[0]["eid"], 2);
    // The count is unchanged since before the tap, so the tab filters the records already held.
    EXPECT_EQ(scripted().routesSent().size(), asked);
    EXPECT_TRUE(shown("rbg1"));
    // A failed list shows its text and keeps what the list had.
    rechargeReply = {{"errcode", 9}, {"errmsg", "充值列表出错"}};
    ASSERT_TRUE(ui().tap(*view()->part("closeBtn")));
    settle(200);
    // Close goes by how the shop was entered: with the recharge list as the entry there is nothing
    // to go back to, so the module is left.
    EXPECT_FALSE(module()->isEnter()) << "entered on the recharge list, close leaves";
    ASSERT_NO_FATAL_FAILURE(enterShop());
    // This time the list is reached by the button on the package screen, which sends a recharge
    // request of its own and gets the failed reply.
    ASSERT_TRUE(ui().tap(*view()->part("bMC/rechargBtn"))) << ui().lastFailure();
    settle(100);
    EXPECT_EQ(ui().shownMessage(), "充值列表出错");
    // This is a newly entered shop whose list has never been filled, so keeping what it had means
    // staying empty, with no tip either.
    EXPECT_TRUE(view()->chargeView()->shown().empty());
    EXPECT_FALSE(shown("rebateTip"));
}

// On this channel AliPay needs two things at once: valid in the reply and the level from the
// table. With alipayLevel 5, level 20 without valid shows no tab, level 4 with valid shows none
// either, and level 5 with valid shows it, so the limit itself is included.
TEST_F(ShopModule, AnAppStoreChannelShowsAliPayOnlyFromItsLevelAndWhenValid) {
    // CHANID is shared by the whole program, so the old value is kept here and put back after the
    // last case.
    const std::string saved = CApplicationConfig::CHANID;
    CApplicationConfig::CHANID = ShopMainView::APP_STORE;
    putTable("xdataDic", json{{"alipayLevel", "5"}});
    // Captured by reference in the handler below, so each round's assignment changes the reply to
    // the request sent by that round's entry.
    json valid = true;
    scripted().onRequest(CModuleShopBase::ROUTE_RECHARGE, [&](const json&) {
        return json{{"valid", valid}, {"data", json::array()}};
    });
    struct Case {
        bool valid;
        int level;
        bool alipay;
    };
    for (const auto& c : std::vector<Case>{{false, 20, false}, {true, 4, false}, {true, 5, true}}) {
        SCOPED_TRACE("valid " + std::to_string(c.valid) + " level " + std::to_string(c.level));
        valid = c.valid;
        account({{"uid", 101}, {"level", c.level}});
        ASSERT_NO_FATAL_FAILURE(enterShop({{"showRecharge", true}}));
        EXPECT_EQ(view()->chargeView()->payType(), "AppStore");
        EXPECT_TRUE(shown("appPayBtn"));
        EXPECT_EQ(shown("alipayBtn"), c.alipay);
        // The background rbg2 comes and goes with the AliPay tab, while rbg1 stays hidden in every
        // case here.
        EXPECT_EQ(shown("rbg2"), c.alipay);
        EXPECT_FALSE(shown("rbg1"));
        EXPECT_FALSE(shown("rebateTip")) << "no rebateStr, no tip";
        exitShop();
    }
    CApplicationConfig::CHANID = saved;
}

}  // namespace
}  // namespace zentrove
