/*
 * Subscribes to the server's unlock push on enter and unsubscribes on exit. Each accepted push
 * raises the shared new-achievement mark and is passed on over the event bus with the
 * achievement's info added.
 */
#include "game/module/achievement/CModuleAchListener.h"

#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "game/data/TableValue.h"
#include "game/data/achievement/AchDataManager.h"
#include "game/module/board/BreakFruitManager.h"

namespace zentrove {

CModuleAchListener::CModuleAchListener() : CModuleBase(NAME) {}

void CModuleAchListener::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // The handler doubles as the subscribed mark: a second enter without an exit adds no second
    // listener.
    if (_onPush) return;
    _onPush = CRemoteCall::pushAction(_guard.wrap([](const Json& body) { onUnlocked(body); }));
    CRemoteCall::o().addEventListener(PUSH_UNLOCKED, _onPush);
}

void CModuleAchListener::onUnlocked(const Json& body) {
    const std::string id = TableValue::text(TableValue::cell(body, "achievementId"));
    // The share and review achievements exist only while the server's switch is on.
    if (!BreakFruitManager::isValid && (id == "124" || id == "164")) return;
    // Raised before the dispatch, so bus listeners already find it set.
    AchDataManager::hasNewAch = true;
    Json data = body.is_object() ? body : Json::object();
    data["info"] = AchDataManager::GetAchievementInfoById(TableValue::cell(body, "achievementId"));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_ACHIEVEMENT_UNLOCKED, false, data);
}

void CModuleAchListener::onExit(const Params& params) {
    if (_onPush) CRemoteCall::o().removeEventListener(PUSH_UNLOCKED, _onPush);
    // Cleared so that the next enter subscribes again.
    _onPush = nullptr;
    CModuleBase::onExit(params);
}

}  // namespace zentrove
