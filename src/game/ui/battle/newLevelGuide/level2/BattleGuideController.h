/*
 * Declares the single script object of this level, which looks its view up at each event instead
 * of keeping a typed pointer.
 */
#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/StoryLevelController.h"

namespace zentrove::newLevelGuide::level2 {

class BattleGuideView;

// The script of level 1-2-1 over its screen.
class BattleGuideController : public StoryLevelController {
public:
    static BattleGuideController& o();

protected:
    void onStartChoose(Round& round) override;
    void onSoldierNumChanged(Round& round, int count) override;

private:
    std::shared_ptr<BattleGuideView> view() const;
};

}  // namespace zentrove::newLevelGuide::level2
