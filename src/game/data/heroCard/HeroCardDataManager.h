#pragma once
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

// The static reader of the hero-card tables and of the hero card's reset
// price. Each table is read once into a map on first use.
class HeroCardDataManager {
public:
    static constexpr int HERO_CARD_ID = 1011;

    // The reset price in diamonds: "heroDiamondCost" of the "xdata" row with id 9; 200 without it.
    static double resetHeoCardCost();
    static std::string _getSkillNameById(int id);
    // "exptotal" of the row of that level; NaN (one log line) for a level the table lacks,
    // so no comparison with it lets an upgrade through.
    static double getLeadershipUpgradeExpInfoByLevel(int level);
    static double getPowerUpgradeExpInfoByLevel(int level);
    // "exptotal" of the "heroCardMaxLevel" row whose maxlevel is curStar - 1; 0 without one.
    static int getStarCutNeedExpByCurStarNum(int curStar);
    // The skill's row (shared: callers do not change it); none for an unknown id.
    static const Json* getSkillUpgradeInfoByID(int skillid);
    // The skill id at that place of the skill-tree order; 0 outside it.
    static int getSkillIdByIndexInSkillTree(int index);
    // The place of the id in the skill-tree order; -1 when absent.
    static int getIndexBySkillIdInSkillTree(int skillId);
    // The skill-tree order: every skill id, in numeric order.
    static const std::vector<int>& skillTree();

    static void reset();
};

}  // namespace zentrove
