// The hero's portrait chooser over a classic scene: locks by player level,
// the arrows, confirming with its three outcomes, closing, and a reopening
// that starts at the portrait last confirmed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CDataManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/sound/SoundStore.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/support/GameUiTest.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/card/CardView.h"
#include "game/ui/heroCard/photo/CardHeroPhotoEditView.h"
#include "game/ui/heroCard/photo/CardHeroPhotoItem.h"
#include "game/ui/heroCard/photo/PhotoGallery.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using View = CardHeroPhotoEditView;

constexpr const char* ROUTE = View::ROUTE_UPDATE_PHOTO;

// The hero as the server sent it when the edit screen opened.
json heroWire(int photo) {
    // The values differ on purpose from the ones SetUp gives the stored card, so a test can tell
    // which of the two was read. The round brackets matter: vector<int>(16, 0) is sixteen zeros,
    // braces would make two elements.
    return {{"uid", 7},           {"cardid", 1011},    {"cardtype", 101},
            {"level", 2},         {"cardmaxlevel", 5}, {"leadership", 4},
            {"maxleadership", 9}, {"power", 5},        {"maxpower", 9},
            {"photo", photo},     {"rarity", 5},       {"groupid", 0},
            {"elementalid", 6},   {"skilltype", 0},    {"skillTree", json(std::vector<int>(16, 0))}};
}

// Two copies of the hero are in play: info, the record handed to the chooser, and hero, the data
// module with the stored card. The chooser is reached through static calls, show, current and
// hide, so one test's chooser must be hidden before the next begins.
class HeroPhotoChooser : public test::GameUiTest {
protected:
    void SetUp() override {
        test::GameUiTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(loadBundles({"msgbox.bundle", "card.bundle", View::BUNDLE}));
        scripted();
        scene = std::make_shared<QCpuLayerScene>();
        QELDirector::o().pushScene(scene);
        advance(10);
        hero = heroData();
        ASSERT_NE(hero, nullptr);
        // The edit screen has raised the hero since its record came: the stored card is newer.
        CHeroCardInfo fromServer;
        // Stored against record: level 3 and 2, maximum 4 and 5, leadership 7 and 4, power 8 and
        // 5, group 2 and 0. The stored pictures are those of portrait 1 whatever portrait a test
        // later opens with.
        fromServer.initWithData(heroWire(1));
        Card card = fromServer.convertToCard();
        card.set("level", 3);
        card.set("cardmaxlevel", 4);
        card.setLeadership(7);
        card.setPower(8);
        card.set("groupid", 2);
        hero->setCard(card);
    }
    void TearDown() override {
        // The chooser is held statically and would outlive the fixture, so it is hidden first,
        // while its scene still exists. The base goes last because the steps before it still use
        // the engine.
        View::hide();
        scene.reset();
        test::GameUiTest::TearDown();
    }

    static CHeroCard* heroData() {
        return CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard");
    }
    static std::shared_ptr<CAccountInfo> account(int level) {
        auto a = std::make_shared<CAccountInfo>();
        a->initWithData({{"uid", "7"}, {"level", level}, {"exp", 100}});
        return a;
    }
    // Opens the chooser as the edit screen does and lets its first scroll land.
    void open(int level, int photo) {
        // A fresh record is made on each call, so nothing an earlier chooser wrote carries over.
        // reopen() keeps the record, for tests about what a confirmed change left in it.
        info = std::make_shared<CHeroCardInfo>();
        info->initWithData(heroWire(photo));
        reopen(level);
    }
    void reopen(int level) {
        // The record is shared with the chooser and not copied for it, which is why tests can read
        // the chooser's changes from info.
        View::show(info, account(level));
        advance(100);
        ASSERT_TRUE(View::current()) << "the chooser did not open";
    }
    // The one portrait cell in the window; fails unless exactly one shows.
    CardHeroPhotoItem* shown() {
        auto view = View::current();
        if (!view || !view->gallery() || !view->gallery()->scrollBox()) return nullptr;
        std::vector<CardHeroPhotoItem*> seen;
        // The grid also holds cells that are not visible, so those are passed over. A count other
        // than one is recorded as a failure and answered with null, which the callers assert on
        // before using the cell.
        for (const auto& unit : view->gallery()->scrollBox()->units())
            if (unit->visible()) seen.push_back(dynamic_cast<CardHeroPhotoItem*>(unit.get()));
        EXPECT_EQ(seen.size(), 1u) << "cells in the window";
        return seen.size() == 1 ? seen.front() : nullptr;
    }
    bool tapArrow(const char* name) {
        const bool tapped = ui().tap(std::string("CardHeroPhotoEditView/**/") + name);
        // The scroll lasts half a second; 700 ms let it land, so that shown() finds a single cell
        // again.
        advance(700);
        return tapped;
    }
    bool arrowShown(const char* name) { return ui().visible(std::string("CardHeroPhotoEditView/**/") + name); }
    std::vector<json> sentPhotos() {
        std::vector<json> out;
        for (const auto& s : scripted().sent())
            if (s.route == ROUTE) out.push_back(s.msg);
        return out;
    }
    bool confirm() {
        const bool tapped = ui().tap("CardHeroPhotoEditView/**/confirm_btn");
        // 50 ms are enough to send the request but bring no answer. A test answers it by hand
        // through scripted().reply(), which lets it look at the state in between.
        advance(50);
        return tapped;
    }
    std::string stored(const char* key) { return hero->card() ? hero->card()->text(key) : "<none>"; }
    // The waiting overlay is recognised by its layer holding anything at all.
    static bool loadBlocked() { return QCpuRootNode::o().loadLayer().numChildren() > 0; }

    std::shared_ptr<QCpuLayerScene> scene;
    std::shared_ptr<CHeroCardInfo> info;
    CHeroCard* hero = nullptr;
};

// The levels sit on both sides of the limits 20, 40 and 50. A portrait opens at its level and not
// one above it: at 19 the second is locked, at 20 it is open.
TEST_F(HeroPhotoChooser, EachPortraitUnlocksAtItsPlayerLevel) {
    struct Row {
        int level;
        std::vector<bool> locked;
    };
    CHeroCardInfo record;
    record.initWithData(heroWire(1));
    for (const Row& r : {Row{1, {false, true, true, true, true}}, Row{19, {false, true, true, true, true}},
                         Row{20, {false, false, true, true, true}}, Row{39, {false, false, false, true, true}},
                         Row{40, {false, false, false, false, true}}, Row{49, {false, false, false, false, true}},
                         Row{50, {false, false, false, false, false}}, Row{80, {false, false, false, false, false}}}) {
        SCOPED_TRACE("player level " + std::to_string(r.level));
        // The faces are made straight from a record and a level, without opening the chooser, so
        // the rule is checked apart from the drawing.
        const json faces = View::makeFaces(record, r.level);
        ASSERT_EQ(faces.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            const auto& f = faces[static_cast<size_t>(i)];
            EXPECT_EQ(f["islocked"], json(r.locked[static_cast<size_t>(i)])) << "portrait " << i + 1;
            EXPECT_EQ(f["unlockLevel"], (std::vector<int>{1, 20, 30, 40, 50})[static_cast<size_t>(i)]);
            // File names count portraits from 1 while the list counts from 0: entry 1 is portrait
            // 2, with card_big_1012.jpg.
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(f["originpic"], "card_big_101" + n + ".jpg");
            EXPECT_EQ(f["thumbnail"], "card_small_101" + n + ".jpg");
            EXPECT_EQ(f["headpic"], "card_head_101" + n + ".png");
        }
    }
}

TEST_F(HeroPhotoChooser, AtLevel19PortraitsTwoToFiveAreGreyWithTheirLockLevelsAndCannotBeConfirmed) {
    ASSERT_NO_FATAL_FAILURE(open(19, 1));
    // The first entry is a filler that keeps the places aligned; portrait 1 is open and its bar
    // text is not read.
    const std::vector<std::string> bars = {"", "20", "30", "40", "50"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("portrait " + std::to_string(i + 1));
        // The chooser opens on portrait 1, so the first round looks without moving and each later
        // one goes a single step to the right.
        if (i > 0) {
            ASSERT_TRUE(tapArrow("right_btn")) << ui().lastFailure();
        }
        EXPECT_EQ(View::current()->index(), i);
        auto* item = shown();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->index(), i);
        ASSERT_TRUE(item->face() && item->face()->cardinfo());
        EXPECT_EQ(item->face()->cardinfo()->text("originpic"), "card_big_101" + std::to_string(i + 1) + ".jpg");
        const bool locked = i > 0;
        // The whole filter list is compared: the grey filter for a locked face and an empty list
        // for an open one, so a cell reused for an open portrait must also lose its grey.
        EXPECT_EQ(item->face()->filters(), locked ? CImageUtils::GetGreyFilter() : CImageUtils::Filters{});
        ASSERT_TRUE(item->lockBar());
        EXPECT_EQ(item->lockBar()->visible(), locked);
        if (locked) {
            auto* tf = dynamic_cast<platform::display::TextField*>(
                platform::display::findDescendant(item->lockBar(), "unlockleveltext").get());
            ASSERT_TRUE(tf);
            EXPECT_EQ(tf->text(), bars[static_cast<size_t>(i)]);
        }
    }
    // Back to portrait 2.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(tapArrow("left_btn"));
    // The loop above ended at index 4, and three steps left give 4 - 3 = 1, a portrait that needs
    // level 20 while the player has 19.
    ASSERT_EQ(View::current()->index(), 1);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString(View::MSG_LOCKED));
    // An unknown language key could make both sides empty and the comparison above meaningless, so
    // the text must also be there.
    EXPECT_NE(ui().shownMessage(), "");
    EXPECT_TRUE(sentPhotos().empty()) << "a locked portrait is never asked for";
    EXPECT_FALSE(loadBlocked());
    EXPECT_TRUE(View::current()) << "the chooser stays open";
    EXPECT_EQ(stored("originpic"), "card_big_1011.jpg");
}

TEST_F(HeroPhotoChooser, AtLevel20PortraitTwoIsOpenAndAskedForButThreeIsNot) {
    ASSERT_NO_FATAL_FAILURE(open(20, 1));
    ASSERT_TRUE(tapArrow("right_btn"));
    auto* item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 1);
    EXPECT_TRUE(item->face()->filters().empty());
    EXPECT_FALSE(item->lockBar()->visible());
    ASSERT_TRUE(confirm());
    EXPECT_EQ(ui().shownMessage(), "");
    // The request carries the portrait number, index 1 plus 1, and no file name.
    EXPECT_EQ(sentPhotos(), (std::vector<json>{{{"photo", 2}}}));
    EXPECT_TRUE(loadBlocked()) << "the wait is under the network overlay";
    // An error ends the wait but leaves the chooser open, which lets the same chooser go on to the
    // third portrait.
    ASSERT_TRUE(scripted().reply(ROUTE, {{"errcode", 500}}));
    advance(50);
    EXPECT_FALSE(loadBlocked());
    // The box has to be tapped away first, or it would take the tap meant for the arrow.
    ASSERT_TRUE(ui().tap("MessageBox"));
    advance(50);

    ASSERT_TRUE(tapArrow("right_btn"));
    item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 2);
    EXPECT_TRUE(item->lockBar()->visible());
    ASSERT_TRUE(confirm());
    // The one request is the earlier one for portrait 2; refusing portrait 3 at level 20 adds
    // none.
    EXPECT_EQ(sentPhotos().size(), 1u);
    EXPECT_EQ(ui().shownMessage(), CToolLanguage::o().getLanguageString(View::MSG_LOCKED));
}

TEST_F(HeroPhotoChooser, AtLevel50EveryPortraitIsOpen) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    // Four steps lead from index 0 to index 4, the last portrait.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(tapArrow("right_btn"));
    auto* item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 4);
    EXPECT_TRUE(item->face()->filters().empty());
    EXPECT_FALSE(item->lockBar()->visible());
    for (const auto& f : View::current()->faces()) EXPECT_EQ(f["islocked"], false);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(sentPhotos(), (std::vector<json>{{{"photo", 5}}}));
}

TEST_F(HeroPhotoChooser, TheArrowsStopAtTheEndsAndTheChooserStartsAtTheRecordsPortrait) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    EXPECT_FALSE(arrowShown("left_btn"));
    EXPECT_TRUE(arrowShown("right_btn"));
    EXPECT_FALSE(ui().tap("CardHeroPhotoEditView/**/left_btn")) << "a hidden arrow takes no tap";
    ASSERT_TRUE(tapArrow("right_btn"));
    EXPECT_TRUE(arrowShown("left_btn"));
    EXPECT_TRUE(arrowShown("right_btn"));
    ASSERT_TRUE(tapArrow("left_btn"));
    EXPECT_EQ(View::current()->index(), 0);
    EXPECT_FALSE(arrowShown("left_btn"));
    View::hide();
    advance(10);

    // The record's portrait 5 becomes index 4, so the chooser opens at the right end, with the
    // arrows the other way round from the first opening.
    ASSERT_NO_FATAL_FAILURE(open(50, 5));
    EXPECT_EQ(View::current()->index(), 4);
    EXPECT_TRUE(arrowShown("left_btn"));
    EXPECT_FALSE(arrowShown("right_btn"));
    auto* item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 4) << "the gallery starts at the last face";
    ASSERT_TRUE(tapArrow("left_btn"));
    EXPECT_TRUE(arrowShown("right_btn"));
    item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 3);
}

TEST_F(HeroPhotoChooser, TheArrowScrollTakesHalfASecondAndAFingerCannotDragTheStrip) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    auto grid = View::current()->gallery()->scrollBox();
    auto& strip = grid->getGrid();
    EXPECT_DOUBLE_EQ(strip.x(), 0);
    ASSERT_TRUE(ui().tap("CardHeroPhotoEditView/**/right_btn"));
    advance(250);
    // Halfway through, the strip is held only to a wide range between start and end, so the check
    // does not depend on how the movement speeds up or slows down.
    EXPECT_LT(strip.x(), -20) << "moving";
    EXPECT_GT(strip.x(), -289 + 1) << "not there yet";
    // That makes 550 ms since the tap, just past the half second, and the strip must then stand
    // exactly on its target.
    advance(300);
    EXPECT_DOUBLE_EQ(strip.x(), -289) << "one cell and its gap";

    auto* cell = shown();
    ASSERT_TRUE(cell);
    const auto centre = test::UiDriver::screenCentre(*cell);
    // The drag is 300 to the left, longer than the 289 of one step, so a strip that followed the
    // finger would show another portrait.
    ui().dragAt(centre.x, centre.y, -300, 0, 10);
    advance(1000);
    EXPECT_DOUBLE_EQ(strip.x(), -289);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->index(), 1);
}

TEST_F(HeroPhotoChooser, TheFacesShowTheStoredHeroAndTheRecordTakesItsValues) {
    // The record says portrait 2 while the stored card still has the pictures of portrait 1. The
    // face must take its picture from the portrait and its values from the stored card.
    ASSERT_NO_FATAL_FAILURE(open(50, 2));
    // The record arrived with leadership 4, power 5, level 2, a maximum of 5 and group 0. Opening
    // the chooser brings it up to the stored card, so these checks read the very object that was
    // passed in.
    EXPECT_EQ(info->leadership, 7);
    EXPECT_EQ(info->power, 8);
    EXPECT_EQ(info->groupid, 2);
    EXPECT_EQ(info->level, 3);
    EXPECT_EQ(info->maxLevel, 4);
    auto* item = shown();
    ASSERT_TRUE(item);
    const auto& face = item->face();
    ASSERT_TRUE(face->cardinfo());
    EXPECT_EQ(face->cardinfo()->text("originpic"), "card_big_1012.jpg");
    EXPECT_EQ(face->cardinfo()->intValue("groupid"), 2);
    EXPECT_EQ(face->cardinfo()->intValue("level"), 3);
    EXPECT_EQ(face->cardinfo()->intValue("cardmaxlevel"), 4);
    ASSERT_TRUE(face->fightValueText() && face->powerValueText());
    EXPECT_EQ(face->fightValueText()->text(), "7");
    EXPECT_EQ(face->powerValueText()->text(), "8");
    EXPECT_EQ(face->cardImage()->source(), "media/card_big_1012.jpg");
    EXPECT_NEAR(face->scaleX(), 0.71, 1e-9);
}

TEST_F(HeroPhotoChooser, AConfirmedChangeGivesTheHeroTheNewPicturesAnnouncesItClosesAndTheNextOpeningStartsThere) {
    // Listening begins before the chooser opens, so the empty list checked before the reply also
    // shows that opening and browsing announce nothing.
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    ASSERT_TRUE(tapArrow("right_btn"));
    ASSERT_TRUE(tapArrow("right_btn"));
    ASSERT_TRUE(confirm());
    ASSERT_EQ(sentPhotos(), (std::vector<json>{{{"photo", 3}}}));
    EXPECT_TRUE(announced.empty()) << "nothing changes before the reply";
    EXPECT_EQ(stored("originpic"), "card_big_1011.jpg");
    ASSERT_TRUE(scripted().reply(ROUTE, {{"status", "ok"}}));
    advance(50);
    EXPECT_FALSE(loadBlocked());
    // The names follow from portrait 3. All three are replaced together, for a partial change
    // would leave the hero with different faces at different sizes.
    EXPECT_EQ(stored("originpic"), "card_big_1013.jpg");
    EXPECT_EQ(stored("thumbnail"), "card_small_1013.jpg");
    EXPECT_EQ(stored("headpic"), "card_head_1013.png");
    EXPECT_EQ(hero->card()->leadership(), 7) << "only the pictures change";
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0]["originpic"], "card_big_1013.jpg");
    // The record is updated along with the stored card. The next opening takes its starting
    // portrait from this value.
    EXPECT_EQ(info->photo, 3);
    EXPECT_FALSE(View::current());
    EXPECT_FALSE(ui().find("CardHeroPhotoEditView")) << "the chooser is gone from the screen";
    EXPECT_EQ(ui().shownMessage(), "");

    // reopen() passes the same record again; open() would make a new one with a portrait of its
    // own and prove nothing about what was kept.
    ASSERT_NO_FATAL_FAILURE(reopen(50));
    EXPECT_EQ(View::current()->index(), 2);
    auto* item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 2);
    // The current portrait is asked for as well.
    ASSERT_TRUE(confirm());
    EXPECT_EQ(sentPhotos().size(), 2u);
    EXPECT_EQ(sentPhotos()[1], (json{{"photo", 3}}));
}

// A change counts only for an object whose status is the string ok and which has no errcode. Even
// errcode 0 beside ok is an error, and a status of 200 is a failure.
TEST_F(HeroPhotoChooser, ARefusedOrUnconfirmedChangeSaysSoAndChangesNothing) {
    struct Row {
        const char* what;
        json reply;
        const char* message;
    };
    const auto& announced = heard(CDataEventConsts::KDataHeroCard);
    for (const Row& r :
         {Row{"server error", {{"errcode", 500}, {"errmsg", "busy"}}, View::MSG_ERROR},
          Row{"an errcode beside ok", {{"errcode", 0}, {"status", "ok"}}, View::MSG_ERROR},
          Row{"client time-out code", {{"errcode", 203}}, View::MSG_ERROR},
          Row{"status fail", {{"status", "fail"}}, View::MSG_FAIL},
          Row{"status 200", {{"status", 200}}, View::MSG_FAIL}, Row{"empty", json::object(), View::MSG_FAIL},
          Row{"not an object", json::array({"ok"}), View::MSG_FAIL}}) {
        SCOPED_TRACE(r.what);
        // Each row starts with a fresh record and a new chooser on portrait 1, so nothing of the
        // row before can make it pass.
        ASSERT_NO_FATAL_FAILURE(open(50, 1));
        ASSERT_TRUE(tapArrow("right_btn"));
        ASSERT_TRUE(confirm());
        ASSERT_TRUE(scripted().reply(ROUTE, r.reply));
        advance(50);
        EXPECT_FALSE(loadBlocked());
        // The constant is itself the text shown here, whereas MSG_LOCKED in the tests above is a
        // key looked up in the language table.
        EXPECT_EQ(ui().shownMessage(), r.message);
        EXPECT_EQ(stored("originpic"), "card_big_1011.jpg");
        EXPECT_EQ(stored("headpic"), "card_head_1011.png");
        EXPECT_EQ(info->photo, 1);
        EXPECT_TRUE(announced.empty());
        ASSERT_TRUE(View::current()) << "the chooser stays";
        // The chooser stays on the portrait that was refused, so the player can confirm again
        // without browsing back.
        EXPECT_EQ(View::current()->index(), 1);
        ASSERT_TRUE(ui().tap("MessageBox"));
        advance(50);
        View::hide();
        advance(10);
    }
}

TEST_F(HeroPhotoChooser, ALostReplyFailsAfterTheTimeOut) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    ASSERT_TRUE(tapArrow("right_btn"));
    ASSERT_TRUE(confirm());
    // Nobody answers the request. With the 50 ms spent in confirm(), the wait must have given up
    // within 15150 ms, and it ends in the same message as an error from the server.
    advance(15100);
    EXPECT_EQ(ui().shownMessage(), View::MSG_ERROR);
    EXPECT_FALSE(loadBlocked());
    EXPECT_TRUE(View::current());
    EXPECT_EQ(stored("originpic"), "card_big_1011.jpg");
}

TEST_F(HeroPhotoChooser, CloseSendsNothingAndAReplyAfterClosingIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    ASSERT_TRUE(tapArrow("right_btn"));
    ASSERT_TRUE(ui().tap("CardHeroPhotoEditView/**/closeBtn"));
    advance(10);
    EXPECT_FALSE(View::current());
    EXPECT_FALSE(ui().find("CardHeroPhotoEditView"));
    EXPECT_TRUE(sentPhotos().empty());
    EXPECT_EQ(info->photo, 1);

    // Closed from outside while waiting: the late reply touches nothing.
    ASSERT_NO_FATAL_FAILURE(reopen(50));
    ASSERT_TRUE(tapArrow("right_btn"));
    ASSERT_TRUE(confirm());
    // The request is still unanswered when the chooser goes. Nothing is left to lift the overlay
    // later, so hiding has to do it.
    View::hide();
    advance(10);
    EXPECT_FALSE(loadBlocked()) << "closing lifts the overlay";
    // The request can still be answered after closing, so the ok does arrive. Taking it up would
    // change the stored card and the record of a chooser that no longer exists.
    ASSERT_TRUE(scripted().reply(ROUTE, {{"status", "ok"}}));
    advance(50);
    EXPECT_EQ(stored("originpic"), "card_big_1011.jpg");
    EXPECT_EQ(info->photo, 1);
}

TEST_F(HeroPhotoChooser, CloseSoundsAsAPanelClosingAndTheOtherButtonsClick) {
    test::SoundStore store;
    std::map<std::string, std::shared_ptr<platform::sound::Sound>> sounds;
    for (const char* name : {"s_click", "s_close"}) sounds[name] = store.add(name, 60000);
    // The sound now current is matched by identity against the ones registered, which gives its
    // name. The final value is spelled as a std::string because the returns of a lambda must agree
    // in type.
    auto last = [&] {
        for (const auto& [name, sound] : sounds)
            if (CSoundManager::getInstance().curSound().sound == sound) return name;
        return std::string("none");
    };
    ASSERT_NO_FATAL_FAILURE(open(19, 1));
    ASSERT_TRUE(tapArrow("right_btn"));
    EXPECT_EQ(last(), "s_click");
    // A fresh sound under the name: only a new click plays it.
    sounds["s_click"] = store.add("s_click", 60000);
    ASSERT_TRUE(tapArrow("left_btn"));
    EXPECT_EQ(last(), "s_click");
    // Closing is tapped after a click was the last sound, so s_close can only come from this
    // button.
    ASSERT_TRUE(ui().tap("CardHeroPhotoEditView/**/closeBtn"));
    advance(10);
    EXPECT_EQ(last(), "s_close");
}

TEST_F(HeroPhotoChooser, OpeningAgainReplacesTheOpenChooser) {
    ASSERT_NO_FATAL_FAILURE(open(50, 1));
    // The second opening comes without hiding the first. A single view on screen at index 3, for
    // portrait 4, shows that the old one was taken down and not covered.
    ASSERT_NO_FATAL_FAILURE(open(50, 4));
    EXPECT_EQ(ui().findAll("CardHeroPhotoEditView").size(), 1u);
    EXPECT_EQ(View::current()->index(), 3);
}

// Fractions are cut off, so 2.7 gives 2. NaN needs care of its own: comparing it with either end
// is false, and turning it into an int is undefined in C++, so it must be caught before both.
TEST_F(HeroPhotoChooser, APortraitOutsideOneToFiveIsHeldToTheNearestEnd) {
    struct Row {
        double photo;
        int held;
    };
    for (const Row& r :
         {Row{0, 1}, Row{-3, 1}, Row{1, 1}, Row{2.7, 2}, Row{5, 5}, Row{6, 5}, Row{9, 5},
          Row{std::numeric_limits<double>::quiet_NaN(), 1}, Row{std::numeric_limits<double>::infinity(), 5}}) {
        SCOPED_TRACE(r.photo);
        CHeroCardInfo record;
        record.photo = r.photo;
        EXPECT_EQ(View::photoOf(record), r.held);
    }
    ASSERT_NO_FATAL_FAILURE(open(50, 9));
    EXPECT_EQ(View::current()->index(), 4);
    EXPECT_FALSE(arrowShown("right_btn"));
    auto* item = shown();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index(), 4);
    ASSERT_TRUE(confirm());
    // What goes out is the portrait shown, 5, and not the 9 of the record.
    EXPECT_EQ(sentPhotos(), (std::vector<json>{{{"photo", 5}}}));
    View::hide();
    ASSERT_NO_FATAL_FAILURE(open(50, 0));
    EXPECT_EQ(View::current()->index(), 0);
    EXPECT_FALSE(arrowShown("left_btn"));
}

TEST_F(HeroPhotoChooser, WithoutTheRecordNothingOpensAndWithoutTheAccountOnlyTheFirstPortraitIsOpen) {
    // Without a record there is no hero to draw, so the call must return without leaving a
    // half-built chooser behind.
    View::show(nullptr, account(50));
    advance(10);
    EXPECT_FALSE(View::current());
    EXPECT_FALSE(ui().find("CardHeroPhotoEditView"));

    info = std::make_shared<CHeroCardInfo>();
    info->initWithData(heroWire(1));
    // An absent account counts as a player below the first limit of 20 and does not stop the
    // chooser from opening.
    View::show(info, nullptr);
    advance(100);
    ASSERT_TRUE(View::current());
    std::vector<bool> locked;
    for (const auto& f : View::current()->faces()) locked.push_back(f["islocked"].get<bool>());
    EXPECT_EQ(locked, (std::vector<bool>{false, true, true, true, true}));
}

TEST_F(HeroPhotoChooser, TheChooserLooksRight) {
    // The picture files are copied in before the chooser opens, because the reference image needs
    // the real card pictures, borders and icons.
    ASSERT_NO_FATAL_FAILURE(copyMedia({CardPlaceHolder::BIG, "card_big_1012.jpg", "card_big_1013.jpg", "group_2.png",
                                       "elemental_6.png", "rarity_5.png", "bigCardBorder_5.png"}));
    // At level 25 portrait 2 is open and portrait 3, which needs 30, is locked. One step to the
    // right brings the grey face and its lock bar into the picture.
    ASSERT_NO_FATAL_FAILURE(open(25, 2));
    ASSERT_TRUE(tapArrow("right_btn"));
    // Loading takes several turns of the loop, so time passes in twenty short ones instead of a
    // single long one.
    for (int i = 0; i < 20; ++i) advance(10);
    auto* item = shown();
    ASSERT_TRUE(item);
    // A picture not yet loaded is reported here under its own name, and not as a difference in
    // pixels further down.
    ASSERT_TRUE(item->face()->cardImage()->isLoaded());
    EXPECT_TRUE(item->lockBar()->visible());
    test::expectScreenLikeReference(ui(), "hero_photo_chooser.png");
}

}  // namespace
}  // namespace zentrove
