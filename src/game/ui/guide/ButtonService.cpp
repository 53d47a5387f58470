/*
 * Turns guide progress, the player's level and the "xdata" rows into feature flags, and announces
 * a feature at the level that opens it. init gives the starting state, unlockButton recomputes the
 * flags from their sources, and showUnlockInfo only reads most of them. So unlockButton has to run
 * for a new level before showUnlockInfo, or the messages tied to a flag are skipped.
 */
#include "game/ui/guide/ButtonService.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/xdata/XDataTable.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/ui/common/RewardBoxMsg.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideService.h"

namespace zentrove {

namespace {
std::unique_ptr<ButtonService>& slot() {
    static std::unique_ptr<ButtonService> s;
    return s;
}
// Kept apart from slot so that an instance built directly also counts: while one lives and slot is
// empty, inst() throws from the constructor.
bool& exists() {
    static bool e = false;
    return e;
}
void showRewardMessage(const std::string& text) { RewardBoxMsg::popWithData(text); }
ButtonService::RewardBoxMsgFn& rewardBoxMsg() {
    static ButtonService::RewardBoxMsgFn fn = showRewardMessage;
    return fn;
}

bool passed(const char* guide, int step) { return GuideService::inst().isGuide(guide, step); }

// Raised when the level reaches the row's; a missing row leaves it as it is.
void raiseAtLevel(bool& flag, double level, std::optional<double> rowLevel) {
    if (rowLevel && level >= *rowLevel) flag = true;
}

// Exact match, so a message belongs to one level: level 5 matches a row of 5 but not a row of 4. A
// missing row matches nothing.
bool levelIs(double level, std::optional<double> rowLevel) { return rowLevel && level == *rowLevel; }
}  // namespace

ButtonService& ButtonService::inst() {
    if (!slot()) slot() = std::make_unique<ButtonService>();
    return *slot();
}

void ButtonService::reset() { slot().reset(); }

ButtonService::ButtonService() {
    if (exists()) throw std::logic_error("Singlenton Error.");
    exists() = true;
}

ButtonService::~ButtonService() { exists() = false; }

// An empty fn brings the default back, so the stored function can be called without a check.
void ButtonService::setRewardBoxMsg(RewardBoxMsgFn fn) {
    rewardBoxMsg() = fn ? std::move(fn) : RewardBoxMsgFn(showRewardMessage);
}

// With the fallback of 0, flags already raised by level stay up, but unlockButton then lowers
// _taskUnlock.
double ButtonService::playerLevel() {
    const Json user = CEngine::getData("CDataUserInfo");
    auto level = user.is_object() && user.contains("level") ? TableValue::number(user["level"]) : std::nullopt;
    if (!level) {
        CToolLog::o().warn("unlock flags: the account has no level yet; level 0 assumed");
        return 0;
    }
    return *level;
}

void ButtonService::init() {
    for (bool* flag :
         {&_cardUpUnlocked,      &_cardEditUnlocked,   &_cardUnlocked,   &_cardEightUnlocked,  &_shopUnlocked,
          &_storyUnLocked,       &_fightBtnUnlocked,   &_noticeUnlocked, &_showAchMsgUnlocked, &_freeFightUnlocked,
          &_ladderFightUnlocked, &_roleTrainUnlocked,  &_crazyUnlocked,  &_shieldUnlocked,     &_cardFragmentA,
          &_cardFragmentS,       &_arenaFightUnlocked, &_taskUnlock,     &_threeLoseUnlocked,  &_isLosing})
        *flag = false;
    // unlockButton never touches this flag, so it stays false until init has run.
    _mailUnlocked = true;
}

void ButtonService::unlockButton() {
    const double level = playerLevel();
    const Json rows = XDataTable::rows();

    if (passed(GuideList::GUIDE_CARD_UP_UNLOCK, 1)) _cardUpUnlocked = true;
    if (passed(GuideList::GUIDE_CARD_EDIT_UNLOCK, 1)) _cardEditUnlocked = true;

    // These four levels are found by row position, so reordering the table's rows would tie them
    // to other features. The three after them are found by row id and don't depend on order.
    raiseAtLevel(_shieldUnlocked, level, XDataTable::levelAt(rows, 6));
    raiseAtLevel(_crazyUnlocked, level, XDataTable::levelAt(rows, 5));
    raiseAtLevel(_roleTrainUnlocked, level, XDataTable::levelAt(rows, 4));
    raiseAtLevel(_ladderFightUnlocked, level, XDataTable::levelAt(rows, 2));

    raiseAtLevel(_cardFragmentA, level, XDataTable::levelOf(rows, "fragA"));
    raiseAtLevel(_cardFragmentS, level, XDataTable::levelOf(rows, "fragS"));
    raiseAtLevel(_arenaFightUnlocked, level, XDataTable::levelOf(rows, "arenaUnlock"));

    if (passed(GuideList::GUIDE_CARD, 1)) _cardUnlocked = true;
    if (passed(GuideList::GUIDE_AUTO_BATTLE, 1)) _showAchMsgUnlocked = true;
    // Either route is enough: level 15 opens it even if the guide was never passed.
    if (passed(GuideList::GUIDE_FREE_FIGHT, 1) || level >= FREE_FIGHT_LEVEL) _freeFightUnlocked = true;

    if (passed(GuideList::GUIDE7_a, 1) || passed(GuideList::GUIDE7, 1)) _noticeUnlocked = true;
    // Has to follow the raise above, so that an invalid BreakFruitManager wins over a passed
    // guide.
    if (!BreakFruitManager::isValid) _noticeUnlocked = false;

    if (passed(GuideList::GUIDE_SHOP, 1)) _shopUnlocked = true;
    if (passed(GuideList::FIRST_IN, 1)) {
        _storyUnLocked = true;
        _fightBtnUnlocked = true;
    }
    if (passed(GuideList::GUIDE_EIGHT_UNLOCKED, 1)) _cardEightUnlocked = true;

    // After a lost story battle, until the upgrade guide's fifth step, the deck hint opens.
    if (!passed(GuideList::GUIDE_CARD_UP_UNLOCK, 5) && _isLosing) {
        // The loss is used up here. The first call after a loss raises the hint; a second call
        // without a new loss takes the other branch and lowers it.
        _isLosing = false;
        _threeLoseUnlocked = true;
    } else {
        _threeLoseUnlocked = false;
    }

    // Assigned, not raised: level 4 gives true, and a later call at level 3 gives false again.
    _taskUnlock = level >= TASK_LEVEL;
}

// At most one of the three feature messages shows, the first match in the order role training,
// crazy, shield. The fragment and package messages below are decided separately, so one level can
// queue several.
void ButtonService::showUnlockInfo(int level) {
    const Json rows = XDataTable::rows();
    const double lv = level;

    // At the ladder's own level none of the three feature messages shows.
    if (!(_ladderFightUnlocked && levelIs(lv, XDataTable::levelAt(rows, 2)))) {
        if (_roleTrainUnlocked && levelIs(lv, XDataTable::levelAt(rows, 4))) {
            CEventBus::sharedBus().dispatchEventWith(ROLETRAIN_UNLOCK);
            rewardBoxMsg()("角色培养功能解锁");
        } else if (_crazyUnlocked && levelIs(lv, XDataTable::levelAt(rows, 5))) {
            rewardBoxMsg()("狂化功能解锁");
        } else if (_shieldUnlocked && levelIs(lv, XDataTable::levelAt(rows, 6))) {
            rewardBoxMsg()("圣光解锁");
        }
    }

    // Stops at the first fragment row that matches, so one call shows at most one fragment
    // message.
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (!row.is_object() || !row.contains("id")) continue;
        const std::string id = TableValue::text(row["id"]);
        const bool atLevel = levelIs(lv, XDataTable::levelAt(rows, i));
        if (id == "fragA" && atLevel && _cardFragmentA) {
            rewardBoxMsg()("卡牌合成、卡牌分解功能解锁");
            break;
        }
        if (id == "fragS" && atLevel && _cardFragmentS) {
            rewardBoxMsg()("S卡牌合成功能解锁");
            break;
        }
    }

    // No flag is consulted and the loop runs to the end: two packages at the same level give two
    // messages.
    for (const auto& package : XDataTable::packageUnlocks(XDataTable::dic()))
        if (package.level == lv) rewardBoxMsg()(package.desc);

    // Opens the task feature at level 4 without waiting for the next unlockButton; other levels
    // leave the flag alone.
    if (level == TASK_LEVEL) _taskUnlock = true;
}

}  // namespace zentrove
