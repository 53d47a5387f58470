#include "game/module/battle/CModuleBattleDouble.h"

#include <string>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/hall/CHallConsts.h"
#include "game/module/loading/CModuleBlankLoading.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallWaitPairDialog.h"

namespace zentrove {

namespace {

constexpr const char* kBattle = "CModuleBattle";
constexpr const char* kMatchFail = "BATTLE_MATCH_FAIL";

void warn(const std::string& what) { CToolLog::o().warn("[CModuleBattleDouble] " + what); }

}  // namespace

CModuleBattleDouble::CModuleBattleDouble() : CModuleBase(NAME) {}

// What is still wrapped dies with the guards; only the dialog is taken down here.
CModuleBattleDouble::~CModuleBattleDouble() {
    if (_watingDialog) _watingDialog->close();
}

void CModuleBattleDouble::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    if (_matching) {
        // A second join would queue twice and stack a second dialog.
        CToolLog::o().debug(std::string("CModuleBattleDouble: already matching"));
        return;
    }
    _hasFound = false;
    const int asked = LooseValue::whole(LooseValue::field(params, "type"));
    if (asked != 0) _type = asked;
    else if (_type == 0) _type = CHallConsts::Type_Free;
    const auto queue = CHallConsts::queueOf(_type);
    if (!queue) {
        warn("no queue for the hall type " + LooseValue::text(LooseValue::field(params, "type")) + "; not matching");
        _type = 0;
        CEngine::exitModule(NAME);
        return;
    }
    _matching = true;
    const int join = ++_join;
    _joinHold = std::make_shared<LoadingHold>(LoadingHold::enter(CModuleBlankLoading::NAME));
    // Armed before the request goes: a push may come before its reply.
    _foundPush = CRemoteCall::pushAction(_wait.wrap([this](const Json&) { _onFound(); }));
    _timeoutPush = CRemoteCall::pushAction(_wait.wrap([this](const Json&) { _onTimeout(false); }));
    CRemoteCall::o().addEventListener(PUSH_FOUND, _foundPush);
    CRemoteCall::o().addEventListener(PUSH_TIMEOUT, _timeoutPush);
    _matchTimeout = _wait.after(MATCH_TIMEOUT_MS, [this] { _onTimeout(true); });
    auto hold = _joinHold;
    CRemoteCall::o().request(queue->joinRoute, Json::object(), _life.wrap([this, join, hold](const Json& reply) {
        hold->exit();
        _onJoinReply(join, reply);
    }));
}

void CModuleBattleDouble::_onJoinReply(int join, const Json& reply) {
    // Found or timed out before this reply, or a later join under way: nothing more.
    if (join != _join || !_matching) return;
    if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply) || reply.contains("errcode")) {
        warn("the join was refused: " + LooseValue::text(reply));
        _cleanUp();
        CEngine::exitModule(NAME);
        MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
        return;
    }
    if (_hasFound) return;
    _watingDialog = HallWaitPairDialog::popWithData(_life.wrap([this] { _cancel(); }));
    // Without its art the dialog has no cancel button: the player would wait six minutes.
    if (!_watingDialog->hasArt()) _cancel();
}

void CModuleBattleDouble::_onFound() {
    if (!_matching) return;
    _hasFound = true;
    const int type = _type;
    const auto queue = CHallConsts::queueOf(type);
    _cleanUp();
    CEngine::exitModule(NAME);
    _retry = ParamRef::callback([type](const Json&) { CEngine::enterModule(NAME, Json{{"type", type}}); });
    CEngine::enterModule(kBattle,
                         Json{{"battleType", queue ? queue->battleType : 0}, {"onRetry", ParamRef::ref(_retry)}});
}

void CModuleBattleDouble::_onTimeout(bool local) {
    if (!_matching) return;
    const auto queue = CHallConsts::queueOf(_type);
    _cleanUp();
    // The server may still hold the player in its queue when only our clock ran out.
    if (local && queue) CRemoteCall::o().request(queue->leaveRoute, Json::object(), [](const Json&) {});
    CEngine::exitModule(NAME);
    MessageBox::popWithData(CToolLanguage::o().getLanguageString(kMatchFail));
    CToolLog::o().debug(std::string("match time out"));
}

void CModuleBattleDouble::_cancel() {
    if (!_matching) return;
    const auto queue = CHallConsts::queueOf(_type);
    if (!queue) return;
    const int join = _join;
    // Pushes and the time-out stay armed until the reply: an opponent found meanwhile still fights.
    _leaveHold = std::make_shared<LoadingHold>(LoadingHold::enter());
    auto hold = _leaveHold;
    CRemoteCall::o().request(queue->leaveRoute, Json::object(), _life.wrap([this, join, hold](const Json& reply) {
        hold->exit();
        if (join != _join || !_matching) return;
        if (NetWorkCheckUtil::checkObjectData(reply)) warn("the leave failed: " + LooseValue::text(reply));
        _cleanUp();
        CEngine::exitModule(NAME);
    }));
}

void CModuleBattleDouble::_cleanUp() {
    _matching = false;
    if (auto dialog = std::move(_watingDialog)) dialog->close();
    _watingDialog.reset();
    if (_foundPush) CRemoteCall::o().removeEventListener(PUSH_FOUND, _foundPush);
    if (_timeoutPush) CRemoteCall::o().removeEventListener(PUSH_TIMEOUT, _timeoutPush);
    _foundPush.reset();
    _timeoutPush.reset();
    _wait.cancelAll();
    _matchTimeout = 0;
}

void CModuleBattleDouble::onExit(const Params& params) {
    // Also when not entered: a refusal answered at once comes before the enter has finished.
    _cleanUp();
    CModuleBase::onExit(params);
}

void CModuleBattleDouble::onDestroy(const Params& params) {
    _cleanUp();
    _life.reset();
    if (_joinHold) _joinHold->exit();
    if (_leaveHold) _leaveHold->exit();
    _joinHold.reset();
    _leaveHold.reset();
    _retry.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
