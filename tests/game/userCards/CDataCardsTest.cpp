/*
 * Checks the data module that holds the player's cards: when its list exists, what it stores and
 * when it announces a change. The module must be entered before data is set or read; leaving it
 * drops the list, and reading it then gives null. Data is set either as JSON through the engine or
 * as typed cards on the module itself, and in both cases what is stored is separate from what was
 * given.
 */
#include <gtest/gtest.h>

#include "engine/event/CEventConsts.h"
#include "game/card/CardModules.h"
#include "game/data/userCards/CDataCards.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using DataCards = test::CardModules;

// The first record leaves out awaken and level on purpose, so the tests can see the defaults being
// filled in.
json twoCards() {
    return json::array({{{"uid", 7}, {"cardorderid", 1}, {"cardid", 2021}},
                        {{"uid", 7}, {"cardorderid", 2}, {"cardid", 2031}, {"awaken", 0}, {"level", 1}}});
}

TEST_F(DataCards, HoldsNoListOutsideItsVisit) {
    EXPECT_TRUE(CEngine::getData("CDataCards").is_null());
    CEngine::enterDataModule("CDataCards");
    // An entered module without cards gives an empty list, which callers can tell from the null of
    // a module that isn't entered.
    EXPECT_EQ(CEngine::getData("CDataCards"), json::array());
    CEngine::setData("CDataCards", twoCards(), false);
    CEngine::exitDataModule("CDataCards");
    EXPECT_TRUE(CEngine::getData("CDataCards").is_null());
    CEngine::enterDataModule("CDataCards");
    EXPECT_EQ(CEngine::getData("CDataCards"), json::array()) << "a new visit starts empty";
}

TEST_F(DataCards, StoresClonesAndAnnouncesUnlessToldNotTo) {
    CEngine::enterDataModule("CDataCards");
    hear(CDataEventConsts::KDataUserAllCards);
    CEngine::setData("CDataCards", twoCards(), false);
    EXPECT_TRUE(heard.empty());
    const auto stored = CEngine::getData("CDataCards");
    ASSERT_EQ(stored.size(), 2u);
    // The record given has neither a level nor a power: the level defaults to 1 and the power is
    // worked out for the card.
    EXPECT_EQ(stored[0]["level"], 1);
    EXPECT_EQ(stored[0]["power"], 260);

    CEngine::setData("CDataCards", twoCards());  // no announce argument: announces
    ASSERT_EQ(heard.size(), 1u);
    // The event carries the list as stored, with the filled-in fields, not the records passed in.
    EXPECT_EQ(heard[0], stored);
    CEngine::setData("CDataCards", twoCards(), true);
    EXPECT_EQ(heard.size(), 2u);

    CEngine::setData("CDataCards", nullptr);
    EXPECT_EQ(heard.size(), 2u) << "null changes nothing and says nothing";
    CEngine::setData("CDataCards", "not a list");
    ASSERT_EQ(heard.size(), 3u) << "another value announces the unchanged list";
    EXPECT_EQ(heard[2], stored);
}

TEST_F(DataCards, TheTypedListHoldsCopiesOfWhatWasGiven) {
    CEngine::enterDataModule("CDataCards");
    auto* module = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataCards>("CDataCards");
    ASSERT_NE(module, nullptr);
    auto original = std::make_shared<UserCardData>(json{{"cardorderid", 9}, {"cardid", 2051}});
    module->setCards({original}, false);
    ASSERT_EQ(module->cards()->size(), 1u);
    // Different pointers: the module made its own card, so the change to the original below must
    // not reach it.
    EXPECT_NE((*module->cards())[0].get(), original.get());
    original->level = 99;
    EXPECT_EQ((*module->cards())[0]->level, 1);
}

}  // namespace
}  // namespace zentrove
