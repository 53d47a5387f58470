/*
 * Checks the display rules of the deck screen: the coloured cost line, the filling of a deck with
 * empty slots, and the list for switching between four decks. The cost is drawn into a real
 * TextField, whose HTML is parsed back into runs so that colour and size can be compared piece by
 * piece. The slot and switch list rules work in place on JSON values, so those tests follow one
 * value through several calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/GameTest.h"
#include "game/ui/cardGroup/DeckScreenRules.h"
#include "platform/display/HtmlText.h"
#include "platform/display/TextField.h"

namespace zentrove {
namespace {

using R = DeckScreenRules;

// The language table and a runtime that owns the fonts the labels draw with.
class DeckScreenRulesTest : public test::GameTest {};
using platform::display::TextField;

struct Run {
    std::string text;
    uint32_t color;
    double size;
};

// The label's text as runs of one colour and size (the label's own where no tag says otherwise).
std::vector<Run> runsOf(const TextField& label) {
    std::vector<Run> out;
    const auto base = label.defaultTextFormat();
    for (const auto& r : platform::display::parseHtmlText(label.htmlText())) {
        const auto f = r.format.over(base);
        out.push_back({r.text, f.color.value_or(0), f.size.value_or(0)});
    }
    return out;
}

// The inputs of one drawCost call with what the label should show. tagSmall says whether a VIP tag
// run is expected at all.
struct CostCase {
    const char* name;
    int cost, vip, reduction, limit;
    std::string text;
    uint32_t costColor;
    bool tagSmall;
};

TEST_F(DeckScreenRulesTest, CostTextColoursAndTag) {
    // Cost 14 with reduction 1 still reads 14, so drawCost prints the cost as given and does not
    // subtract the reduction again. The tag needs both a VIP level and a reduction, and red for a
    // cost over the limit wins over yellow.
    const CostCase cases[] = {
        {"within the limit", 13, 0, 0, 14, "13 / 14", R::WHITE, false},
        {"over the limit", 15, 0, 0, 14, "15 / 14", R::RED, false},
        {"VIP without a reduction shows no tag", 12, 2, 0, 14, "12 / 14", R::WHITE, false},
        {"VIP 3 with its reduction", 14, 3, 1, 14, "14 (VIP3) / 14", R::YELLOW, true},
        {"VIP 3 and still over", 15, 3, 1, 14, "15 (VIP3) / 14", R::RED, true},
    };
    for (const auto& c : cases) {
        TextField label;
        label.setSize(18);
        label.setTextColor(R::WHITE);
        // Green text left in the label beforehand shows that drawing replaces the old content and
        // its colour.
        label.setHtmlText("<font color=\"#00FF00\">left over</font>");
        R::drawCost(label, c.cost, c.vip, c.reduction, c.limit);
        EXPECT_EQ(label.text(), c.text) << c.name;
        const auto runs = runsOf(label);
        ASSERT_FALSE(runs.empty()) << c.name;
        const std::string costText = std::to_string(c.cost);
        // Only the start of the first run is compared, since a cost in the limit's own colour may
        // share one run with the text after it.
        EXPECT_EQ(runs[0].text.substr(0, costText.size()), costText) << c.name;
        EXPECT_EQ(runs[0].color, c.costColor) << c.name;
        EXPECT_EQ(label.autoSize(), "left") << c.name;
        bool sawTag = false;
        for (const auto& r : runs) {
            if (r.text == " (VIP" + std::to_string(c.vip) + ")") {
                sawTag = true;
                EXPECT_EQ(r.color, R::YELLOW) << c.name;
                EXPECT_EQ(r.size, R::VIP_TAG_SIZE) << c.name;
            } else if (r.text.find('/') != std::string::npos) {
                // The limit keeps the label's own colour and size.
                EXPECT_EQ(r.color, R::WHITE) << c.name;
                EXPECT_EQ(r.size, 18) << c.name;
            }
        }
        EXPECT_EQ(sawTag, c.tagSmall) << c.name;
    }
}

TEST_F(DeckScreenRulesTest, ShownCostNeverNegative) {
    EXPECT_EQ(R::shownCost(15, 1), 14);
    // 0 less 1 stops at 0.
    EXPECT_EQ(R::shownCost(0, 1), 0);
    EXPECT_EQ(R::shownCost(3, 0), 3);
}

TEST_F(DeckScreenRulesTest, PaddingAndEmptySlotTest) {
    Json content = Json::array({Json{{"cardorderid", 1}}});
    // The list grows in place from 1 entry to 8, and the return value is the number added, 7.
    EXPECT_EQ(R::padWithEmptySlots(content, 8), 7);
    EXPECT_EQ(content.size(), 8u);
    EXPECT_FALSE(R::isEmptySlot(content[0]));
    EXPECT_TRUE(R::isEmptySlot(content[7]));
    EXPECT_EQ(R::padWithEmptySlots(content, 2), 0) << "a full deck gets no slot";
    // Any showEmpty field marks a slot, whatever its value; a card record never has one.
    EXPECT_TRUE(R::isEmptySlot(Json{{"showEmpty", 1}}));
    EXPECT_FALSE(R::isEmptySlot(Json(nullptr)));
    Json notList = "x";
    // A value that is not a list counts as holding nothing, so all 2 slots are reported.
    EXPECT_EQ(R::padWithEmptySlots(notList, 2), 2);
}

TEST_F(DeckScreenRulesTest, SwitchListMarksAndCurrentDeck) {
    auto list = R::deckSwitchList();
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ(R::currentDeckId(*list), 1);
    R::markDeck(*list, 3);
    EXPECT_EQ(R::currentDeckId(*list), 3);
    // Positions count from 0 while deck ids count from 1, so deck 3 sits at position 2. Marking id
    // 0, which no deck has, clears the mark: the id then reads 0 and the position -1.
    EXPECT_EQ(R::markedPosition(*list), 2);
    R::markDeck(*list, 0);
    EXPECT_EQ(R::currentDeckId(*list), 0) << "none marked";
    EXPECT_EQ(R::markedPosition(*list), -1);
    for (int i = 0; i < 4; ++i) {
        const auto& item = (*list)[static_cast<size_t>(i)];
        EXPECT_EQ(item["deckId"], i + 1);
        EXPECT_EQ(item["type"], 10);
        EXPECT_EQ(item["text"], R::deckName(i + 1));
    }
    EXPECT_EQ(R::deckName(1), "卡组一");
    EXPECT_EQ(R::deckName(5), "");
}

}  // namespace
}  // namespace zentrove
