/*
 * Binds the skill tree's clip to the hero card's list of skill levels. initView finds the branch
 * bars and creates a node for each skill that has a clip, then calls refreshView, which can be
 * called again whenever levels change. Levels are read afresh from the stored card each time, so
 * nothing here needs to be kept in step with it.
 */
#include "game/ui/heroCard/tree/CardHeroUpgradeSkillView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/HeroCardDataManager.h"
#include "game/ui/heroCard/tree/HeroCardSkillTreeNode.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[CardHeroUpgradeSkillView] ") + what); }

}  // namespace

CardHeroUpgradeSkillView::CardHeroUpgradeSkillView(std::shared_ptr<platform::display::DisplayObject> clip,
                                                   std::vector<int> achievementIds)
    : _clip(std::dynamic_pointer_cast<DisplayObjectContainer>(std::move(clip))),
      _achievementIds(std::move(achievementIds)) {
    if (!_clip) warn("no tree clip: the skill tree shows nothing");
}

CardHeroUpgradeSkillView::~CardHeroUpgradeSkillView() = default;

// Returns an empty array when the module, the card or a proper list is missing, so callers can
// loop over it without further tests.
Json CardHeroUpgradeSkillView::heroLevels() {
    auto* hero = CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard");
    const Card* card = hero ? hero->card() : nullptr;
    if (!card) return Json::array();
    Json levels = card->get("skillTree");
    return levels.is_array() ? levels : Json::array();
}

// Grows by one step for each learned skill and stops at the track's length, however many are
// counted.
double CardHeroUpgradeSkillView::barWidth(int learned) { return std::clamp(BAR_STEP * learned, 0.0, BAR_TRACK); }

HeroCardSkillTreeNode* CardHeroUpgradeSkillView::node(int skillId) const {
    auto it = _nodes.find(skillId);
    return it == _nodes.end() ? nullptr : it->second.get();
}

void CardHeroUpgradeSkillView::initView() {
    if (!_clip) return;
    for (size_t b = 0; b < _barMasks.size(); ++b) {
        auto bar = std::dynamic_pointer_cast<DisplayObjectContainer>(_clip->getChildByName(BAR_NAMES[b]));
        // A missing mask stays null in its slot, which refreshView skips, so the other bars keep
        // their positions.
        _barMasks[b] = bar ? bar->getChildByName(BAR_MASK) : nullptr;
        if (!_barMasks[b]) warn(std::string("the tree has no ") + BAR_NAMES[b] + "/" + BAR_MASK);
    }
    // One node per position of the card's tree whose skill has a clip.
    const Json levels = heroLevels();
    if (levels.empty()) warn("the hero card has no skill tree: no node is made");
    for (size_t i = 0; i < levels.size(); ++i) {
        const int id = HeroCardDataManager::getSkillIdByIndexInSkillTree(static_cast<int>(i));
        // Positions without a valid skill id are passed over, and a skill that appears twice gets
        // one node.
        if (id <= 0 || _nodes.count(id)) continue;
        // Checked before the node is made, as a tree may lack a clip for a skill on the card.
        if (!_clip->getChildByName("skill" + std::to_string(id))) continue;
        _nodes.emplace(id, std::make_unique<HeroCardSkillTreeNode>(_clip, id));
    }
    refreshView();
}

void CardHeroUpgradeSkillView::refreshView() {
    const Json levels = heroLevels();
    // Only updates nodes that exist; skills added to the card after initView get none here.
    for (auto& [id, node] : _nodes) node->refreshState(levels, _achievementIds);
    for (size_t b = 0; b < _barMasks.size(); ++b) {
        int learned = 0;
        // Branch b covers the positions from b * BRANCH_SIZE up to, but not including, (b + 1) *
        // BRANCH_SIZE. The second test stops early when the card's list is shorter.
        for (size_t p = b * BRANCH_SIZE; p < (b + 1) * BRANCH_SIZE && p < levels.size(); ++p) {
            const auto v = TableValue::number(levels[p]);
            // Counts skills, not levels: a skill at level 3 adds one, just like a skill at level
            // 1, and an entry that is not a number adds nothing.
            if (v && *v != 0) ++learned;
        }
        if (_barMasks[b]) _barMasks[b]->setWidth(barWidth(learned));
    }
}

}  // namespace zentrove
