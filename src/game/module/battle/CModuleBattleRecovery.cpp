#include "game/module/battle/CModuleBattleRecovery.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/common/QuestionBox.h"
#include "platform/Runtime.h"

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
    if (!_listening) {
        _listening = true;
        auto& bus = CEventBus::sharedBus();
        _onReconnect = platform::listener([this] { _onReconnectServer(); });
        _onEndError = platform::listener([this] { _requestAward(); });
        bus.addEventListener(CEventConsts::KEvent_Battle_Loading_Fail, _onReconnect);
        bus.addEventListener(CEventConsts::KReconnectedToServer, _onReconnect);
        bus.addEventListener(CEventConsts::KEvent_Battle_End_Error, _onEndError);
    }
    checkBattle();
    checkCardAward();
}

void CModuleBattleRecovery::onExit(const Params& params) {
    _stop();
    CModuleBase::onExit(params);
}

void CModuleBattleRecovery::_stop() {
    if (_listening) {
        _listening = false;
        auto& bus = CEventBus::sharedBus();
        bus.removeEventListener(CEventConsts::KEvent_Battle_Loading_Fail, _onReconnect);
        bus.removeEventListener(CEventConsts::KReconnectedToServer, _onReconnect);
        bus.removeEventListener(CEventConsts::KEvent_Battle_End_Error, _onEndError);
    }
    if (auto* rt = platform::Runtime::current()) {
        for (auto id : _timers) rt->timers().clearTimer(id);
    }
    _timers.clear();
    _entry.reset();
}

platform::TimerId CModuleBattleRecovery::after(double ms, std::function<void()> fn) {
    auto* rt = platform::Runtime::current();
    if (!rt) return 0;
    auto holder = std::make_shared<platform::TimerId>(0);
    const auto id = rt->timers().setTimeout(ms, _entry.wrap([this, holder, fn = std::move(fn)] {
        std::erase(_timers, *holder);
        fn();
    }));
    *holder = id;
    _timers.push_back(id);
    return id;
}

bool CModuleBattleRecovery::battleRunning() {
    auto* battle = CEngine::sharedEngine().moduleManager().getModule(BATTLE_MODULE);
    return battle && battle->isEnter();
}

void CModuleBattleRecovery::_onReconnectServer() { checkBattle(); }

void CModuleBattleRecovery::checkBattle() {
    // A running battle reloads its own duel.
    if (battleRunning()) return;
    after(CHECK_DELAY_MS, [this] {
        if (battleRunning()) return;
        _requestDuel();
    });
}

void CModuleBattleRecovery::_requestDuel() {
    CRemoteCall::o().request(ROUTE_GET_DUEL, Json::object(),
                             _entry.wrap([this](const Json& reply) { _onDuelReply(reply); }));
}

void CModuleBattleRecovery::_onDuelReply(const Json& reply) {
    if (!reply.is_object() || reply.contains("errcode")) return;
    const auto& duel = TableValue::cell(reply, "duel");
    if (!duel.is_object()) return;
    const auto type = TableValue::number(TableValue::cell(duel, "battleType"));
    // Training battles are never resumed.
    if (type && TableValue::wholeInt(*type) == CBattleConsts::Battle_Type::GuideLevel) return;
    if (battleRunning()) return;
    QuestionBox::popWithData(
        QUESTION,
        [] {
            // The overlay covers the battle's entry only: the battle's loading holds its own wait, and waits are
            // counted, so ours ends here or the overlay would outlive the loading and block the screen.
            CEngine::enterModule(CModuleNetworkLoading::NAME);
            CEngine::enterModule(BATTLE_MODULE, Json{{"recovery", true}});
            CEngine::exitModule(CModuleNetworkLoading::NAME);
        },
        [] { CRemoteCall::o().request(ROUTE_ESCAPE, Json::object(), [](const Json&) {}); });
}

void CModuleBattleRecovery::checkCardAward() {
    after(CHECK_DELAY_MS, [this] { _requestAward(); });
}

void CModuleBattleRecovery::_requestAward() {
    CRemoteCall::o().request(ROUTE_HAS_AWARD, Json::object(), _entry.wrap([](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) return;
        const auto& has = TableValue::cell(reply, "hasAward");
        if (has.is_boolean() && has.get<bool>()) CEngine::enterModule(GET_CARD_MODULE);
    }));
}

}  // namespace zentrove
