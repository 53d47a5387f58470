// The energy purchase flow: which offer shows, the purchase request behind the
// loading overlay, and the first-purchase box, on the screen with a scripted
// server; and once against the simulated server over TCP.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/engine/CEngine.h"
#include "engine/module/CClassTable.h"
#include "engine/module/IRegister.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/TableValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/BuyEnergyBox.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::TextField;

// The route a purchase goes out on. popBuyEnergy picks a full message, a question or the
// first-purchase box from the account record; a confirmed offer leads to the request, which is
// sent if the diamonds suffice. The overlay is entered with the request and exited with its reply,
// and the outcome is then read from the popup layer and the record.
const char* kRecharge = "main.energyHandler.rechargeEnergy3";

// Gives "?" for null art, for art that is not a container and for art without a text field named
// msg, so a wrong box shows up as a readable mismatch instead of a crash. The container check must
// come first, because the static_cast does not check the type.
std::string msgText(const DisplayObjectPtr& art) {
    if (!art || !art->isContainer()) return "?";
    auto tf = std::dynamic_pointer_cast<TextField>(static_cast<DisplayObjectContainer&>(*art).getChildByName("msg"));
    return tf ? tf->text() : "?";
}

class EnergyPurchase : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        // A recording stand-in takes the real overlay's place.
        overlay = test::replaceWithRecorder(CEngine::sharedEngine().moduleManager(), "CModuleNetworkLoading");
        ASSERT_TRUE(overlay);
        // Virtual, so that the TCP suite can bring its own connection. The call comes after the
        // overlay is replaced, so the recorder is already in place when the connection is made.
        useScripted();
    }
    std::shared_ptr<test::RecordingModule> overlay;

    virtual void useScripted() {
        scripted();
        advance(10);
        CEngine::enterDataModule(CDataUserInfo::NAME);
    }
    // Starts from a default account and lays the given keys over it; a null value takes the key
    // out. For example, {"firstBuyEnergy", nullptr} gives an account without that key, while uid
    // 9, energy 40 and 200 diamonds stay.
    static void account(const json& keys) {
        json a = {{"uid", 9}, {"energy", 40}, {"diamond", 200}, {"firstBuyEnergy", 0}};
        for (const auto& [k, v] : keys.items()) {
            if (v.is_null()) a.erase(k);
            else a[k] = v;
        }
        CEngine::setData(CDataUserInfo::NAME, a);
    }
    static std::string lang(const std::string& key, const json& p = nullptr) {
        return CToolLanguage::o().getLanguageString(key, p);
    }
    // What the popup layer shows, bottom to top.
    static std::vector<std::string> shown() {
        std::vector<std::string> out;
        // Children run from the lowest to the topmost. A popup of some other kind is listed by its
        // class name, so an unexpected one breaks the comparison instead of being passed over.
        for (const auto& c : QCpuRootNode::o().aboveLayer().children()) {
            if (auto m = std::dynamic_pointer_cast<MessageBox>(c)) out.push_back("message: " + msgText(m->content()));
            else if (auto q = std::dynamic_pointer_cast<QuestionBox>(c))
                out.push_back("question: " + msgText(q->content()));
            else if (std::dynamic_pointer_cast<BuyEnergyBox>(c)) out.push_back("first purchase");
            else out.push_back(c->className());
        }
        return out;
    }
    // Takes the popups off the layer without pressing their buttons, so nothing is confirmed or
    // bought. Index 0 is removed again and again because the remaining children move down.
    static void clearShown() {
        auto& layer = QCpuRootNode::o().aboveLayer();
        while (layer.numChildren() > 0) layer.removeChildAt(0);
    }
    // Counts over the whole test and skips other routes, since the data module may send requests
    // of its own.
    size_t rechargesSent() {
        size_t n = 0;
        for (const auto& s : scripted().sent()) n += s.route == kRecharge;
        return n;
    }
    static json record() { return CEngine::getData(CDataUserInfo::NAME); }
};

TEST_F(EnergyPurchase, TheOfferFollowsTheEnergyAndEarlierPurchases) {
    const std::string question = lang("BUY_ENERGY_QUESTION", {{"value1", 50}, {"value2", 20}});
    // The expected texts below come from the same table as the shown ones. This one literal makes
    // sure that the lookup really fills in the price of 50 and the gain of 20.
    ASSERT_EQ(question, "是否花费50钻石购买20点体力？");
    struct Case {
        json keys;
        std::string want;
    };
    // Energy is looked at first: 200 or more gives the full message, even with firstBuyEnergy 0
    // and even as the text "200", while 199 still gets an offer. After that, true, "3" and 1.7
    // count as bought before and lead to the question. Zero, an absent key, false, 0.5, "no" and
    // -2 do not, and lead to the first-purchase box.
    const std::vector<Case> cases = {
        {{{"energy", 200}, {"firstBuyEnergy", 1}}, "message: " + lang("BUY_ENERGY_FULL")},
        {{{"energy", 350}, {"firstBuyEnergy", 0}}, "message: " + lang("BUY_ENERGY_FULL")},
        {{{"energy", "200"}, {"firstBuyEnergy", 1}}, "message: " + lang("BUY_ENERGY_FULL")},
        {{{"energy", 199}, {"firstBuyEnergy", 1}}, "question: " + question},
        {{{"energy", 10}, {"firstBuyEnergy", true}}, "question: " + question},
        {{{"energy", 10}, {"firstBuyEnergy", "3"}}, "question: " + question},
        {{{"energy", 10}, {"firstBuyEnergy", 1.7}}, "question: " + question},
        {{{"energy", 10}, {"firstBuyEnergy", 0}}, "first purchase"},
        {{{"energy", 10}, {"firstBuyEnergy", nullptr}}, "first purchase"},
        {{{"energy", 10}, {"firstBuyEnergy", false}}, "first purchase"},
        {{{"energy", 10}, {"firstBuyEnergy", 0.5}}, "first purchase"},
        {{{"energy", 10}, {"firstBuyEnergy", "no"}}, "first purchase"},
        {{{"energy", 10}, {"firstBuyEnergy", -2}}, "first purchase"},
    };
    for (const auto& c : cases) {
        account(c.keys);
        CEnergyManager::popBuyEnergy();
        EXPECT_EQ(shown(), (std::vector<std::string>{c.want})) << c.keys.dump();
        EXPECT_EQ(rechargesSent(), 0u);
        clearShown();
        advance(10);
    }
}

TEST_F(EnergyPurchase, TheNoEnergyPromptAsksWithItsOwnText) {
    account({{"energy", 3}, {"firstBuyEnergy", 1}});
    NoMoneyDialog::popNoEnergyDialog();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"question: " + lang("NO_ENERGY_TIP", {{"value1", 50}, {"value2", 20}})}));
    // If both keys had the same text, the check above would pass with the wrong prompt too.
    EXPECT_NE(lang("NO_ENERGY_TIP"), lang("BUY_ENERGY_QUESTION"));
}

TEST_F(EnergyPurchase, AConfirmedQuestionBuysOnceBehindTheOverlay) {
    scripted().onRequest(kRecharge, json{{"code", 200}});
    account({{"energy", 60}, {"firstBuyEnergy", 1}});
    CEnergyManager::popBuyEnergy();
    ASSERT_TRUE(ui().tap("QuestionBox/**/confirmBtn"));
    // The reply may already be in; the overlay went in and out around it.
    ASSERT_TRUE(pumpUntil([&] { return overlay->exited() == 1; }, 1, 5));
    EXPECT_EQ(overlay->entered(), 1);
    EXPECT_EQ(rechargesSent(), 1u);
    EXPECT_EQ(scripted().sent().back().msg, json::object());
    EXPECT_EQ(shown(), (std::vector<std::string>{"message: " + lang("BUY_ENERGY_SUC")}));
    // The account was written with 1, so finding true here shows that the successful reply itself
    // set the flag. Energy stays at 60 and does not become 80.
    EXPECT_EQ(record()["firstBuyEnergy"], true);
    EXPECT_EQ(record()["energy"], 60);  // the counts come with the server's push
}

TEST_F(EnergyPurchase, AReplyAfterTheEngineIsGoneMakesNoNewEngine) {
    account({{"energy", 60}, {"firstBuyEnergy", 1}});
    // No reply is prepared, so the request stays open until the test answers it, after the engine
    // has been destroyed.
    CEnergyManager::_request_recharge_energy();
    ASSERT_EQ(overlay->entered(), 1);
    ASSERT_EQ(rechargesSent(), 1u);
    // A new engine would make the overlay module from the class table again.
    int made = 0;
    CClassTable::o().add(test::recorderClass("CModuleNetworkLoading", [&](const auto&) { ++made; }));
    CEngine::destroySharedEngine();
    ASSERT_TRUE(scripted().reply(kRecharge, json{{"code", 200}}));
    advance(10);
    EXPECT_EQ(made, 0);
    // The fixture's shared pointer keeps the old recorder alive after the engine, so it can still
    // be asked. It must not have been exited by the late reply.
    EXPECT_EQ(overlay->exited(), 0);
}

TEST_F(EnergyPurchase, CancellingTheQuestionBuysNothing) {
    account({{"energy", 60}, {"firstBuyEnergy", 1}});
    CEnergyManager::popBuyEnergy();
    ASSERT_TRUE(ui().tap("QuestionBox/**/cancelBtn"));
    advance(50);
    EXPECT_EQ(rechargesSent(), 0u);
    EXPECT_EQ(overlay->entered(), 0);
    EXPECT_TRUE(shown().empty());
}

TEST_F(EnergyPurchase, TooFewDiamondsOfferTheRechargeAndSendNothing) {
    // The price is 50. 49, 0, the text "49" and an absent count are all too few; exactly 50, tried
    // after the loop, is enough.
    for (const json& diamonds : {json(49), json(0), json("49"), json(nullptr)}) {
        account({{"diamond", diamonds}, {"firstBuyEnergy", 1}});
        CEnergyManager::_request_recharge_energy();
        EXPECT_EQ(shown(), (std::vector<std::string>{"question: " + lang("NO_DIAMOND_TIP")})) << diamonds.dump();
        clearShown();
    }
    account({{"diamond", 50}, {"firstBuyEnergy", 1}});
    scripted().onRequest(kRecharge, json{{"code", 200}});
    CEnergyManager::_request_recharge_energy();
    ASSERT_TRUE(pumpUntil([&] { return overlay->exited() == 1; }, 1, 5));
    EXPECT_EQ(rechargesSent(), 1u);
}

TEST_F(EnergyPurchase, AFailureShowsTheServersMessageOrNothing) {
    struct Case {
        json reply;
        std::vector<std::string> want;
    };
    const std::vector<Case> cases = {
        {json{{"errcode", 2002}, {"errmsg", "钻石不足"}}, {"message: 钻石不足"}},
        {json{{"errcode", 500}}, {}},
        {json{{"errcode", 500}, {"errmsg", ""}}, {}},
        {json{{"errcode", 500}, {"errmsg", 12}}, {}},
    };
    // The recorder's exit count runs on from case to case. Turn k therefore waits for k exits, and
    // the request on the closed connection waits for the fifth.
    int n = 0;
    for (const auto& c : cases) {
        account({{"firstBuyEnergy", 0}});
        scripted().onRequest(kRecharge, c.reply);
        CEnergyManager::_request_recharge_energy();
        ++n;
        ASSERT_TRUE(pumpUntil([&] { return overlay->exited() == n; }, 1, 5));
        EXPECT_EQ(shown(), c.want) << c.reply.dump();
        // A failed purchase must leave the flag as it was, or the first-purchase box would not be
        // offered again.
        EXPECT_EQ(record()["firstBuyEnergy"], 0) << c.reply.dump();
        clearShown();
    }
    // Not connected: the client-made 201 shows nothing.
    scripted().close();
    advance(20);
    CEnergyManager::_request_recharge_energy();
    ASSERT_TRUE(pumpUntil([&] { return overlay->exited() == n + 1; }, 1, 5));
    EXPECT_TRUE(shown().empty());
}

TEST_F(EnergyPurchase, TheFirstPurchaseBoxStaysPutOverADimmedScreenAndClosesByItsButtonsOnly) {
    int confirmed = 0;
    auto box = BuyEnergyBox::popWithData([&] { ++confirmed; });
    EXPECT_EQ(QELDialogQueue::o().currentDialog(), box);
    EXPECT_EQ(box->style(), QELDialogBase::STYLE_VERTICAL_NOEASTOUT);
    ASSERT_TRUE(box->panel());
    // The panel is at its place at once and still there 200 ms later, so it does not slide in.
    EXPECT_EQ(box->panel()->y(), 0);
    advance(200);
    EXPECT_EQ(box->panel()->y(), 0);
    // The backdrop lies below the panel and covers the design space in black at 0.3.
    auto backdrop = std::dynamic_pointer_cast<platform::display::Shape>(box->getChildByName("backdrop"));
    ASSERT_TRUE(backdrop);
    EXPECT_LT(box->getChildIndex(backdrop.get()), box->getChildIndex(box->panel().get()));
    ASSERT_EQ(backdrop->graphics().rects().size(), 1u);
    EXPECT_EQ(backdrop->graphics().rects()[0].rgb, 0u);
    EXPECT_DOUBLE_EQ(backdrop->graphics().rects()[0].alpha, 0.3);
    EXPECT_EQ(backdrop->graphics().rects()[0].rect, (platform::display::Rectangle{0, 0, 960, 640}));
    advance(500);
    // Points near two corners and one near the middle are tapped, with a pause after each for a
    // close to take effect. None of them may close the box or call back.
    for (auto [x, y] : {std::pair{20, 20}, std::pair{480, 300}, std::pair{900, 600}}) {
        ui().tapAt(x, y);
        advance(400);
    }
    EXPECT_EQ(confirmed, 0);
    EXPECT_TRUE(box->stage());
    ASSERT_TRUE(ui().tap("BuyEnergyBox/**/cancelBtn"));
    // Cancelling runs the callback as well, though no purchase is sent. The callback therefore
    // tells that a button closed the box, not that something was bought.
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(box->stage());
    EXPECT_EQ(rechargesSent(), 0u);
    EXPECT_FALSE(QELDialogQueue::o().queueBusy());
}

TEST_F(EnergyPurchase, BuyingInTheFirstPurchaseBoxWithTooFewDiamondsClosesItAndOffersTheRecharge) {
    account({{"diamond", 20}, {"firstBuyEnergy", 0}});
    CEnergyManager::popBuyEnergy();
    auto box = std::dynamic_pointer_cast<BuyEnergyBox>(QELDialogQueue::o().currentDialog());
    ASSERT_TRUE(box);
    ASSERT_TRUE(ui().tap("BuyEnergyBox/**/buyBtn"));  // the buttons work at once
    advance(20);
    EXPECT_FALSE(box->stage());
    // The question is the sole popup, which also proves that the box has left the layer and does
    // not lie beneath it.
    EXPECT_EQ(shown(), (std::vector<std::string>{"question: " + lang("NO_DIAMOND_TIP")}));
    EXPECT_EQ(rechargesSent(), 0u);
}

TEST_F(EnergyPurchase, BuyingInTheFirstPurchaseBoxSendsThePurchase) {
    scripted().onRequest(kRecharge, json{{"code", 200}});
    account({{"diamond", 80}, {"firstBuyEnergy", 0}});
    int confirmed = 0;
    // The callback given here just counts, so the request seen below is sent by the box itself.
    auto box = BuyEnergyBox::popWithData([&] { ++confirmed; });
    ASSERT_TRUE(ui().tap("BuyEnergyBox/**/buyBtn"));
    EXPECT_EQ(confirmed, 1);
    ASSERT_TRUE(pumpUntil([&] { return overlay->exited() == 1; }, 1, 5));
    EXPECT_EQ(rechargesSent(), 1u);
    EXPECT_EQ(shown(), (std::vector<std::string>{"message: " + lang("BUY_ENERGY_SUC")}));
    EXPECT_EQ(record()["firstBuyEnergy"], true);
    // Bought once: the next offer is the question.
    clearShown();
    // The record now holds true, set by the purchase above, so the same call that would have shown
    // the first-purchase box asks the question.
    CEnergyManager::popBuyEnergy();
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"question: " + lang("BUY_ENERGY_QUESTION", {{"value1", 50}, {"value2", 20}})}));
}

// The purchase against the simulated server: the account follows its push.
class EnergyPurchaseOverTcp : public EnergyPurchase {
protected:
    static void SetUpTestSuite() { startSharedServer(); }
    void useScripted() override {
        // Counts up across the tests of the process, so that a test logs in with a uid no other
        // test here has used and finds an account without earlier purchases.
        static std::atomic<int> next{8870};
        ASSERT_EQ(enter(next++)["code"], 200);
        CEngine::enterDataModule(CDataUserInfo::NAME);
        CEngine::getRemoteData(CDataUserInfo::NAME);
        // The account comes over the socket some time after getRemoteData returns. Reading it
        // before energy is present would meet an incomplete record.
        ASSERT_TRUE(waitFor([] { return record().contains("energy"); }));
    }
};

TEST_F(EnergyPurchaseOverTcp, APurchaseSucceedsAndTheAccountFollows) {
    ASSERT_EQ(record()["energy"], 40);
    ASSERT_EQ(record()["diamond"], 200);
    CEnergyManager::_request_recharge_energy();
    EXPECT_EQ(overlay->entered(), 1);
    // The reply and the push with the new counts are separate messages, so both effects are waited
    // for. The energy goes from 40 to 60 and the diamonds from 200 to 150.
    ASSERT_TRUE(waitFor([this] { return record()["energy"] == 60 && overlay->exited() == 1; }));
    EXPECT_EQ(record()["diamond"], 150);
    // Read as a flag instead of being compared with true, so a number that counts as set passes
    // too.
    EXPECT_TRUE(TableValue::flag(record()["firstBuyEnergy"]));
    EXPECT_EQ(shown(), (std::vector<std::string>{"message: " + lang("BUY_ENERGY_SUC")}));
}

}  // namespace
}  // namespace zentrove
