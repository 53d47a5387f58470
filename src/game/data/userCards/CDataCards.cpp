/*
 * Holds the cards as objects and turns them back into records for getData and for the event. The
 * list is absent outside init and destroy unless a setter fills it, which differs from an empty
 * list.
 */
#include "game/data/userCards/CDataCards.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"

namespace zentrove {

void CDataCards::onInit(const Params& params) {
    CDataModuleBase::onInit(params);
    _cards.emplace();
}

void CDataCards::onDestroy(const Params& params) {
    _cards.reset();
    CDataModuleBase::onDestroy(params);
}

Json CDataCards::getData(const Params&) {
    if (!_cards) return nullptr;
    auto out = Json::array();
    for (const auto& card : *_cards) out.push_back(card->generateCardData());
    return out;
}

void CDataCards::setData(const Json& data, const Params& params) {
    if (data.is_null()) return;
    if (data.is_array()) {
        // Filled apart and moved in at the end, so a record that throws leaves the old list whole.
        Cards cards;
        for (const auto& record : data) cards.push_back(std::make_shared<UserCardData>(record));
        _cards = std::move(cards);
    }
    if (!(params.is_boolean() && params.get<bool>() == false)) announce();
}

void CDataCards::setCards(const Cards& cards, bool announceIt) {
    // Cloning into a separate list lets a caller pass the stored list itself; null entries are
    // dropped.
    Cards clones;
    for (const auto& card : cards)
        if (card) clones.push_back(card->clone());
    _cards = std::move(clones);
    if (announceIt) announce();
}

void CDataCards::announce() {
    CEventBus::sharedBus().dispatchEventWith(CDataEventConsts::KDataUserAllCards, false, getData());
}

}  // namespace zentrove
