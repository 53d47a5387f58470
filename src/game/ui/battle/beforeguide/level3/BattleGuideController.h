#pragma once
#include "game/ui/battle/beforeguide/TrainingLevelController.h"
#include "game/ui/battle/beforeguide/level3/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide::level3 {

// The script of training level 0-3-0 over its screen; one instance outlives the battles.
class BattleGuideController : public TrainingLevel<BattleGuideView> {
public:
    static BattleGuideController& o() {
        static BattleGuideController instance;
        return instance;
    }

protected:
    // This level's player's turns bring nothing.
    void onStartChoose(Round&) override {}
};

}  // namespace zentrove::beforeguide::level3
