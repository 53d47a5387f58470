/*
 * Decides which tutorial screen and script a battle gets. The battle type picks one of two tables,
 * the level string picks the row, and the row's maker builds the screen on the given clip and adds
 * the level's controller. A level without a row yields an empty pair. To add a tutorial level, add
 * a row to the table of its family.
 */
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/ui/battle/beforeguide/level1/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level2/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level3/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level4/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level5/BattleGuideController.h"
#include "game/ui/battle/beforeguide/level6/BattleGuideController.h"
#include "game/ui/battle/levelguide/level7/BattleGuideController.h"
#include "game/ui/battle/levelguide/level7/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level1/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level2/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level3/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level3/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level4/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level4/BattleGuideView.h"
#include "game/ui/battle/newLevelGuide/level5/BattleGuideController.h"
#include "game/ui/battle/newLevelGuide/level5/BattleGuideView.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/guide/GuideService.h"

namespace zentrove::newLevelGuide {

namespace {

using Clip = std::shared_ptr<platform::display::DisplayObject>;
using Maker = std::function<LevelGuidePair(const Clip&)>;

// Builds a new view at each call but hands out the controller's single static instance, so the
// caller must not delete it. The two are not bound to each other here; that takes the controller's
// initialize.
template <class View, class Controller>
LevelGuidePair make(const Clip& clip) {
    return {std::make_shared<View>(clip), &Controller::o()};
}

// The story family: one pair per level, on every fight of the level.
const std::map<std::string, Maker>& storyPairs() {
    // Filled at the first call and kept for the whole run. The rows hold functions, so no view or
    // controller is made until a row is called.
    static const std::map<std::string, Maker> rows = {
        {"1-1-1", make<level1::BattleGuideView, level1::BattleGuideController>},
        {"1-2-1", make<level2::BattleGuideView, level2::BattleGuideController>},
        {"1-3-1", make<level3::BattleGuideView, level3::BattleGuideController>},
        {"1-4-1", make<level4::BattleGuideView, level4::BattleGuideController>},
        {"1-5-1", make<level5::BattleGuideView, level5::BattleGuideController>},
        // Only until its first step has been passed.
        {"1-7-1",
         [](const Clip& clip) -> LevelGuidePair {
             // Asked each time the row is called, not when the table is filled, so progress made
             // during the run counts at the next battle. The empty pair returned here means the
             // same as a missing row.
             if (GuideService::inst().isGuide("battle1-7-1", 1)) return {};
             return make<levelguide::level7::BattleGuideView, levelguide::level7::BattleGuideController>(clip);
         }},
    };
    return rows;
}

// The training family, battle type GuideLevel.
const std::map<std::string, Maker>& coursePairs() {
    // Keys have to match the level string exactly; "0-1-0" is found, while "0-1-1" is not.
    static const std::map<std::string, Maker> rows = {
        {"0-1-0", make<beforeguide::level1::BattleGuideView, beforeguide::level1::BattleGuideController>},
        {"0-2-0", make<beforeguide::level2::BattleGuideView, beforeguide::level2::BattleGuideController>},
        {"0-3-0", make<beforeguide::level3::BattleGuideView, beforeguide::level3::BattleGuideController>},
        {"0-4-0", make<beforeguide::level4::BattleGuideView, beforeguide::level4::BattleGuideController>},
        {"0-5-0", make<beforeguide::level5::BattleGuideView, beforeguide::level5::BattleGuideController>},
        {"0-6-0", make<beforeguide::level6::BattleGuideView, beforeguide::level6::BattleGuideController>},
    };
    return rows;
}

}  // namespace

LevelGuidePair chooseLevelGuide(int battleType, const std::string& level, const Clip& clip) {
    if (battleType == CBattleConsts::Battle_Type::GuideLevel) {
        // Any other level of this type plays on the plain screen.
        if (auto it = coursePairs().find(level); it != coursePairs().end()) return it->second(clip);
        // Returns without trying the story table, so "1-1-1" with this battle type gets the plain
        // screen.
        return {};
    }
    // Reached by every other battle type; the type itself plays no further part, and "1-2-1" gives
    // the level2 pair for all of them.
    if (auto it = storyPairs().find(level); it != storyPairs().end()) return it->second(clip);
    return {};
}

}  // namespace zentrove::newLevelGuide
