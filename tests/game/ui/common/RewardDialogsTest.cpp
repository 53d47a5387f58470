// The reward dialogs on the booted classic root: the sequence a reward list
// gives, what each dialog shows, when the confirm callback runs, the big
// card's share offer and the level-up panel's rise line.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLanguage.h"
#include "game/support/CardUiTest.h"
#include "game/ui/card/CardView.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/common/RewardBoxCard.h"
#include "game/ui/common/RewardBoxItem.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/common/RewardBoxPLevelupBig.h"
#include "game/ui/common/RewardBoxTitle.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Screen.h"
#include "platform/display/TextField.h"
#include "support/RecordingModule.h"
#include "support/ReferenceImage.h"
#include "support/TestRuntime.h"

using namespace zentrove;
using json = Json;
namespace display = platform::display;

namespace {

// Shared ground for the dialog tests. A test pops dialogs into the queue, reads the open one
// through current() and textOf(), and moves on with tapThrough(), which lets the queue open the
// next. The three bundles hold the art for the boxes and the big card.
class RewardDialogs : public test::CardUiTest {
protected:
    std::vector<std::string> bundles() const override { return {"msgbox.bundle", "card.bundle", "cardshow.bundle"}; }
    QELDialogQueue& q() { return QELDialogQueue::o(); }
    std::string lang(const std::string& key, const json& params = nullptr) {
        return CToolLanguage::o().getLanguageString(key, params);
    }
    // A dialog that has closed but is still the queue's current one counts as no dialog, so an
    // empty result means nothing is open.
    std::string current() {
        auto d = q().currentDialog();
        return d && !d->closed() ? d->qualifiedClassName() : "";
    }
    std::string textOf(const std::string& path) {
        auto d = q().currentDialog();
        if (!d) return "<no dialog>";
        auto* c = dynamic_cast<display::DisplayObjectContainer*>(d->panel().get());
        // The search covers the whole screen, where another dialog may hold a node of the same
        // path. Walking up the parents accepts a node only if it lies under the current dialog's
        // panel.
        for (auto* node : ui().findAll(path)) {
            for (auto* p = node->parent(); p; p = p->parent())
                if (p == c) return static_cast<display::TextField*>(node)->text();
        }
        return "<none>";
    }
    // The share module stood in by a recorder that calls back on exit, as a finished share does.
    static std::shared_ptr<test::RecordingModule> shareStandIn() {
        auto share = test::registerRecorder(CEngine::sharedEngine().moduleManager(), "CModuleShareWeibo");
        // The recorder owns this function, so it captures a plain pointer to the recorder. A
        // shared one would make the recorder keep itself alive. The guard covers an exit without
        // any enter, where back() on the empty list would be undefined.
        if (share)
            share->whenExited = [s = share.get()](const Params&) {
                if (!s->enters.empty()) ParamRef::call(s->enters.back()["callback"]);
            };
        return share;
    }
    // Waits out the entry and the tap arming, taps, waits out the exit.
    void tapThrough() {
        // 1000 ms covers the big card's 0.4 s entry plus 300 ms of arming. The level-up panel
        // needs 0.8 s plus 300 ms, which is more than this, so its tests do their own waiting.
        advance(1000);
        ui().tapAt(40, 40);
        advance(700);
    }
    // Counts the confirm callbacks of one test. Tests that loop over cases either reset it or
    // compare it with the number of cases.
    int calls = 0;
};

// Builds the full name in the form qualifiedClassName() returns it, so it can be compared with
// current().
std::string className(const char* c) { return std::string("qelt.game.ui.common::") + c; }

// Six records in mixed order become five dialogs: coin 300 with diamond 9, exp 7, the title, then
// cards 2001 and 2031 in list order. The loop taps through them one at a time.
TEST_F(RewardDialogs, WorkedExampleOpensInOrderWithTheCallbackOnTheLast) {
    const json list =
        json::parse(R"([{"name":"cardid","value":2001},{"name":"exp","value":7},{"name":"title","value":1},
                                     {"name":"cardid","value":2031},{"name":"diamond","value":9},{"name":"coin","value":300}])");
    std::vector<std::string> seenAtCallback;
    RewardBox::popWithData("", list, [&] {
        ++calls;
        // Noting the open dialog from inside the callback shows whether it runs before or after
        // the queue moves on, which a count alone cannot tell.
        seenAtCallback.push_back(current());
    });
    // Queued behind the list: must open only after the callback ran.
    RewardBoxMsg::popWithData("after");

    struct Expect {
        std::string cls;
        std::string item0, item1;
    };
    const std::vector<Expect> expected = {
        {className("RewardBoxItem"), "× 300", "× 9"}, {className("RewardBoxItem"), "× 7", ""},
        {className("RewardBoxTitle"), "", ""},        {className("RewardBoxBigCard"), "", ""},
        {className("RewardBoxBigCard"), "", ""},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        // Fatal, since the queue moves one dialog per tap and a wrong one here would shift each
        // later step.
        ASSERT_EQ(current(), expected[i].cls);
        if (expected[i].cls == className("RewardBoxItem")) {
            EXPECT_EQ(textOf("item0/value"), expected[i].item0);
            // For the lone exp the second slot must read as empty text, not as a missing field.
            EXPECT_EQ(textOf("item1/value"), expected[i].item1);
            EXPECT_EQ(textOf("msg"), lang("REWARDBOX_ITEM"));
        }
        if (expected[i].cls == className("RewardBoxTitle")) {
            EXPECT_EQ(textOf("msg"), lang("REWARDBOX_TITLE") + "\n" + lang("TITLE_1"));
        }
        // Checked before each tap, the fifth included, so the callback can come from nothing but
        // the tap on the last dialog.
        EXPECT_EQ(calls, 0);
        tapThrough();
    }
    EXPECT_EQ(calls, 1);
    // The callback ran while the last big card was still the open dialog.
    EXPECT_EQ(seenAtCallback, std::vector<std::string>{className("RewardBoxBigCard")});
    EXPECT_EQ(current(), className("RewardBoxMsg"));
    tapThrough();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(q().queueBusy());
}

TEST_F(RewardDialogs, ListsThatShowNothingQueueNothingAndCallBackAtOnce) {
    // Three ways to show nothing: an empty list, a list with just an unknown name, and an object
    // where an array belongs.
    for (const json& list : {json::array(), json::parse(R"([{"name":"level","value":3}])"), json::object()}) {
        SCOPED_TRACE(list.dump());
        calls = 0;
        RewardBox::popWithData("x", list, [&] { ++calls; });
        EXPECT_EQ(calls, 1);  // within the call, nothing to wait for
        EXPECT_FALSE(q().queueBusy());
        EXPECT_EQ(q().waiting(), 0u);
        // Time passes to catch a second call from a timer or a dialog that opens late.
        advance(3000);
        EXPECT_EQ(calls, 1);
    }
    // Without a callback nothing happens either.
    RewardBox::popWithData("x", json::array());
    EXPECT_FALSE(q().queueBusy());
}

TEST_F(RewardDialogs, AmountDialogShowsTheLastAmountAndMovesTwoSlotsApart) {
    // A heading given by the caller replaces the standard REWARDBOX_ITEM text, which the empty
    // heading in the worked example brings up. The two coin records leave one amount, the later
    // 50, so the second slot stays empty.
    RewardBox::popWithData("heading", json::parse(R"([{"name":"coin","value":100},{"name":"coin","value":50}])"));
    EXPECT_EQ(textOf("msg"), "heading");
    EXPECT_EQ(textOf("item0/value"), "× 50");
    EXPECT_EQ(textOf("item1/value"), "");
    tapThrough();

    // The art puts both slots at x 480; 123 and 45 have five characters: 80 + 25.
    RewardBoxItem::popWithData("", {"coin", 123}, RewardItem{"diamond", "45"});
    auto panel = std::dynamic_pointer_cast<display::DisplayObjectContainer>(q().currentDialog()->panel());
    ASSERT_TRUE(panel);
    // The slots move by the same distance to either side, to x 375 and x 585. The number 123 and
    // the text "45" count alike: three characters and two.
    EXPECT_DOUBLE_EQ(panel->getChildByName("item0")->x(), 480 - 105);
    EXPECT_DOUBLE_EQ(panel->getChildByName("item1")->x(), 480 + 105);
    auto value = [&](const char* slot) {
        auto s = std::dynamic_pointer_cast<display::DisplayObjectContainer>(panel->getChildByName(slot));
        return std::dynamic_pointer_cast<display::TextField>(s->getChildByName("value"));
    };
    EXPECT_EQ(value("item0")->color(), 0xFBEC00u);
    EXPECT_EQ(value("item1")->color(), 0x66FF66u);
    EXPECT_TRUE(ui().find("item0/item/**/icon")) << "the coin icon sits in the first slot";
    tapThrough();
}

// The colour depends on both the name and the slot. Coin is 0xFBEC00 in the first slot but
// 0xF4C222 in the second, while diamond is 0x66FF66 in both. Ticket and skill in the second slot
// keep the white the art gives the field.
TEST_F(RewardDialogs, SlotColoursFollowTheRecordNameAndSlot) {
    struct Case {
        const char* first;
        const char* second;
        uint32_t c0, c1;
    };
    const uint32_t art = 0xFFFFFF;
    const std::vector<Case> cases = {
        {"coin", "diamond", 0xFBEC00, 0x66FF66},
        {"exp", "ticket", 0x33CCFF, art},
        {"fragment", "skill", 0x33CCFF, art},
        {"diamond", "coin", 0x66FF66, 0xF4C222},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "+" + c.second);
        RewardBoxItem::popWithData("", {c.first, 1}, RewardItem{c.second, 2});
        auto panel = std::dynamic_pointer_cast<display::DisplayObjectContainer>(q().currentDialog()->panel());
        auto value = [&](const char* slot) {
            auto s = std::dynamic_pointer_cast<display::DisplayObjectContainer>(panel->getChildByName(slot));
            return std::dynamic_pointer_cast<display::TextField>(s->getChildByName("value"))->color();
        };
        EXPECT_EQ(value("item0"), c.c0);
        EXPECT_EQ(value("item1"), c.c1);
        // Closing the dialog here matters for the next case: a new one would otherwise wait behind
        // it, and currentDialog() would still return the old panel.
        tapThrough();
    }
}

TEST_F(RewardDialogs, ValuesThatAreNoNumbersAreShownAsText) {
    RewardBox::popWithData("", json::parse(R"([{"name":"coin","value":"lots"},{"name":"cardid","value":"xyz"}])"),
                           [&] { ++calls; });
    EXPECT_EQ(textOf("item0/value"), "× lots");
    tapThrough();
    ASSERT_EQ(current(), className("RewardBoxBigCard"));
    EXPECT_TRUE(logHas("[WARN] reward cardid with a value that is no id: \"xyz\""));
    EXPECT_TRUE(logHas("[WARN] reward card without a card row: 0"));
    EXPECT_EQ(textOf("card_image_name"), "????");
    tapThrough();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(q().queueBusy());
}

// Follows the big card through its entry, the arming of the tap and a close without a share. The
// message queued behind it shows when the queue is free again.
TEST_F(RewardDialogs, BigCardOfRarityThreeOrLessClosesAtOnce) {
    for (int cardId : {2021, 2001}) {  // rarity 3 and 1
        SCOPED_TRACE(cardId);
        RewardBoxBigCard::popWithData(static_cast<uint32_t>(cardId), [&] { ++calls; });
        RewardBoxMsg::popWithData("next");
        auto box = std::dynamic_pointer_cast<RewardBoxBigCard>(q().currentDialog());
        ASSERT_TRUE(box);
        EXPECT_DOUBLE_EQ(box->panel()->y(), -640);
        advance(200);
        // Halfway through the 0.4 s the panel has covered half of its 640 pixels. At 1600 pixels a
        // second the tolerance of 40 allows for 25 ms of frame timing.
        EXPECT_NEAR(box->panel()->y(), -320, 40);  // linear, 0.4 s
        // 450 ms in all, just past the end of the entry, so the panel rests at exactly 0.
        advance(250);
        EXPECT_DOUBLE_EQ(box->panel()->y(), 0);
        EXPECT_DOUBLE_EQ(box->cardView()->scaleX(), 0.7);
        EXPECT_DOUBLE_EQ(box->cardView()->y(), 100);
        // The width is that of the card after scaling to 0.7, and the card is centred on the 960
        // wide stage with it.
        EXPECT_NEAR(box->cardView()->x(), (960 - box->cardView()->width()) / 2, 1e-9);
        EXPECT_EQ(box->cardInfo()->intValue("exp"), 0);
        ui().tapAt(40, 40);  // within 300 ms of the entry's end: not armed yet
        advance(100);
        EXPECT_EQ(current(), className("RewardBoxBigCard"));
        // The entry ended at 400 ms, so the tap is armed at about 700. The early tap fell at 450
        // and the card was still open at 550. This wait leads to 850, where the next tap counts.
        advance(300);
        ui().tapAt(40, 40);
        EXPECT_FALSE(box->sharing());
        // There is no advance() between the tap and this check: the card closes without an exit
        // animation and the next dialog opens at once.
        EXPECT_EQ(current(), className("RewardBoxMsg"));
        tapThrough();
        EXPECT_FALSE(q().queueBusy());
        calls = 0;
    }
}

TEST_F(RewardDialogs, RareBigCardWithoutTheShareModuleClosesAtOnce) {
    // The test means something only while no share module is registered. With one present, a card
    // of rarity 4 would start a share instead.
    ASSERT_EQ(CEngine::sharedEngine().moduleManager().getModule("CModuleShareWeibo"), nullptr);
    RewardBoxBigCard::popWithData(2051, [&] { ++calls; });  // rarity 4
    RewardBoxMsg::popWithData("next");
    tapThrough();
    EXPECT_TRUE(logHas("[WARN] the share module cannot be entered; the reward card closes without a share"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(current(), className("RewardBoxMsg"));
}

// For a card of rarity 4 the tap enters the share module and leaves the dialog open. The confirm
// callback and the next dialog both wait until the share module reports back through the callback
// it was given.
TEST_F(RewardDialogs, RareBigCardHoldsTheQueueUntilTheShareModuleExits) {
    auto share = shareStandIn();
    ASSERT_TRUE(share);
    RewardBoxBigCard::popWithData(2051, [&] { ++calls; });  // rarity 4
    RewardBoxMsg::popWithData("next");
    tapThrough();
    advance(500);  // the snapshot waits for its watermark
    ASSERT_EQ(share->enters.size(), 1u);
    const json& p = share->enters[0];
    EXPECT_EQ(p["style"], 3);
    // The text is put together from the rarity name, the card name and the product name. Card 2051
    // has its name under CARD_NAME_205.
    EXPECT_EQ(p["defaultTxt"],
              lang("WEIBO_SHARE_CARDSHOW22", {{"value1", lang("SSLIST_RARITY_4")},
                                              {"value2", lang("CARD_NAME_205")},
                                              {"productName", CApplicationConfig::o().productName()}}));
    // The picture travels in the parameters as a reference, so it has to be taken out through
    // ParamRef and checked for its type before use.
    auto shot = ParamRef::get<display::BitmapData>(p["image"]);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 960);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(current(), className("RewardBoxBigCard"));
    // Two more seconds pass to show that no timeout ends the wait for the share.
    advance(2000);
    EXPECT_EQ(current(), className("RewardBoxBigCard")) << "the queue stays busy while sharing";
    CEngine::exitModule("CModuleShareWeibo");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(current(), className("RewardBoxMsg"));
}

// Covers a dialog that is removed while it waits for a share. Disposing of it has to do what the
// close would have done, once: run the confirm callback and then let the queue go on.
TEST_F(RewardDialogs, BigCardTakenDownWhileSharingFreesTheQueue) {
    auto share = shareStandIn();
    ASSERT_TRUE(share);
    std::string openAtCallback;
    RewardBoxBigCard::popWithData(2061, [&] {
        ++calls;
        openAtCallback = current();
    });  // rarity 5
    RewardBoxMsg::popWithData("next");
    tapThrough();
    advance(500);
    ASSERT_EQ(share->enters.size(), 1u);
    // This shared pointer keeps the box alive after it leaves the layer, so dispose() and the late
    // exit of the share module below both meet a living object.
    auto box = std::dynamic_pointer_cast<RewardBoxBigCard>(q().currentDialog());
    ASSERT_TRUE(box && box->sharing());
    // A scene change clears the popup layer without closing the dialog.
    QCpuRootNode::o().aboveLayer().removeChild(box);
    box->dispose();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(openAtCallback, className("RewardBoxBigCard")) << "the callback runs before the next dialog opens";
    EXPECT_EQ(current(), className("RewardBoxMsg"));
    // The share module exiting later changes nothing.
    CEngine::exitModule("CModuleShareWeibo");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(current(), className("RewardBoxMsg"));
}

TEST_F(RewardDialogs, TitleMessageAndCardDialogsShowTheirTexts) {
    RewardBoxTitle::popWithData("", 1, [&] { ++calls; });
    EXPECT_EQ(textOf("msg"), lang("REWARDBOX_TITLE") + "\n" + lang("TITLE_1"));
    tapThrough();
    EXPECT_EQ(calls, 1);

    // An empty message falls back to the REWARDBOX_TITLE text.
    RewardBoxMsg::popWithData("");
    EXPECT_EQ(textOf("msg"), lang("REWARDBOX_TITLE"));
    tapThrough();

    // The card dialog tells no heading from an empty one. With std::nullopt it builds the standard
    // line from the card's rarity, while the empty string further down is shown as it is.
    RewardBoxCard::popWithData(std::nullopt, 2051);
    EXPECT_EQ(textOf("msg"), lang("REWARDBOX_CARD", {{"rarity", lang("CARD_RARITY_4")}}));
    EXPECT_EQ(textOf("cardName"), lang("CARD_NAME_205"));
    auto box = std::dynamic_pointer_cast<RewardBoxCard>(q().currentDialog());
    ASSERT_TRUE(box && box->imgLoader());
    // Checks which picture is asked for, not that it has loaded.
    EXPECT_EQ(box->imgLoader()->source(), "media/card_head_205_1.png");
    tapThrough();

    RewardBoxCard::popWithData(std::string(), 2051);
    EXPECT_EQ(textOf("msg"), "");
    tapThrough();
}

// Adds the player data that the level-up panel reads. It keeps the queue helpers and the call
// count of the base fixture.
class LevelUp : public RewardDialogs {
protected:
    void showAtLevel(int level) {
        // popWithData() takes no level, so the user data must be in place before the panel opens.
        CEngine::setData("CDataUserInfo", {{"level", level}, {"nickname", "Aster"}, {"headpic", "head_1.png"}});
        RewardBoxPLevelupBig::popWithData([&] { ++calls; });
    }
};

// Compares the rows of level 3 and level 2 in the order cost, friends, map, and the first rise
// above zero gives the line. In "cost first" all three rise, but cost from 14 to 16 wins and the
// line ends in 2. Friends from 9 to 10 is a rise of 1 as numbers, though as text "10" sorts before
// "9".
TEST_F(LevelUp, FirstRiseAboveZeroGivesTheLine) {
    struct Case {
        const char* what;
        json rows;
        std::string info2;
    };
    // The text already in the panel's art. It stays when nothing rises or when either of the two
    // rows is missing.
    const std::string art = "继续加油";
    const std::vector<Case> cases = {
        {"map rise only",
         json::parse(
             R"([{"level":"2","cost":"14","friends":"22","map":"100"},{"level":"3","cost":"14","friends":"22","map":"102"}])"),
         lang("REWARDBOX_LEVELUP_AD3", {{"value1", "2"}})},
        {"cost first",
         json::parse(
             R"([{"level":"2","cost":"14","friends":"22","map":"100"},{"level":"3","cost":"16","friends":"25","map":"300"}])"),
         lang("REWARDBOX_LEVELUP_AD1") + "2"},
        {"friends as numbers, not text order",
         json::parse(
             R"([{"level":"2","cost":"9","friends":"9","map":"1"},{"level":"3","cost":"9","friends":"10","map":"1"}])"),
         lang("REWARDBOX_LEVELUP_AD2") + "1"},
        {"no rise",
         json::parse(
             R"([{"level":"2","cost":"9","friends":"9","map":"1"},{"level":"3","cost":"9","friends":"9","map":"1"}])"),
         art},
        {"previous level has no row", json::parse(R"([{"level":"3","cost":"16","friends":"24","map":"300"}])"), art},
        {"level has no row", json::parse(R"([{"level":"2","cost":"16","friends":"24","map":"300"}])"), art},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the panel opens, as the line is already checked right after that.
        putTable("playerLevelup", c.rows);
        showAtLevel(3);
        EXPECT_EQ(textOf("panel/level"), "Lv3");
        EXPECT_EQ(textOf("panel/prevLevel"), "Lv2");
        EXPECT_EQ(textOf("panel/mName"), "Aster");
        EXPECT_EQ(textOf("panel/info2"), c.info2);
        advance(1200);  // 0.8 s drop, tap armed 300 ms after
        ui().tapAt(40, 40);
        EXPECT_FALSE(q().queueBusy());
    }
    // The count runs on through all the cases, so this holds if each panel called back exactly
    // once.
    EXPECT_EQ(calls, static_cast<int>(cases.size()));
}

TEST_F(LevelUp, DropsInWithBackEaseAndArmsTheTapLater) {
    showAtLevel(3);
    auto box = q().currentDialog();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->style(), QELDialogBase::STYLE_VERTICAL);
    EXPECT_DOUBLE_EQ(box->panel()->y(), -640);
    // At 850 ms the 0.8 s drop is over and the panel rests at 0, yet the tap is armed only at
    // about 1100 ms. Landing and arming are separate steps, and the second wait, to 1200 ms, gets
    // past the arming.
    advance(850);
    EXPECT_DOUBLE_EQ(box->panel()->y(), 0);
    EXPECT_FALSE(box->tapArmed());
    advance(350);
    EXPECT_TRUE(box->tapArmed());
    ui().tapAt(40, 40);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(q().queueBusy());
}

TEST_F(RewardDialogs, AmountDialogLooksAsTheReference) {
    const auto reference = std::filesystem::path(ZENTROVE_TEST_SOURCE_DIR) / "reference" / "reward_amount.png";
    RewardBox::popWithData("", json::parse(R"([{"name":"coin","value":1200},{"name":"diamond","value":30}])"));
    // The picture is taken after the entry, so a moving panel cannot change the comparison.
    advance(1000);
    test::TempDir dir;
    const auto shot = dir.path() / "frame.png";
    ASSERT_TRUE(screen().saveScreenshot(shot.string()));
    const auto pair = test::shotBesideReference(shot, reference);
    ASSERT_TRUE(pair);
    // A limited number of differing pixels is accepted. The colour checks below catch a wrong or
    // missing icon that might be small enough to stay under that limit.
    EXPECT_LT(pair->stray(), pair->strayLimit()) << pair->stray() << " pixels differ";
    // Each amount shows its icon, centred above its figure: a gold coin, a blue gem.
    auto panel = std::dynamic_pointer_cast<display::DisplayObjectContainer>(q().currentDialog()->panel());
    ASSERT_TRUE(panel);
    // Reads one pixel at an offset from a slot's origin. The slot's own x and y serve as frame
    // positions, which fits while the panel rests at 0 and the frame is not scaled.
    const auto at = [&](const char* slot, double dx, double dy) {
        const auto* s = panel->getChildByName(slot).get();
        return pair->shot.rgb(static_cast<int>(s->x() + dx), static_cast<int>(s->y() + dy));
    };
    // Splits a packed colour into red, green and blue; 0xFBEC00 gives 251, 236 and 0. The shift
    // binds tighter than the mask, so no inner brackets are needed.
    const auto channels = [](std::uint32_t rgb) {
        return std::array<int, 3>{static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                                  static_cast<int>(rgb & 0xFF)};
    };
    const auto coin = channels(at("item0", -14, 28));
    // Gold means strong red and green with little blue. The wide ranges leave room for shading at
    // the sampled point.
    EXPECT_TRUE(coin[0] > 180 && coin[1] > 130 && coin[2] < 90) << coin[0] << "," << coin[1] << "," << coin[2];
    const auto gem = channels(at("item1", 0, 22));
    EXPECT_TRUE(gem[2] > 180 && gem[1] > 140 && gem[0] < 160) << gem[0] << "," << gem[1] << "," << gem[2];
}

}  // namespace
