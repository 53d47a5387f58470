/*
 * Plays for the own side: a start-choose event or startEntrust() sets one wait, its end checks
 * whose turn it is, and on the own turn a proposal goes to the screen's startFight(). Off turn it
 * checks again every RECHECK_DELAY_MS. At most one wait is pending at a time, and _timer tells
 * whether there is one.
 */
#include "game/ui/battle/controller/EntrustController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/object/BattleRandom.h"
#include "game/ui/battle/object/Duel.h"

namespace zentrove {

EntrustController::~EntrustController() { stopEntrust(); }

void EntrustController::startEntrust(BattleView* battleView) {
    // stopEntrust() is final for this object: nothing here clears _stopped, so a later start does
    // nothing.
    if (_stopped) return;
    if (battleView) {
        auto owned = battleView->weak_from_this().lock();
        _battleView = std::static_pointer_cast<BattleView>(owned);
    }
    // A repeated start keeps the existing subscription, so one event does not arrive twice.
    if (!_startChoose.active())
        _startChoose = platform::Subscription(CEventBus::sharedBus(), CEventConsts::KBattlePlayerStartChoose,
                                              platform::listener([this] { _onStartChoose(TRIGGER_DELAY_MS); }));
    _onStartChoose(0);
}

void EntrustController::stopEntrust() {
    _stopped = true;
    _timer = 0;
    _startChoose.reset();
    _timers.cancelAll();
}

void EntrustController::_onStartChoose(double delay) {
    // A pending wait absorbs further events; the event's 500 ms do not shorten or extend a recheck
    // already under way.
    if (_stopped || _timer != 0) return;
    _timer = _timers.after(delay, [this] { _onTimer(); });
}

void EntrustController::_onTimer() {
    // Cleared first, or the next start-choose event would be taken for a duplicate and ignored.
    _timer = 0;
    const auto duel = CDataModuleDuel::current();
    const auto round = duel ? duel->getCurrentRound() : nullptr;
    if (round && round->isMyTurn()) {
        _choose();
        return;
    }
    // Also reached without a duel or a round, so the polling goes on until one appears or
    // stopEntrust() is called.
    _timer = _timers.after(RECHECK_DELAY_MS, [this] { _onTimer(); });
}

EntrustController::Proposal EntrustController::propose() {
    Proposal out;
    const auto duel = CDataModuleDuel::current();
    const auto me = duel ? duel->myself() : nullptr;
    if (!me) return out;
    const auto& cards = me->cardList();
    std::vector<int> unused;
    for (size_t i = 0; i < cards.size(); ++i) {
        if (cards[i] && !cards[i]->used()) unused.push_back(static_cast<int>(i));
    }
    if (unused.empty()) {
        // Drawing again would never end.
        CToolLog::o().warn("[EntrustController] no unused card is left; nothing is chosen");
        return out;
    }
    // Draw slots of the whole list until one holds an unused card. The bound only
    // matters for a source that keeps returning the same used slot.
    const auto slots = static_cast<double>(cards.size());
    for (int attempt = 0; attempt < MAX_SLOT_DRAWS && out.cardIndex < 0; ++attempt) {
        // With 10 cards a draw of 0.37 gives slot 3. The min keeps a draw of exactly 1 on the last
        // slot instead of one past the end.
        const auto slot = std::min(static_cast<size_t>(std::floor(BattleRandom::next() * slots)), cards.size() - 1);
        if (cards[slot] && !cards[slot]->used()) out.cardIndex = static_cast<int>(slot);
    }
    if (out.cardIndex < 0) out.cardIndex = unused.front();

    const int length = static_cast<int>(cards.size());
    const int current = duel->currentRound();
    const int remain = me->remainSoldierNum();
    if (current >= length) {
        out.soldierNum = remain;  // the last round takes them all
        return out;
    }
    const int cardsLeft = std::max(1, length - current + 1);
    const double offset = BattleRandom::next() * 2.0 - 1.0;
    // An even share, shifted by up to one and rounded to nearest. In round 4 of 10 with 50
    // soldiers, 7 cards are left and the share is about 7.14; an offset of 0.4 gives 8, one of
    // -0.8 gives 6. The clamp keeps the count between 0 and what remains.
    int soldiers = static_cast<int>(std::floor(static_cast<double>(remain) / cardsLeft + offset + 0.5));
    soldiers = std::clamp(soldiers, 0, remain);
    out.soldierNum = soldiers;
    return out;
}

void EntrustController::_choose() {
    auto view = _battleView.lock();
    if (!view) return;
    const Proposal p = propose();
    // No wait is set again from here; the next try comes with the next start-choose event.
    if (p.cardIndex < 0) return;
    view->startFight(p.soldierNum, p.cardIndex, false, false);
}

}  // namespace zentrove
