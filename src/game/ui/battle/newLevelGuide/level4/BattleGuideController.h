/*
 * Declares the single script object of this level; view() gives null when the battle view is of
 * another type.
 */
#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/StoryLevelController.h"
#include "game/ui/battle/newLevelGuide/level4/BattleGuideView.h"

namespace zentrove::newLevelGuide::level4 {

class BattleGuideController : public StoryLevelController {
public:
    static BattleGuideController& o();

protected:
    void onStartChoose(Round& round) override;
    void onSoldierNumChanged(Round& round, int count) override;

private:
    // The cast needs the complete view type, hence the full include above.
    std::shared_ptr<BattleGuideView> view() const { return std::dynamic_pointer_cast<BattleGuideView>(battleView()); }
};

}  // namespace zentrove::newLevelGuide::level4
