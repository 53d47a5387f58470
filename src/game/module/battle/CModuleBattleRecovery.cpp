/*
 * Looks for an unfinished duel and a waiting card award on the server, and opens the matching
 * module when one is found. The duel path runs from a delayed check through a request to a
 * question box, whose answer either enters the battle or gives the duel up. Entering starts both
 * checks, and bus events repeat them later: a reconnection or failed battle loading repeats the
 * duel check, a battle ending in error the award request. Timers and request replies go through
 * one guard, which is cancelled on exit.
 */
#include "game/module/battle/CModuleBattleRecovery.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/common/QuestionBox.h"

namespace zentrove {

namespace {
constexpr const char* BATTLE_MODULE = "CModuleBattle";
constexpr const char* GET_CARD_MODULE = "CModuleGetCard";
constexpr const char* ROUTE_GET_DUEL = "battle.battleHandler.getDuel";
constexpr const char* ROUTE_ESCAPE = "battle.battleHandler.escapeDuel";
constexpr const char* ROUTE_HAS_AWARD = "main.towerHandler.hasAward";
}  // namespace

CModuleBattleRecovery::CModuleBattleRecovery() : CModuleBase(NAME) {}

CModuleBattleRecovery::~CModuleBattleRecovery() { _stop(); }

void CModuleBattleRecovery::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A second enter without an exit between adds no second set of listeners, so one event still
    // starts one check; the two checks below run on every enter.
    if (_listening.empty()) {
        auto& bus = CEventBus::sharedBus();
        _listening.listen(bus, CEventConsts::KEvent_Battle_Loading_Fail, [this] { _onReconnectServer(); });
        _listening.listen(bus, CEventConsts::KReconnectedToServer, [this] { _onReconnectServer(); });
        // After a battle error the award is asked for at once, without the delay that
        // checkCardAward adds.
        _listening.listen(bus, CEventConsts::KEvent_Battle_End_Error, [this] { _requestAward(); });
    }
    checkBattle();
    checkCardAward();
}

void CModuleBattleRecovery::onExit(const Params& params) {
    _stop();
    CModuleBase::onExit(params);
}

void CModuleBattleRecovery::_stop() {
    _listening.clear();
    _entry.cancelAll();
}

// True only when the battle module exists and is entered; a module that is registered but not
// entered does not count.
bool CModuleBattleRecovery::battleRunning() {
    auto* battle = CEngine::sharedEngine().moduleManager().getModule(BATTLE_MODULE);
    return battle && battle->isEnter();
}

void CModuleBattleRecovery::_onReconnectServer() { checkBattle(); }

void CModuleBattleRecovery::checkBattle() {
    // A running battle reloads its own duel.
    if (battleRunning()) return;
    // The state is tested again when the timer fires, because a battle can start during the wait:
    // with a check at 0 ms and a battle entered at 400 ms, nothing is sent at 1000 ms.
    _entry.after(CHECK_DELAY_MS, [this] {
        if (battleRunning()) return;
        _requestDuel();
    });
}

void CModuleBattleRecovery::_requestDuel() {
    CRemoteCall::o().request(ROUTE_GET_DUEL, Json::object(),
                             _entry.wrap([this](const Json& reply) { _onDuelReply(reply); }));
}

void CModuleBattleRecovery::_onDuelReply(const Json& reply) {
    // An error reply or one without a duel object ends the check silently; the next event or enter
    // tries again.
    if (!reply.is_object() || reply.contains("errcode")) return;
    const auto& duel = TableValue::cell(reply, "duel");
    if (!duel.is_object()) return;
    // A duel without a readable battleType passes this test and is still offered.
    const auto type = TableValue::number(TableValue::cell(duel, "battleType"));
    // Training battles are never resumed.
    if (type && TableValue::wholeInt(*type) == CBattleConsts::Battle_Type::GuideLevel) return;
    // Third test of the same condition, since a battle may also have started while the request was
    // under way.
    if (battleRunning()) return;
    QuestionBox::popWithData(
        QUESTION,
        [] {
            // The overlay covers the battle's entry only: the battle's loading holds a wait of its own, so ours
            // ends here or the overlay would outlive the loading and block the screen.
            LoadingHold wait = LoadingHold::enter();
            CEngine::enterModule(BATTLE_MODULE, Json{{"recovery", true}});
            wait.exit();
        },
        [] { CRemoteCall::o().request(ROUTE_ESCAPE, Json::object(), [](const Json&) {}); });
}

void CModuleBattleRecovery::checkCardAward() {
    _entry.after(CHECK_DELAY_MS, [this] { _requestAward(); });
}

void CModuleBattleRecovery::_requestAward() {
    CRemoteCall::o().request(ROUTE_HAS_AWARD, Json::object(), _entry.wrap([](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        const auto& has = TableValue::cell(reply, "hasAward");
        // Only a JSON boolean true opens the module; a 1 or a "true" string counts as no award.
        if (has.is_boolean() && has.get<bool>()) CEngine::enterModule(GET_CARD_MODULE);
    }));
}

}  // namespace zentrove
