/*
 * Keeps one skill's state and carries a level-up from the click to the stored hero card. A refresh
 * derives level, price, effect and requirements from the skill's row and the levels by tree
 * position, and the click then acts on that state. A confirmed level-up checks the exp pool, asks
 * the server, and on success writes the new level into a copy of the hero card. Setting that card
 * and dispatching the cost event bring the tree and the pool up to date.
 */
#include "game/ui/heroCard/tree/HeroCardSkillTreeNode.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/heroCard/tree/CardHeroQuestionLvUp.h"
#include "game/ui/heroCard/tree/CardHeroShowSkillInfo.h"
#include "game/ui/heroCard/tree/CardHeroUpgradeSkillView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::MovieClip;
using platform::display::TextField;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[HeroCardSkillTreeNode] ") + what); }

// A cell of the row as a whole number; missing or unreadable is the fallback.
int intCell(const Json& row, const char* key, int fallback = 0) {
    // The fallback covers a row that is no object as well as a cell that holds no number, so
    // callers can read a row that was never found.
    if (!row.is_object()) return fallback;
    const auto v = TableValue::number(TableValue::cell(row, key));
    return v ? TableValue::wholeInt(*v) : fallback;
}

// A position outside the list reads as level 0, so a short or empty list means not learned, and a
// negative position is harmless here.
int levelAt(const Json& levels, int position) {
    if (!levels.is_array() || position < 0 || static_cast<size_t>(position) >= levels.size()) return 0;
    const auto v = TableValue::number(levels[static_cast<size_t>(position)]);
    return v ? TableValue::wholeInt(*v) : 0;
}

// The ids whose node shows the badge of a branch's crowning skill instead of stars.
bool crowning(int skillId) { return skillId == 15 || skillId == 25 || skillId == 35; }

}  // namespace

HeroCardSkillTreeNode::HeroCardSkillTreeNode(const std::shared_ptr<DisplayObjectContainer>& tree, int skillId)
    : _skillId(skillId), _position(HeroCardDataManager::getIndexBySkillIdInSkillTree(skillId)) {
    if (tree) _clip = tree->getChildByName("skill" + std::to_string(skillId));
    if (!_clip) {
        warn("no clip skill" + std::to_string(skillId));
        return;
    }
    // The cast is valid only after isContainer. A clip that is no container leaves the box null,
    // and the node then goes without name field and stars.
    auto* box = _clip->isContainer() ? static_cast<DisplayObjectContainer*>(_clip.get()) : nullptr;
    _name = HeroCardDataManager::_getSkillNameById(skillId);
    if (auto tf = box ? std::dynamic_pointer_cast<TextField>(box->getChildByName(NAME_FIELD)) : nullptr) {
        CFontUtils::setEmbeddedFonts(*tf, _name);
        // The label takes no mouse input itself, so it does not become the target of a click meant
        // for the node.
        tf->setMouseEnabled(false);
    } else {
        warn("skill" + std::to_string(skillId) + " has no " + NAME_FIELD);
    }
    _stars = box ? std::dynamic_pointer_cast<MovieClip>(box->getChildByName(STAR_CLIP)) : nullptr;
    // Held still until refreshState picks the frame for the level.
    if (_stars) _stars->stop();
}

HeroCardSkillTreeNode::~HeroCardSkillTreeNode() = default;

// The level picks the columns: level 2 reads skilllevel2value_1 and skilllevel2value_2. They go to
// the card skill lookup with the row's type and condition, and a result that is no object gives an
// empty text.
std::string HeroCardSkillTreeNode::effectText(const Json& row, int level) {
    const std::string prefix = "skilllevel" + std::to_string(level) + "value_";
    const Json info =
        CardDataManager::getSkillInfo(intCell(row, "skilltype"), intCell(row, "skillcond_1"), 0,
                                      intCell(row, (prefix + "1").c_str()), intCell(row, (prefix + "2").c_str()));
    return info.is_object() ? TableValue::text(TableValue::cell(info, "detail")) : std::string();
}

// The label joins prefix, maximum and level without separators: skill 11 at level 1 of 3 gives
// "lv31", skill 15 at level 3 of 5 gives "lvMAX53".
std::string HeroCardSkillTreeNode::starLabel(int skillId, int maxLevel, int level) {
    return std::string(crowning(skillId) ? "lvMAX" : "lv") + std::to_string(maxLevel) + std::to_string(level);
}

void HeroCardSkillTreeNode::refreshState(const Json& levels, const std::vector<int>& achievementIds) {
    // The row is copied on the first refresh only; later ones reuse it, since only the levels and
    // achievements passed in can differ.
    if (!_refreshed) {
        if (const Json* row = HeroCardDataManager::getSkillUpgradeInfoByID(_skillId)) _row = *row;
        else warn("no skill row for " + std::to_string(_skillId));
    }
    _maxLevel = intCell(_row, "maxlevel");
    _level = levelAt(levels, _position);
    // A missing row has maximum 0, so even level 0 counts as full and a click can only open the
    // information dialog.
    _maxed = _level >= _maxLevel;
    if (!_maxed) {
        // The price belongs to the level being bought: at level 2 the column is "level3exp". A
        // full skill skips this and keeps its former price.
        const std::string column = "level" + std::to_string(_level + 1) + "exp";
        const auto v = _row.is_object() ? TableValue::number(TableValue::cell(_row, column.c_str())) : std::nullopt;
        _needExp = v ? static_cast<int64_t>(*v) : 0;
    }
    // An unlearned skill shows what its first level would give.
    _effect = effectText(_row, _level > 0 ? _level : 1);

    if (_stars) {
        // The inner max keeps the upper bound from falling below 0, which std::clamp requires. A
        // level of 6 with a maximum of 5 asks for the frame of level 5.
        const std::string label = starLabel(_skillId, _maxLevel, std::clamp(_level, 0, std::max(_maxLevel, 0)));
        const auto& labels = _stars->frameLabels();
        const bool known = std::any_of(labels.begin(), labels.end(), [&](const auto& l) { return l.second == label; });
        if (known) _stars->gotoAndStop(label);
        else warn("skill" + std::to_string(_skillId) + "'s stars have no frame " + label);
    }

    // The defaults differ because the tests do: an achievement id below 0 means no requirement,
    // while for skills 0 already means none.
    _needAid = intCell(_row, "achievementid", -1);
    _needSkill1 = intCell(_row, "needskillid1");
    _needSkill2 = intCell(_row, "needskillid2");
    _needAidMet =
        _needAid < 0 || std::find(achievementIds.begin(), achievementIds.end(), _needAid) != achievementIds.end();
    auto skillMet = [&](int id) {
        // Any level above 0 of the required skill is enough; it need not be full.
        return id <= 0 || levelAt(levels, HeroCardDataManager::getIndexBySkillIdInSkillTree(id)) > 0;
    };
    _needSkill1Met = skillMet(_needSkill1);
    _needSkill2Met = skillMet(_needSkill2);
    _locked = !(_needAidMet && _needSkill1Met && _needSkill2Met);

    if (_clip) {
        if (_locked) _clip->setFilters(CImageUtils::GetGreyFilter(0));
        else _clip->setFilters({});
        // Subscribed on the first refresh only, otherwise each further refresh would add a
        // listener and one click would open several dialogs.
        if (!_refreshed) _listening.listen(*_clip, MouseEvent::CLICK, [this] { onClick(); });
    }
    // Set last, because both the row lookup and the click subscription above depend on it still
    // being false during the first refresh.
    _refreshed = true;
}

HeroSkillInfo HeroCardSkillTreeNode::info() const {
    HeroSkillInfo i;
    i.name = _name;
    i.effect = _effect;
    i.isLock = _locked;
    i.isMax = _maxed;
    i.needAid = _needAid;
    i.needSkill1 = _needSkill1;
    i.needSkill2 = _needSkill2;
    i.isNeedAidMeet = _needAidMet;
    i.isNeedSkill1Meet = _needSkill1Met;
    i.isNeedSkill2Meet = _needSkill2Met;
    i.needExp = _needExp;
    // A full skill has no next level to describe. At level 0 the current and the next effect are
    // both those of level 1.
    i.nextEffect = _maxed ? std::string() : effectText(_row, _level + 1);
    return i;
}

void HeroCardSkillTreeNode::onClick() {
    if (_locked || _maxed) {
        CardHeroShowSkillInfo::show(info());
        return;
    }
    // The guard covers the time the dialog stays open: if the node is gone when the player
    // confirms, levelUp is not run on it.
    CardHeroQuestionLvUp::show(info(), _guard.wrap([this] { levelUp(); }));
}

void HeroCardSkillTreeNode::levelUp() {
    CAccountInfo account;
    account.initWithData(CEngine::getData("CDataUserInfo"));
    // The account is read anew, since exp may have changed while the question was open. A pool
    // equal to the price is enough: 500 against 500 goes on, 499 stops with the message.
    if (CHeroCard::pool(account.exp) < _needExp) {
        MessageBox::popWithData(CToolLanguage::o().getLanguageStringOrEmpty("HEROCARD_MSG_NOT_ENOUGH_EXP"));
        return;
    }
    // The level and price asked for, as they stand now: a refresh before the reply does not change them.
    const int newLevel = _level + 1;
    const int64_t price = _needExp;
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(
        ROUTE_LEVEL_UP, Json{{"skillId", _skillId}},
        _guard.wrap([this, newLevel, price](const Json& reply) { onLevelUpReply(reply, newLevel, price); }));
}

void HeroCardSkillTreeNode::onLevelUpReply(const Json& reply, int newLevel, int64_t price) {
    // Released before any check, so every early return below leaves the loading hold lifted.
    _loading.exit();
    if (HeroReply::failed(reply)) {
        CToolLog::o().error("[HeroCardSkillTreeNode] the level-up was refused: " + reply.dump());
        MessageBox::popWithData(CToolLanguage::o().getLanguageStringOrEmpty("CARD_UPGRADE_ERR"));
        return;
    }
    const auto& status = TableValue::cell(reply, "status");
    // Not having failed is not enough: the status must be the string "ok" before anything is
    // stored.
    if (!(status.is_string() && status.get_ref<const std::string&>() == "ok")) {
        MessageBox::popWithData("fail!");
        return;
    }
    auto* hero = CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard");
    if (!hero || !hero->card() || _position < 0) {
        warn("a learned skill without a hero card to hold it");
        return;
    }
    // The changes are made on a copy, and the stored card is replaced only once the level is in
    // place and the cost is counted.
    Card card = *hero->card();
    Json levels = card.get("skillTree");
    if (!levels.is_array()) levels = Json::array();
    while (levels.size() <= static_cast<size_t>(_position)) levels.push_back(0);
    // The padding above makes this index exist: for position 3 and a list of [1, 2], zeros are
    // added up to four entries, and the last then takes the new level.
    levels[static_cast<size_t>(_position)] = newLevel;
    card.set("skillTree", levels);
    // The counter saturates rather than wrap.
    CHeroCard::skillCostExp = CHeroCard::raised(CHeroCard::skillCostExp, static_cast<double>(price));
    // Kept alive: the announcement redraws the tree, and this node with it.
    hero->setCard(card, true);
    // Sent after the cost has been raised, because CHeroCardUpgradeView redraws the pool on it.
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KCostExpUpdate, false, nullptr);
}

}  // namespace zentrove
