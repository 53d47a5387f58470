/*
 * Turns account updates from the shared event bus into level-up handling. Each update passes
 * through levelOf and is compared with the mark in _previousLevel; a rise moves the mark and opens
 * the box, and the box's close callback does the follow-up work. The subscription starts on enter
 * and ends on exit or destroy, and both delayed callbacks are wrapped by _entry, which the same
 * two methods reset.
 */
#include "game/module/levelListener/CModuleLevelListener.h"

#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/TableValue.h"
#include "game/data/level/LevelDataManager.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/CommentBox.h"
#include "game/ui/common/RewardBoxPLevelupBig.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/mainScene/MainSceneGpu.h"
#include "platform/Runtime.h"

namespace zentrove {

CModuleLevelListener::CModuleLevelListener() : CModuleBase(NAME) {}

// The finite check comes before the conversion, so NaN or infinity gives none instead of reaching
// wholeInt.
std::optional<int> CModuleLevelListener::levelOf(const Json& userInfo) {
    const auto v = TableValue::number(TableValue::cell(userInfo, "level"));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return TableValue::wholeInt(*v);
}

// Levels 5, 7 and 9 pass and 6 does not. The lower bound is needed beside the remainder: (3 - 5) %
// 2 is also 0.
bool CModuleLevelListener::asksForReview(int level) {
    return BreakFruitManager::isValid && !BreakFruitManager::hasCommented &&
           ManufacturerUtils::getManufacturerType() != ManufacturerUtils::TYPE_ANDROID && level >= REVIEW_FIRST_LEVEL &&
           (level - REVIEW_FIRST_LEVEL) % 2 == 0;
}

void CModuleLevelListener::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _baselineTaken = false;
    // A repeated enter keeps the running subscription but still takes a new baseline.
    if (!_onUserInfoListener.active())
        _onUserInfoListener = {CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo,
                               platform::listener([this](platform::Event& e) { _onUserInfo(e.data()); })};
}

void CModuleLevelListener::onExit(const Params& params) {
    _onUserInfoListener.reset();
    _baselineTaken = false;
    _entry.reset();
    CModuleBase::onExit(params);
}

void CModuleLevelListener::onDestroy(const Params& params) {
    _onUserInfoListener.reset();
    _baselineTaken = false;
    _entry.reset();
    CModuleBase::onDestroy(params);
}

void CModuleLevelListener::_onUserInfo(const Json& userInfo) {
    const auto level = levelOf(userInfo);
    if (!level) return;
    // Clamped before the unsigned cast: -1 would otherwise become a huge mark that no later level
    // exceeds.
    const unsigned now = *level > 0 ? static_cast<unsigned>(*level) : 0u;
    if (!_baselineTaken) {
        // The first update after the enter only tells where the player stands.
        _previousLevel = now;
        _baselineTaken = true;
        return;
    }
    // A lower or equal level is never a rise, and never lowers the mark.
    if (now <= _previousLevel) return;
    // Raised before the box opens, so a repeated update queues no second box. A jump from 4 to 7
    // gives one box, for 7.
    _previousLevel = now;
    const int risenTo = static_cast<int>(now);
    RewardBoxPLevelupBig::popWithData(_entry.wrap([this, risenTo] { _onBoxClosed(risenTo); }));
}

// Falls back to risenTo when the account record holds no readable level.
void CModuleLevelListener::_onBoxClosed(int risenTo) {
    // The level as it stands when the player closes the box (a later rise may have come meanwhile).
    const int level = levelOf(CEngine::getData("CDataUserInfo")).value_or(risenTo);
    auto& buttons = ButtonService::inst();
    buttons.unlockButton();
    buttons.showUnlockInfo(level);
    // New buildings and buttons appear, and introductions now due start.
    if (auto* view = CModuleMainSceneGpu::registeredView()) {
        view->setButtonVisible();
        view->startGuide();
    }
    if (asksForReview(level)) {
        if (auto* rt = platform::Runtime::current())
            rt->timers().setTimeout(REVIEW_DELAY_MS, _entry.wrap([] { CommentBox::popWithData(); }));
    }
    UmengameManager::setUserLevel(std::to_string(level));
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KEvent_LevelUp, false, level);
    LevelDataManager::setLoginLevel(level);
}

}  // namespace zentrove
