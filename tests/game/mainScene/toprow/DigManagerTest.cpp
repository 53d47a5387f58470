// The dig states of a record and the dig table's rows.
#include <gtest/gtest.h>

#include "game/module/dig/DigManager.h"
#include "game/support/GameTest.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// A record with status 0 is free whatever its remaintime. With status 1 it is digging while
// remaintime is above 0, and done when that is 0, negative or absent. Numeric strings count as
// numbers, so status "2" with remaintime "300000" is still digging. A null, an array, an empty
// object, a missing status or the status "x" is in no state at all, so "not digging" must not be
// read as "done" or "free".
TEST(DigManagerStates, EachRecordIsInAtMostOneState) {
    struct Case {
        json record;
        bool free, digging, done;
    };
    const std::vector<Case> cases = {
        {json{{"status", 0}, {"remaintime", 0}}, true, false, false},
        {json{{"status", 0}, {"remaintime", 5000}}, true, false, false},
        {json{{"status", "0"}}, true, false, false},
        {json{{"status", 1}, {"remaintime", 1}}, false, true, false},
        {json{{"status", "2"}, {"remaintime", "300000"}}, false, true, false},
        {json{{"status", 1}, {"remaintime", 0}}, false, false, true},
        {json{{"status", 1}, {"remaintime", -20}}, false, false, true},
        {json{{"status", 1}}, false, false, true},
        {json(nullptr), false, false, false},
        {json::object(), false, false, false},
        {json{{"remaintime", 100}}, false, false, false},
        {json{{"status", "x"}, {"remaintime", 0}}, false, false, false},
        {json::array({1, 2}), false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DigManager::isFree(c.record), c.free) << c.record.dump();
        EXPECT_EQ(DigManager::isDigging(c.record), c.digging) << c.record.dump();
        EXPECT_EQ(DigManager::isDone(c.record), c.done) << c.record.dump();
    }
}

class DigTable : public test::GameTest {};

TEST_F(DigTable, TheShippedTableGivesEachDiggersRow) {
    const json first = DigManager::getDigConfigInfo("1_1");
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(
        first,
        (json{
            {"digid", "1_1"}, {"chapter", "1"}, {"period", "5"}, {"energy", "8"}, {"coin", "2400"}, {"exp", "2400"}}));
    // Cells are strings even where they hold numbers, hence the quoted figures.
    const json last = DigManager::getDigConfigInfo("4_4");
    EXPECT_EQ(last.value("chapter", ""), "4");
    EXPECT_EQ(last.value("period", ""), "240");
    EXPECT_EQ(last.value("coin", ""), "14400");
    EXPECT_EQ(DigManager::getDigConfigInfo("3_2").value("exp", ""), "8000");
    // An id without a row gives null, not an empty object, and so does the empty id.
    for (const char* missing : {"5_1", "1_5", "", "1-1"})
        EXPECT_TRUE(DigManager::getDigConfigInfo(missing).is_null()) << missing;
}

TEST_F(DigTable, ATableThatIsNotAListGivesNothing) {
    // An object keyed by the very id asked for still finds nothing: rows are looked up in a list
    // by their digid.
    putTable("dig", json{{"1_1", {{"chapter", "1"}}}});
    EXPECT_TRUE(DigManager::getDigConfigInfo("1_1").is_null());
    // The bare string beside the row must not spoil the lookup of 9_9.
    putTable("dig", json::array({json{{"digid", "9_9"}, {"chapter", "9"}}, json("junk")}));
    EXPECT_EQ(DigManager::getDigConfigInfo("9_9").value("chapter", ""), "9");
}

}  // namespace
}  // namespace zentrove
