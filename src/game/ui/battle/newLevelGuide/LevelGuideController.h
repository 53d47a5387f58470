#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

namespace zentrove {
class BattleView;
}

namespace zentrove::newLevelGuide {

// One level's script over a battle screen. A single instance per level (a static `o()` in each subclass) is
// bound to a battle by initialize and released by dispose; it keeps only a weak handle of the screen.
class LevelGuideController {
public:
    virtual ~LevelGuideController() = default;
    virtual void initialize(const std::shared_ptr<BattleView>& view) = 0;  // starts hearing the bus
    virtual void start() {}                                                // empty for the story levels
    virtual void dispose() = 0;                                            // stops hearing, cancels timers
    std::shared_ptr<BattleView> battleView() const { return _battleView.lock(); }

protected:
    std::weak_ptr<BattleView> _battleView;
};

struct LevelGuidePair {
    std::shared_ptr<BattleView> view;
    LevelGuideController* controller = nullptr;
};

// The tutorial pair of a battle (built on the battle clip) by battle type and level, as the family table says;
// an empty view means the plain battle screen and no controller.
LevelGuidePair chooseLevelGuide(int battleType, const std::string& level,
                                const std::shared_ptr<platform::display::DisplayObject>& clip);

}  // namespace zentrove::newLevelGuide
