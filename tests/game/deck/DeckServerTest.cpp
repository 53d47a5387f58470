// Owned cards and decks against the simulated server over real TCP.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/card/CardTables.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/userCards/CDataCards.h"
#include "game/module/cardGroup/DeckParser.h"
#include "game/module/cardGroup/UserCardsParser.h"

namespace zentrove {
namespace {

using json = zentrove::Json;

// The server, its state and the connection are real here, so results arrive later and tests wait
// for them with waitFor instead of advancing a clock.
class DeckServerTest : public test::CardTables {
protected:
    // One server serves the whole suite; the tests are kept apart by their player ids alone.
    static void SetUpTestSuite() { startSharedServer(); }
    void SetUp() override {
        CardTables::SetUp();
        // A fatal failure in the base setup only returns from that function, so it has to be
        // checked before going on to enter.
        if (HasFatalFailure()) return;
        // Each test plays a new player, so the server's state starts afresh.
        static std::atomic<int> next{7100};
        uid = next++;
        // The login must succeed first, as the requests in the tests are answered for this player.
        ASSERT_EQ(enter(uid)["code"], 200);
    }

    // Fetches the player's cards and parses them. A failed parse is reported but the parser is
    // still returned, so callers check its cards themselves.
    std::shared_ptr<UserCardsParser> allCards() {
        const auto reply = ask("main.cardHandler.getAllCards", json::object());
        EXPECT_EQ(reply["cardcap"], 60);
        auto parser = std::make_shared<UserCardsParser>();
        EXPECT_NE(parser->initWithData(reply), nullptr);
        return parser;
    }

    CDataDeck& decks() { return *CEngine::sharedEngine().dataManager().getDataModuleAs<CDataDeck>("CDataDeck"); }

    int uid = 0;
};

TEST_F(DeckServerTest, ANewPlayerOwnsStarterCardsThatAgreeWithTheTables) {
    const auto parser = allCards();
    const auto& cards = parser->cards();
    ASSERT_EQ(cards.size(), 13u);
    int heroes = 0;
    for (const auto& card : cards) {
        EXPECT_EQ(card->uid, uid);
        // The hero card is checked apart from the others and then skipped, because the table
        // lookup below is meant for ordinary cards only.
        if (card->isHeroCard) {
            ++heroes;
            EXPECT_EQ(card->gskilleffecttype, 3) << "the hero's faction row gives its race skill";
            EXPECT_EQ(card->headpic, "card_head_101_1.png");
            continue;
        }
        const auto* row = CardDataManager::getCardBaseInfoByCardID(static_cast<int>(card->cardId));
        ASSERT_NE(row, nullptr) << card->cardId;
        // The table holds its numbers as text, so they are converted before being compared with
        // the card.
        EXPECT_EQ(card->level, std::stod((*row)["level"].get<std::string>())) << card->cardId;
        EXPECT_EQ(card->power, std::stod((*row)["power"].get<std::string>())) << card->cardId;
        EXPECT_FALSE(card->cardtypeArr.empty());
    }
    EXPECT_EQ(heroes, 1);
}

TEST_F(DeckServerTest, DecksAreFetchedOnEnterAndResolveAgainstTheOwnedCards) {
    CEngine::enterDataModule("CDataDeck");
    // Entering only sends the request; the decks are there once the reply has come over the
    // socket.
    ASSERT_TRUE(waitFor([&] { return !decks().decks().empty(); }));
    ASSERT_EQ(decks().decks().size(), 4u);
    EXPECT_TRUE(decks().decks()[0].isDefault);
    EXPECT_EQ(decks().decks()[0].deckcontent.size(), 8u);

    DeckParser deckParser;
    // The owned cards have to be set before converting, because a deck lists only ids and these
    // are resolved against them.
    deckParser._configAllUserCardsParser(allCards());
    const auto resolved = deckParser._convertToUserCardWithParser(decks().decks());
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ((*resolved)[0].cards.size(), 8u) << "every card of the default deck is owned";
    // The second deck of a new player holds no cards, so it resolves to an empty list rather than
    // failing the whole conversion.
    EXPECT_TRUE((*resolved)[1].cards.empty());

    CEngine::enterDataModule("CDataCards");
    std::vector<json> heard;
    // The listener is kept in a local, so it stays alive while the cards are set below.
    auto l = platform::listener([&](platform::Event& e) { heard.push_back(e.data()); });
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserAllCards, l);
    CEngine::sharedEngine()
        .dataManager()
        .getDataModuleAs<CDataCards>("CDataCards")
        ->setCards(deckParser._convertToUserCardWithParser(decks().decks())->at(0).cards);
    // Setting the cards raises the event once, with the whole list of 8 as its data.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].size(), 8u);
}

TEST_F(DeckServerTest, ChangingADeckPushesTheNewDecks) {
    CEngine::enterDataModule("CDataDeck");
    ASSERT_TRUE(waitFor([&] { return !decks().decks().empty(); }));
    const auto cards = allCards();
    json content = json::array();
    // A deck is made of cardOrderId values, which name the owned cards, not of the cardId used for
    // table lookups.
    for (int i = 0; i < 3; ++i) content.push_back(cards->cards()[i]->cardOrderId);

    const auto reply = ask("main.deckHandler.setDeck", json{{"deckid", 2}, {"deckcontent", content}});
    EXPECT_EQ(reply["status"], "ok");
    DeckParser parser;
    ASSERT_NE(parser.initWithData(reply), nullptr);
    EXPECT_EQ(parser.decks()[1].deckcontent, content);
    // The module learns of it from the push alone.
    ASSERT_TRUE(waitFor([&] { return decks().decks()[1].deckcontent == content; }));

    // The player owns no card 999999, so the server refuses; asking again shows that the refused
    // change left the deck as it was.
    const auto refused = ask("main.deckHandler.setDeck", json{{"deckid", 2}, {"deckcontent", {999999}}});
    EXPECT_TRUE(refused.contains("errcode"));
    EXPECT_EQ(ask("main.deckHandler.getAllDecks", json::object())["alldecks"][1]["deckcontent"], content);
    // An empty content is no excuse for an unknown deck: id 9 is refused too.
    EXPECT_TRUE(
        ask("main.deckHandler.setDeck", json{{"deckid", 9}, {"deckcontent", json::array()}}).contains("errcode"));
}

}  // namespace
}  // namespace zentrove
