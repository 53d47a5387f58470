// The recharge and VIP package lists: drawing the tiles, the three payment
// paths, one payment per tap, the payment overlay's closing, and the VIP
// packages below the player's level.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "game/data/auth/AuthManager.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/publicConfig/CPublicConfig.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "game/module/umeng/PlatformServices.h"
#include "game/shop/ShopTestSupport.h"
#include "game/ui/shop/ShopChargeView.h"
#include "game/ui/shop/ShopPayment.h"
#include "game/ui/shop/ShopVIPView.h"
#include "platform/ChannelSdk.h"
#include "platform/display/TextField.h"
#include "platform/web/UrlOpener.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = Json;
using platform::ChannelSdk;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::TextField;
using test::AneRecorder;
using test::PhoneDevice;
using test::UiDriver;

// Builds one server record. The price is JSON so that a case can send 30 or "12.5", and extra is
// laid over the defaults afterwards, which lets a caller replace a default key such as pic as well
// as add new ones.
json record(int eid, const std::string& type, json rmb, json extra = json::object()) {
    json r = {{"eid", eid}, {"type", type}, {"rmb", rmb}, {"pic", "cardPackage1.png"}};
    for (auto& [k, v] : extra.items()) r[k] = v;
    return r;
}

// Fixture for the two payment lists. A test fills recharge or vip, opens the matching list and
// finds its tiles by eid; payments are then read back from the SDK, and the overlay from the
// network loading module. The channel, the server base and the reminder switch are shared by the
// program, so they are saved or reset around each test.
class ShopPay : public test::ShopUiTest {
protected:
    void SetUp() override {
        ShopUiTest::SetUp();
        if (HasFatalFailure()) return;
        // Makes the SDK keep the payments it is handed, so tests can read their arguments from
        // payments(); TearDown turns this off again.
        ChannelSdk::keepPayments(true);
        GameProxy::reset();
        platform::web::UrlOpener::reset();
        CModuleLocalNotification::SWITCH_ACITIVITY = false;
        savedChannel = CApplicationConfig::CHANID;
        savedBase = CPublicConfig::o().PHP_SERVER_BASE;
        // authhost and authport are the two fields that return in the payment's callback address.
        // The manager is reset once the table is in place, so that it holds nothing from an
        // earlier one.
        putTable("servers", json::array({json{{"serverid", 1},
                                              {"name", "一区"},
                                              {"host", "127.0.0.1"},
                                              {"port", 3010},
                                              {"authhost", "pay.example.test"},
                                              {"authport", "4100"}}}));
        ServerManager::reset();
        auto& s = scripted();
        // The handlers read the members when a request arrives, so a list has to be filled before
        // the shop opens it, and it can be changed between two entries.
        s.onRequest(CModuleShopBase::ROUTE_RECHARGE, [this](const json&) {
            ++rechargeAsks;
            return json{{"valid", false}, {"data", recharge}};
        });
        s.onRequest(CModuleShopBase::ROUTE_VIP, [this](const json&) { return json{{"valid", false}, {"data", vip}}; });
    }
    void TearDown() override {
        // The shop is left first, while the test's channel and server are still set, and the base
        // fixture is torn down last.
        exitShop();
        ChannelSdk::keepPayments(false);
        CApplicationConfig::CHANID = savedChannel;
        CPublicConfig::o().PHP_SERVER_BASE = savedBase;
        CModuleLocalNotification::SWITCH_ACITIVITY = false;
        ServerManager::reset();
        ShopUiTest::TearDown();
    }

    ChannelSdk& sdk() { return rt().channelSdk(); }
    // Chooses how the SDK treats a payment. With PAY_HOLD it gives no answer of its own, which
    // leaves the payment running until the test ends it.
    void payMode(const char* mode) { rt().settings().set(ChannelSdk::PAY_SETTING, mode); }
    bool overlayUp() {
        // A module that is not found counts as no overlay, the same as one that is not entered.
        auto* o =
            CEngine::sharedEngine().moduleManager().getModuleAs<CModuleNetworkLoading>(CModuleNetworkLoading::NAME);
        return o && o->isEnter();
    }

    // The tiles of the list showing now, in the list's order.
    template <class Item>
    std::vector<Item*> tiles() {
        std::vector<Item*> out;
        // Walks the display tree from the shop view with a stack of its own, so the tiles are
        // found without knowing which containers hold them.
        std::vector<DisplayObject*> todo = {view()};
        while (!todo.empty()) {
            auto* at = todo.back();
            todo.pop_back();
            if (auto* t = dynamic_cast<Item*>(at)) {
                // A tile without a record, or one that is hidden, is left out, because the list
                // can keep tiles it does not use at the moment. The walk does not go into a tile
                // in either case.
                if (t->data().is_object() && UiDriver::isShown(*t)) out.push_back(t);
                continue;
            }
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(at))
                for (int i = c->numChildren() - 1; i >= 0; --i) todo.push_back(c->getChildAt(i).get());
        }
        // The place in the display tree need not match the place in the list, so the order is
        // taken from each tile's own index.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->index() < b->index(); });
        return out;
    }
    template <class Item = ShopChargeItem>
    Item* tileOf(int eid) {
        // Compares eid as a whole number, so it serves only records with numeric ids. The result
        // is null when no shown tile has that id, which partShown, at, text and tapButton all
        // accept.
        for (auto* t : tiles<Item>())
            if (LooseValue::whole(t->data()["eid"]) == eid) return t;
        return nullptr;
    }
    // False covers a missing tile, a missing part and a part that is hidden.
    bool partShown(ShopPayItem* t, const std::string& name) {
        auto* p = t ? t->part(name) : nullptr;
        return p && UiDriver::isShown(*p);
    }
    static DisplayObject* at(ShopPayItem* t, const std::string& path) {
        // Splits at the first slash only: "rebateMC/rebateTxt" takes the part rebateMC and then
        // its direct child rebateTxt. Without a slash, substr(0, npos) gives the whole name and
        // the part itself is returned.
        const auto slash = path.find('/');
        DisplayObject* p = t ? t->part(path.substr(0, slash)) : nullptr;
        if (p && slash != std::string::npos) {
            auto* c = dynamic_cast<DisplayObjectContainer*>(p);
            p = c ? c->getChildByName(path.substr(slash + 1)).get() : nullptr;
        }
        return p;
    }
    std::string text(ShopPayItem* t, const std::string& path) {
        auto* tf = dynamic_cast<TextField*>(at(t, path));
        return tf ? tf->text() : "<none>";
    }
    // A tap on a point of the button a press meets (the price lies over its middle), as a player taps beside it.
    bool tapButton(ShopPayItem* t, const std::string& name) {
        auto* button = t ? t->part(name) : nullptr;
        if (!button) return false;
        // Tries 19 points along the middle height of the button, from its left side to its right.
        // With a left edge at 100 and a centre at 150 they run from 105 to 195 in steps of 5. The
        // first point where a press really lands on the button is tapped.
        const auto from = UiDriver::screenPosition(*button);
        const auto centre = UiDriver::screenCentre(*button);
        for (int i = 1; i < 20; ++i) {
            const double x = from.x + (centre.x - from.x) * 2 * i / 20;
            // A press meets the innermost object, so the parents are climbed to see whether it
            // belongs to the button. If none of the points does, the button is covered along the
            // whole line and the result is false.
            for (auto* at = UiDriver::pressTarget({x, centre.y}); at; at = at->parent())
                if (at == button) return ui().tapAt(x, centre.y);
        }
        return false;
    }
    void openRecharge() {
        ASSERT_NO_FATAL_FAILURE(enterShop({{"showRecharge", true}}));
        // Gives the tiles time to be filled from the reply before a test looks for them.
        settle(300);
    }
    void openVip() {
        ASSERT_NO_FATAL_FAILURE(enterShop({{"showVip", true}}));
        settle(300);
    }

    json recharge = json::array();
    json vip = json::array();
    // Counts the recharge requests, which lets a test show that changing the pay type sends no
    // further one.
    int rechargeAsks = 0;
    std::string savedChannel;
    std::string savedBase;
};

// Diamonds and rebate may come as numbers or as text. The diamond count is hidden for 0 and for a
// missing value, and so is the badge. For the badge rebateStr wins, as in record 2; without it a
// rebate of "20" becomes "充值返利20%".
TEST_F(ShopPay, RechargeTilesDrawPriceDiamondsAndTheRebateBadgeByTheirRules) {
    recharge = json::array({
        record(2, "lengjing", 30, {{"diamond", "300"}, {"rebate", 20}, {"rebateStr", "首充翻倍"}, {"rebateSize", 18}}),
        record(3, "lengjing", 98, {{"diamond", 980}, {"rebate", "20"}}),
        record(4, "lengjing", 6, {{"diamond", 0}, {"rebate", 0}}),
        record(5, "lengjing", 12),
        record(6, "alipay", 6, {{"diamond", 60}}),
    });
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    EXPECT_EQ(view()->chargeView()->shown().size(), 4u) << "only the channel's records";
    ASSERT_EQ(tiles<ShopChargeItem>().size(), 4u);

    struct Case {
        int eid;
        std::string price, diamonds, badge;
        // Taken from rebateSize in the record. Only record 2 sends one, and the size is not
        // checked for the others.
        double badgeSize;  // 0: the art's
    };
    const std::vector<Case> cases = {
        {2, " 30.00", "300", "首充翻倍", 18},
        {3, " 98.00", "980", "充值返利20%", 0},
        {4, " 6.00", "", "", 0},
        {5, " 12.00", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eid);
        auto* t = tileOf(c.eid);
        ASSERT_TRUE(t);
        EXPECT_FALSE(partShown(t, "freeBtn"));
        EXPECT_TRUE(partShown(t, "buyBtn"));
        EXPECT_TRUE(partShown(t, "diamondMC"));
        EXPECT_EQ(text(t, "priceTxt"), c.price);
        auto* price = dynamic_cast<TextField*>(t->part("priceTxt"));
        // The decimals are set in a smaller size than the whole number, which only the HTML text
        // shows; text() gives both as one string.
        EXPECT_NE(price->htmlText().find("size=\"20\">.00"), std::string::npos) << price->htmlText();
        // Mark and price together centred on the buy button, the mark just left of the price.
        auto* mark = t->part("moneyMC");
        auto* buy = t->part("buyBtn");
        EXPECT_DOUBLE_EQ(price->x(), mark->x() + mark->width());
        // The group runs from the mark's left edge to the end of the drawn price. With a mark 20
        // wide and a price 60 wide its middle lies 40 from that edge, and this must meet the
        // button's middle. textWidth is used because the field itself may be wider than its
        // letters.
        EXPECT_NEAR(mark->x() + (mark->width() + price->textWidth()) / 2, buy->x() + buy->width() / 2, 0.5);
        EXPECT_EQ(partShown(t, "diamandTxt"), !c.diamonds.empty());
        if (!c.diamonds.empty()) {
            EXPECT_EQ(text(t, "diamandTxt"), c.diamonds);
        }
        EXPECT_EQ(partShown(t, "rebateMC"), !c.badge.empty());
        if (!c.badge.empty()) {
            EXPECT_EQ(text(t, "rebateMC/rebateTxt"), c.badge);
        }
        if (c.badgeSize > 0) {
            // Reached only by a case that expects a badge, so the field is there to be read.
            EXPECT_DOUBLE_EQ(dynamic_cast<TextField*>(at(t, "rebateMC/rebateTxt"))->size(), c.badgeSize);
        }
        // Only the end is compared, as the source also holds the path the picture was loaded from.
        EXPECT_TRUE(t->picture()->source().ends_with("cardPackage1.png")) << t->picture()->source();
    }
}

// The first list shows a priced record with diamonds and a badge; the second shows a free one
// whose price "0" comes as text. Each part that the first record switched on has to be off for the
// second.
TEST_F(ShopPay, ARecycledTileKeepsNothingOfItsLastRecord) {
    recharge = json::array({record(1, "lengjing", 30, {{"diamond", 300}, {"rebate", 20}}), record(2, "alipay", "0")});
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    auto* before = tileOf(1);
    ASSERT_TRUE(before);
    ASSERT_TRUE(ui().tap(*view()->part("alipayBtn"))) << ui().lastFailure();
    settle(300);
    auto list = tiles<ShopChargeItem>();
    ASSERT_EQ(list.size(), 1u);
    auto* t = list[0];
    // Makes sure that the tile carries the new record before its parts are judged.
    EXPECT_EQ(LooseValue::whole(t->data()["eid"]), 2);
    EXPECT_TRUE(partShown(t, "freeBtn"));
    for (const char* p : {"buyBtn", "priceTxt", "diamandTxt", "rebateMC"}) EXPECT_FALSE(partShown(t, p)) << p;
    EXPECT_EQ(rechargeAsks, 1) << "switching the pay type asks nothing";
}

TEST_F(ShopPay, AChannelPaymentHandsTheSdkItsArgumentsAndKeepsOnePaymentAtATime) {
    recharge = json::array({record(7, "lengjing", 6, {{"diamond", 60}}), record(8, "lengjing", "12.5")});
    // The held payment keeps the overlay and the guard in place, so the state in the middle of a
    // payment can be looked at.
    payMode(ChannelSdk::PAY_HOLD);
    account({{"uid", 101}, {"level", 20}, {"coin", 1}, {"diamond", 2}, {"vxticket", 0}});
    AuthManager::setUid("101");
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    auto* t = tileOf(7);
    ASSERT_TRUE(t);
    ASSERT_TRUE(tapButton(t, "buyBtn"));
    advance(20);
    ASSERT_EQ(sdk().payments().size(), 1u) << "a tap on the button is one purchase";
    const auto& p = sdk().payments()[0];
    // The SDK gets the price in hundredths: 6 becomes 600, and the text "12.5" of the second
    // record becomes 1250.
    EXPECT_EQ(p.total, 600);
    EXPECT_EQ(p.unitName, "晶钻");
    EXPECT_EQ(p.count, 60);
    // Parsed before comparing, so the order of the keys does not matter; the uid has to be text.
    EXPECT_EQ(json::parse(p.callBackInfo), (json{{"eid", 7}, {"uid", "101"}}));
    EXPECT_EQ(p.callBackUrl, "http://pay.example.test:4100/iap/buyIAPLengJing");
    EXPECT_TRUE(overlayUp());
    EXPECT_TRUE(CModuleLocalNotification::SWITCH_ACITIVITY) << "no reminders while the payment screen is up";

    // The player is still paying: the overlay stays past the old 1000 ms, and no second payment starts.
    settle(1500);
    EXPECT_TRUE(overlayUp());
    // The overlay covers the tiles; a tap that still came through pays nothing.
    view()->chargeView()->payment()->pay(tileOf(8)->data());
    advance(20);
    EXPECT_EQ(sdk().payments().size(), 1u) << "a second tap while the first runs starts nothing";

    // Back in the application: the reminders and the overlay are released, the next tap pays.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);
    advance(20);
    // KActivate alone ends the payment here, as the held SDK never answers in this test.
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(CModuleLocalNotification::SWITCH_ACITIVITY);
    ASSERT_TRUE(ui().tap(*tileOf(8))) << ui().lastFailure();
    advance(20);
    ASSERT_EQ(sdk().payments().size(), 2u);
    EXPECT_EQ(sdk().payments()[1].total, 1250) << "fen of a price with a fraction";
    EXPECT_EQ(sdk().payments()[1].count, 0) << "no diamonds: count 0";
}

// Back in the application before the SDK reported: the first payment's late report must not end the second.
TEST_F(ShopPay, ALateAnswerOfAnEndedPaymentLeavesTheNextOneRunning) {
    // Both payments go through the same payment object, so an answer has to be matched to the
    // payment it belongs to and not to whichever one is running.
    recharge =
        json::array({record(7, "lengjing", 6, {{"diamond", 60}}), record(8, "lengjing", 30, {{"diamond", 300}})});
    payMode(ChannelSdk::PAY_HOLD);
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    auto payment = view()->chargeView()->payment();
    ASSERT_TRUE(tapButton(tileOf(7), "buyBtn"));
    advance(20);
    ASSERT_EQ(sdk().payments().size(), 1u);
    // Ends the first payment from the application's side while its answer is still held by the
    // SDK.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);
    advance(20);
    ASSERT_FALSE(overlayUp());
    ASSERT_TRUE(tapButton(tileOf(8), "buyBtn"));
    advance(20);
    ASSERT_EQ(sdk().payments().size(), 2u);
    ASSERT_TRUE(overlayUp());

    // The first payment's answer, given only now, while the second payment is running. Even a
    // report of success must leave the second one's overlay and guard alone.
    auto late = sdk().payments()[0].heldAnswer;
    ASSERT_TRUE(late);
    late(true, "paid at last");
    advance(20);
    EXPECT_TRUE(overlayUp()) << "the second payment's overlay stays";
    EXPECT_TRUE(payment->running());
    // Calls the payment directly, since the overlay would stop a tap; the unchanged count shows
    // that the guard still refuses a new payment.
    payment->pay(tileOf(7)->data());
    advance(20);
    EXPECT_EQ(sdk().payments().size(), 2u) << "and so does its guard";

    auto own = sdk().payments()[1].heldAnswer;
    ASSERT_TRUE(own);
    // The second payment's own answer does end it, and a cancelled payment frees the list just as
    // a paid one would.
    own(false, "cancelled");
    advance(20);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(payment->running());
}

// Covers the two ends that do not need the player to come back: an answer from the SDK, and the
// time limit when no answer ever arrives.
TEST_F(ShopPay, TheOverlayGoesOnTheSdksAnswerOrAfterTheSafetyTimeOut) {
    recharge = json::array({record(7, "lengjing", 6, {{"diamond", 60}})});
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    // The SDK refuses (the default stand-in): its answer takes the overlay down and frees the list.
    ASSERT_TRUE(ui().tap(*tileOf(7)));
    settle(200);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(view()->chargeView()->payment()->running());
    EXPECT_EQ(ui().shownMessage(), "") << "a failed payment shows nothing";

    payMode(ChannelSdk::PAY_HOLD);
    ASSERT_TRUE(ui().tap(*tileOf(7)));
    advance(20);
    EXPECT_TRUE(view()->chargeView()->payment()->running());
    // Stops about a second short of the limit, where the overlay must still be up. The next wait
    // of 1500 goes roughly half a second past it.
    settle(ShopPayment::SAFETY_MS - 1000);
    EXPECT_TRUE(overlayUp());
    settle(1500);
    EXPECT_FALSE(overlayUp());
    EXPECT_FALSE(view()->chargeView()->payment()->running());
    // The refused payment counts too, as it was handed to the SDK before being turned down.
    EXPECT_EQ(sdk().payments().size(), 2u);
}

TEST_F(ShopPay, AFreeRecordLogsNothingAndPaysNothing) {
    PlatformServices::reset();
    // The analytics calls are caught on an iOS device by a recorder for the extension, so it has
    // to be in place before the shop opens.
    auto device = PhoneDevice::install("iOS");
    AneRecorder analytics("com.qel.ane.umengame");
    recharge = json::array({record(1, "lengjing", "0", {{"diamond", 10}}), record(2, "lengjing", 6)});
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    // Opening the shop may make calls of its own, so only those after this mark are looked at.
    const auto before = analytics.calls.size();
    ASSERT_TRUE(tapButton(tileOf(1), "freeBtn"));
    // Taps the tile as a whole after its button, because a tap anywhere on a tile counts as a
    // choice and must do nothing either.
    ASSERT_TRUE(ui().tap(*tileOf(1)));
    advance(20);
    EXPECT_EQ(analytics.calls.size(), before);
    EXPECT_TRUE(sdk().payments().empty());
    EXPECT_FALSE(overlayUp());
    // A priced one logs its whole record once per tap.
    ASSERT_TRUE(tapButton(tileOf(2), "buyBtn"));
    advance(20);
    std::vector<json> clicks;
    // Picks out the click event by name, so other calls made in the meantime do not disturb the
    // count of one.
    for (size_t i = before; i < analytics.calls.size(); ++i)
        if (analytics.calls[i]["args"].dump().find(ShopPayment::CLICK_EVENT) != std::string::npos)
            clicks.push_back(analytics.calls[i]["args"]);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_NE(clicks[0].dump().find("\"eid\""), std::string::npos) << clicks[0].dump();
    settle(300);
}

TEST_F(ShopPay, TheWebPaymentOpensTheEncodedAddressWithUidZeroWhenNoneIsKnown) {
    CPublicConfig::o().PHP_SERVER_BASE = "http://web.example.test/pay";
    AuthManager::setUidAndToken(nullptr, nullptr);
    // Written out by hand because record() takes a numeric eid, and this one has to hold a space,
    // an ampersand and an equals sign.
    recharge = json::array({json{{"eid", "a b&c=1"}, {"type", "alipay"}, {"rmb", 30}}});
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    ASSERT_TRUE(ui().tap(*view()->part("alipayBtn")));
    settle(300);
    auto list = tiles<ShopChargeItem>();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(ui().tap(*list[0]));
    advance(20);
    // In the address the eid "a b&c=1" becomes "a%20b%26c%3D1". Left as it is, the ampersand would
    // end the value and begin another parameter.
    EXPECT_EQ(platform::web::UrlOpener::recorded(),
              std::vector<std::string>{"http://web.example.test/pay/alipay/alipayapi.php?eid=a%20b%26c%3D1&uid=0"});
    EXPECT_FALSE(overlayUp()) << "the web payment shows no overlay";
    EXPECT_TRUE(sdk().payments().empty());
    // The callback information is JSON, so here the same eid stays as it is; the missing uid
    // becomes "0" as in the address.
    EXPECT_EQ(ShopPayment::callbackInfo(list[0]->data()), R"({"eid":"a b&c=1","uid":"0"})");
}

// The same purchase is made twice. With nobody listening for the event the player gets a message;
// once there is a listener, it receives the product id and the message stays away.
TEST_F(ShopPay, TheStorePathAnnouncesItsProductAndSaysItIsNotAvailableHere) {
    CApplicationConfig::CHANID = CApplicationConfig::CHANID_APPSTORE;
    recharge = json::array({record(1, "AppStore", 30, {{"iapproductid", "com.zentrove.coin30rmb"}})});
    std::vector<json> heard;
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    ASSERT_EQ(view()->chargeView()->payType(), "AppStore");
    ASSERT_TRUE(ui().tap(*tileOf(1)));
    settle(300);
    EXPECT_EQ(ui().shownMessage(), "此桌面版不支持应用商店购买");
    EXPECT_TRUE(sdk().payments().empty());
    EXPECT_FALSE(overlayUp());
    settle(1200);
    ASSERT_TRUE(ui().tap("MessageBox"));
    settle(600);
    // Where something carries out store purchases, it gets the product and no message shows.
    platform::Subscriptions subs;
    subs.listen(CEventBus::sharedBus(), ShopPayment::IAP_EVENT, [&](platform::Event& e) { heard.push_back(e.data()); });
    ASSERT_TRUE(tapButton(tileOf(1), "buyBtn"));
    settle(300);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (json{{"iapproductid", "com.zentrove.coin30rmb"}}));
    EXPECT_EQ(ui().shownMessage(), "");
}

// A package is refused only when its vip is lower than the held level. Holding 3 refuses 1 and "2"
// but allows 3 itself, and a record without vip is never refused. Record 14 is free and still gets
// the message at level 3, which shows that the level is checked before the price.
TEST_F(ShopPay, VipPackagesBelowTheHeldLevelAreRefusedBeforeThePrice) {
    payMode(ChannelSdk::PAY_HOLD);
    const json packages =
        json::array({record(11, "lengjing", 30, {{"vip", 1}}), record(12, "lengjing", 68, {{"vip", "2"}}),
                     record(13, "lengjing", 128, {{"vip", 3}, {"rebate", 10}}),
                     record(14, "lengjing", "0", {{"vip", 1}}), record(15, "lengjing", 6)});
    struct Case {
        int held, eid;
        bool refused;
    };
    const std::vector<Case> cases = {{3, 11, true},  {3, 12, true},  {3, 14, true},  {3, 13, false},
                                     {3, 15, false}, {0, 11, false}, {2, 12, false}, {2, 13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("VIP " + std::to_string(c.held) + " taps " + std::to_string(c.eid));
        CEngine::setData(CDataUserVipInfo::NAME, json{{"viplevel", c.held}});
        // Only the package under test is served, so its tile is the only one in the list.
        vip = json::array();
        for (const auto& r : packages)
            if (r["eid"] == c.eid) vip.push_back(r);
        ASSERT_NO_FATAL_FAILURE(openVip());
        // Payments add up over the cases, so each is judged by the growth from here: none for a
        // refused or free package, one otherwise.
        const auto paid = sdk().payments().size();
        auto* t = tileOf<ShopVIPItem>(c.eid);
        ASSERT_TRUE(t);
        ASSERT_TRUE(ui().tap(*t));
        settle(300);
        EXPECT_EQ(ui().shownMessage(), c.refused ? "您已经购买了更高级别的VIP" : "");
        const bool free = c.eid == 14;
        EXPECT_EQ(sdk().payments().size(), paid + (c.refused || free ? 0 : 1));
        if (c.refused) {
            settle(1200);
            ASSERT_TRUE(ui().tap("MessageBox"));
            settle(600);
        }
        CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);  // the held payment ends
        exitShop();
        // Clears dialogs still queued, so that shownMessage in the next case cannot report this
        // one's refusal.
        QELDialogQueue::reset();
        settle(100);
    }
}

// The badge text differs from the recharge list's: a rebate of 10 reads "返利10%" here, and a rebate
// of 0 or none hides the badge. A free tile shows its free button in place of the price, the mark
// and the buy button.
TEST_F(ShopPay, VipTilesShowTheirPriceAndRebateBadge) {
    vip = json::array({record(11, "lengjing", 30, {{"vip", 1}, {"rebate", 10}, {"rebateStr", "不用"}}),
                       record(12, "lengjing", 68, {{"vip", 2}, {"rebate", 0}}),
                       record(13, "lengjing", "0", {{"vip", 3}})});
    ASSERT_NO_FATAL_FAILURE(openVip());
    ASSERT_EQ(tiles<ShopVIPItem>().size(), 3u);
    auto* a = tileOf<ShopVIPItem>(11);
    EXPECT_EQ(text(a, "priceTxt"), " 30.00");
    EXPECT_EQ(text(a, "rebateMC/rebateTxt"), "返利10%") << "the VIP badge ignores rebateStr";
    EXPECT_FALSE(partShown(tileOf<ShopVIPItem>(12), "rebateMC"));
    auto* free = tileOf<ShopVIPItem>(13);
    EXPECT_TRUE(partShown(free, "freeBtn"));
    for (const char* p : {"buyBtn", "priceTxt", "moneyMC", "rebateMC"}) EXPECT_FALSE(partShown(free, p)) << p;
}

TEST_F(ShopPay, TheDefaultPayTypeFollowsTheChannelAndAnEmptyTypeShowsAnEmptyRow) {
    struct Case {
        std::string channel, type;
    };
    // There is no "lengjing" record on purpose, so the last two channels open on a type with
    // nothing to show. That must give an empty row, not the records of another type.
    recharge = json::array({record(1, "alipay", 6), record(2, "AppStore", 6)});
    for (const auto& c :
         std::vector<Case>{{"App Store", "AppStore"}, {"baidu", "lengjing"}, {"guanfang", "lengjing"}}) {
        SCOPED_TRACE(c.channel);
        CApplicationConfig::CHANID = c.channel;
        ASSERT_NO_FATAL_FAILURE(openRecharge());
        EXPECT_EQ(view()->chargeView()->payType(), c.type);
        // Both views take the default type from the channel, although only the recharge list is
        // open.
        EXPECT_EQ(view()->vipView()->payType(), c.type);
        EXPECT_EQ(tiles<ShopChargeItem>().size(), c.type == "AppStore" ? 1u : 0u);
        exitShop();
    }
}

TEST_F(ShopPay, ReferenceRechargeAndVipLists) {
    // The tiles need real pictures for an image comparison, so these are copied in before a list
    // asks for them.
    ASSERT_NO_FATAL_FAILURE(copyMedia(
        {"recharge1.png", "recharge2.png", "recharge3.png", "recharge4.png", "vip1.png", "vip2.png", "vip3.png"}));
    recharge = json::array();
    const int diamonds[] = {60, 300, 980, 3280};
    const int prices[] = {6, 30, 98, 328};
    // Four tiles with rebates of 0, 10, 15 and 0, so the reference holds tiles both with and
    // without a badge.
    for (int i = 0; i < 4; ++i)
        recharge.push_back(record(101 + i, "lengjing", prices[i],
                                  {{"diamond", diamonds[i]},
                                   {"rebate", i == 1   ? 10
                                              : i == 2 ? 15
                                                       : 0},
                                   {"pic", "recharge" + std::to_string(i + 1) + ".png"}}));
    // Prices of 30, 68 and 128 for VIP 1 to 3, with a badge on the last one only.
    for (int i = 0; i < 3; ++i)
        vip.push_back(
            record(111 + i, "lengjing",
                   i == 0   ? 30
                   : i == 1 ? 68
                            : 128,
                   {{"vip", i + 1}, {"rebate", i == 2 ? 10 : 0}, {"pic", "vip" + std::to_string(i + 1) + ".png"}}));
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    // Waits longer than openRecharge does, so the screen has come to rest before it is compared.
    // The tile count is checked first, which makes a missing tile fail with a number and not only
    // as a differing image.
    settle(1200);
    ASSERT_EQ(tiles<ShopChargeItem>().size(), 4u);
    test::expectScreenLikeReference(ui(), "shop_recharge.png");
    exitShop();
    ASSERT_NO_FATAL_FAILURE(openVip());
    settle(1200);
    ASSERT_EQ(tiles<ShopVIPItem>().size(), 3u);
    test::expectScreenLikeReference(ui(), "shop_vip.png");
}

}  // namespace
}  // namespace zentrove
