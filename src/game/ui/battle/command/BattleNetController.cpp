/*
 * Turns pushed battle records into a queue that works on one command at a time.
 * _onNetworkBattleCommand filters a record, enqueueCommand drops repeats and sorts it in, and
 * nextCommand sets _isQueueBusy and hands the front entry to the handler for its subroute. The
 * handler changes the shared duel in place and drives the screen if one is still alive. The queue
 * moves on when KBattleNetCommandComplete comes back over the bus; without that event the commands
 * behind stay waiting. A duel end after an escape and a reload reply take shorter ways in.
 */
#include "game/ui/battle/command/BattleNetController.h"

#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/eventLog/CardStatsitcManager.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/beforeguide/GuideGateEndView.h"
#include "game/ui/battle/controller/BattleAnimationController.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/battle/gpu/SBattleOppoCardDialog.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

namespace {

// Zero stands for a command without an order: a missing or non-numeric index ends up there too. A
// fraction is cut off, so 12.7 counts as 12.
long long msgIndexOf(const Json& command) {
    if (!command.is_object()) return 0;
    const auto n = TableValue::number(TableValue::cell(command, "msgIndex"));
    if (!n) return 0;
    // Beyond this a double no longer holds whole numbers apart (and the cast would overflow).
    if (!std::isfinite(*n) || std::fabs(*n) > 9e15) {
        CToolLog::o().warn("[BattleNetController] a message index out of range is taken as unordered");
        return 0;
    }
    return static_cast<long long>(*n);
}

std::string subrouteOf(const Json& command) {
    const auto& v = TableValue::cell(command, "subroute");
    return v.is_string() ? v.get<std::string>() : std::string();
}

const Json& field(const Json& command, const char* key) { return TableValue::cell(command, key); }

bool present(const Json& v) { return !v.is_null(); }

}  // namespace

BattleNetController::BattleNetController() = default;

// Inside a destructor the virtual call resolves to this class's dispose, so an override in a
// subclass does not run from here.
BattleNetController::~BattleNetController() { dispose(); }

void BattleNetController::initialize() {
    // A second call would otherwise register the listeners twice and run each push twice.
    if (_initialized) return;
    _initialized = true;
    auto& bus = CEventBus::sharedBus();
    // Removed again in dispose, which the destructor calls.
    _listening.listen(bus, ESCAPE_ERROR_EVENT, [this] { _onEscapeError(); });
    _listening.listen(bus, CEventConsts::KBattleNetCommandComplete, [this] { _onCommandComplete(); });
    _listening.listen(bus, CEventConsts::KReconnectedToServer, [this] { _onReconnectServer(); });
    // Kept in a member because dispose has to pass the same action to removeEventListener.
    _pushAction = CRemoteCall::pushAction([this](const Json& body) { _onNetworkBattleCommand(body); });
    CRemoteCall::o().addEventListener(PUSH_ROUTE, _pushAction);
}

void BattleNetController::dispose() {
    _battleView.reset();
    if (_initialized) {
        _initialized = false;
        _listening.clear();
        CRemoteCall::o().removeEventListener(PUSH_ROUTE, _pushAction);
    }
    disposeScreenParts();
    // The battle's timers and pending callbacks end with it.
    _timers.cancelAll();
    // Their replies are dropped now; the overlay they opened must not stay up.
    _reloadWaits.clear();
}

void BattleNetController::reconnectServer() { _onReconnectServer(); }

void BattleNetController::_onReconnectServer() {
    // A duel end already in the queue makes a reload pointless, so neither the reload nor the
    // ready notice is sent.
    if (waitingDuelEnd()) return;
    // The hold is remembered by its id, not its position: with two reloads under way, the first
    // reply removes its own entry and the other one moves within the vector.
    const int64_t wait = _reloadWaits.emplace_back(LoadingHold::enter()).id();
    CRemoteCall::o().request(ROUTE_RELOAD_DUEL, Json::object(), _timers.wrap([this, wait](const Json& reply) {
        std::erase_if(_reloadWaits, [wait](const LoadingHold& h) { return h.id() == wait; });
        if (!reply.is_object() || reply.contains("errcode")) {
            CToolLog::o().warn("[BattleNetController] the duel could not be reloaded: " +
                               reply.dump(-1, ' ', false, Json::error_handler_t::replace));
            leaveBattle();
            return;
        }
        // Commands queued before the reply give way to the state it brings. If a command is still
        // running, nextCommand does nothing here and the reply waits in the queue until that one
        // completes.
        clearQueue();
        // A reply, not a push: it runs even when its index was seen before.
        _queue.push_back(reply);
        nextCommand();
    }));
    _notifyServerReady();
}

void BattleNetController::enqueueCommand(const Json& data) {
    if (data.is_null()) return;
    if (alreadyRan(data)) {
        CToolLog::o().info("[BattleNetController] command " + std::to_string(msgIndexOf(data)) +
                           " already ran; dropped");
        return;
    }
    queueCommand(data);
}

// Keeps indexed commands in ascending order. With 3 and 5 waiting, index 4 is compared with 5,
// steps past it, stops at 3 and goes in at position 1, giving 3, 4, 5. A command without an index
// goes to the back and skips the comparison, so two of them are not taken for duplicates.
void BattleNetController::queueCommand(const Json& data) {
    const long long index = msgIndexOf(data);
    size_t at = _queue.size();
    if (index != 0) {
        // From the back: behind the first command with a smaller (or no) index.
        size_t i = _queue.size();
        // Stays 0 when the loop finds no smaller index, which puts the command at the front.
        at = 0;
        while (i > 0) {
            const long long queued = msgIndexOf(_queue[i - 1]);
            if (index == queued) return;  // the same command twice
            if (index > queued) {
                at = i;
                break;
            }
            --i;
        }
    }
    _queue.insert(_queue.begin() + static_cast<std::ptrdiff_t>(at), data);
}

Json BattleNetController::dequeueCommand() {
    if (_queue.empty()) return nullptr;
    Json first = std::move(_queue.front());
    _queue.erase(_queue.begin());
    return first;
}

void BattleNetController::clearQueue() { _queue.clear(); }

void BattleNetController::nextCommand() {
    if (_isQueueBusy || _queue.empty()) return;
    const Json command = dequeueCommand();
    // Set before the handler runs, because a handler may finish within the call. The
    // unknown-command branch, for one, clears the flag and runs the next command itself; setting
    // it afterwards would leave the queue busy with nothing running.
    _isQueueBusy = true;
    _runCommand(command);
}

void BattleNetController::_onNetworkBattleCommand(const Json& data) {
    if (!data.is_object()) {
        CToolLog::o().warn("[BattleNetController] a battle command that is no record: " +
                           data.dump(-1, ' ', false, Json::error_handler_t::replace));
        return;
    }
    const auto held = duel();
    const auto& id = field(data, "duelid");
    // Dropped when both sides name a duel and the names differ. A command without a duelid, or one
    // that comes while no duel is held, is let through.
    if (present(id) && held && !held->duelid().empty() && TableValue::text(id) != held->duelid()) return;
    // A duel end the player asked for by escaping or skipping does not wait its turn: it runs even
    // while another command is busy, and what was queued is thrown away.
    if (_checkIsEscapeCommand(data)) {
        clearQueue();
        rememberRan(data);
        // As on the ordinary road: nothing runs after the duel's end.
        _isQueueBusy = true;
        _onDuelEnd(data);
        return;
    }
    enqueueCommand(data);
    nextCommand();
}

void BattleNetController::_onCommandComplete() {
    _isQueueBusy = false;
    nextCommand();
}

void BattleNetController::_runCommand(const Json& data) {
    // Noted before the handler runs, so a repeat that arrives while the command is still playing
    // is already recognised by alreadyRan.
    rememberRan(data);
    const std::string sub = subrouteOf(data);
    if (sub == "onRoundEnd") {
        _onRoundEnd(data);
    } else if (sub == "onPlayerChoosed") {
        _onPlayerChoosed(data);
    } else if (sub == "onRoundStart") {
        _onRoundStart(data);
    } else if (sub == "onDuelStart") {
        _onDuelStart(data);
    } else if (sub == "onDuelEnd") {
        // Announces no completion itself, so the busy flag set by nextCommand is left standing
        // after the duel's end.
        _onDuelEnd(data);
    } else if (sub == "onBroadcastDuel") {
        _onBroadcastDuel(data);
    } else if (sub == "onChooseTimeout") {
        _onChooseTimeout(data);
    } else if (sub == "onReloadDuel") {
        _onReloadDuel(data);
    } else {
        // Nothing would ever finish it: skip it so the duel goes on.
        CToolLog::o().warn("[BattleNetController] unknown battle command \"" + sub + "\" skipped");
        _isQueueBusy = false;
        nextCommand();
    }
}

void BattleNetController::_onChooseTimeout(const Json& data) {
    const auto held = duel();
    if (held) {
        // The two times sit on the command itself, not in a round record, and are copied into the
        // current round. Without a duel or round nothing is stored, but the command is still
        // completed.
        if (auto round = held->getCurrentRound()) {
            round->set("chooseStartTime", field(data, "chooseStartTime"));
            round->set("chooseTotalTime", field(data, "chooseTotalTime"));
            storeDuel();
        }
    }
    announceComplete();
}

void BattleNetController::_onReloadDuel(const Json& data) {
    if (const auto held = duel()) {
        const auto& start = field(data, "startTime");
        if (auto t = TableValue::number(start)) held->setServerTime(*t);
        const auto& roundData = field(data, "round");
        if (roundData.is_object()) {
            // The round goes in first, since the choosing times are written onto the round that
            // setRoundData returns. A reply without a round record leaves them untouched.
            if (auto round = held->setRoundData(roundData)) {
                round->set("chooseStartTime", field(data, "chooseStartTime"));
                round->set("chooseTotalTime", field(data, "chooseTotalTime"));
            }
        }
        const auto& duelData = field(data, "duel");
        if (duelData.is_object()) held->refreshWithData(duelData);
        storeDuel();
    }
    resetScreenCards();
    announceComplete();
}

void BattleNetController::_onBroadcastDuel(const Json& data) {
    if (const auto held = duel()) {
        const auto& roundData = field(data, "round");
        if (roundData.is_object()) held->setRoundData(roundData);
        const auto& duelData = field(data, "duel");
        if (duelData.is_object()) held->refreshWithData(duelData);
        storeDuel();
    }
    announceComplete();
}

void BattleNetController::_onRoundStart(const Json& data) {
    // Sent before the round is applied or played, so the server does not wait for the animation.
    _notifyServerReady();
    std::shared_ptr<Round> round;
    if (const auto held = duel()) {
        const auto& roundData = field(data, "round");
        if (roundData.is_object()) round = held->setRoundData(roundData);
        const auto& duelData = field(data, "duel");
        if (duelData.is_object()) held->refreshWithData(duelData);
        storeDuel();
    }
    // When the screen takes the round start over, its callbacks make the two announcements later.
    // Making them here as well would finish the command twice.
    if (round && playRoundStartOnScreen(round)) return;
    announceStartChoose();
    announceComplete();
}

void BattleNetController::_onPlayerChoosed(const Json& data) {
    const auto held = duel();
    std::shared_ptr<Round> round = held ? held->getCurrentRound() : nullptr;
    const auto& roundData = field(data, "round");
    // Refreshes the current round in place, unlike the handlers that go through setRoundData.
    if (round && roundData.is_object()) round->refreshWithData(roundData, held.get());
    const auto& choose = field(data, "choose");
    bool show = false;
    int cardIndex = -1;
    if (round && choose.is_object()) {
        const auto& who = field(choose, "playerName");
        // A choice made by the player's own side is not turned into an opponent choice. It goes
        // straight to completion with show still false.
        if (TableValue::text(who) != round->myPlayerName() && held->opponent()) {
            const auto n = TableValue::number(field(choose, "cardIndex"));
            cardIndex = n ? TableValue::wholeInt(*n) : -1;
            auto oppo = std::make_shared<RoundChoose>();
            // Built from the card index alone; the rest of the choice is used later, when the
            // dialog shows the soldier number. A missing index becomes -1.
            oppo->initWithData(Json{{"cardIndex", cardIndex}}, held->opponent());
            round->setOppoChoose(oppo);
            // The dialog is left out when the player has handed over control, when the duel runs
            // by itself, or when no card was found for the index.
            show = !screenIsEntrusting() && !held->flag("autoBattle") && oppo->card() != nullptr;
        }
    }
    if (held) storeDuel();
    if (show) {
        _popOppoCardDialog(choose, cardIndex);
        return;
    }
    announceComplete();
    announceStartChoose();
}

void BattleNetController::_onDuelStart(const Json& data) {
    const auto& duelData = field(data, "duel");
    if (duelData.is_object()) CEngine::setData(CDataModuleDuel::NAME, duelData);
    // Fetched after setData, so the start time is set on the duel now held by the module and not
    // on an earlier one.
    if (const auto held = duel()) {
        if (auto t = TableValue::number(field(data, "startTime"))) held->setServerTime(*t);
    }
    _addCardStatstic();
    // The ready module stops listening once its duel-start step has run.
    if (_duelStartHandled || !CEventBus::sharedBus().hasEventListener(DUEL_START_EVENT)) {
        // The ready module has moved on already: nobody else would finish it.
        CToolLog::o().info("[BattleNetController] a late duel start is applied and finished at once");
        CEventBus::sharedBus().dispatchEventWith(DUEL_START_EVENT);
        announceComplete();
        return;
    }
    // Set before the event goes out. On this first start the completion is left to the listener,
    // and a repeated duel start takes the branch above.
    _duelStartHandled = true;
    CEventBus::sharedBus().dispatchEventWith(DUEL_START_EVENT);
}

// Collects the order ids of the player's own cards. The hero card and cards whose id is missing,
// not a number or 0 are left out; ids of 0, 17 and 23 count 17 and 23. The ids are passed on in
// their stored form, not as the parsed number.
void BattleNetController::_addCardStatstic() {
    const auto held = duel();
    if (!held || !held->myself()) return;
    auto ids = Json::array();
    for (const auto& card : held->myself()->cardList()) {
        if (!card || card->cardid() == Card::HERO_CARD_ID) continue;
        const auto& id = card->get("cardorderid");
        const auto n = TableValue::number(id);
        if (!n || *n == 0) continue;
        ids.push_back(id);
    }
    if (!ids.empty()) CardStatsitcManager::IncreseCardUsedTimes(ids);
}

// True for a duel end that follows the player's own escape or skip. An ordinary duel end returns
// false and goes through the queue.
bool BattleNetController::_checkIsEscapeCommand(const Json& data) {
    if (subrouteOf(data) != "onDuelEnd") return false;
    const auto held = duel();
    if (!held || !held->myself()) return false;
    return held->myself()->flag("escape") || held->myself()->flag("jumpBattle");
}

void BattleNetController::_onEscapeError() {
    size_t at = 0;
    // The duel has ended after all if its end is already waiting, so that end is played instead of
    // reporting the refusal.
    if (waitingDuelEnd(&at)) {
        // Copied, because clearQueue destroys the entry it came from.
        const Json end = _queue[at];
        clearQueue();
        _isQueueBusy = true;
        _onDuelEnd(end);
        return;
    }
    // The server refused the escape or skip: the duel goes on, so the own
    // side's flags are taken back and the player is told.
    if (const auto held = duel()) {
        if (const auto me = held->myself()) {
            me->set("escape", false);
            me->set("autoBattle", false);
        }
        storeDuel();
    }
    CToolLog::o().warn("[BattleNetController] the escape was refused; the duel goes on");
    MessageBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_ESCAPE_FAIL"));
}

void BattleNetController::_onRoundEnd(const Json& data) {
    const auto held = duel();
    if (held) {
        const auto& roundData = field(data, "round");
        if (roundData.is_object()) held->setRoundData(roundData);
        storeDuel();
    }
    auto run = [this] { startRoundEndSequence(); };
    if (held && held->flag("autoBattle")) {
        // The queue stays busy during the 500 ms, so no later command overtakes the round end. The
        // timer belongs to _timers and is cancelled by dispose.
        _timers.after(ROUND_END_DELAY_MS, run);
        return;
    }
    run();
}

void BattleNetController::_notifyServerReady() {
    CRemoteCall::o().request(ROUTE_READY_ROUND, Json::object(), [](const Json&) {});
}

// Gathers what the closing gate and the account module need into one record. The reward and win
// keys are added when the command has them: a duelEnd with win alone gives a result without a
// reward key. The duel and battleParam keys are present in any case, null when there is nothing to
// put in.
void BattleNetController::_onDuelEnd(const Json& data) {
    const auto& duelData = field(data, "duel");
    if (duelData.is_object()) CEngine::setData(CDataModuleDuel::NAME, duelData);
    else if (duel()) storeDuel();
    const auto held = duel();
    Json result = Json::object();
    result["duel"] = held ? held->toJson() : Json(nullptr);
    const auto& end = field(data, "duelEnd");
    if (end.is_object()) {
        if (end.contains("reward")) result["reward"] = end["reward"];
        if (end.contains("win")) result["win"] = end["win"];
    }
    result["battleParam"] = BattleParams::params() ? *BattleParams::params() : Json(nullptr);
    showDuelEndGate(result);
}

// The shared pointer from lock ends with this statement, so the result does not keep the screen
// alive and should not be stored.
BattleView* BattleNetController::battleView() const { return _battleView.lock().get(); }

void BattleNetController::setBattleView(const std::shared_ptr<BattleView>& view) { _battleView = view; }

void BattleNetController::setBattleView(BattleView* view) {
    if (!view) {
        _battleView.reset();
        return;
    }
    // Finds the shared owner behind the raw pointer, so that the controller can hold the screen
    // weakly. Without such an owner the stored pointer ends up empty, as if no screen were set.
    auto owned = view->weak_from_this().lock();
    if (!owned) CToolLog::o().warn("[BattleNetController] a battle screen not held by a shared pointer is not kept");
    _battleView = std::static_pointer_cast<BattleView>(owned);
}

std::shared_ptr<Duel> BattleNetController::duel() const { return CDataModuleDuel::current(); }

// Handlers change the duel in place; this passes the module's own duel back through setDuel
// afterwards. It does nothing without a registered module or a duel.
void BattleNetController::storeDuel() {
    auto* module = CDataModuleDuel::registered();
    if (module && module->duel()) module->setDuel(module->duel());
}

void BattleNetController::announceComplete() {
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattleNetCommandComplete);
}

void BattleNetController::announceStartChoose() {
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KBattlePlayerStartChoose);
}

// Indices are remembered per duel, so index 5 of one duel does not block index 5 of the next. A
// command that names no duel is counted under the one currently held.
std::string BattleNetController::duelKey(const Json& data) const {
    const auto& id = field(data, "duelid");
    if (present(id)) return TableValue::text(id);
    const auto held = duel();
    return held ? held->duelid() : std::string();
}

bool BattleNetController::alreadyRan(const Json& data) const {
    const long long index = msgIndexOf(data);
    if (index == 0) return false;
    auto it = _ran.find(duelKey(data));
    return it != _ran.end() && it->second.count(index) != 0;
}

void BattleNetController::rememberRan(const Json& data) {
    const long long index = msgIndexOf(data);
    if (index != 0) _ran[duelKey(data)].insert(index);
}

// Looks for the first queued duel end. The position is written when one is found; otherwise the
// caller's value stays as it was.
bool BattleNetController::waitingDuelEnd(size_t* at) const {
    for (size_t i = 0; i < _queue.size(); ++i) {
        if (subrouteOf(_queue[i]) == "onDuelEnd") {
            if (at) *at = i;
            return true;
        }
    }
    return false;
}

void BattleNetController::leaveBattle() {
    CEngine::exitModule("CModuleBattle", Json{{"changeToNormalMusic", true}});
    MessageBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_HAS_END"));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_Battle_End_Error);
}

// Returns true when the screen takes over, which also hands it the duty to announce the choosing
// and the completion. The round start plays first, then the skills from the round's operations,
// and the announcements follow the last skill.
bool BattleNetController::playRoundStartOnScreen(const std::shared_ptr<Round>& round) {
    auto view = _battleView.lock();
    if (!view) return false;
    // Taken by value, so the later callback does not depend on the round staying unchanged.
    // Anything but an array is played as an empty list.
    const Json operations = round->operations().is_array() ? round->operations() : Json::array();
    view->playRoundStart(_timers.wrap([this, operations] {
        // Locked again, since the screen may have gone while the round start was playing. The
        // command is then finished without the skills.
        auto screen = _battleView.lock();
        if (!screen) {
            announceStartChoose();
            announceComplete();
            return;
        }
        _skillController = std::make_shared<SkillAnimationController>(screen.get());
        _skillController->operations = operations;
        auto done = _timers.wrap([this] {
            _skillController.reset();
            announceStartChoose();
            announceComplete();
        });
        _skillController->addOnceListener("battle_all_skill_end", platform::listener([done]() mutable { done(); }));
        // Keep it alive while it runs: its completion releases it.
        auto running = _skillController;
        running->start();
    }));
    return true;
}

void BattleNetController::startRoundEndSequence() {
    auto view = _battleView.lock();
    const auto held = duel();
    const auto round = held ? held->getCurrentRound() : nullptr;
    if (!view || !round) {
        // No screen to play it on: the round is over all the same.
        CToolLog::o().info("[BattleNetController] no screen or round for the round end; it finishes at once");
        announceComplete();
        return;
    }
    _roundEndController = std::make_shared<BattleAnimationController>(view.get());
    _roundEndController->setRound(round);
    // A second owner for the length of start(), in case _roundEndController is reset meanwhile.
    // Completion is not announced here when the sequence plays; the queue waits for it on the bus.
    auto running = _roundEndController;
    running->start();
}

void BattleNetController::showDuelEndGate(const Json& result) {
    // The result is captured by value, because the gate closes long after this method has
    // returned.
    auto onClosed = [result] { CEngine::enterModule("CModuleBattleAccount", result); };
    // A training battle's gate plays the level's end drama first.
    std::shared_ptr<SBattleGateEndView> gate;
    if (BattleParams::battleType() == CBattleConsts::Battle_Type::GuideLevel)
        gate = std::make_shared<beforeguide::GuideGateEndView>(onClosed);
    else gate = std::make_shared<SBattleGateEndView>(onClosed);
    const auto& running = QELDirector::o().runningScene();
    QELLayer* above = nullptr;
    // The gate needs the layer above a GPU scene, taken from a paired scene or from a plain GPU
    // one. A pair without its GPU half leaves the pointer null and falls through to the direct way
    // below.
    if (auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(running)) {
        if (pair->gpuScene) above = &pair->gpuScene->aboveLayer();
    } else if (auto gpu = std::dynamic_pointer_cast<QELLayerScene>(running)) {
        above = &gpu->aboveLayer();
    }
    if (!above) {
        CToolLog::o().warn("[BattleNetController] no GPU scene runs; the result is shown without the closing gate");
        CEngine::enterModule("CModuleBattleAccount", result);
        return;
    }
    above->addChild(gate);
    gate->refreshData(result);
}

void BattleNetController::resetScreenCards() {
    if (auto view = _battleView.lock()) view->resetCardPosition();
}

bool BattleNetController::screenIsEntrusting() const {
    auto view = _battleView.lock();
    return view && view->isEntrusting;
}

void BattleNetController::disposeScreenParts() {
    // Held weakly because the parent owns it once shown. The locked pointer keeps the dialog alive
    // between its removal from the parent and its own dispose.
    if (auto dialog = _oppoDialog.lock()) {
        if (auto* p = dialog->parent()) p->removeChild(dialog.get());
        dialog->dispose();
    }
    _oppoDialog.reset();
    _skillController.reset();
    _roundEndController.reset();
}

void BattleNetController::_popOppoCardDialog(const Json& choose, int cardIndex) {
    const auto held = duel();
    auto card = held && held->opponent() ? held->opponent()->cardAt(cardIndex) : nullptr;
    auto dialog = std::make_shared<SBattleOppoCardDialog>();
    _oppoDialog = dialog;
    // Shared between the callback and this method so that the choice is handed on once, whether
    // the dialog closes later, closes during popWithData or does not open at all.
    auto closed = std::make_shared<bool>(false);
    dialog->popWithData(card, _timers.wrap([this, closed] {
        if (*closed) return;
        *closed = true;
        _oppoDialog.reset();
        announceComplete();
        announceStartChoose();
    }));
    if (*closed) return;  // it could not open and closed at once: the choice is handed on
    if (!dialog->parent()) {
        // It could not open (no paired scene) and did not close: hand the choice on here, once.
        *closed = true;
        _oppoDialog.reset();
        dialog->dispose();
        announceComplete();
        announceStartChoose();
        return;
    }
    // A missing or zero soldier number leaves the dialog showing just the card.
    const auto n = TableValue::number(TableValue::cell(choose, "soldierNum"));
    if (n && *n != 0) dialog->showSoldierNum(choose);
}

}  // namespace zentrove
