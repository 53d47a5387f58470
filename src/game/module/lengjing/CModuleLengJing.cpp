/*
 * Between enter and exit, account fetches and level-ups heard on the event bus become role
 * reports. Both paths end in _report, which has roleData build the record and gives it to
 * GameProxy. _firstFetchSeen lets one account fetch through per enter, and isCreateRole decides
 * which kind that report has.
 */
#include "game/module/lengjing/CModuleLengJing.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/TableValue.h"
#include "game/data/auth/ServerManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/data/vip/CDataUserVipInfo.h"
#include "game/module/lengjing/GameProxy.h"
#include "game/module/lengjing/LengJingExit.h"
#include "game/module/roleInit/CModuleRoleInit.h"

namespace zentrove {

namespace {
// Gives null for a record that is no object or lacks the key, so roleData can build its result
// even when a record is absent.
Json fieldOf(const Json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? Json(nullptr) : *it;
}
}  // namespace

namespace {
// Read by name through the registry: without the role-creation module no login created a role.
bool roleCreatedThisLogin() {
    // Looked up on each call, so no pointer to the other module is kept.
    auto* roleInit = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleRoleInit>(CModuleRoleInit::NAME);
    return roleInit && roleInit->isCreateRole;
}
}  // namespace

std::function<bool()> CModuleLengJing::isCreateRole = roleCreatedThisLogin;

void CModuleLengJing::resetStatics() {
    isCreateRole = roleCreatedThisLogin;
    GameProxy::reset();
    LengJingExit::reset();
}

CModuleLengJing::CModuleLengJing() : CModuleBase(NAME) {}

void CModuleLengJing::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // Cleared on every enter, even without an exit in between, so the next fetch is reported
    // again.
    _firstFetchSeen = false;
    if (!_onFetched) _onFetched = platform::listener([this] { _onUserInfoFetched(); });
    if (!_onLevelUp) _onLevelUp = platform::listener([] { _report("levelUp"); });
    // The bus keeps one registration per listener, so entering again adds no second call.
    CEventBus::sharedBus().addEventListener(CDataEventConsts::KDataUserInfo_RemoteData, _onFetched);
    CEventBus::sharedBus().addEventListener(CEventConsts::KEvent_LevelUp, _onLevelUp);
}

void CModuleLengJing::onExit(const Params& params) {
    CEventBus::sharedBus().removeEventListener(CDataEventConsts::KDataUserInfo_RemoteData, _onFetched);
    CEventBus::sharedBus().removeEventListener(CEventConsts::KEvent_LevelUp, _onLevelUp);
    CModuleBase::onExit(params);
}

void CModuleLengJing::_onUserInfoFetched() {
    if (_firstFetchSeen) return;
    _firstFetchSeen = true;
    // An empty reader counts as no role created, which gives "enterServer".
    _report(isCreateRole && isCreateRole() ? "createRole" : "enterServer");
}

Json CModuleLengJing::roleData(const std::string& kind) {
    const auto user = CEngine::getData(CDataUserInfo::NAME);
    const auto vipRecord = CEngine::getData(CDataUserVipInfo::NAME);
    const auto server = ServerManager::getCurrentServer();
    Json vip = 0;
    const auto level = fieldOf(vipRecord, "viplevel");
    // A level of 3 is passed on as it stands; a missing level, or one that gives no number, leaves
    // vip at 0.
    if (!level.is_null() && TableValue::numberOr(level, 0) != 0) vip = level;
    // Fields missing from the user or server record go out as null, while vip and partyName have a
    // value in every case.
    return {{"_id", kind},
            {"roleId", fieldOf(user, "uid")},
            {"roleName", fieldOf(user, "nickname")},
            {"roleLevel", fieldOf(user, "level")},
            {"zoneId", fieldOf(server, "serverid")},
            {"zoneName", fieldOf(server, "servername")},
            {"balance", fieldOf(user, "coin")},
            {"vip", vip},
            {"partyName", PARTY_NAME}};
}

// The records are read at the moment of the call, so a level-up report carries the level the user
// record holds just then.
void CModuleLengJing::_report(const std::string& kind) { GameProxy::getInstance().setExtRoleData(roleData(kind)); }

}  // namespace zentrove
