// The immediate boxes on the popup layer, driven through the screen the way
// a player taps them, with the virtual clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/AlertBox.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RuleBox.h"
#include "game/ui/common/UnHideQuestionBox.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

using namespace zentrove;
using namespace zentrove::platform::display;

namespace {

// Opens the popup boxes on the root's above layer, taps them at screen points or by node path, and
// checks the callbacks, the layout and whether the box is still a child of that layer. Timers and
// slides move only with advance(), so the tests can stop just before and just after a deadline.
// Layout is read from the named children of a box's art; this lookup goes one level down and gives
// null for missing art, for art that is no container and for an unknown name. NoDiamond adds a
// recorder in place of the shop.
DisplayObject* childOf(const DisplayObjectPtr& art, const std::string& name) {
    if (!art || !art->isContainer()) return nullptr;
    for (const auto& c : static_cast<DisplayObjectContainer&>(*art).children())
        if (c->name() == name) return c.get();
    return nullptr;
}
// A missing child and a child that is not a text field both give null, since dynamic_cast passes
// null through.
TextField* msgOf(const DisplayObjectPtr& art) { return dynamic_cast<TextField*>(childOf(art, "msg")); }

class Boxes : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
    }
    DisplayObjectContainer& layer() { return QCpuRootNode::o().aboveLayer(); }
    // The last child is drawn in front. The parent is compared first, so the index is asked only
    // for a box that is on the layer.
    bool onTop(const DisplayObject& box) {
        return box.parent() == &layer() && layer().getChildIndex(&box) == layer().numChildren() - 1;
    }
    // Tells whether the box is still attached, not whether it can be seen: an alert that is
    // sliding out still counts as shown.
    bool shown(const DisplayObject& box) { return box.parent() == &layer(); }
    std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }
    // A tap at a design point (the test window is the 960 x 640 design space).
    void tap(double x, double y) { ui().tapAt(x, y); }
    void tapCentreOf(const DisplayObject& node) {
        auto c = test::UiDriver::screenCentre(node);
        ui().tapAt(c.x, c.y);
    }
};

TEST_F(Boxes, ATableReplacedByTheTestReachesTheReadersOfTheStartedEngine) {
    // The build's table is there before it is replaced.
    auto built = JsonManager::o().getJson("cardbase");
    ASSERT_TRUE(built);
    // Were the build's table equal to the replacement, the final comparison would pass even if
    // putTable had no effect.
    EXPECT_NE(*built, Json::array({{{"id", 424242}}}));
    putTable("cardbase", Json::array({{{"id", 424242}}}));
    auto card = JsonManager::o().getJson("cardbase");
    ASSERT_TRUE(card);
    EXPECT_EQ(*card, Json::array({{{"id", 424242}}}));
}

TEST_F(Boxes, AnEmptyTextShowsNothingAndRunsTheCallbackAtOnce) {
    int calls = 0;
    EXPECT_EQ(MessageBox::popWithData("", [&] { ++calls; }), nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(RuleBox::popWithData(
                  "", [&] { ++calls; }, true),
              nullptr);
    EXPECT_EQ(calls, 2);
    // Without a callback the empty text must still return null and not try to call an empty
    // function.
    EXPECT_EQ(MessageBox::popWithData(""), nullptr);
    EXPECT_EQ(layer().numChildren(), 0);
    // Longer than the two seconds of an auto-closing box, so a timer left behind by the RuleBox
    // call above would run the callback a third time.
    advance(3000);
    EXPECT_EQ(calls, 2);
}

TEST_F(Boxes, AMessageIsCentredOnItsBackgroundInTheEmbeddedFont) {
    auto box = MessageBox::popWithData("领取成功");
    ASSERT_TRUE(box);
    EXPECT_TRUE(onTop(*box));
    EXPECT_EQ(box->name(), "MessageBox");
    auto* msg = msgOf(box->content());
    auto* bg = childOf(box->content(), "background");
    ASSERT_TRUE(msg && bg);
    EXPECT_EQ(msg->text(), "领取成功");
    EXPECT_EQ(msg->font(), "fzltdhk");
    // The text is centred by its own height: with a background at y 200 that is 100 high and a
    // text 30 high, y is 200 + 50 - 15 = 235.
    EXPECT_DOUBLE_EQ(msg->y(), bg->y() + bg->height() / 2 - msg->height() / 2);
    // The catcher makes the whole design space the box's: a tap in a corner closes it.
    tap(10, 630);
    EXPECT_FALSE(shown(*box));
}

TEST_F(Boxes, AnAutoClosingMessageTappedEarlyRunsItsCallbackOnceAtTheTap) {
    int calls = 0;
    auto box = MessageBox::popWithData(
        "text", [&] { ++calls; }, true);
    advance(1000);
    EXPECT_EQ(calls, 0);
    tap(480, 320);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown(*box));
    // Brings the clock to 2.5 s after the pop, past the two-second deadline, so a timer that
    // survived the tap would show as a second call.
    advance(1500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layer().numChildren(), 0);
}

TEST_F(Boxes, AnAutoClosingMessageClosesItselfAfterTwoSeconds) {
    int calls = 0;
    // Held weakly so that the test does not keep the box alive; the lock below succeeds because
    // the box is still owned elsewhere while it is shown.
    std::weak_ptr<MessageBox> box = MessageBox::popWithData(
        "text", [&] { ++calls; }, true);
    // The two advances stop at 1950 and 2050 ms, on either side of the two-second deadline.
    advance(1950);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(box.lock());
    EXPECT_TRUE(shown(*box.lock()));
    advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layer().numChildren(), 0);
}

TEST_F(Boxes, StackedMessagesCloseFromTheTop) {
    std::vector<std::string> order;
    auto first = MessageBox::popWithData("first", [&] { order.push_back("first"); });
    auto second = MessageBox::popWithData("second", [&] { order.push_back("second"); });
    EXPECT_TRUE(onTop(*second));
    EXPECT_TRUE(shown(*first));
    // Both taps hit the same point, so which box answers is decided by the stacking alone.
    tap(480, 320);
    EXPECT_EQ(order, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(onTop(*first));
    tap(480, 320);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(layer().numChildren(), 0);
}

TEST_F(Boxes, AnAlertSlidesInStaysForItsTimeOutAndSlidesOut) {
    struct Row {
        unsigned timeout;
        // Time from the pop to the start of the slide out. A time-out of 0 stands for the default
        // of 5000 ms; other values are taken as they are.
        double leaveMs;
    };
    for (const Row r : {Row{0, 5000}, Row{1000, 1000}, Row{2500, 2500}}) {
        SCOPED_TRACE(r.timeout);
        auto box = AlertBox::popWithData("注意", r.timeout);
        ASSERT_TRUE(box && box->content());
        const double h = box->content()->height();
        EXPECT_DOUBLE_EQ(box->content()->x(), 480);
        // The art starts at -h and comes to rest at h / 2; the slide out heads back towards -h.
        EXPECT_DOUBLE_EQ(box->content()->y(), -h);
        EXPECT_EQ(msgOf(box->content())->text(), "注意");
        // An alert takes no mouse input, so it does not block what lies below it.
        EXPECT_FALSE(box->mouseEnabled());
        advance(250);
        EXPECT_GT(box->content()->y(), -h);
        EXPECT_LT(box->content()->y(), h / 2);
        advance(270);  // fully in just after 0.5 s
        EXPECT_DOUBLE_EQ(box->content()->y(), h / 2);
        // The clock is at 520 here, so this stops 50 ms before the leave. For a time-out of 1000
        // the stops are 520, 950, 1100, 3950 and 4050 ms: the leave starts at 1000 and the box is
        // gone at 4000.
        advance(r.leaveMs - 570);
        EXPECT_DOUBLE_EQ(box->content()->y(), h / 2) << "still in just before its time-out";
        advance(150);
        EXPECT_LT(box->content()->y(), h / 2) << "leaving after its time-out";
        EXPECT_TRUE(shown(*box));
        advance(2850);  // the 3 s of the leave, less a few frames
        EXPECT_TRUE(shown(*box));
        EXPECT_GT(box->content()->y(), -h);
        advance(100);
        EXPECT_FALSE(shown(*box)) << "gone 3 s after it began to leave";
    }
}

TEST_F(Boxes, AnAlertShownAgainRestartsItsTimeOut) {
    auto box = AlertBox::popWithData("one");
    advance(4000);
    box->showMessage("two");
    advance(4000);  // the first timer would have fired at 5 s
    EXPECT_DOUBLE_EQ(box->content()->y(), box->content()->height() / 2);
    EXPECT_EQ(msgOf(box->content())->text(), "two");
    // The second text came at 4 s, so its five seconds end at 9 s. This moves the clock from 8 s
    // to 9.2 s, when the slide out has begun.
    advance(1200);
    EXPECT_LT(box->content()->y(), box->content()->height() / 2);
}

TEST_F(Boxes, AQuestionDimsTheScreenBelowItsPanelAndPlacesItsText) {
    auto box = QuestionBox::popWithData("确定要离开吗？");
    ASSERT_TRUE(box && box->content());
    auto& art = static_cast<DisplayObjectContainer&>(*box->content());
    // The lowest child is drawn first, so the dimming lies under the panel and its buttons instead
    // of over them.
    auto* backdrop = dynamic_cast<Shape*>(art.getChildAt(0).get());
    ASSERT_TRUE(backdrop) << "the backdrop is the art's lowest child";
    ASSERT_EQ(backdrop->graphics().rects().size(), 1u);
    const auto& fill = backdrop->graphics().rects()[0];
    EXPECT_EQ(fill.rgb, 0u);
    EXPECT_DOUBLE_EQ(fill.alpha, 0.5);
    EXPECT_EQ(fill.rect, (Rectangle{0, 0, 960, 640}));
    auto* msg = msgOf(box->content());
    auto* bg = childOf(box->content(), "background");
    ASSERT_TRUE(msg && bg);
    EXPECT_FALSE(msg->mouseEnabled());
    // The middle of the text sits a third of the way down the background. With a background at y
    // 200 that is 300 high and a text 40 high, y is 200 + 99 - 20 = 279.
    EXPECT_DOUBLE_EQ(msg->y(), bg->y() + bg->height() * 0.33 - msg->height() / 2);
    // A tap beside the buttons does nothing.
    tap(30, 30);
    tap(480, 250);
    EXPECT_TRUE(shown(*box));
}

// The two buttons of a question, tapped through the screen.
TEST_F(Boxes, AQuestionsButtonsReachTheirOwnCallbackOnce) {
    // How often each callback must have run after one tap on the named button.
    struct Row {
        const char* button;
        int confirms, cancels;
    };
    for (const Row r : {Row{"confirmBtn", 1, 0}, Row{"cancelBtn", 0, 1}}) {
        SCOPED_TRACE(r.button);
        int confirms = 0, cancels = 0;
        auto box = QuestionBox::popWithData(
            "question", [&] { ++confirms; }, [&] { ++cancels; });
        ASSERT_TRUE(ui().tap(std::string("QuestionBox/**/") + r.button));
        EXPECT_EQ(confirms, r.confirms);
        EXPECT_EQ(cancels, r.cancels);
        EXPECT_FALSE(shown(*box));
        // The path no longer finds a button, so a second tap cannot reach either callback.
        EXPECT_FALSE(ui().tap(std::string("QuestionBox/**/") + r.button)) << "the box is gone";
        EXPECT_EQ(confirms + cancels, 1);
    }
}

TEST_F(Boxes, AQuestionWithoutCallbacksStillCloses) {
    auto box = QuestionBox::popWithData("question");
    // No callback was given, so the tap has to close the box without calling an empty function.
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_FALSE(shown(*box));
}

TEST_F(Boxes, AnUnhiddenQuestionWithoutCancelKeepsOneCentredButtonAndStays) {
    int confirms = 0;
    // Leaving out the cancel callback is what hides the cancel button and centres the other one.
    auto box = UnHideQuestionBox::popWithData("更新", [&] { ++confirms; });
    ASSERT_TRUE(box);
    // The box keeps the plain question's name, so the same node paths reach its buttons.
    EXPECT_EQ(box->name(), "QuestionBox");
    auto* confirm = childOf(box->content(), "confirmBtn");
    auto* cancel = childOf(box->content(), "cancelBtn");
    ASSERT_TRUE(confirm && cancel);
    EXPECT_FALSE(cancel->visible());
    // Centred on the 960-wide design space: a button 160 wide would stand at x 400.
    EXPECT_DOUBLE_EQ(confirm->x(), (960 - confirm->width()) / 2);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_EQ(confirms, 3);
    EXPECT_TRUE(shown(*box));
    tap(30, 30);
    EXPECT_TRUE(shown(*box));
    // Closing from code takes the box off the layer without running the confirm callback; the
    // count stays at 3.
    box->close();
    EXPECT_FALSE(shown(*box));
    EXPECT_EQ(confirms, 3);
}

TEST_F(Boxes, AnUnhiddenQuestionWithCancelShowsBothButtonsWhereTheArtPutsThem) {
    int confirms = 0, cancels = 0;
    // A plain question gives the button positions of the art. It is closed before the second box
    // opens, so the tap paths below cannot find its buttons.
    auto plain = QuestionBox::popWithData("plain");
    const double okX = childOf(plain->content(), "confirmBtn")->x();
    const double cancelX = childOf(plain->content(), "cancelBtn")->x();
    plain->close();
    auto box = UnHideQuestionBox::popWithData(
        "更新", [&] { ++confirms; }, [&] { ++cancels; });
    auto* confirm = childOf(box->content(), "confirmBtn");
    auto* cancel = childOf(box->content(), "cancelBtn");
    EXPECT_TRUE(cancel->visible());
    EXPECT_DOUBLE_EQ(confirm->x(), okX);
    EXPECT_DOUBLE_EQ(cancel->x(), cancelX);
    // Shows that the one-button layout was not applied: the confirm button stays off centre when
    // there is a cancel button.
    EXPECT_NE(confirm->x(), (960 - confirm->width()) / 2);
    // Confirm runs its callback and leaves the box open; cancel is the tap that closes it.
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    EXPECT_TRUE(shown(*box));
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(shown(*box));
}

TEST_F(Boxes, ARuleBoxClosesOnATapOnItselfOnly) {
    int calls = 0;
    auto box = RuleBox::popWithData("1. 每天可以挑战三次\n2. 胜利获得奖励", [&] { ++calls; });
    ASSERT_TRUE(box && box->content());
    EXPECT_EQ(msgOf(box->content())->text(), "1. 每天可以挑战三次\n2. 胜利获得奖励");
    EXPECT_EQ(msgOf(box->content())->font(), "fzltdhk");
    tap(20, 20);  // beside the drawn box: nothing of the box lies there
    EXPECT_TRUE(shown(*box));
    EXPECT_EQ(calls, 0);
    tapCentreOf(*box->content());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown(*box));
}

TEST_F(Boxes, AnAutoClosingRuleBoxGoesAfterTwoSeconds) {
    int calls = 0;
    // The pointer is kept so that the box can still be asked for its parent after it has left the
    // layer.
    auto box = RuleBox::popWithData(
        "rules", [&] { ++calls; }, true);
    advance(1950);
    EXPECT_TRUE(shown(*box));
    advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shown(*box));
}

// Boxes left to the tree alone: closing from inside the tap must not free
// what that tap still runs through.
TEST_F(Boxes, BoxesNobodyHoldsCloseSafelyOnATap) {
    struct Row {
        const char* path;
        // Returns nothing, so the pointer from popWithData is dropped inside the row's function
        // and the test holds no owner of the box while it is tapped.
        std::function<void(std::function<void()>)> pop;
    };
    const Row rows[] = {
        {"MessageBox", [](auto fn) { MessageBox::popWithData("m", fn); }},
        {"RuleBox", [](auto fn) { RuleBox::popWithData("r", fn); }},
        {"QuestionBox/**/confirmBtn", [](auto fn) { QuestionBox::popWithData("q", fn); }},
        {"QuestionBox/**/cancelBtn", [](auto fn) { UnHideQuestionBox::popWithData("u", nullptr, fn); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.path);
        int calls = 0;
        r.pop([&] { ++calls; });
        ASSERT_TRUE(ui().tap(r.path));
        // Lets work put off by the tap run as well before the count and the empty layer are
        // checked.
        advance(20);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(layer().numChildren(), 0);
    }
}

TEST_F(Boxes, TheNoCoinAndNoTicketMessagesShowTheirTexts) {
    // An empty text would open no box at all, so a missing language entry is reported here and not
    // as a wrong child count.
    ASSERT_FALSE(lang("NO_COIN_TIP").empty());
    ASSERT_FALSE(lang("NO_TICKET_TIP").empty());
    NoMoneyDialog::popNoCoinDialog();
    NoMoneyDialog::popNoTicketDialog();
    ASSERT_EQ(layer().numChildren(), 2);
    // The boxes stack in the order of the calls, so index 0 is the coin message and index 1 the
    // ticket message.
    auto* coin = dynamic_cast<MessageBox*>(layer().getChildAt(0).get());
    auto* ticket = dynamic_cast<MessageBox*>(layer().getChildAt(1).get());
    ASSERT_TRUE(coin && ticket);
    EXPECT_EQ(msgOf(coin->content())->text(), lang("NO_COIN_TIP"));
    EXPECT_EQ(msgOf(ticket->content())->text(), lang("NO_TICKET_TIP"));
}

// Adds the shop recorder to the box fixture, so a test can tell whether confirming entered the
// shop and with which data.
class NoDiamond : public Boxes {
protected:
    void SetUp() override {
        Boxes::SetUp();
        if (HasFatalFailure()) return;
        // The shop stands in by a recorder of how it was entered (the shop has its own tests).
        auto& modules = CEngine::sharedEngine().moduleManager();
        // The recorder is put in only when the module is not one already, and its list is cleared
        // below so that counts start from zero for the test.
        if (!dynamic_cast<test::RecordingModule*>(modules.getModule("CModuleShop"))) {
            ASSERT_TRUE(test::replaceWithRecorder(modules, "CModuleShop"));
        }
        shop = dynamic_cast<test::RecordingModule*>(modules.getModule("CModuleShop"));
        ASSERT_TRUE(shop);
        shop->enters.clear();
    }
    // Searches from the front child backwards and gives the topmost question, or null when there
    // is none; the tests use that null to see that the box has closed.
    QuestionBox* question() {
        for (int i = layer().numChildren() - 1; i >= 0; --i)
            if (auto* q = dynamic_cast<QuestionBox*>(layer().getChildAt(i).get())) return q;
        return nullptr;
    }
    test::RecordingModule* shop = nullptr;
};

TEST_F(NoDiamond, ConfirmedWithNoClassicSceneEntersTheShopOnItsRechargeList) {
    // The case depends on having no scene: nothing can be switched to its recharge list, so the
    // shop has to be entered.
    ASSERT_EQ(QELDirector::o().currentCpuScene(), nullptr);
    NoMoneyDialog::popNoDiamondDialog();
    ASSERT_TRUE(question());
    EXPECT_EQ(msgOf(question()->content())->text(), lang("NO_DIAMOND_TIP"));
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    ASSERT_EQ(shop->enters.size(), 1u);
    EXPECT_EQ(shop->enters[0], (Json{{"showRecharge", true}}));
    EXPECT_EQ(question(), nullptr);
}

TEST_F(NoDiamond, CancelledDoesNothingMoreThanClose) {
    NoMoneyDialog::popNoDiamondDialog();
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    EXPECT_TRUE(shop->enters.empty());
    EXPECT_EQ(question(), nullptr);
}

TEST_F(NoDiamond, ConfirmedOverTheShopSwitchesItToRechargeElseEntersTheShop) {
    // entries is the number of times the shop module must be entered, switched the number of times
    // the open shop view must be turned to recharge. In these rows exactly one of the two is 1.
    struct Row {
        const char* name;
        bool withView;
        bool isShop;
        size_t entries;
        int switched;
    };
    const Row rows[] = {
        {"an empty normal layer", false, false, 1, 0},
        {"another view", true, false, 1, 0},
        {"the shop's main view", true, true, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        shop->enters.clear();
        auto scene = std::make_shared<QCpuLayerScene>("scene");
        if (r.withView) {
            auto view = std::make_shared<Sprite>();
            view->setName(r.isShop ? "ShopMainView" : "OtherView");
            scene->normalLayer().addChild(view);
        }
        int switched = 0;
        // The answer decides what confirming does next: true means the view was the shop and has
        // been switched, so the module is not entered; false leads to entering it.
        NoMoneyDialog::showRechargeOnShopView = [&](DisplayObject& v) {
            if (v.name() != "ShopMainView") return false;
            ++switched;
            return true;
        };
        QELDirector::o().pushScene(scene);
        // The pushed scene becomes the current one as the clock runs, and the question must be
        // confirmed with it in place.
        advance(100);
        ASSERT_EQ(QELDirector::o().currentCpuScene(), scene);
        NoMoneyDialog::popNoDiamondDialog();
        ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
        EXPECT_EQ(shop->enters.size(), r.entries);
        EXPECT_EQ(switched, r.switched);
        // Takes this row's scene off again, so the next one is not stacked on top of it.
        QELDirector::o().popScene();
        advance(100);
    }
}

// The energy purchase asks with the no-energy text once energy was bought
// before, and says so when energy is full.
TEST_F(Boxes, NoEnergyHandsOverToTheEnergyPurchase) {
    CEngine::enterDataModule("CDataUserInfo");
    // The user data of a case and what must open for it: a question or a plain message, with its
    // full text.
    struct Row {
        double energy;
        int firstBuyEnergy;
        bool question;
        std::string text;
    };
    const Row rows[] = {
        {10, 1, true, CToolLanguage::o().getLanguageString("NO_ENERGY_TIP", {{"value1", 50}, {"value2", 20}})},
        {200, 1, false, lang("BUY_ENERGY_FULL")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.energy);
        CEngine::setData("CDataUserInfo",
                         {{"uid", 9}, {"energy", r.energy}, {"diamond", 300}, {"firstBuyEnergy", r.firstBuyEnergy}});
        NoMoneyDialog::popNoEnergyDialog();
        ASSERT_EQ(layer().numChildren(), 1);
        auto top = layer().getChildAt(0);
        DisplayObjectPtr content;
        // content() is reached through the concrete class, so both are tried; the cast that fails
        // gives null and leaves content as it was.
        if (auto q = std::dynamic_pointer_cast<QuestionBox>(top)) content = q->content();
        if (auto m = std::dynamic_pointer_cast<MessageBox>(top)) content = m->content();
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<QuestionBox>(top)), r.question);
        ASSERT_TRUE(msgOf(content));
        EXPECT_EQ(msgOf(content)->text(), r.text);
        // For the question this makes sure that value1 was really put into the text, which
        // comparing two equally unfilled texts would not show.
        EXPECT_NE(r.text.find(r.question ? "50" : ""), std::string::npos);
        // Nothing has tapped this box, so it would still be on the layer when the next row expects
        // exactly one child.
        layer().removeChild(top);
    }
}

}  // namespace
