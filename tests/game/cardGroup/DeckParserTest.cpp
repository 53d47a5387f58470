/*
 * Checks how deck items become DeckData records and how the order ids in a deck then turn into
 * cards. Parsing comes first and leaves the ids in deckcontent; a second step matches them against
 * owned cards, which come either from a UserCardsParser the DeckParser was given beforehand or
 * straight from a card list. Resolving whole decks yields clones, while resolving a single deck
 * yields the owned records themselves. Tests that need owned cards run on the card table fixture,
 * the others parse plain JSON.
 */
#include <gtest/gtest.h>

#include "game/card/CardTables.h"
#include "game/module/cardGroup/DeckParser.h"

namespace zentrove {
namespace {

using json = zentrove::Json;
using Decks = test::CardTables;

// Each card shares card id 2021 and brings no stats, so its values come from the card table and
// the caller must run on that fixture. Only the order ids tell the cards apart.
std::shared_ptr<UserCardsParser> owned(std::initializer_list<int> orderIds) {
    json cards = json::array();
    for (int id : orderIds) cards.push_back({{"cardorderid", id}, {"cardid", 2021}});
    auto parser = std::make_shared<UserCardsParser>();
    parser->initWithData(json{{"allcards", cards}});
    return parser;
}

std::vector<double> orderIds(const DeckData& deck) {
    std::vector<double> ids;
    for (const auto& c : deck.cards) ids.push_back(c->cardOrderId);
    return ids;
}

TEST(DeckItems, ContentMayBeAListOrTheTextOfOne) {
    DeckData fromText(json{{"uid", 7}, {"deckid", 2}, {"isdefault", 1}, {"deckcontent", "[12,15]"}});
    EXPECT_EQ(fromText.deckcontent, json({12, 15}));
    EXPECT_EQ(fromText.deckId, 2);
    EXPECT_TRUE(fromText.isDefault);
    DeckData fromList(json{{"uid", 7}, {"deckid", 1}, {"isdefault", false}, {"deckcontent", {3, 4}}});
    EXPECT_EQ(fromList.deckcontent, json({3, 4}));
    EXPECT_FALSE(fromList.isDefault);
    // Text that breaks off in the middle gives an empty list instead of an exception.
    DeckData broken(json{{"deckid", 3}, {"deckcontent", "[12,"}});
    EXPECT_EQ(broken.deckcontent, json::array());
}

TEST(DeckItems, HugeNumbersFromTheServerStayNumbers) {
    const DeckData deck(json{{"uid", 1e20}, {"deckid", 1e300}, {"deckcontent", "[]"}});
    const auto item = deck.toJson();
    // 1e20 lies beyond the range of a 64-bit integer, so an id forced through one on its way back
    // to JSON would not compare equal here.
    EXPECT_EQ(item["uid"], 1e20);
    EXPECT_EQ(item["deckid"], 1e300);
    EXPECT_EQ(DeckData(json{{"deckid", 3}}).toJson()["deckid"], 3);
}

TEST(DeckItems, ParserGivesNoneForAnErrorOrAnEmptyList) {
    DeckParser parser;
    EXPECT_EQ(parser.initWithData(json{{"errcode", 500}, {"errmsg", "x"}}), nullptr);
    EXPECT_EQ(parser.initWithData(json{{"alldecks", json::array()}}), nullptr);
    EXPECT_EQ(parser.initWithData(json("no")), nullptr);
    const auto* decks = parser.initWithData(
        json{{"alldecks", json::array({{{"deckid", 1}, {"deckcontent", {1}}}, {{"deckid", 2}, {"deckcontent", {}}}})}});
    ASSERT_NE(decks, nullptr);
    EXPECT_EQ(decks->size(), 2u);
    // The second reply adds its one deck to the two already held, which makes 3.
    parser.initWithData(json{{"alldecks", json::array({{{"deckid", 3}}})}});
    EXPECT_EQ(parser.decks().size(), 3u) << "decks accumulate like cards";
}

TEST_F(Decks, ResolvingClonesOwnedCardsSkipsTheRestAndEmptiesThePreviousResult) {
    DeckParser parser;
    const auto* decks = parser.initWithData(json{
        {"alldecks", json::array({{{"uid", 7}, {"deckid", 1}, {"isdefault", true}, {"deckcontent", {12, 99, 15}}},
                                  {{"uid", 7}, {"deckid", 2}, {"isdefault", false}, {"deckcontent", "[\"15\"]"}}})}});
    ASSERT_NE(decks, nullptr);
    EXPECT_FALSE(parser._convertToUserCardWithParser(*decks).has_value()) << "no parser remembered";

    const auto cards = owned({12, 15});
    parser._configAllUserCardsParser(cards);
    // Id 99 has no owned card and drops out, so {12, 99, 15} resolves to 12 and 15 in deck order.
    // The second deck lists its id as the text "15" and still finds card 15.
    std::vector<DeckData> previous = *parser._convertToUserCardWithParser(*decks);
    ASSERT_EQ(previous.size(), 2u);
    EXPECT_EQ(orderIds(previous[0]), (std::vector<double>{12, 15}));
    EXPECT_EQ(orderIds(previous[1]), (std::vector<double>{15})) << "order ids compare as numbers";
    EXPECT_TRUE(previous[0].isDefault);
    EXPECT_NE(previous[0].cards[0].get(), cards->cards()[0].get()) << "clones, not the owned records";

    const auto again = parser._convertToUserCardWithParser(*decks, &previous);
    EXPECT_TRUE(previous.empty()) << "the previous result is emptied in place";
    ASSERT_EQ(again->size(), 2u);

    const auto direct = DeckParser::_convertToUserCardWithAllCards(cards->cards(), *decks);
    EXPECT_EQ(orderIds(direct[0]), (std::vector<double>{12, 15}));
}

TEST_F(Decks, OrderIdsBeyondAnyIntegerMatchNoOwnedCard) {
    // An owned card 0 is there on purpose: an oversized id that collapsed to zero during
    // conversion would wrongly match it, and the result would no longer be just 12.
    const auto cards = owned({0, 12});
    DeckParser parser;
    const auto* decks = parser.initWithData(
        json{{"alldecks", json::array({{{"deckid", 1}, {"deckcontent", {1e19, -1e19, "1e19", 12}}}})}});
    ASSERT_NE(decks, nullptr);
    const auto direct = DeckParser::_convertToUserCardWithAllCards(cards->cards(), *decks);
    ASSERT_EQ(direct.size(), 1u);
    EXPECT_EQ(orderIds(direct[0]), (std::vector<double>{12}));
    parser._configAllUserCardsParser(cards);
    EXPECT_EQ(orderIds(parser._convertToUserCardWithParser(*decks)->at(0)), (std::vector<double>{12}));
}

TEST_F(Decks, ResolvingOneDeckGivesTheOwnedRecordsThemselves) {
    const auto cards = owned({12, 15, 20});
    // The content holds clones in the order 20, 12, so pointers cannot match. The result must
    // follow the content's order and still hand back the owned records.
    const DeckParser::Cards content = {cards->cards()[2]->clone(), cards->cards()[0]->clone()};
    DeckParser::Cards previous = {cards->cards()[1]};
    const auto out = DeckParser::_convertToUserCardWithAllCardsBySingleDeck(cards->cards(), content, &previous);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].get(), cards->cards()[2].get());
    EXPECT_EQ(out[1].get(), cards->cards()[0].get());
    EXPECT_TRUE(previous.empty());
}

}  // namespace
}  // namespace zentrove
