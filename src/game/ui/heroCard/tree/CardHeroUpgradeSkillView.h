#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class HeroCardSkillTreeNode;
namespace platform::display {
class DisplayObjectContainer;
}

// The hero's skill tree on its clip: one node per tree position whose skill
// has a clip "skill" followed by its id, and the red, blue and purple branch
// bars, which fill by the learned skills of their branch.
class CardHeroUpgradeSkillView {
public:
    static constexpr const char* BAR_NAMES[3] = {"redbar", "bluebar", "purplebar"};
    static constexpr const char* BAR_MASK = "barMask";
    static constexpr int BRANCH_SIZE = 5;
    // A learned skill moves the fill one node on; four reach the branch's last node.
    static constexpr double BAR_STEP = 160;
    static constexpr double BAR_TRACK = 640;

    CardHeroUpgradeSkillView(std::shared_ptr<platform::display::DisplayObject> clip, std::vector<int> achievementIds);
    ~CardHeroUpgradeSkillView();

    void initView();
    // Every node and bar again from the working hero card.
    void refreshView();

    // The hero card's levels by tree position (an empty list without a card).
    static Json heroLevels();
    // The width of a branch's fill for that many learned skills, within the track.
    static double barWidth(int learned);

    const std::map<int, std::unique_ptr<HeroCardSkillTreeNode>>& nodes() const { return _nodes; }
    HeroCardSkillTreeNode* node(int skillId) const;
    const std::vector<int>& achievementIds() const { return _achievementIds; }

private:
    std::shared_ptr<platform::display::DisplayObjectContainer> _clip;
    std::vector<int> _achievementIds;
    std::map<int, std::unique_ptr<HeroCardSkillTreeNode>> _nodes;
    std::array<std::shared_ptr<platform::display::DisplayObject>, 3> _barMasks;
};

}  // namespace zentrove
