#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

namespace platform::display {
class DisplayObjectContainer;
class MovieClip;
class TextField;
}  // namespace platform::display

// What the two skill dialogs show of a node.
struct HeroSkillInfo {
    std::string name;
    std::string effect;
    bool isLock = false;
    bool isMax = false;
    int needAid = -1;
    int needSkill1 = 0;
    int needSkill2 = 0;
    bool isNeedAidMeet = true;
    bool isNeedSkill1Meet = true;
    bool isNeedSkill2Meet = true;
    int64_t needExp = 0;
    std::string nextEffect;
};

// One skill of the hero's tree on its clip ("skill" followed by the id): its
// name, its stars, grey while a requirement is unmet. A click shows the
// skill's information, or asks to learn or raise it.
class HeroCardSkillTreeNode {
public:
    static constexpr const char* ROUTE_LEVEL_UP = "main.heroCardHandler.upgradeHeroCardSkillTree";
    static constexpr const char* NAME_FIELD = "_SkillNameTF";
    static constexpr const char* STAR_CLIP = "_StarLvMC";

    HeroCardSkillTreeNode(const std::shared_ptr<platform::display::DisplayObjectContainer>& tree, int skillId);
    ~HeroCardSkillTreeNode();
    HeroCardSkillTreeNode(const HeroCardSkillTreeNode&) = delete;
    HeroCardSkillTreeNode& operator=(const HeroCardSkillTreeNode&) = delete;

    // Recomputes the node from the levels by tree position and the finished achievement ids.
    void refreshState(const Json& levels, const std::vector<int>& achievementIds);

    int skillId() const { return _skillId; }
    int position() const { return _position; }
    int level() const { return _level; }
    int maxLevel() const { return _maxLevel; }
    bool locked() const { return _locked; }
    bool maxed() const { return _maxed; }
    int64_t needExp() const { return _needExp; }
    const std::string& name() const { return _name; }
    const std::string& effect() const { return _effect; }
    const std::shared_ptr<platform::display::DisplayObject>& clip() const { return _clip; }
    HeroSkillInfo info() const;

    // The click: the information dialog for a locked or full skill, else the level-up question.
    void onClick();
    // The confirmed level-up: checks the pool, then asks the server.
    void levelUp();

    // The effect text of a level of the row (values missing read 0).
    static std::string effectText(const Json& row, int level);
    // The star clip's frame label for a level of a skill.
    static std::string starLabel(int skillId, int maxLevel, int level);

private:
    void onLevelUpReply(const Json& reply, int newLevel, int64_t price);

    int _skillId;
    int _position;
    std::shared_ptr<platform::display::DisplayObject> _clip;
    std::shared_ptr<platform::display::MovieClip> _stars;
    Json _row;
    bool _refreshed = false;
    int _level = 0;
    int _maxLevel = 0;
    std::string _name;
    int64_t _needExp = 0;
    std::string _effect;
    int _needAid = -1;
    bool _needAidMet = true;
    int _needSkill1 = 0, _needSkill2 = 0;
    bool _needSkill1Met = true, _needSkill2Met = true;
    bool _locked = false;
    bool _maxed = false;
    platform::Subscriptions _listening;
    LoadingHold _loading;
    // Dies with the node: a late reply changes nothing.
    platform::Guard _guard;
};

}  // namespace zentrove
