/*
 * Runs a visit to the ladder lobby: entry sends four requests side by side, each usable reply is
 * stored under its key in _lobby, and tryShow builds the view once the four keys and the art are
 * in. Replies may arrive in any order, so nothing depends on which comes last. The replies and the
 * art callback are wrapped by _entry, and resetting it in takeDown or close cuts off those still
 * outstanding. An essential request that fails goes to close, which exits the module, while failed
 * rewards only leave their list empty.
 */
#include "game/module/hall/CModuleHallLadder.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallLadderIntroView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModuleHallLadder] " + what); }

}  // namespace

CModuleHallLadder::CModuleHallLadder() : CModuleBase(NAME) {}

CModuleHallLadder::~CModuleHallLadder() { takeDown(); }

void CModuleHallLadder::onEnter(const Params& params) {
    // One lobby: entered again while it waits or shows, it stays as it is.
    if (isEnter() && (_loading.held() || viewStands())) {
        CToolLog::o().debug("CModuleHallLadder: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Clears what an earlier visit left, such as a view whose scene is gone. It has to come before
    // the lines below, since it resets _entry, releases the loading hold and clears _lobby and
    // _artReady.
    takeDown();
    // Entered ahead of the requests, because onEssential writes the score reply into this data
    // module.
    CEngine::enterDataModule(DATA_NAME);
    _loading = LoadingHold::enter();
    _lobby = Json::object();
    _artReady = false;

    CRemoteCall::o().request(ROUTE_TOP, {{"num", HallLadderIntroView::TOP_ITEMS}},
                             _entry.wrap([this](const Json& r) { onEssential(ROUTE_TOP, "topPlayerList", r); }));
    CRemoteCall::o().request(ROUTE_MY_SCORE, Json::object(),
                             _entry.wrap([this](const Json& r) { onEssential(ROUTE_MY_SCORE, "myScore", r); }));
    CRemoteCall::o().request(ROUTE_DENY, Json::object(),
                             _entry.wrap([this](const Json& r) { onEssential(ROUTE_DENY, "denyGroup", r); }));
    CRemoteCall::o().request(ROUTE_REWARD, Json::object(), _entry.wrap([this](const Json& r) { onRewards(r); }));

    // Callers load hall.bundle first; one that did not gets it loaded here rather than no lobby.
    const std::string cls = HallLadderIntroView::CLASS_NAME, bundle = HallLadderIntroView::BUNDLE;
    if (CClass::getClassDirect(cls, bundle)) {
        _artReady = true;
    } else if (CLoaderInfo::hasLoaderInfo(CClass::bundlePath(bundle))) {
        // A loaded file without the class never calls back.
        close(std::string("no ") + cls + " in " + bundle, nullptr);
    } else {
        CClass::getClassAsync(cls, bundle, nullptr, [fn = _entry.wrap([this](CClass::ClassRef ref) {
                                  if (!ref) {
                                      close("no " + std::string(HallLadderIntroView::CLASS_NAME), nullptr);
                                      return;
                                  }
                                  _artReady = true;
                                  tryShow();
                              })](CClass::ClassRef ref) mutable { fn(ref); });
    }
}

// Handles the three replies the lobby cannot do without. An error reply closes the visit;
// otherwise the type decides: the score and the deny group must be objects, while a top list that
// is no array is replaced by an empty one and the lobby still opens.
void CModuleHallLadder::onEssential(const std::string& route, const std::string& key, const Json& reply) {
    if (NetWorkCheckUtil::checkObjectData(reply)) {
        close(route + " failed: " + reply.dump(), reply);
        return;
    }
    if (key == "myScore") {
        if (!reply.is_object()) {
            // A reply that is no object has no errmsg field to show, so close gets null instead.
            close(route + " gave no record: " + reply.dump(), nullptr);
            return;
        }
        CEngine::setData(DATA_NAME, reply);
        // Only a marker that lets tryShow pass: the record itself went into the data module, so
        // the view finds true under this key, not the score.
        _lobby["myScore"] = true;
    } else if (key == "topPlayerList") {
        if (reply.is_array()) _lobby[key] = reply;
        else {
            logError(route + " gave no list: " + reply.dump() + "; no top players shown");
            _lobby[key] = Json::array();
        }
    } else {
        if (!reply.is_object()) {
            close(route + " gave no group: " + reply.dump(), nullptr);
            return;
        }
        _lobby[key] = reply;
    }
    tryShow();
}

// Sets scoreRewardList on both paths, since tryShow waits for the key; a failed reply must not
// hold up the lobby.
void CModuleHallLadder::onRewards(const Json& reply) {
    const Json& list = LooseValue::field(reply, "rewardList");
    if (NetWorkCheckUtil::checkObjectData(reply) || !list.is_array()) {
        if (!NetWorkCheckUtil::checkObjectData(reply))
            logError(std::string(ROUTE_REWARD) + " gave no rewardList: " + reply.dump() + "; the bar stays empty");
        _lobby["scoreRewardList"] = Json::array();
    } else {
        _lobby["scoreRewardList"] = list;
        const Json& tips = LooseValue::field(reply, "tips");
        // Optional: tryShow does not wait for rewardTips, so the view may be given data without
        // it.
        if (tips.is_object()) _lobby["rewardTips"] = tips;
    }
    tryShow();
}

// Called after each stored reply and when loaded art arrives. With the art and three keys in, it
// returns at the missing key, and the fourth reply gets through. The _view test keeps a later call
// from building a second view.
void CModuleHallLadder::tryShow() {
    if (_view || !_artReady) return;
    for (const char* key : {"denyGroup", "myScore", "topPlayerList", "scoreRewardList"})
        if (!_lobby.contains(key)) return;
    _loading.exit();
    auto cls = CClass::getClassDirect(HallLadderIntroView::CLASS_NAME, HallLadderIntroView::BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    auto scene = QELDirector::o().currentCpuScene();
    if (!clip || !scene) {
        close(clip ? "no classic scene runs to show the lobby on" : "the lobby's art did not make its clip", nullptr);
        return;
    }
    _view = std::make_shared<HallLadderIntroView>(clip);
    // Held weakly, so the module does not keep the scene alive; viewStands checks it on the next
    // enter.
    _host = QELDirector::o().runningScene();
    scene->normalLayer().addChild(_view);
    _view->setData(_lobby);
}

bool CModuleHallLadder::viewStands() const {
    auto host = _host.lock();
    return _view && host && QELDirector::o().hasScene(host);
}

// _entry is reset first so that the other replies cannot reach a visit that is ending. The exit
// comes last, and onExit then does the rest of the cleanup.
void CModuleHallLadder::close(const std::string& why, const Json& reply) {
    logError(why + "; the lobby closes");
    _entry.reset();
    _loading.exit();
    // The server's own words when it gave some; a failure of the line itself says nothing.
    const std::string msg = LooseValue::text(LooseValue::field(reply, "errmsg"));
    if (!msg.empty()) MessageBox::popWithData(msg);
    CEngine::exitModule(NAME);
}

void CModuleHallLadder::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    CEngine::exitDataModule(DATA_NAME);
    takeDown();
}

// Shared by entry, exit, destroy and the destructor, so it must cope with a visit that is half
// built or already cleared.
void CModuleHallLadder::takeDown() {
    _entry.reset();
    _loading.exit();
    // Moved to a local so that _view is already empty should the removal lead back into this
    // module.
    auto view = std::move(_view);
    _view.reset();
    if (view) view->removeFromParent(true);
    _host.reset();
    _lobby = nullptr;
    _artReady = false;
}

void CModuleHallLadder::onDestroy(const Params& params) {
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
