#include "game/engine/GameClasses.h"

#include "engine/module/CClassTable.h"
#include "game/data/deck/CDataDeck.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/userCards/CDataCards.h"

namespace zentrove::game {

namespace {
template <class T>
void add(const char* className) {
    CClassTable::o().add(moduleClass<T>(className));
}
}  // namespace

// One block per area, so areas add their classes without touching each other's lines.
void addGameClasses() {
    // data: cards, decks, hero card
    add<CDataDeck>("CDataDeck");
    add<CDataCards>("CDataCards");
    add<CHeroCard>("CHeroCard");

    // data: account, level, VIP, login, settings, device, other modules

    // data: story, prelude, event log, card statistics

}

}  // namespace zentrove::game
