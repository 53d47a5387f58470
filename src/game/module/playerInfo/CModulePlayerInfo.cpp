/*
 * Opens the player's profile from two loads that run side by side, the art and the account record,
 * and sends the profile's requests. Each load sets its flag and calls _tryShow, which goes on when
 * both are there; either failure ends in _drop. The callbacks are wrapped in _entry, so resetting
 * it on a failure, an exit or a destroy silences whatever is still on its way. Requests made by
 * the shown profile go through _ask, which holds the overlay until the reply.
 */
#include "game/module/playerInfo/CModulePlayerInfo.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/CDataManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/playerInfo/PlayerInfoView.h"
#include "platform/bundle/classic/ClassicClass.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CModulePlayerInfo] " + what); }

// Gives the data module's own record, not a copy, so a write through the pointer changes the
// account the rest of the game reads. Null when the data module is not there.
Json* accountRecord() {
    auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataUserInfo>(CDataUserInfo::NAME);
    return data ? data->record() : nullptr;
}

}  // namespace

CModulePlayerInfo::CModulePlayerInfo() : CModuleBase(NAME) {}

CModulePlayerInfo::~CModulePlayerInfo() = default;

void CModulePlayerInfo::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // A second tap while one profile loads or is shown would stack a second one.
    if (_opening || _view) {
        CToolLog::o().debug(std::string("CModulePlayerInfo: already open"));
        return;
    }
    _opening = true;
    _loading = LoadingHold::enter();
    // Cleared before either load starts, so flags left from an earlier opening cannot make
    // _tryShow go on with only one half.
    _clipLoaded = _recordLoaded = false;
    _params = params.is_object() ? params : Json::object();

    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, _entry.wrap([this](const CClass::ClassRef& cls) {
        _clip = cls ? cls->create() : nullptr;
        if (!_clip) {
            warn(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; no profile is shown");
            _drop();
            return;
        }
        _clipLoaded = true;
        _tryShow();
    }));

    const Json* account = accountRecord();
    // Captured by value in the reply's callback, so the answer is looked up under the uid that was
    // asked for even if the account record changes meanwhile. Null when there is no account
    // record.
    const Json uid = account ? LooseValue::field(*account, "uid") : Json();
    CRemoteCall::o().request(ROUTE_GET_INFO, Json{{"uid", uid}}, _entry.wrap([this, uid](const Json& reply) {
        if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
            // No message: the profile just does not open.
            warn("the profile record was refused: " + LooseValue::text(reply));
            _drop();
            return;
        }
        // The reply keys its records by uid as text: for uid 1024 the record is taken from
        // accountInfo["1024"].
        const Json& record = LooseValue::field(LooseValue::field(reply, "accountInfo"), LooseValue::text(uid));
        if (!record.is_object()) {
            warn("the reply holds no record of uid " + LooseValue::text(uid) + ": " + reply.dump());
            _drop();
            return;
        }
        _userData = std::make_shared<CAccountInfo>();
        _userData->initWithData(record);
        _recordLoaded = true;
        _tryShow();
    }));
}

void CModulePlayerInfo::_tryShow() {
    // The loads may end in either order: the first caller finds the other flag still false and
    // returns, the second one shows the profile.
    if (!_clipLoaded || !_recordLoaded) return;
    _loading.exit();
    _opening = false;
    auto scene = QELDirector::o().currentCpuScene();
    if (!scene) {
        warn("the running scene has no classic half; no profile is shown");
        // _opening is already false and _view still null here, so the next enter is free to load
        // everything again.
        _clip.reset();
        return;
    }
    _view = std::make_shared<PlayerInfoView>(_clip, _userData, LooseValue::flag(LooseValue::field(_params, "noEdit")));
    scene->aboveLayer().addChild(_view);
}

// A failed opening: the overlay goes and the next enter starts again.
void CModulePlayerInfo::_drop() {
    // The guard goes first: when one half has failed, the other must not arrive later and act on a
    // closed opening. The shown view and _userData are left to the callers.
    _entry.reset();
    _loading.exit();
    _opening = false;
    _clipLoaded = _recordLoaded = false;
    _clip.reset();
}

void CModulePlayerInfo::_ask(const char* route, const Json& msg, Reply onSuccess) {
    // Shared, so that copies of the callback all refer to one hold, which is released as soon as
    // the reply comes and before a message box or onSuccess opens anything.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(route, msg,
                             _entry.wrap([route, hold, onSuccess = std::move(onSuccess)](const Json& reply) {
                                 hold->exit();
                                 if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
                                     warn(std::string(route) + " refused: " + LooseValue::text(reply));
                                     MessageBox::popWithData(LooseValue::text(LooseValue::field(reply, "errmsg")));
                                     return;
                                 }
                                 if (onSuccess) onSuccess(reply);
                             }));
}

void CModulePlayerInfo::changeHeadPic(const std::string& pic, Reply callback) {
    // The account is fetched again when the reply arrives instead of being kept from the call, as
    // a pointer held over the wait could be stale by then.
    _ask(ROUTE_HEAD_PIC, Json{{"headpic", pic}}, [pic, callback = std::move(callback)](const Json& reply) {
        // Set on the record itself: the hub's panel hears the head event instead.
        if (Json* account = accountRecord()) (*account)["headpic"] = pic;
        if (callback) callback(reply);
    });
}

void CModulePlayerInfo::getTitles(Reply callback) { _ask(ROUTE_TITLES, Json::object(), std::move(callback)); }

void CModulePlayerInfo::changeTitle(int titleid, Reply callback) {
    _ask(ROUTE_TITLE, Json{{"titleid", titleid}}, [this, titleid, callback = std::move(callback)](const Json& reply) {
        if (callback) callback(reply);
        // Written to the profile's typed copy alone; the account record is not touched here,
        // unlike with the head picture.
        if (_userData) _userData->titleid = titleid;
    });
}

void CModulePlayerInfo::onExit(const Params& params) {
    if (!isEnter()) return;
    _drop();
    // Moved out first, so code that runs during the removal already finds no open view.
    if (auto view = std::move(_view)) view->removeFromParent(true);
    _view.reset();
    _userData.reset();
    CModuleBase::onExit(params);
}

void CModulePlayerInfo::onDestroy(const Params& params) {
    _drop();
    _view.reset();
    _userData.reset();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
