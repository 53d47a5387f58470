#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/utils/CToolLog.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideView.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/guide/GuideService.h"

namespace zentrove::newLevelGuide {

namespace {

using Clip = std::shared_ptr<platform::display::DisplayObject>;
using Maker = std::function<LevelGuidePair(const Clip&)>;

template <class View, class Controller>
LevelGuidePair make(const Clip& clip) {
    return {std::make_shared<View>(clip), &Controller::o()};
}

// The story family: one pair per level, on every fight of the level.
const std::map<std::string, Maker>& storyPairs() {
    static const std::map<std::string, Maker> rows = {
        {"1-1-1", make<level1::BattleGuideView, level1::BattleGuideController>},
        {"1-2-1", make<level2::BattleGuideView, level2::BattleGuideController>},
    };
    return rows;
}

void logNotBuilt(const std::string& folder) {
    CToolLog::o().debug("CModuleBattleReady: the tutorial screen " + folder + "/BattleGuideView is not built yet");
}

}  // namespace

LevelGuidePair chooseLevelGuide(int battleType, const std::string& level, const Clip& clip) {
    static const std::set<std::string> courseLevels = {"0-1-0", "0-2-0", "0-3-0", "0-4-0", "0-5-0", "0-6-0"};
    static const std::set<std::string> storyLevels = {"1-1-1", "1-2-1", "1-3-1", "1-4-1", "1-5-1"};
    if (battleType == CBattleConsts::Battle_Type::GuideLevel) {
        // The training family; any other level of this type plays on the plain screen.
        if (courseLevels.count(level)) logNotBuilt("beforeguide/level" + level.substr(2, 1));
        return {};
    }
    if (auto it = storyPairs().find(level); it != storyPairs().end()) return it->second(clip);
    if (storyLevels.count(level)) {
        logNotBuilt("newLevelGuide/level" + level.substr(2, 1));
        return {};
    }
    // Only until its first step has been passed.
    if (level == "1-7-1" && !GuideService::inst().isGuide("battle1-7-1", 1)) logNotBuilt("levelguide/level7");
    return {};
}

}  // namespace zentrove::newLevelGuide
