/*
 * Checks how the game's configuration tables are read: levels from the shipped rows, on/off
 * switches from the dictionary, and faction packages picked out of a dictionary by the form of
 * their keys. Missing entries must give an empty result or false and never an error. The switch
 * test replaces the dictionary through the fixture, while the package test hands its own object
 * straight to the function.
 */
#include <gtest/gtest.h>

#include "game/data/xdata/XDataTable.h"
#include "game/support/StoryGameTest.h"

using namespace zentrove;
using json = zentrove::Json;

namespace {

using XData = test::StoryGameTest;

TEST_F(XData, ShippedLevelsByPositionAndById) {
    const json rows = XDataTable::rows();
    EXPECT_EQ(XDataTable::levelAt(rows, 2), 12);
    EXPECT_EQ(XDataTable::levelAt(rows, 4), 10);
    EXPECT_EQ(XDataTable::levelAt(rows, 5), 20);
    EXPECT_EQ(XDataTable::levelAt(rows, 6), 15);
    EXPECT_EQ(XDataTable::levelOf(rows, "fragA"), 8);
    EXPECT_EQ(XDataTable::levelOf(rows, "fragS"), 15);
    EXPECT_EQ(XDataTable::levelOf(rows, "arenaUnlock"), 15);
    // An unknown position or id gives no value at all, so a caller can tell it from a real level
    // of 0.
    EXPECT_EQ(XDataTable::levelAt(rows, 99), std::nullopt);
    EXPECT_EQ(XDataTable::levelOf(rows, "nothing"), std::nullopt);
}

TEST_F(XData, SwitchesOfTheDictionaryWithTheirTypes) {
    // The demo game shows a new player its whole opening.
    for (const char* shipped : {"water_di_da", "eye_open", "pig_speak"})
        EXPECT_TRUE(XDataTable::dicFlag(shipped)) << shipped;
    putTable("xdataDic", json{{"t", true},
                              {"f", false},
                              {"one", 1},
                              {"zero", 0},
                              {"s1", "1"},
                              {"s0", "0"},
                              {"sf", "false"},
                              {"st", "true"},
                              {"empty", ""},
                              {"obj", json::object()}});
    for (const char* on : {"t", "one", "s1", "st"}) EXPECT_TRUE(XDataTable::dicFlag(on)) << on;
    // A non-empty string is not enough to be on: "0" and "false" count as off, and so does an
    // object.
    for (const char* off : {"f", "zero", "s0", "sf", "empty", "obj", "missing"})
        EXPECT_FALSE(XDataTable::dicFlag(off)) << off;
}

TEST_F(XData, FactionPackagesByKeyPattern) {
    // Kept are 10131, 10134 and the ten-digit 1013110132, whose level "5" is text. Dropped are
    // 10141, the short 1013, the key ending in _levelx and the level "x".
    const json dic = {{"package_10131_level", 11},      {"package_10131_desc", "a"},  {"package_1013110132_level", "5"},
                      {"package_1013110132_desc", "b"}, {"package_10141_level", 11},  {"package_1013_level", 11},
                      {"package_10131_levelx", 11},     {"package_10133_level", "x"}, {"package_10134_level", 7}};
    const auto unlocks = XDataTable::packageUnlocks(dic);
    std::vector<std::string> keys;
    for (const auto& u : unlocks) keys.push_back(u.key);
    // The result is in text order, where the digit 1 sorts before the underscore, so the longer id
    // comes first.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"package_1013110132_level", "package_10131_level", "package_10134_level"}));
    EXPECT_EQ(unlocks[0].level, 5);
    EXPECT_EQ(unlocks[0].desc, "b");
    EXPECT_EQ(unlocks[2].desc, "") << "a package without its text";
}

}  // namespace
