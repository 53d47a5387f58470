// The hub's player panel on the test screen: the figures it shows from the
// account and VIP records, the round head picture and the four touch points,
// tapped through the UI driver with the modules they enter recorded.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CLoaderCenter.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/energy/CModuleEnergy.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/BuyEnergyBox.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/mainScene/MainSceneUserInfo.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "support/AneRecorder.h"
#include "support/PhoneDevice.h"
#include "support/RecordingModule.h"

namespace zentrove::test {
namespace {

namespace fs = std::filesystem;
using json = zentrove::Json;
using platform::display::BitmapData;
using platform::display::DisplayObject;
using platform::gpu::BundleClip;

// Both colours are plain RGB without an alpha byte: writePng adds full opacity and shownAt masks
// it off again, so a pixel read from the screen compares directly with these values.
constexpr uint32_t HEAD_A = 0x336699;
constexpr uint32_t HEAD_B = 0xc0504d;

// Brings up the engine with an account record and an empty scene, but no panel. A test first sets
// the records it wants and then calls show(), or calls show() first and changes the records to see
// the live panel follow.
class PanelTest : public GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built engine.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        // The three modules the panel can enter are swapped for recorders, so a tap leaves an
        // entry in the recorder's enters list and the tests read the data passed along from there.
        for (const char* name : {"CModulePlayerInfo", "CModuleShop", "CModuleVip"}) {
            auto r = replaceWithRecorder(CEngine::sharedEngine().moduleManager(), name);
            ASSERT_TRUE(r);
            recorders[name] = r;
        }
        ASSERT_NO_FATAL_FAILURE(loadCommonArt());
        // The pictures are on disk before a record names them; "headpic": "head_a.png" is then
        // looked for as media/head_a.png.
        writePng("head_a.png", HEAD_A);
        writePng("head_b.png", HEAD_B);
        // The account is in place before a panel exists, so the first show() already has figures
        // to draw, such as the 3500 coins.
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::setData(CDataUserInfo::NAME, account());
        scene = std::make_shared<QCpuGpuScene>();
        QELDirector::o().pushScene(scene);
    }
    // The panel goes first, while the bus and the scene it lies on still exist. It is null if
    // SetUp stopped early, and it may already have been disposed by the test, so dispose() has to
    // bear a second call.
    void TearDown() override {
        if (panel) panel->dispose();
        panel.reset();
        scene.reset();
        GameUiTest::TearDown();
    }
    void loadCommonArt() { ASSERT_NO_FATAL_FAILURE(loadGpuBundles({"mainSceneGpuCommon"})); }
    void writePng(const std::string& name, uint32_t rgb) {
        const auto media = appDir() / "asset" / "media";
        fs::create_directories(media);
        // The alpha byte is set to 0xFF so that the picture covers what lies beneath it and the
        // screen shows exactly rgb.
        BitmapData(100, 100, true, 0xFF000000 | rgb).savePng((media / name).string());
    }
    // The given keys replace or extend the default record and the others keep their values:
    // account({{"coin", 777}}) still has level 12 and energy 37.
    static json account(const json& keys = json::object()) {
        json a = {{"uid", 9},      {"nickname", "Ayla"}, {"level", 12},        {"coin", 3500},
                  {"diamond", 80}, {"energy", 37},       {"firstBuyEnergy", 1}};
        for (const auto& [k, v] : keys.items()) a[k] = v;
        return a;
    }
    // The panel made from the bundle's art and put on the hub's GPU layer.
    MainSceneUserInfo& show() {
        auto art = GpuBundleManager::o().getBundle("mainSceneGpuCommon")->createSprite(MainSceneUserInfo::SYMBOL);
        // EXPECT is used because the fatal ASSERT macros need a function that returns void, and
        // this one returns the panel.
        EXPECT_TRUE(art);
        panel = std::make_shared<MainSceneUserInfo>(art);
        scene->gpuScene->normalLayer().addChild(panel);
        ui().frame();
        return *panel;
    }
    // A child that is not found reads as "?", so the comparison in the test fails with a visible
    // value and no exception is thrown.
    std::string text(const std::string& child) { return ui().text("MainSceneUserInfo/**/" + child).value_or("?"); }
    DisplayObject* find(const std::string& child) { return ui().find("MainSceneUserInfo/**/" + child); }
    // Settled means that the loader exists and its source is no longer being loaded. That holds
    // after a failed load too, which is how the test with the missing picture gets past
    // waitForHead().
    bool headSettled() {
        auto loader = panel->headLoader();
        return loader && !CLoaderCenter::o().isLoading(loader->source());
    }
    void waitForHead() {
        ASSERT_TRUE(pumpUntil([&] { return headSettled(); }, 1, 10));
        // One more frame runs after the load has ended, so that the screen is drawn with its
        // result before a test looks at pixels or searches for the touch area.
        ui().frame();
    }
    // The colour on screen at a point of the panel.
    uint32_t shownAt(double x, double y) {
        // Takes the pixel from a real screenshot, so masks and overlapping children count as the
        // player sees them. The point is given in the panel's own coordinates and the panel's
        // screen position is added to it.
        TempDir dir;
        const auto file = (dir.path() / "panel.png").string();
        EXPECT_TRUE(ui().screenshot(file));
        auto shot = BitmapData::load(file);
        // The fallback has bits above the lower 24, so it can never equal a masked colour such as
        // HEAD_A.
        if (!shot) return 0xdeadbeef;
        const auto at = UiDriver::screenPosition(*panel);
        return shot->getPixel32(static_cast<int>(at.x + x), static_cast<int>(at.y + y)) & 0xFFFFFF;
    }
    int clipFrame(const char* name) {
        auto* clip = dynamic_cast<BundleClip*>(find(name));
        // A clip reports its first frame as 1. A missing child, or one that is no BundleClip,
        // gives -1, which no real frame yields.
        return clip ? clip->currentFrame() - 1 : -1;  // counted from 0
    }
    static std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }

    std::shared_ptr<QCpuGpuScene> scene;
    std::shared_ptr<MainSceneUserInfo> panel;
    // Keyed by module name. Looking up a name that SetUp did not register would insert a null
    // pointer, and the following -> would crash.
    std::map<std::string, std::shared_ptr<RecordingModule>> recorders;
};

TEST_F(PanelTest, TheFiguresFollowTheAccountInTheirShortForms) {
    show();
    EXPECT_EQ(text("nameTxt"), "Ayla");
    EXPECT_EQ(text("lvTxt"), "12");
    EXPECT_EQ(text("coinTxt"), "3500");
    EXPECT_EQ(text("diamondTxt"), "80");
    struct Case {
        // Kept as json so that a row can hold a number or, as a server may send it, a string of
        // digits.
        json coin, diamond;
        std::string coinShown, diamondShown;
    };
    // The two figures switch at different points. Coins stay whole up to 9999999 and become 1000
    // units of ten thousand at 10000000; diamonds switch already at 100000, shown as 10 units.
    // From the larger unit on, 1500000000 / 100000000 gives 15. The last row passes its coins as a
    // string and expects the same 20000000 / 10000 = 2000.
    const Case cases[] = {
        {9999999, 99999, "9999999", "99999"},
        {10000000, 100000, std::string("1000").append(lang("UINT_WAN")), std::string("10").append(lang("UINT_WAN"))},
        {1500000000LL, 250000, std::string("15").append(lang("UNIT_YI")), std::string("25").append(lang("UINT_WAN"))},
        {"20000000", 1000000000LL, std::string("2000").append(lang("UINT_WAN")),
         std::string("10").append(lang("UNIT_YI"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coin.dump() + " " + c.diamond.dump());
        // The texts are read straight after setData with no frame between, so the panel has to
        // update within the call. Level 13 differs from the 12 shown at first, which proves that
        // the level is rewritten too.
        CEngine::setData(CDataUserInfo::NAME, account({{"coin", c.coin}, {"diamond", c.diamond}, {"level", 13}}));
        EXPECT_EQ(text("coinTxt"), c.coinShown);
        EXPECT_EQ(text("diamondTxt"), c.diamondShown);
        EXPECT_EQ(text("lvTxt"), "13");
    }
}

TEST_F(PanelTest, EnergyShowsAgainstFiftyWithABarOfItsShare) {
    show();
    EXPECT_EQ(text("energyTxt"), "37/50");
    struct Case {
        json energy;
        std::string shown;
        double bar;
    };
    // The full bar is 198 wide and the energy takes its fiftieth part per point: 25 / 50 * 198 =
    // 99 and 1 / 50 * 198 = 3.96. The bar is held between 0 and 198, while the text is not: -3
    // shows "-3/50" over an empty bar and 120 shows "120/50" over a full one.
    const Case cases[] = {
        {0, "0/50", 0},    {25, "25/50", 99},    {-3, "-3/50", 0},      {50, "50/50", 198},
        {1, "1/50", 3.96}, {120, "120/50", 198}, {49, "49/50", 194.04}, {"30", "30/50", 118.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy.dump());
        CEngine::setData(CDataUserInfo::NAME, account({{"energy", c.energy}}));
        EXPECT_EQ(text("energyTxt"), c.shown);
        auto* bar = find("energyBar");
        ASSERT_NE(bar, nullptr);
        // Shares such as 49 / 50 have no exact binary form, so the width is compared with a tiny
        // tolerance.
        EXPECT_NEAR(bar->width(), c.bar, 1e-9);
    }
}

// The server's update and the local count-up as the player sees them, and the "+" at a full meter.
TEST_F(PanelTest, TheMeterRefillsOnThePanelAndAFullMeterRefusesThePurchase) {
    // The account module hears the server's pushes from the connection made here.
    CEngine::exitDataModule(CDataUserInfo::NAME);
    // The connection has to exist before the account module is entered again below, or the push
    // further down would find no listener.
    scripted();
    advance(10);
    CEngine::enterDataModule(CDataUserInfo::NAME);
    CEngine::setData(CDataUserInfo::NAME, account());
    show();
    CEngine::enterModule(CModuleEnergy::NAME);
    // The push carries just the energy and the time to the next point, 120000 ms or two minutes.
    // The panel shows the new 47 at once.
    scripted().push(CDataUserInfo::PUSH_CHANGED, json{{"accountInfo", {{"energy", 47}, {"nextEnergyTime", 120000}}}});
    EXPECT_EQ(text("energyTxt"), "47/50");
    constexpr double MIN = 60000;
    // The waits add up. One millisecond short of two minutes still shows 47, the next millisecond
    // brings 48, and from there each point takes ten minutes until the meter is full at 50.
    const std::pair<double, std::string> steps[] = {
        {2 * MIN - 1, "47/50"}, {1, "48/50"}, {10 * MIN, "49/50"}, {10 * MIN, "50/50"}};
    for (const auto& [wait, shown] : steps) {
        advance(wait);
        EXPECT_EQ(text("energyTxt"), shown);
    }
    EXPECT_NEAR(find("energyBar")->width(), 198, 1e-9);
    CEngine::exitModule(CModuleEnergy::NAME);

    // Lists the class names of everything on the layer above the panel, so comparing the whole
    // list also catches a box too many.
    auto boxes = [] {
        std::vector<std::string> out;
        for (const auto& c : QCpuRootNode::o().aboveLayer().children()) out.push_back(c->className());
        return out;
    };
    // The purchase is refused at 200, not at the meter's 50: with 199 the question still comes,
    // with 200 the message takes its place.
    for (const auto& [energy, box] :
         std::vector<std::pair<json, std::string>>{{199, "QuestionBox"}, {200, "MessageBox"}}) {
        SCOPED_TRACE(energy.dump());
        CEngine::setData(CDataUserInfo::NAME, account({{"energy", energy}}));
        ASSERT_TRUE(ui().tap("MainSceneUserInfo/**/addEnergyBtn"));
        EXPECT_EQ(boxes(), std::vector<std::string>{box});
        auto& layer = QCpuRootNode::o().aboveLayer();
        // Null when nothing was opened or when the first child is no MessageBox; it is asserted in
        // the row that expects one.
        auto message = layer.numChildren() ? std::dynamic_pointer_cast<MessageBox>(layer.getChildAt(0)) : nullptr;
        if (box == "MessageBox") {
            ASSERT_TRUE(message);
            // The text lies in a child named "msg" inside the box's content. The content is cast
            // to a container after isContainer() has confirmed it, so a box without content ends
            // in a failed assertion and not in a crash.
            auto msg =
                message->content() && message->content()->isContainer()
                    ? static_cast<platform::display::DisplayObjectContainer&>(*message->content()).getChildByName("msg")
                    : nullptr;
            auto* tf = dynamic_cast<platform::display::TextField*>(msg.get());
            ASSERT_TRUE(tf);
            EXPECT_EQ(tf->text(), lang("BUY_ENERGY_FULL"));
        }
        while (layer.numChildren() > 0) layer.removeChildAt(0);
        // Time passes with the layer emptied, so the next row's tap starts without a box from this
        // one.
        advance(10);
    }
}

TEST_F(PanelTest, TheBadgeShowsTheVipLevelAndTheFrameTurnsGoldenWhereTheTableSays) {
    show();
    // No VIP level has been set yet, and both clips rest on their first frame.
    EXPECT_EQ(clipFrame("vipMC"), 0);
    EXPECT_EQ(clipFrame("mcVipKuang"), 0);
    // The badge lies in a holder of its own, where it stood among the art's children.
    auto* badge = find("vipMC");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->parent(), nullptr);
    EXPECT_EQ(badge->parent()->name(), "vipHolder");
    // The holder must keep the badge's place in the drawing order, or the badge would slip over or
    // under its neighbours in the art.
    EXPECT_EQ(panel->sprite()->getChildIndex(badge->parent()), 4);
    struct Case {
        json viplevel;
        int badge, frame;
    };
    // The badge frame equals the level, while the golden frame depends on the table's entry for
    // that level. The order matters: 0 after 3 shows that both clips also go back. A level given
    // as the string "3" counts as 3, and null counts as 0.
    const Case cases[] = {
        {3, 3, 1}, {0, 0, 0},   {2, 2, 0},  // headpic_vip2 holds 0: a plain frame
        {1, 1, 0}, {"3", 3, 1}, {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viplevel.dump());
        CEngine::setData(CDataUserVipInfo::NAME, json{{"viplevel", c.viplevel}});
        EXPECT_EQ(clipFrame("vipMC"), c.badge);
        EXPECT_EQ(clipFrame("mcVipKuang"), c.frame);
    }
}

TEST_F(PanelTest, TheHeadIsRoundAndItsTouchAreaComesWithThePicture) {
    // A picture that never arrives: nothing is laid over the head, a tap there does nothing.
    CEngine::setData(CDataUserInfo::NAME, account({{"headpic", "head_missing.png"}}));
    auto& p = show();
    ASSERT_TRUE(p.headLoader());
    EXPECT_EQ(p.headLoader()->source(), "media/head_missing.png");
    ASSERT_NO_FATAL_FAILURE(waitForHead());
    // The load has settled without a picture, so no touch area was made and the tap below has
    // nothing to hit.
    EXPECT_EQ(find("headTouch"), nullptr);
    ui().tapAt(UiDriver::screenPosition(p).x + 62, UiDriver::screenPosition(p).y + 62);
    EXPECT_TRUE(recorders["CModulePlayerInfo"]->enters.empty());

    // The same panel now gets a picture that exists, so a failed load must not keep a later one
    // from being shown.
    CEngine::setData(CDataUserInfo::NAME, account({{"headpic", "head_a.png"}}));
    ASSERT_NO_FATAL_FAILURE(waitForHead());
    auto* touch = find("headTouch");
    ASSERT_NE(touch, nullptr);
    // The touch area is as wide as the circle: 2 * 51.5 = 103.
    EXPECT_DOUBLE_EQ(touch->width(), 103);
    EXPECT_DOUBLE_EQ(touch->height(), 103);
    // Centre (62, 62) in the panel, radius 51.5: inside is the picture, the corners of its square are not.
    EXPECT_EQ(shownAt(62, 62), HEAD_A);
    // The probes stay 1.5 pixels clear of the edge on either side: 50 from the centre is inside
    // the radius of 51.5, 53 is outside. This keeps the blended pixels of the rim out of the
    // comparison.
    EXPECT_EQ(shownAt(62 - 50, 62), HEAD_A);
    EXPECT_EQ(shownAt(62, 62 + 50), HEAD_A);
    EXPECT_NE(shownAt(62 - 53, 62), HEAD_A);
    EXPECT_NE(shownAt(62 - 60, 62 - 60), HEAD_A);
    EXPECT_NE(shownAt(62 + 55, 62 + 55), HEAD_A);
    ui().tapAt(UiDriver::screenPosition(p).x + 62, UiDriver::screenPosition(p).y + 62);
    EXPECT_EQ(recorders["CModulePlayerInfo"]->enters.size(), 1u);
}

TEST_F(PanelTest, OneTapOpensTheProfileOnceHoweverOftenTheHeadWasRedrawn) {
    CEngine::setData(CDataUserInfo::NAME, account({{"headpic", "head_a.png"}}));
    show();
    ASSERT_NO_FATAL_FAILURE(waitForHead());
    // Each round sends the account again with the same picture and a new coin count, so the panel
    // refreshes its head area three times over.
    for (int i = 0; i < 3; ++i) {
        CEngine::setData(CDataUserInfo::NAME, account({{"headpic", "head_a.png"}, {"coin", 100 + i}}));
        ASSERT_NO_FATAL_FAILURE(waitForHead());
    }
    // 100 + 2 from the last round, which proves that the refreshes did reach the panel.
    EXPECT_EQ(text("coinTxt"), "102");
    EXPECT_EQ(ui().findAll("MainSceneUserInfo/**/headTouch").size(), 1u);
    ASSERT_TRUE(ui().tap("MainSceneUserInfo/**/headTouch"));
    // Exactly one entry, with null as its data. A touch area or listener left over from an earlier
    // refresh would add another.
    EXPECT_EQ(recorders["CModulePlayerInfo"]->enters, (std::vector<json>{nullptr}));
}

TEST_F(PanelTest, AHeadUpdateChangesThePictureWithoutAFullRefresh) {
    CEngine::setData(CDataUserInfo::NAME, account({{"headpic", "head_a.png"}}));
    show();
    ASSERT_NO_FATAL_FAILURE(waitForHead());
    ASSERT_EQ(shownAt(62, 62), HEAD_A);
    // A reference to the growing record of account events, so its size can be compared before and
    // after the head update.
    const auto& refreshed = heard(CDataEventConsts::KDataUserInfo);
    CEngine::setData(CDataUserInfo::NAME, account());  // the record stays at head_a
    // Counted after the setData above, so that its own event is not taken for one caused by the
    // head update.
    const size_t before = refreshed.size();
    CEventBus::sharedBus().dispatchEventWith(MainSceneUserInfo::EVENT_HEAD_UPDATE, false, json{{"pic", "head_b.png"}});
    // The source changes during the dispatch itself; the picture follows once it has loaded.
    EXPECT_EQ(panel->headLoader()->source(), "media/head_b.png");
    ASSERT_NO_FATAL_FAILURE(waitForHead());
    EXPECT_EQ(shownAt(62, 62), HEAD_B);
    // No account event was sent, so the picture changed by way of the head event alone.
    EXPECT_EQ(refreshed.size(), before);
    // One without a picture changes nothing.
    CEventBus::sharedBus().dispatchEventWith(MainSceneUserInfo::EVENT_HEAD_UPDATE, false, json{{"x", 1}});
    CEventBus::sharedBus().dispatchEventWith(MainSceneUserInfo::EVENT_HEAD_UPDATE, false, nullptr);
    EXPECT_EQ(panel->headLoader()->source(), "media/head_b.png");
    EXPECT_TRUE(logHas("[WARN] [MainSceneUserInfo] head update without a picture: {\"x\":1}"));
}

TEST_F(PanelTest, ThePlusButtonsBuyEnergyAndOpenTheRechargePage) {
    show();
    ASSERT_TRUE(ui().tap("MainSceneUserInfo/**/addEnergyBtn"));
    bool asked = false;
    // The whole layer is searched, so the question is found wherever it lies among the children.
    for (const auto& c : QCpuRootNode::o().aboveLayer().children())
        asked |= bool(std::dynamic_pointer_cast<QuestionBox>(c));
    EXPECT_TRUE(asked) << "the purchase question for a player who bought before";
    // The question is closed through its own button before the next tap on the panel.
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));

    ASSERT_TRUE(ui().tap("MainSceneUserInfo/**/addDiamondBtn"));
    // The shop is entered with the flag for its recharge page, not just opened; the VIP and
    // profile screens stay untouched.
    EXPECT_EQ(recorders["CModuleShop"]->enters, (std::vector<json>{json{{"showRecharge", true}}}));
    EXPECT_TRUE(recorders["CModuleVip"]->enters.empty());
    EXPECT_TRUE(recorders["CModulePlayerInfo"]->enters.empty());
}

// The plus art is 32 x 32; a tap up to 30 pixels from its centre still counts.
TEST_F(PanelTest, ThePlusButtonsTakeTapsOverSixtyBySixty) {
    show();
    // Whether the last tap asked to buy energy; the question is closed again.
    auto asked = [] {
        auto& layer = QCpuRootNode::o().aboveLayer();
        bool any = false;
        for (const auto& c : layer.children()) any |= bool(std::dynamic_pointer_cast<QuestionBox>(c));
        while (layer.numChildren() > 0) layer.removeChildAt(0);
        return any;
    };
    // The recorder's list only grows in this test, so a new visit shows as a count above the last
    // one seen. Updating the count makes each call answer for the taps since the call before.
    size_t shopsSeen = 0;
    auto shopped = [&] {
        const size_t n = recorders["CModuleShop"]->enters.size();
        const bool more = n > shopsSeen;
        shopsSeen = n;
        return more;
    };
    struct Case {
        const char* button;
        // Holds both lambdas in one type, though one captures state and the other does not.
        std::function<bool()> tookTap;
    };
    const Case cases[] = {{"addDiamondBtn", shopped}, {"addEnergyBtn", asked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        auto* btn = find(c.button);
        ASSERT_NE(btn, nullptr);
        // The button still reports the size of its art; the larger touch area does not widen it.
        EXPECT_DOUBLE_EQ(btn->width(), 32);
        const auto at = UiDriver::screenCentre(*btn);
        // 34 is beyond the reach of 30. 27 is inside it, though well off the art, which ends 16
        // from the centre. The corner tap at (-27, -27) is about 38 away and must count as well,
        // so the area is a square and not a circle.
        ui().tapAt(at.x + 34, at.y);
        EXPECT_FALSE(c.tookTap()) << "outside the 60 x 60 area";
        ui().tapAt(at.x + 27, at.y);
        EXPECT_TRUE(c.tookTap());
        ui().tapAt(at.x - 27, at.y - 27);
        EXPECT_TRUE(c.tookTap());
    }
}

TEST_F(PanelTest, DisposeEndsTheSubscriptions) {
    auto& bus = CEventBus::sharedBus();
    // The counts before show() are the baseline, because other parts of the engine may listen to
    // the same events.
    const size_t user = bus.listenerCount(CDataEventConsts::KDataUserInfo);
    const size_t vip = bus.listenerCount(CDataEventConsts::KDataVipInfo);
    const size_t head = bus.listenerCount(MainSceneUserInfo::EVENT_HEAD_UPDATE);
    show();
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataUserInfo), user + 1);
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataVipInfo), vip + 1);
    EXPECT_EQ(bus.listenerCount(MainSceneUserInfo::EVENT_HEAD_UPDATE), head + 1);
    // Looked up while the panel is live and read again after dispose(), to see whether a later
    // record still reaches it.
    auto* coin = dynamic_cast<platform::gpu::GpuTextField*>(find("coinTxt"));
    ASSERT_NE(coin, nullptr);
    panel->dispose();
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataUserInfo), user);
    EXPECT_EQ(bus.listenerCount(CDataEventConsts::KDataVipInfo), vip);
    EXPECT_EQ(bus.listenerCount(MainSceneUserInfo::EVENT_HEAD_UPDATE), head);
    // Both ways to a change are tried, the account record and the head event. The coin text keeps
    // its 3500, and no head loader comes back.
    CEngine::setData(CDataUserInfo::NAME, account({{"coin", 777}, {"headpic", "head_b.png"}}));
    CEventBus::sharedBus().dispatchEventWith(MainSceneUserInfo::EVENT_HEAD_UPDATE, false, json{{"pic", "head_a.png"}});
    EXPECT_EQ(coin->text(), "3500");
    EXPECT_EQ(panel->headLoader(), nullptr);
}

// The VIP badge reports the tap to analytics (on the phones) and opens the VIP screen.
class PanelOnAndroid : public PanelTest {
protected:
    void SetUp() override {
        // The device is installed before the base SetUp, so the engine and the panel come up on
        // Android from the start.
        device = PhoneDevice::install("Android");
        PanelTest::SetUp();
        ane = std::make_unique<AneRecorder>("com.qel.ane.umengame");
    }
    void TearDown() override {
        // The base goes down while the device and the recorder still stand, so whatever the panel
        // calls during its disposal meets the same platform.
        PanelTest::TearDown();
        ane.reset();
        device.reset();
    }
    std::unique_ptr<PhoneDevice::Installed> device;
    std::unique_ptr<AneRecorder> ane;
};

TEST_F(PanelOnAndroid, TheBadgeAreaOpensTheVipScreen) {
    show();
    auto* area = find("vipTouch");
    ASSERT_NE(area, nullptr);
    auto* badge = find("vipMC");
    ASSERT_NE(badge, nullptr);
    // The area is 30 larger than the badge in each direction but shares its top left corner, so
    // the extra room lies to the right and below.
    EXPECT_DOUBLE_EQ(area->width(), badge->width() + 30);
    EXPECT_DOUBLE_EQ(area->height(), badge->height() + 30);
    EXPECT_DOUBLE_EQ(area->x(), badge->x());
    EXPECT_DOUBLE_EQ(area->y(), badge->y());
    ASSERT_TRUE(ui().tap("MainSceneUserInfo/**/vipTouch"));
    EXPECT_EQ(recorders["CModuleVip"]->enters, (std::vector<json>{nullptr}));
    // One tap gives exactly one analytics event, with the event's name as its single argument.
    EXPECT_EQ(ane->argsOf("event"), (std::vector<json>{json::array({"EVENT_VIP_CLICK"})}));
    EXPECT_TRUE(recorders["CModuleShop"]->enters.empty());
}

}  // namespace
}  // namespace zentrove::test
