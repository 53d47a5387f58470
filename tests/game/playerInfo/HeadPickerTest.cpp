// The head picker of the profile: which heads the catalogue offers, the rows
// of four, the slide in and out, the tap rule while it is open, and a pick.
#include <gtest/gtest.h>

#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "game/playerInfo/ProfileTestSupport.h"
#include "game/ui/playerInfo/HeadGroup.h"
#include "game/ui/playerInfo/HeadListItem.h"
#include "game/ui/playerInfo/HeadView.h"

namespace zentrove::test {
namespace {

using Entries = std::vector<std::string>;

// Adds a scripted handbook reply to the profile fixture. Tests set the reply first and then call
// openPicker(), because the picker asks for the catalogue when it opens.
class HeadPicker : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        if (HasFatalFailure()) return;
        // The lambda reads the member at request time, so a test can change the handbook after
        // SetUp and between two openings.
        scripted().onRequest(ChangeHeadPicView::ROUTE_HANDBOOK, [this](const json&) { return handbook; });
    }
    // The profile opened and its picker shown, the slide done.
    ChangeHeadPicView* openPicker() {
        // Gives null when the profile or its picker is missing. A refused catalogue still gives a
        // picker, so callers check isShow() as well. The raw pointer is borrowed from the view and
        // must not be used after the profile closes.
        auto view = open();
        if (!view || !view->headPicker()) return nullptr;
        ui().tap("PlayerInfoView/**/editHeadBtn");
        advance(400);
        return view->headPicker().get();
    }
    // The cards travel as JSON text inside the reply, not as a nested object, hence the dump().
    void catalogue(const json& cards) { handbook = {{"code", 200}, {"cards", cards.dump()}}; }
    json handbook = {{"code", 200}, {"cards", "{}"}};
};

// An entry is named after the card id with its last digit split off: 2012 gives
// card_head_201_2.png. The hero head comes first and depends on the gender alone. 2051 and 2052
// give nothing because card 205 goes higher, while the unknown 99999 is skipped without stopping
// the cards after it.
TEST_F(HeadPicker, TheCatalogueOffersTopLevelAndAwakenedHeadsAfterTheHeroHead) {
    struct Case {
        const char* what;
        double gender;
        json cards;
        Entries heads;
    } cases[] = {
        {"empty, boy", 0, json::object(), {"card_head_1011.png"}},
        {"empty, girl", 1, json::object(), {"card_head_1031.png"}},
        {"below the top level", 0, {{"201", {2001}}, {"205", {2051, 2052}}}, {"card_head_1011.png"}},
        {"at the top level", 0, {{"201", {2001, 2012}}}, {"card_head_1011.png", "card_head_201_2.png"}},
        {"awakened: the lowest form's head, then the awakened one",
         0,
         {{"202", {2021, 2024}}},
         {"card_head_1011.png", "card_head_202_1.png", "card_head_202_4.png"}},
        {"an id the card table lacks",
         0,
         {{"999", {99999}}, {"203", {2032}}},
         {"card_head_1011.png", "card_head_203_2.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChangeHeadPicView::headEntries(c.gender, c.cards), c.heads);
    }
}

TEST_F(HeadPicker, NineHeadsGiveRowsOfFourFourAndOneWithTheUnusedSlotsHidden) {
    // Seven cards give nine heads: the hero head, two for the awakened 2024 (202_1 and 202_4) and
    // one for each of the other six.
    catalogue({{"201", {2012}},
               {"202", {2024}},
               {"203", {2032}},
               {"205", {2053}},
               {"207", {2073}},
               {"206", {2061}},
               {"3004", {30041}}});
    auto* picker = openPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->isShow());
    EXPECT_EQ(sentOn(ChangeHeadPicView::ROUTE_HANDBOOK).size(), 1u);
    std::vector<size_t> sizes;
    for (const auto& row : picker->rows()) sizes.push_back(row.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{4, 4, 1}));
    EXPECT_EQ(picker->rows()[0][0], "card_head_1011.png");
    // At rest in the open state x is 960 - 614 = 346; closed, the picker sits at 960.
    EXPECT_NEAR(picker->x(), 960 - 614, 0.5) << "slid in to the right edge";

    // The renderer showing the last row: one slot shown, three hidden.
    HeadGroup* last = nullptr;
    // The row is looked up by its zero-based index, so 2 is the third row, whatever order the
    // renderers are found in.
    for (auto* r : ui().findAll("PlayerInfoView/**/headList/**/HeadListItem")) {
        auto* item = dynamic_cast<HeadListItem*>(r);
        if (item && item->index() == 2) last = item->group().get();
    }
    ASSERT_TRUE(last);
    ASSERT_EQ(last->slots().size(), 4u);
    EXPECT_TRUE(last->slots()[0]->slot()->visible());
    // The ninth head is that of 2061 although 3004 comes after it in the catalogue: the rows do
    // not simply repeat the catalogue's order.
    EXPECT_EQ(last->slots()[0]->entry(), "card_head_206_1.png");
    // A row keeps all four slots even when it has one head, so the spare ones have to be hidden
    // rather than absent.
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(last->slots()[i]->slot()->visible()) << i;
}

TEST_F(HeadPicker, ATapBesideThePickerOnlyClosesIt) {
    auto* picker = openPicker();
    ASSERT_TRUE(picker && picker->isShow());
    // The favourite card lies left of the picker: the tap closes the picker and opens nothing.
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/favoritePos/favoriteCard"));
    // Lets the slide out finish; x and visible() are checked in their final state.
    advance(500);
    EXPECT_FALSE(picker->isShow());
    EXPECT_FALSE(picker->visible());
    EXPECT_NEAR(picker->x(), 960, 0.5);
    EXPECT_EQ(recorders["CModuleCardShow"]->entered(), 0);
    EXPECT_TRUE(module()->view()) << "the profile stays";
}

TEST_F(HeadPicker, APickedHeadClosesThePickerAndShowsOnceTheServerKeepsIt) {
    // Echoes the picked head back in setInfo, the part of the reply from which the client takes
    // the new value.
    scripted().onRequest(CModulePlayerInfo::ROUTE_HEAD_PIC, [](const json& msg) {
        return json{{"code", 200}, {"setInfo", {{"headpic", msg["headpic"]}}}};
    });
    // Taken before the pick so that the event is recorded; the reference shows entries added
    // later.
    const auto& heard = this->heard(PlayerInfoView::UPDATE_HEAD);
    auto* picker = openPicker();
    ASSERT_TRUE(picker && picker->isShow());
    // Called after the picker is open, so the click that opened it cannot pass for the click of
    // the pick.
    renewSounds();
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/headList/**/cardMC1/**/headPicture"));
    // No time has been advanced since the tap: closing does not wait for the server's answer.
    EXPECT_FALSE(picker->isShow()) << "closed at once";
    EXPECT_EQ(lastSound(), "s_click");
    advance(20);
    EXPECT_EQ(sentOn(CModulePlayerInfo::ROUTE_HEAD_PIC).back(), (json{{"headpic", "card_head_1011.png"}}));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (json{{"pic", "card_head_1011.png"}}));
    EXPECT_EQ((*accountRecord())["headpic"], "card_head_1011.png");
    ASSERT_TRUE(module()->view()->head());
    EXPECT_EQ(module()->view()->head()->source(), "media/card_head_1011.png");
    EXPECT_FALSE(overlayUp());
}

// The account starts with card_head_1021.png. Both the record and the drawn head must still hold
// it, so the pick may not be shown before the server accepts it.
TEST_F(HeadPicker, ARefusedHeadShowsTheMessageAndKeepsTheOldHead) {
    scripted().onRequest(CModulePlayerInfo::ROUTE_HEAD_PIC, json{{"errcode", 400}, {"errmsg", "头像无效"}});
    auto* picker = openPicker();
    ASSERT_TRUE(picker && picker->isShow());
    ASSERT_TRUE(ui().tap("PlayerInfoView/**/headList/**/cardMC1/**/headPicture"));
    advance(20);
    EXPECT_EQ(ui().shownMessage(), "头像无效");
    EXPECT_EQ((*accountRecord())["headpic"], "card_head_1021.png");
    EXPECT_EQ(module()->view()->head()->source(), "media/card_head_1021.png");
}

TEST_F(HeadPicker, AnUnreadableCatalogueTextOffersTheHeroHeadOnly) {
    // Three kinds of bad input: text cut off in the middle, valid text holding an array instead of
    // an object, and a value that is no text at all.
    for (const json& cards : {json("{\"201\": [2012"), json("[2012]"), json(42)}) {
        SCOPED_TRACE(cards.dump());
        // Set directly, because catalogue() would dump the value again and turn it into
        // well-formed text.
        handbook = {{"code", 200}, {"cards", cards}};
        auto* picker = openPicker();
        ASSERT_TRUE(picker);
        EXPECT_TRUE(picker->isShow());
        EXPECT_EQ(picker->rows(), (json{{"card_head_1011.png"}}));
        // Closing makes the next round open a new picker and request the catalogue again.
        close();
    }
}

// Unlike an unreadable catalogue, which still opens with the hero head, an error reply keeps the
// picker from sliding in. The loading overlay must be gone too.
TEST_F(HeadPicker, ARefusedCatalogueLeavesThePickerClosed) {
    handbook = {{"errcode", 500}, {"errmsg", "x"}};
    auto* picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_FALSE(picker->isShow());
    EXPECT_FALSE(picker->visible());
    EXPECT_FALSE(overlayUp());
}

}  // namespace
}  // namespace zentrove::test
