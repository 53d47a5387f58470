// The evolution line of a card type and the full-screen pager it opens: which
// slots show which forms, the marks, the skill and source texts, the hidden
// pictures, and the pager's pages and arrows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/cardShow/CardShowTestSupport.h"
#include "game/data/card/CardDataManager.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/SmallCardView.h"
#include "game/ui/cardShow/CardShowFullView.h"
#include "game/ui/cardShow/CardShowSkillView.h"
#include "platform/display/TextField.h"
#include "support/ReferenceImage.h"

namespace zentrove::test {
namespace {

class CardEvolutionLineTest : public CardShowFixture {
protected:
    // The line stays on the layer until a tap closes it or the test removes it, so tests that loop
    // over cases end each round with removeFromParent(true).
    std::shared_ptr<CardShowSkillView> line(int cardid, bool locked = false) {
        auto v = std::make_shared<CardShowSkillView>(cardid, locked);
        QCpuRootNode::o().aboveLayer().addChild(v);
        settle();
        return v;
    }
    static std::string thumbnailOf(const CardShowSkillView& v, int slot) {
        auto f = v.face(slot);
        return f && f->cardinfo() ? f->cardinfo()->text("thumbnail") : "<none>";
    }
    static std::string text(const CardShowSkillView& v, const std::string& name) {
        auto tf = std::dynamic_pointer_cast<platform::display::TextField>(v.part(name));
        return tf ? tf->text() : "<none>";
    }
    static std::shared_ptr<CardShowFullView> pagerOver(const CardShowSkillView& v) {
        // Searches from the topmost child down and gives null when no pager is open. The returned
        // pointer keeps the pager alive, so a caller must drop it before checking that the pager
        // was disposed.
        for (int i = v.numChildren() - 1; i >= 0; --i)
            if (auto p = std::dynamic_pointer_cast<CardShowFullView>(v.getChildAt(i))) return p;
        return nullptr;
    }
    // Tells whether the tap reached the slot, not whether a pager opened. Slots count from 1, as
    // in "level1".
    bool tapSlot(const CardShowSkillView& v, int slot) {
        auto s = v.part("level" + std::to_string(slot));
        const bool ok = s && ui().tap(*s);
        settle();
        return ok;
    }
    static std::string pictureOfPage(const CardShowFullView& p) {
        return p.bigCard() && p.bigCard()->cardinfo() ? p.bigCard()->cardinfo()->text("originpic") : "<none>";
    }
};

// Each case builds one line and checks it slot by slot. The number of thumbnails decides how many
// slots should be in use: the three for card 2052 mean that level1 to level3 are visible and the
// later slots are hidden without a face.
TEST_F(CardEvolutionLineTest, SlotsMarksAndPagerListFollowTheTypesForms) {
    constexpr const char* H = CardShowSkillView::HIDDEN_SMALL;
    struct Case {
        const char* what;
        bool fiveLevels;
        int cardid;
        bool locked;
        // A negative id stands for a form that is listed but kept hidden. Card 2023 lists its
        // awakened form as -2026, while a line opened from 2026 itself lists it as 2026.
        std::vector<int> pager;
        std::vector<std::string> thumbnails;  // slots 1.. in use; the rest hidden
        int currentSlot;
        int awakenSlot;  // 0: no awakening mark
        // How far the awakening mark sits below its slot's y. It is not zero only where the card
        // shown is the awakened form, so that both marks fall on the same slot.
        double awakenDrop;
    };
    const std::vector<Case> cases = {
        {"five levels and an awakened form, from level 3",
         true,
         2023,
         false,
         {2021, 2022, 2023, 2024, 2025, -2026},
         {"card_small_202_1.jpg", "card_small_202_2.jpg", "card_small_202_3.jpg", "card_small_205_3.jpg",
          "card_small_203_2.jpg", H},
         3,
         6,
         0},
        {"the same from its awakened form",
         true,
         2026,
         false,
         {2021, 2022, 2023, 2024, 2025, 2026},
         {"card_small_202_1.jpg", "card_small_202_2.jpg", "card_small_202_3.jpg", "card_small_205_3.jpg",
          "card_small_203_2.jpg", "card_small_202_4.jpg"},
         6,
         6,
         CardShowSkillView::AWAKEN_LOGO_DROP},
        {"three levels and an awakened form",
         false,
         2022,
         false,
         {2021, 2022, 2023, -2024},
         {"card_small_202_1.jpg", "card_small_202_2.jpg", "card_small_202_3.jpg", H},
         2,
         4,
         0},
        {"no awakened form",
         false,
         2052,
         false,
         {2051, 2052, 2053},
         {"card_small_205_1.jpg", "card_small_205_2.jpg", "card_small_205_3.jpg"},
         2,
         0,
         0},
        {"locked", true, 2023, true, {2021, 2022, 2023, 2024, 2025, -2026}, {H, H, H, H, H, H}, 3, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases switch between two card tables, so the manager is reset each time and the
        // original table is put back for the three-level cases. Without that, a case would read
        // the table left by the one before it.
        CardDataManager::reset();
        if (c.fiveLevels) ASSERT_NO_FATAL_FAILURE(useFiveLevelType());
        else putTable("cardbase", originalTable);
        auto v = line(c.cardid, c.locked);
        EXPECT_EQ(v->pagerList(), c.pager);
        const int used = static_cast<int>(c.thumbnails.size());
        for (int k = 1; k <= CardShowSkillView::SLOTS; ++k) {
            SCOPED_TRACE("slot " + std::to_string(k));
            EXPECT_EQ(v->part("level" + std::to_string(k))->visible(), k <= used);
            if (k <= used) {
                EXPECT_EQ(thumbnailOf(*v, k), c.thumbnails[static_cast<size_t>(k - 1)]);
            } else {
                EXPECT_FALSE(v->face(k));
            }
        }
        // The awakened form takes a slot but has no level icon. Six slots with an awakened form
        // give five icons, four give three, and the three slots of card 2052 keep all three.
        const int levels = c.awakenSlot ? used - 1 : used;
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(v->part("icon" + std::to_string(k))->visible(), k <= levels) << k;
        ASSERT_TRUE(v->face(1));
        EXPECT_DOUBLE_EQ(v->face(1)->scaleX(), CardShowSkillView::FACE_SCALE);

        auto current = v->part("currentLogo");
        auto currentSlot = v->part("level" + std::to_string(c.currentSlot));
        // Positions count from 0 and slots from 1: card 2023 sits in slot 3, at position 2.
        EXPECT_EQ(v->currentPosition(), c.currentSlot - 1);
        EXPECT_DOUBLE_EQ(current->x(), currentSlot->x());
        EXPECT_DOUBLE_EQ(current->y(), currentSlot->y());
        auto awaken = v->part("awakenLogo");
        EXPECT_EQ(awaken->visible(), c.awakenSlot != 0);
        if (c.awakenSlot) {
            auto slot = v->part("level" + std::to_string(c.awakenSlot));
            EXPECT_DOUBLE_EQ(awaken->x(), slot->x());
            EXPECT_DOUBLE_EQ(awaken->y(), slot->y() + c.awakenDrop);
        }
        v->removeFromParent(true);
    }
}

TEST_F(CardEvolutionLineTest, TheSkillIsTheAwakenedFormsOrElseTheCardsOwn) {
    ASSERT_NO_FATAL_FAILURE(useFiveLevelType());
    struct Case {
        int cardid, skillOf;
    };
    // Card 2023 has an awakened form, so its line shows the skill of 2026. Card 2052 has none and
    // shows its own.
    for (const Case c : {Case{2023, 2026}, Case{2052, 2052}}) {
        SCOPED_TRACE(c.cardid);
        auto v = line(c.cardid);
        const auto skill = CardDataManager::getCardSkillText(card(c.skillOf));
        EXPECT_EQ(text(*v, "skillShort"), lang("CARD_AWAKEN_SKILL") + skill["short"].get<std::string>());
        EXPECT_EQ(text(*v, "skillDetail"), skill["detail"].get<std::string>());
        // Unlike the skill, the source text belongs to the card the line was opened with. Its
        // language key is made from that card's cardfrom value.
        EXPECT_EQ(text(*v, "cardfrom"), lang("CARD_FROM_TEXT") + lang("CARD_FROM_" + card(c.cardid).text("cardfrom")));
        v->removeFromParent(true);
    }
    // Guards the first case above: if both forms had the same short text, a line that showed the
    // card's own skill would pass as well.
    EXPECT_NE(CardDataManager::getCardSkillText(card(2026))["short"],
              CardDataManager::getCardSkillText(card(2023))["short"])
        << "the fixture's awakened skill differs from the level forms'";
}

// Each round first taps the line's own board, which must leave it open, and then one of the places
// that close it.
TEST_F(CardEvolutionLineTest, TapsOnTheCatcherAndTheSkillBoardCloseTheLineButNotTapsOnTheLine) {
    for (const char* where : {"catcher", "skillBoard", "skillDetail"}) {
        SCOPED_TRACE(where);
        auto v = line(2022);
        // A weak pointer can show that the view was freed, but only after the test's own pointer
        // is reset further down.
        std::weak_ptr<CardShowSkillView> held = v;
        ASSERT_TRUE(ui().tap("CardShowSkillView/**/treeBoard")) << ui().lastFailure();
        settle();
        EXPECT_TRUE(v->stage()) << "the line's own board keeps it";
        // Clears the sound record, so the closing sound checked below must come from the next tap.
        forgetSound();
        const std::string w = where;
        if (w == "catcher") {
            ASSERT_TRUE(ui().tapAt(20, 620));
        } else if (w == "skillBoard") {
            // The board's margin, beside its texts.
            auto* board = ui().find("CardShowSkillView/catcher/skillBoard");
            ASSERT_TRUE(board);
            // Aims 8 units in from the left edge and 8 up from the bottom, to hit the board itself
            // and not a text on it.
            const auto at = UiDriver::screenPosition(*board);
            ASSERT_TRUE(ui().tapAt(at.x + 8, at.y + board->height() - 8));
        } else {
            ASSERT_TRUE(ui().tap("CardShowSkillView/catcher/" + w)) << ui().lastFailure();
        }
        settle();
        EXPECT_FALSE(v->stage());
        EXPECT_EQ(lastSound(), "s_close");
        v.reset();
        EXPECT_TRUE(held.expired()) << "removed and disposed";
    }
}

// Slot 6 is tapped from a level form and from the awakened form itself. Both open the same page,
// but only the second shows the real picture.
TEST_F(CardEvolutionLineTest, ASlotOpensThePagerAtItsFormAndTheHiddenAwakenedFormShowsTheHiddenArt) {
    ASSERT_NO_FATAL_FAILURE(useFiveLevelType());
    ASSERT_NO_FATAL_FAILURE(copyMedia({"card_big_awaken.jpg", "card_big_202_4.jpg"}));
    struct Case {
        int cardid;
        std::string sixthPage;
    };
    for (const Case& c : {Case{2023, CardShowFullView::HIDDEN_BIG}, Case{2026, "card_big_202_4.jpg"}}) {
        SCOPED_TRACE(c.cardid);
        auto v = line(c.cardid);
        forgetSound();
        ASSERT_TRUE(tapSlot(*v, 6));
        EXPECT_EQ(lastSound(), "") << "a slot plays no sound";
        auto pager = pagerOver(*v);
        ASSERT_TRUE(pager);
        // Slot 6 is page 5, since pages count from 0.
        EXPECT_EQ(pager->position(), 5);
        EXPECT_EQ(pictureOfPage(*pager), c.sixthPage);
        EXPECT_EQ(pager->bigCard()->cardImage()->source(), "media/" + c.sixthPage);
        // Hiding swaps only the picture: the page still carries card id 2026, without the minus
        // sign that marks it in the list.
        EXPECT_EQ(pager->bigCard()->cardinfo()->cardid(), 2026);
        EXPECT_EQ(v->currentPosition(), c.cardid == 2026 ? 5 : 2) << "paging leaves the current mark";
        // The pager's catcher takes it away, and the line shows again.
        std::weak_ptr<CardShowFullView> held = pager;
        // The local pointer has to go first, or the weak one could not expire when the catcher
        // closes the pager.
        pager.reset();
        ASSERT_TRUE(ui().tapAt(20, 620));  // beside the big face and the arrows
        settle();
        EXPECT_TRUE(held.expired());
        EXPECT_TRUE(v->stage());
        EXPECT_TRUE(ui().visible("CardShowSkillView/**/level1"));
        v->removeFromParent(true);
    }
}

// Uses the fixture's table without the five-level change, so the type has three levels. The
// awakened form then moves up to slot 4, which is page 3, and its entry of -2024 gives the hidden
// picture.
TEST_F(CardEvolutionLineTest, ThreeLevelsPutTheAwakenedFormInTheFourthSlot) {
    auto v = line(2021);
    ASSERT_TRUE(tapSlot(*v, 4));
    auto pager = pagerOver(*v);
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->position(), 3);
    EXPECT_EQ(pager->list(), (std::vector<int>{2021, 2022, 2023, -2024}));
    EXPECT_EQ(pictureOfPage(*pager), CardShowFullView::HIDDEN_BIG);
}

TEST_F(CardEvolutionLineTest, ALockedLineOpensNoPager) {
    auto v = line(2023, true);
    for (int k = 1; k <= 4; ++k) {
        // The result of the tap is ignored on purpose: what counts is that no pager appears,
        // whichever way the slot takes the press.
        tapSlot(*v, k);
        EXPECT_FALSE(pagerOver(*v)) << k;
    }
    EXPECT_TRUE(v->stage()) << "a tap on a locked face does not close the line either";
}

// Builds the pager directly from a list and a start position, with no line beneath it. A list with
// a single form is both first and last, so neither arrow shows.
TEST_F(CardEvolutionLineTest, ThePagersArrowsHideAtTheEnds) {
    struct Case {
        std::vector<int> list;
        int position;
        bool left, right;
    };
    const std::vector<Case> cases = {
        {{2021}, 0, false, false},
        {{2021, 2022, 2023}, 0, false, true},
        {{2021, 2022, 2023}, 1, true, true},
        {{2021, 2022, 2023}, 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.list.size()) + " forms at " + std::to_string(c.position));
        auto p = std::make_shared<CardShowFullView>(c.position, c.list);
        QCpuRootNode::o().aboveLayer().addChild(p);
        settle();
        EXPECT_EQ(p->leftButton()->visible(), c.left);
        EXPECT_EQ(p->rightButton()->visible(), c.right);
        // The ids in these lists are all positive, so the page's card id can be compared with the
        // list entry as it stands.
        EXPECT_EQ(p->bigCard()->cardinfo()->cardid(), c.list[static_cast<size_t>(c.position)]);
        p->removeFromParent(true);
    }
}

TEST_F(CardEvolutionLineTest, ThePagersArrowsStepThroughTheForms) {
    // The last entry is negative, so stepping to the end also reaches a hidden page, not only an
    // opened one.
    auto p = std::make_shared<CardShowFullView>(0, std::vector<int>{2021, 2022, -2024});
    QCpuRootNode::o().aboveLayer().addChild(p);
    settle();
    // Forgets earlier sounds before every tap, so a silent arrow cannot pass on the click of the
    // step before.
    auto step = [&](const std::shared_ptr<platform::display::DisplayObject>& arrow) {
        forgetSound();
        EXPECT_TRUE(ui().tap(*arrow)) << ui().lastFailure();
        settle();
        EXPECT_EQ(lastSound(), "s_click") << "the layer's own button sound";
    };
    step(p->rightButton());
    EXPECT_EQ(p->position(), 1);
    EXPECT_TRUE(p->leftButton()->visible());
    EXPECT_TRUE(p->rightButton()->visible());
    EXPECT_EQ(pictureOfPage(*p), card(2022).text("originpic"));
    step(p->rightButton());
    EXPECT_EQ(p->position(), 2);
    EXPECT_FALSE(p->rightButton()->visible());
    EXPECT_EQ(pictureOfPage(*p), CardShowFullView::HIDDEN_BIG);
    // Two steps back lead from position 2 to 0, where the arrows must have changed over: left
    // hidden, right shown again.
    step(p->leftButton());
    step(p->leftButton());
    EXPECT_EQ(p->position(), 0);
    EXPECT_FALSE(p->leftButton()->visible());
    EXPECT_TRUE(p->rightButton()->visible());
    EXPECT_EQ(p->bigCard()->cardinfo()->cardid(), 2021);
}

}  // namespace
}  // namespace zentrove::test
