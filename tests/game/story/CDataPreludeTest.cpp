/*
 * Checks how the prelude levels are put together from two sources: the built-in records and the
 * rows of the "prelude" table. A test that needs its own table puts it in place before levels()
 * enters the module, then reads the six resulting records by index, where index i is level i + 1.
 * Drama, head, guide names and the hint text have built-in values, so a level without a usable row
 * is still filled in. The last test also writes records directly with setData, which skips that
 * merge.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine/CEngine.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

class Prelude : public test::StoryGameTest {
protected:
    json levels() {
        CEngine::enterDataModule("CDataPrelude");
        return CEngine::getData("CDataPrelude");
    }
    // The tag marks every text field, so a failing comparison shows which row a value came from:
    // row("3", "c") gives title "Tc", head "hc.png" and dramaid "dc". The level id is passed as
    // text, which lets tests try values such as "2.5". No desc or guideid is set; a test that
    // needs one adds it to the row.
    static json row(const std::string& levelid, const std::string& tag) {
        return {{"levelid", levelid},
                {"title", "T" + tag},
                {"head", "h" + tag + ".png"},
                {"dramaid", "d" + tag},
                {"name", "N" + tag}};
    }
};

TEST_F(Prelude, ShippedTableGivesSixLevelsWithFixedGuideNamesAndTheDefaultText) {
    const json l = levels();
    ASSERT_EQ(l.size(), 6u);
    // The titles are compared index by index, so this holds only while the shipped rows lie in
    // level order.
    const json shipped = table("prelude");
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        EXPECT_EQ(l[i]["levelid"], i + 1);
        EXPECT_EQ(l[i]["guideid"], "guide_prelude_" + n + "_0");
        EXPECT_EQ(l[i]["endguideid"], "guide_prelude_" + n + "_1");
        EXPECT_EQ(l[i]["desc"], "点击开始战斗");
        EXPECT_EQ(l[i]["title"], shipped[i]["title"]);
        EXPECT_EQ(l[i]["dramaid"], CDataPrelude::builtInLevels()[i].dramaid) << "table and built-in agree";
        EXPECT_EQ(l[i]["head"], CDataPrelude::builtInLevels()[i].head);
    }
    EXPECT_EQ(l[5]["dramaid"], "349");
    EXPECT_EQ(l[5]["head"], "card_head_3000_1.png");
}

TEST_F(Prelude, AShortTableFillsItsLevelsAndLeavesTheRestBuiltIn) {
    json t = json::array({row("3", "c"), row("1", "a"), row("4", "d"), row("2", "b")});
    // Table positions are not levels here: t[2] is the row of level 4 and t[0] that of level 3, so
    // the results are looked for at l[3] and l[2].
    t[2]["desc"] = "第四关";
    t[0]["guideid"] = "something_else";
    putTable("prelude", t);
    const json l = levels();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0]["title"], "Ta");
    EXPECT_EQ(l[1]["dramaid"], "db");
    EXPECT_EQ(l[2]["guideid"], "guide_prelude_3_0") << "guide names stay built in";
    EXPECT_EQ(l[3]["desc"], "第四关");
    EXPECT_EQ(l[0]["desc"], "点击开始战斗");
    // A level the table does not name keeps its built-in drama and head, no made-up texts, and the default hint.
    EXPECT_EQ(l[4]["dramaid"], "359");
    EXPECT_EQ(l[4]["head"], "card_head_8012_1.png");
    EXPECT_EQ(l[4]["name"], "");
    EXPECT_EQ(l[4]["title"], "");
    EXPECT_EQ(l[4]["desc"], "点击开始战斗");
    EXPECT_EQ(l[5]["dramaid"], "349");
}

TEST_F(Prelude, EachRowFillsTheLevelItNamesAndStrayRowsAreLeftOut) {
    // Level 3 missing: the row of level 4 is not level 3's, nor is a row of level 10 level 6's.
    json t = json::array({row("1", "a"), row("2", "b"), row("4", "d"), row("5", "e"), row("10", "x"), row("0", "z"),
                          row("2.5", "y"), row("4", "dd"), json("not a row"), json{{"title", "no level"}}});
    // Only the first rows of levels 1, 2, 4 and 5 may be used. If "2.5" were rounded up to 3,
    // level 3 would get the title "Ty" instead of staying empty.
    putTable("prelude", t);
    const json l = levels();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[1]["title"], "Tb");
    EXPECT_EQ(l[2]["title"], "") << "level 3 has no row";
    EXPECT_EQ(l[2]["dramaid"], "355");
    EXPECT_EQ(l[3]["title"], "Td") << "the first row of a level fills it";
    EXPECT_EQ(l[3]["dramaid"], "dd");
    EXPECT_EQ(l[4]["title"], "Te");
    EXPECT_EQ(l[5]["title"], "");
    EXPECT_EQ(l[5]["dramaid"], "349");
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l[i]["levelid"], i + 1);
}

TEST_F(Prelude, LevelsAreOrderedAsNumbersNotTexts) {
    // As texts "10" sorts before "2" and would fill level 2.
    putTable("prelude", json::array({row("10", "x"), row("6", "f"), row("5", "e"), row("4", "d"), row("3", "c"),
                                     row("2", "b"), row("1", "a")}));
    const json l = levels();
    EXPECT_EQ(l[1]["title"], "Tb");
    EXPECT_EQ(l[5]["title"], "Tf");
    for (const auto& level : l) EXPECT_NE(level["title"], "Tx") << "rows after the sixth are not used";
}

TEST_F(Prelude, SetDataReplacesAndAMissingTableKeepsTheBuiltInRecords) {
    // A JSON string in place of the list stands for a table that cannot be read.
    putTable("prelude", json("broken"));
    const json l = levels();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0]["dramaid"], "351");
    EXPECT_EQ(l[0]["name"], "");
    EXPECT_EQ(l[0]["desc"], "点击开始战斗");
    // Records set this way are not padded to six: two go in and two are held.
    CEngine::setData("CDataPrelude",
                     json::array({{{"levelid", 1}, {"guideid", "g"}, {"name", "x"}}, {{"levelid", 1e12}}}));
    ASSERT_EQ(CEngine::getData("CDataPrelude").size(), 2u);
    EXPECT_EQ(CEngine::getData("CDataPrelude")[0]["guideid"], "g");
    // Converting a double beyond the range of int is undefined in C++, so 1e12 has to be limited
    // before it is stored as an int.
    EXPECT_EQ(CEngine::getData("CDataPrelude")[1]["levelid"], std::numeric_limits<int>::max()) << "held, not wrapped";
}

}  // namespace
