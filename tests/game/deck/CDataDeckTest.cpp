/*
 * Drives the CDataDeck module against a scripted server: entering sends one request for the decks,
 * and the reply or a later push replaces what is stored. Replies and pushes count only while the
 * visit that asked for them lasts, so the tests enter and exit in a deliberate order. After each
 * message the loop is advanced before the store is read.
 */
#include <gtest/gtest.h>

#include "game/card/CardModules.h"
#include "game/data/deck/CDataDeck.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using DataDeck = test::CardModules;

// The second deck carries its content as the text "[]", so the module has to accept both an array
// and a string holding one.
json decks(std::initializer_list<int> firstDeck) {
    return json::array({{{"uid", 7}, {"deckid", 1}, {"isdefault", true}, {"deckcontent", json(firstDeck)}},
                        {{"uid", 7}, {"deckid", 2}, {"isdefault", false}, {"deckcontent", "[]"}}});
}

TEST_F(DataDeck, FetchesOnEnterAndFollowsThePush) {
    CEngine::enterDataModule("CDataDeck");
    ASSERT_EQ(srv->sent().size(), 1u);
    EXPECT_EQ(srv->sent()[0].route, "main.deckHandler.getAllDecks");
    EXPECT_EQ(srv->sent()[0].msg, json::object());
    ASSERT_TRUE(srv->reply("main.deckHandler.getAllDecks", json{{"alldecks", decks({12, 15})}}));
    advance(1);
    auto stored = CEngine::getData("CDataDeck");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0], json({{"uid", 7}, {"deckid", 1}, {"isdefault", true}, {"deckcontent", {12, 15}}}));
    // The text "[]" has been parsed into a real array by the time it is stored.
    EXPECT_EQ(stored[1]["deckcontent"], json::array());

    srv->push("onRemoteUserDeckChanged", json{{"alldecks", decks({15, 20, 21})}});
    advance(1);
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({15, 20, 21}));

    // A push without alldecks must not be taken for an empty list of decks.
    srv->push("onRemoteUserDeckChanged", json{{"something", 1}});
    advance(1);
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({15, 20, 21})) << "no decks, no change";

    CEngine::exitDataModule("CDataDeck");
    srv->push("onRemoteUserDeckChanged", json{{"alldecks", decks({1})}});
    advance(1);
    // Leaving keeps the stored decks readable; only the listening ends.
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({15, 20, 21}))
        << "after exit the push is not heard";
}

TEST_F(DataDeck, AnErrorReplyKeepsTheDecksAndALateReplyIsDropped) {
    CEngine::enterDataModule("CDataDeck");
    srv->reply("main.deckHandler.getAllDecks", json{{"alldecks", decks({3})}});
    advance(1);
    CEngine::exitDataModule("CDataDeck");
    CEngine::enterDataModule("CDataDeck");  // a new visit starts empty and asks again
    EXPECT_EQ(CEngine::getData("CDataDeck"), json::array());
    // An error reply stores nothing, so the list stays as empty as the new visit made it.
    srv->reply("main.deckHandler.getAllDecks", json{{"errcode", 500}, {"errmsg", "busy"}});
    advance(1);
    EXPECT_EQ(CEngine::getData("CDataDeck"), json::array());
    CEngine::setData("CDataDeck", decks({4, 5}));
    // Setting null is ignored and the decks of the line before stay.
    CEngine::setData("CDataDeck", nullptr);
    EXPECT_EQ(CEngine::getData("CDataDeck")[0]["deckcontent"], json({4, 5}));

    CEngine::exitDataModule("CDataDeck");
    CEngine::enterDataModule("CDataDeck");
    CEngine::exitDataModule("CDataDeck");
    // The request was sent by a visit that is already over, so its reply must not fill the store
    // with deck 9's card.
    srv->reply("main.deckHandler.getAllDecks", json{{"alldecks", decks({9})}});
    advance(1);
    EXPECT_EQ(CEngine::getData("CDataDeck"), json::array()) << "the reply of a visit that ended";
}

TEST_F(DataDeck, StoredDecksAreCopiesOfTheGivenOnes) {
    auto* module = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck");
    ASSERT_NE(module, nullptr);
    std::vector<DeckData> given{DeckData(json{{"deckid", 1}, {"deckcontent", {1, 2}}})};
    module->setDecks(&given);
    // Changing the caller's vector after the call shows that the module holds its own copy, json
    // content included.
    given[0].deckcontent.push_back(3);
    EXPECT_EQ(module->decks()[0].deckcontent, json({1, 2}));
    module->setDecks(nullptr);
    // A null pointer leaves the one stored deck in place.
    EXPECT_EQ(module->decks().size(), 1u);
}

}  // namespace
}  // namespace zentrove
