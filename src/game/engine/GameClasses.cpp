#include "game/engine/GameClasses.h"

#include "engine/module/CClassTable.h"
#include "game/data/eventLog/CDataCardStatistics.h"
#include "game/data/eventLog/CDataEventLog.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/data/story/CDataStory.h"
#include "game/data/story/CDataStoryProgress.h"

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

    // data: account, level, VIP, login, settings, device, other modules

    // data: story, prelude, event log, card statistics
    add<CDataStory>("CDataStory");
    add<CDataStoryProgress>("CDataStoryProgress");
    add<CDataPrelude>("CDataPrelude");
    add<CDataEventLog>("CDataEventLog");
    add<CDataCardStatistics>("CDataCardStatistics");

}

}  // namespace zentrove::game
