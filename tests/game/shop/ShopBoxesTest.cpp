// The gift, code and first-charge boxes on the popup layer: what they send,
// what they show and when they close.
#include <gtest/gtest.h>

#include "engine/engine/CEngine.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogBase.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/module/cardLib/CModuleCardCountsCheck.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/support/GameUiTest.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/shop/DHMBox.h"
#include "game/ui/shop/FirstChargeBox.h"
#include "game/ui/shop/NewerGiftBox.h"
#include "game/ui/shop/SBMBox.h"
#include "platform/device/Clipboard.h"
#include "support/RecordingModule.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using platform::Clipboard;
using test::RecordingModule;
using test::replaceWithRecorder;

// Fixture for the boxes that open on the above layer. The message box bundle is loaded before any
// test body runs, since a redeem reply and a failed code request both show their words in
// MessageBox. Tests pair two views of a box: what scripted() recorded as sent on its route, and
// what onPopup and messageShown find on the screen.
class ShopBoxes : public test::GameUiTest {
protected:
    void SetUp() override {
        GameUiTest::SetUp();
        // A fatal assertion in the base set-up returns only from the base function, so it has to
        // be asked for here before the bundle is loaded on top of a half-built fixture.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle"}));
        // Called for its effect alone, as the returned object is dropped; the short advance then
        // lets pending work run before the test body.
        scripted();
        advance(10);
    }
    std::vector<json> sentOn(const std::string& route) { return scripted().sentOn(route); }
    // Looks at the direct children of the above layer only, by name, so a box counts as closed
    // once it has left that layer, even while a test still holds a pointer to it.
    bool onPopup(const std::string& name) {
        auto& above = QCpuRootNode::o().aboveLayer();
        for (const auto& c : above.children()) {
            if (c->name() == name) return true;
        }
        return false;
    }
    // An optional, so that no message and an empty message stay apart:
    // EXPECT_FALSE(messageShown()) passes only when there is no such text, because an optional
    // holding an empty string is still true.
    std::optional<std::string> messageShown() { return ui().text("MessageBox/**/msg"); }
};

// Only the ends are trimmed: a tab, X9, a space, Y and a tab go out as "X9 Y" with the inner space
// kept. Four blanks trim to nothing, and like an untouched field they send no request.
TEST_F(ShopBoxes, RedeemCodeIsSentTrimmedAndBlanksOnlySendNothing) {
    struct Case {
        std::string typed;
        // No value means that the tap on the button must not send a request.
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"  ABC123  ", "ABC123"},
        {"\tX9 Y\t", "X9 Y"},
        {"    ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        scripted().onRequest(DHMBox::ROUTE, json{{"msg", "兑换成功"}});
        // The recorded requests pile up over the rounds of the loop, so each round compares with
        // the count it started from instead of with 1 or 0.
        const size_t before = sentOn(DHMBox::ROUTE).size();
        auto box = DHMBox::pop();
        ASSERT_TRUE(onPopup("DHMBox"));
        // The empty case leaves the field as it was opened, which checks an untouched box and not
        // one with an empty text typed into it.
        if (!c.typed.empty()) {
            ASSERT_TRUE(ui().type("DHMBox/**/dhmTxt", c.typed)) << c.typed;
        }
        ASSERT_TRUE(ui().tap("DHMBox/**/dhmBtn"));
        advance(10);
        const auto sent = sentOn(DHMBox::ROUTE);
        if (c.sent) {
            ASSERT_EQ(sent.size(), before + 1) << c.typed;
            EXPECT_EQ(sent.back(), (json{{"keyid", *c.sent}})) << c.typed;
            EXPECT_EQ(messageShown(), "兑换成功");
        } else {
            EXPECT_EQ(sent.size(), before) << "nothing sent for [" << c.typed << "]";
        }
        // The box stays open for another code either way.
        EXPECT_TRUE(onPopup("DHMBox")) << c.typed;
        // The layer is emptied as well, so that onPopup in the next round can only find the box
        // which that round pops.
        box->close();
        QCpuRootNode::o().aboveLayer().removeChildren();
    }
}

// On a failure errmsg is shown and msg is not, even when the reply carries both. A reply with an
// errcode but no words falls back to the network text of the language table.
TEST_F(ShopBoxes, AFailedRedeemShowsErrmsgAndKeepsTheTypedCode) {
    struct Case {
        json reply;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {{{"errcode", 500}, {"errmsg", "兑换码无效"}, {"msg", "不应显示"}}, "兑换码无效"},
        // The call layer's own failure carries no words: the network message.
        {{{"errcode", CRemoteCall::ERROR_TIMEOUT}}, CToolLanguage::o().getLanguageString(HeroReply::NETWORK_TEXT_KEY)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // A missing language text would leave nothing to tell a shown message from an empty one,
        // so the expected text has to hold words first.
        ASSERT_FALSE(c.shown.empty());
        scripted().onRequest(DHMBox::ROUTE, c.reply);
        auto box = DHMBox::pop();
        ASSERT_TRUE(ui().type("DHMBox/**/dhmTxt", " BAD1 "));
        ASSERT_TRUE(ui().tap("DHMBox/**/dhmBtn"));
        advance(10);
        EXPECT_EQ(messageShown(), c.shown);
        EXPECT_TRUE(onPopup("DHMBox"));
        // input() gives the text as typed, blanks included. Trimming applies to what is sent, so
        // the player can correct the code in place.
        EXPECT_EQ(box->input(), " BAD1 ");
        // A tap takes the message away, and the box below then closes by its own cancel button, so
        // the next round starts with neither.
        ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
        EXPECT_FALSE(messageShown());
        ASSERT_TRUE(ui().tap("DHMBox/**/cancelBtn"));
        EXPECT_FALSE(onPopup("DHMBox"));
    }
}

// The request leaves as soon as the box pops, with an empty object as its body. No reply is
// prepared, so it stays open until the test answers it, which gives time to try the button
// meanwhile.
TEST_F(ShopBoxes, PlayerCodeArrivesAndIsCopied) {
    auto box = SBMBox::pop();
    ASSERT_EQ(sentOn(SBMBox::ROUTE), (std::vector<json>{json::object()}));
    // While the code is on its way the overlay holds every tap: it covers the button, and a press where the
    // button lies reaches the overlay.
    Clipboard::setText("left over");
    // tap() refuses when something covers its target and names what is in the way, whereas tapAt()
    // below presses the point whatever lies there. The clipboard marker shows whether the copy
    // ran: even a copy without a code would replace "left over" with an empty text.
    EXPECT_FALSE(ui().tap("SBMBox/**/copyBtn"));
    EXPECT_NE(ui().lastFailure().find(".blocker"), std::string::npos) << ui().lastFailure();
    // find() sees the button although it is covered; the check keeps the dereference on the
    // following line valid.
    ASSERT_NE(ui().find("SBMBox/**/copyBtn"), nullptr);
    const auto at = test::UiDriver::screenCentre(*ui().find("SBMBox/**/copyBtn"));
    ASSERT_TRUE(ui().tapAt(at.x, at.y));
    EXPECT_EQ(Clipboard::text(), "left over");
    ASSERT_TRUE(scripted().reply(SBMBox::ROUTE, json{{"sbm", "ZX81QK"}}));
    advance(10);
    EXPECT_EQ(ui().text("SBMBox/**/sbmTxt"), "ZX81QK");
    ASSERT_TRUE(ui().tap("SBMBox/**/copyBtn"));
    EXPECT_EQ(Clipboard::text(), "ZX81QK");
    ASSERT_TRUE(ui().tap("SBMBox/**/sbmBtn"));
    EXPECT_FALSE(onPopup("SBMBox"));
    // The test's own pointer keeps the object alive after closing, so the missing parent shows
    // that it was really taken off the layer.
    EXPECT_FALSE(box->parent());
}

// The failed reply also carries a code, "NOPE", which must not be taken over: errcode decides
// before sbm is read into the box.
TEST_F(ShopBoxes, AFailedPlayerCodeShowsErrmsgAndLeavesTheCodeEmpty) {
    auto box = SBMBox::pop();
    ASSERT_TRUE(scripted().reply(SBMBox::ROUTE, json{{"errcode", 500}, {"errmsg", "服务器忙"}, {"sbm", "NOPE"}}));
    advance(10);
    EXPECT_EQ(messageShown(), "服务器忙");
    EXPECT_TRUE(onPopup("SBMBox"));
    EXPECT_EQ(box->code(), "");
    EXPECT_EQ(ui().text("SBMBox/**/sbmTxt"), "");
    // Copying without a code puts an empty text on the clipboard.
    Clipboard::setText("left over");
    ASSERT_TRUE(ui().tap("MessageBox/**/msg"));
    ASSERT_TRUE(ui().tap("SBMBox/**/copyBtn"));
    EXPECT_EQ(Clipboard::text(), "");
}

// The value of errcode counts, not its presence: with 0 the code OK0 is taken and no message
// appears.
TEST_F(ShopBoxes, AnErrcodeOfZeroIsASuccess) {
    auto box = SBMBox::pop();
    ASSERT_TRUE(scripted().reply(SBMBox::ROUTE, json{{"errcode", 0}, {"sbm", "OK0"}}));
    advance(10);
    EXPECT_EQ(box->code(), "OK0");
    EXPECT_FALSE(messageShown());
}

TEST_F(ShopBoxes, NewerGiftBoxClosesByItsButtonOnlyAndSendsNothing) {
    auto box = NewerGiftBox::pop();
    ASSERT_TRUE(onPopup("NewerGiftBox"));
    // The text parts are numbered from 1, so the loop runs up to and including TEXT_COUNT.
    for (int i = 1; i <= NewerGiftBox::TEXT_COUNT; ++i) {
        EXPECT_TRUE(ui().find("NewerGiftBox/**/txt" + std::to_string(i))) << i;
    }
    ASSERT_TRUE(ui().tap("NewerGiftBox/**/bgMC"));
    EXPECT_TRUE(onPopup("NewerGiftBox"));
    ASSERT_TRUE(ui().tap("NewerGiftBox/**/closeBtn"));
    EXPECT_FALSE(onPopup("NewerGiftBox"));
    EXPECT_TRUE(scripted().sent().empty());
}

TEST_F(ShopBoxes, FirstChargeClaimClosesTheBoxFirstAndSaysWhenNoShopCanOpenPackages) {
    // The module is taken out before the box pops, so the claim finds no shop under that name. The
    // box must still close, log the unclaimed package 1004 and send nothing.
    CEngine::sharedEngine().moduleManager().unregister(FirstChargeBox::SHOP_MODULE);
    FirstChargeBox::pop();
    // A tap on the box, not on a button, leaves it up (its face and text lie over the frame).
    ASSERT_TRUE(ui().tap("FirstChargeBox/**/info")) << ui().lastFailure();
    EXPECT_TRUE(onPopup("FirstChargeBox"));
    ASSERT_TRUE(ui().tap("FirstChargeBox/**/doBtn"));
    EXPECT_FALSE(onPopup("FirstChargeBox"));
    EXPECT_TRUE(logHas("[WARN] CModuleShop cannot open card packages: first-charge package 1004 not claimed"));
    EXPECT_TRUE(scripted().sent().empty());

    FirstChargeBox::pop();
    ASSERT_TRUE(ui().tap("FirstChargeBox/**/closeBtn"));
    EXPECT_FALSE(onPopup("FirstChargeBox"));
}

// The claim through the shop module itself, against scripted replies.
class FirstChargeClaim : public ShopBoxes {
protected:
    // The card library is replaced by a recorder, so entering it only raises a count that the
    // tests can read. The shop has to be registered as a CModuleShopBase here, since the claim
    // goes through it.
    void SetUp() override {
        ShopBoxes::SetUp();
        if (HasFatalFailure()) return;
        auto& modules = CEngine::sharedEngine().moduleManager();
        ASSERT_TRUE(modules.getModuleAs<CModuleShopBase>(FirstChargeBox::SHOP_MODULE));
        library = replaceWithRecorder(modules, CModuleCardCountsCheck::LIBRARY);
        ASSERT_TRUE(library);
        ASSERT_NO_FATAL_FAILURE(loadBundles({"card.bundle", "cardshow.bundle"}));
    }
    // Leaves the opening request unanswered on purpose, so that a test can act while the claim is
    // running and then choose the reply. Its assertions only leave this helper, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void claim() {
        FirstChargeBox::pop();
        ASSERT_TRUE(ui().tap("FirstChargeBox/**/doBtn"));
        EXPECT_FALSE(onPopup("FirstChargeBox")) << "the box closes before the claim";
        advance(10);
        ASSERT_EQ(sentOn(CModuleShopBase::ROUTE_OPEN), (std::vector<json>{{{"packType", 1004}, {"numOpen", 1}}}));
    }
    // Too many cards while the claim runs: the library waits for the shop's hold.
    void tooManyCards() {
        // The order matters: entering the check asks for all cards, that request is answered, and
        // only then does the push report too many. pending() with no library entry shows that the
        // check is waiting for the running claim.
        CEngine::enterModule(CModuleCardCountsCheck::NAME);
        ASSERT_TRUE(scripted().reply(CModuleCardCountsCheck::ROUTE_ALL_CARDS, json{{"allcards", json::array()}}));
        advance(10);
        scripted().push(CModuleCardCountsCheck::PUSH_OVER_MAX, json::object());
        advance(10);
        ASSERT_TRUE(cardCheck()->pending());
        EXPECT_EQ(library->entered(), 0);
    }
    static CModuleCardCountsCheck* cardCheck() {
        return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleCardCountsCheck>(
            CModuleCardCountsCheck::NAME);
    }
    // Gives 0 for no dialog, a dialog of another kind and a card already closed, so 0 can be read
    // as no reward card on show.
    static uint32_t bigCardShown() {
        auto* big = dynamic_cast<RewardBoxBigCard*>(QELDialogQueue::o().currentDialog().get());
        return big && !big->closed() ? big->cardId() : 0;
    }
    std::shared_ptr<RecordingModule> library;
};

// The reply mixes numbers and text ids, and the cards must come up as 2061, 2022, 2051, neither
// sorted nor with the text one dropped. The library is entered once before the first card is
// dismissed, so the hold does not last until the player has seen them all.
TEST_F(FirstChargeClaim, ThreeCardsShowInTheReplysOrderThenTheLibraryHoldGoes) {
    ASSERT_NO_FATAL_FAILURE(claim());
    ASSERT_NO_FATAL_FAILURE(tooManyCards());
    ASSERT_TRUE(scripted().reply(CModuleShopBase::ROUTE_OPEN,
                                 json{{"data", {2061, "2022", 2051}}, {"coin", 0}, {"packtype", "1004"}}));
    advance(10);
    EXPECT_EQ(library->entered(), 1) << "the hold released once the cards are handed to the dialogs";
    for (uint32_t id : {2061u, 2022u, 2051u}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(bigCardShown(), id);
        // Each card gets time to come up before the tap that dismisses it, and the next one gets
        // time to follow before the loop reads its id.
        advance(1000);
        ui().tapAt(40, 40);
        advance(700);
    }
    EXPECT_EQ(bigCardShown(), 0u);
    EXPECT_FALSE(cardCheck()->pending());
}

// Errcode 11002 brings the recharge question in place of the reply's own errmsg "x".
TEST_F(FirstChargeClaim, AClaimTheShopRefusesAsksToRechargeAndShowsNoReward) {
    ASSERT_NO_FATAL_FAILURE(claim());
    ASSERT_NO_FATAL_FAILURE(tooManyCards());
    ASSERT_TRUE(scripted().reply(CModuleShopBase::ROUTE_OPEN, json{{"errcode", 11002}, {"errmsg", "x"}}));
    advance(100);
    EXPECT_EQ(ui().shownMessage("QuestionBox"), CModuleShopBase::NOT_RECHARGED_QUESTION);
    EXPECT_EQ(bigCardShown(), 0u);
    EXPECT_FALSE(onPopup("FirstChargeBox")) << "the box is not shown again";
    // The refusal lets the waiting library go at once.
    EXPECT_EQ(library->entered(), 1);
    EXPECT_FALSE(cardCheck()->pending());
}

// cardRewards needs no screen, so this is a plain test without the fixture. Each value keeps the
// type the reply gave it: 1033 stays a number and "2041" stays text. Data that is no array, or a
// reply that is no object, gives an empty list.
TEST(FirstChargeRewards, TheClaimedCardsBecomeCardRewardsInReplyOrder) {
    const auto items = FirstChargeBox::cardRewards(json{{"data", {1033, "2041", 1012}}});
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].name, "cardid");
    EXPECT_EQ(items[0].value, 1033);
    EXPECT_EQ(items[1].value, "2041");
    EXPECT_EQ(items[2].value, 1012);
    EXPECT_TRUE(FirstChargeBox::cardRewards(json{{"data", "x"}}).empty());
    EXPECT_TRUE(FirstChargeBox::cardRewards(json::array()).empty());
}

}  // namespace
}  // namespace zentrove
