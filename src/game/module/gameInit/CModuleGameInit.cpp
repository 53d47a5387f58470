#include "game/module/gameInit/CModuleGameInit.h"

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/board/CDataBoard.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/activeTask/CModuleActiveTask.h"
#include "game/module/loading/CModuleNetworkLoading.h"
#include "game/module/login/CModuleLogin.h"
#include "game/module/task/CModuleTask.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideService.h"

namespace zentrove {

namespace {
constexpr const char* LOADING = "CModuleNetworkLoading";

template <class T>
T* module(const char* name) {
    return CEngine::sharedEngine().moduleManager().getModuleAs<T>(name);
}
bool failed(const Json& reply) { return !reply.is_object() || reply.contains("errcode"); }
}  // namespace

const std::array<const char*, 6> CModuleGameInit::BUNDLES = {"card.bundle",  "checkin.bundle", "guidepig.bundle",
                                                             "drama.bundle", "guide.bundle",   "task.bundle"};

const std::array<CModuleGameInit::Entry, 11> CModuleGameInit::ENTERED = {{{false, "CModuleLengJing"},
                                                                          {true, "CDataUserInfo"},
                                                                          {true, "CDataDeck"},
                                                                          {true, "CDataCardStatistics"},
                                                                          {true, "CDataDigInfo"},
                                                                          {true, "CDataUserVipInfo"},
                                                                          {true, "CDataCards"},
                                                                          {true, "CDataStoryProgress"},
                                                                          {true, "CDataStory"},
                                                                          {false, "CModuleVipListener"},
                                                                          {false, "CModuleAchListener"}}};

CModuleGameInit::CModuleGameInit() : CModuleBase(NAME) {}

void CModuleGameInit::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _entry.reset();
    stopHearingAccount();
    CEngine::enterModule(LOADING);
    _count = 0;
    _failShown = false;
    CClass::loadBundle({BUNDLES.begin(), BUNDLES.end()}, nullptr,
                       [fn = _entry.wrap([this] { onBundlesLoaded(); })]() mutable { fn(); });
}

void CModuleGameInit::onBundlesLoaded() {
    for (const Entry& e : ENTERED) {
        if (e.dataModule) CEngine::enterDataModule(e.name);
        else CEngine::enterModule(e.name);
    }
    askAll();
}

void CModuleGameInit::askAll() {
    // 1: the account. A push of changes before the reply counts as well; only the first counts.
    CEngine::getRemoteData(CDataUserInfo::NAME);
    auto& bus = CEventBus::sharedBus();
    _accountListening.listen(bus, CDataEventConsts::KDataUserInfo_RemoteData, [fn = _entry.wrap([this] {
                                 stopHearingAccount();
                                 answered();
                             })]() mutable { fn(); });
    _accountListening.listen(bus, CDataEventConsts::KDataUserInfo_GetRemoteError,
                             [fn = _entry.wrap([this] { accountFailed(); })]() mutable { fn(); });

    // 2: the guide progress; the guide service shows its own failure, after which the player goes back to login.
    // The whole chain's wait ends with it, so that the message can be closed.
    GuideService::inst().getUserGuideInfo(_entry.wrap([this] { answered(); }), _entry.wrap([this](const Json&) {
        _failShown = true;
        CModuleNetworkLoading::exitAll();
    }),
                                          _entry.wrap([this] { backToLogin(); }));

    // 3: the day's map award; any reply counts.
    CRemoteCall::o().request(ROUTE_DAILY_AWARD, Json::object(), _entry.wrap([this](const Json&) { answered(); }));

    // 4: the bounty tasks.
    if (auto* task = module<CModuleTask>(CModuleTask::NAME)) {
        task->addFirstTask(
            _entry.wrap([this, task] { task->getDailyTask(_entry.wrap([this](const Json&) { answered(); })); }));
    } else {
        CToolLog::o().error("[CModuleGameInit] no CModuleTask: the bounty tasks count as answered");
        answered();
    }

    // 5: the activity tasks.
    if (auto* active = module<CModuleActiveTask>(CModuleActiveTask::NAME)) {
        active->initActiveTask(_entry.wrap([this] { answered(); }));
    } else {
        CToolLog::o().error("[CModuleGameInit] no CModuleActiveTask: the activity tasks count as answered");
        answered();
    }

    // 6: the shop's tips, kept only from a reply without a failure.
    CRemoteCall::o().request(ROUTE_SHOP_TIP, Json::object(), _entry.wrap([this](const Json& reply) {
        ShopMainMenuTip::setFromReply(reply);
        answered();
    }));

    // 7: the notice board's flags, the same way.
    CRemoteCall::o().request(ROUTE_BOARD, Json::object(), _entry.wrap([this](const Json& reply) {
        if (!failed(reply)) CEngine::setData(CDataBoard::NAME, reply);
        answered();
    }));
}

void CModuleGameInit::answered() {
    ++_count;
    if (_count == ANSWER_TARGET) complete();
}

void CModuleGameInit::complete() {
    stopHearingAccount();
    ButtonService::inst().init();
    ButtonService::inst().unlockButton();
    // The waits of the login chain do not pair up (role creation leaves its own up for this one): all end here.
    CModuleNetworkLoading::exitAll();
    if (!GuideService::inst().isGuide("guide0", 1)) {
        CEngine::enterModule("CModuleSound");
        CEngine::exitModule(LOADING);
        CEngine::exitModule(CModules::LOGIN);
        CEngine::changeState(CModules::STATE_FIRST_GUIDE);
    } else {
        CEngine::changeState(CModules::STATE_GAMEING);
    }
}

void CModuleGameInit::stopHearingAccount() { _accountListening.clear(); }

void CModuleGameInit::accountFailed() {
    stopHearingAccount();
    // The whole chain's wait ends, so that the message can be closed.
    CModuleNetworkLoading::exitAll();
    // The guide's message already takes the player back; a second box would stay behind on the login screen.
    if (_failShown) return;
    _failShown = true;
    // Without the account nothing can follow: back to the login screen once the player has read why.
    _failBox = MessageBox::popWithData(CToolLanguage::o().getLanguageString(KEY_ACCOUNT_FAILED), _entry.wrap([this] {
        _failBox.reset();
        backToLogin();
    }));
}

void CModuleGameInit::backToLogin() { CModuleLogin::returnToLogin(); }

void CModuleGameInit::reInitGameData() {
    _count = -999;
    CRemoteCall::o().request(ROUTE_DAILY_AWARD, Json::object(), _guard.wrap([this](const Json&) { answered(); }));
    if (auto* task = module<CModuleTask>(CModuleTask::NAME)) {
        task->addFirstTask(_guard.wrap([this, task] {
            task->getDailyTask(
                _guard.wrap([this, task](const Json&) { task->showNewTask(_guard.wrap([this] { answered(); })); }));
        }));
    }
    if (auto* active = module<CModuleActiveTask>(CModuleActiveTask::NAME))
        active->initActiveTask(_guard.wrap([this] { answered(); }));
}

void CModuleGameInit::onExit(const Params& params) {
    if (isEnter()) {
        _entry.reset();
        stopHearingAccount();
        if (auto box = _failBox.lock()) box->removeFromParent(true);
        _failBox.reset();
    }
    CModuleBase::onExit(params);
}

void CModuleGameInit::onDestroy(const Params& params) {
    _entry.reset();
    _guard.reset();
    stopHearingAccount();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
