#pragma once
#include "game/ui/battle/beforeguide/TrainingLevelController.h"
#include "game/ui/battle/beforeguide/level4/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide::level4 {

// The script of training level 0-4-0 over its screen; one instance outlives the battles.
class BattleGuideController : public TrainingLevel<BattleGuideView> {
public:
    static BattleGuideController& o() {
        static BattleGuideController instance;
        return instance;
    }

protected:
    void onStartChoose(Round&) override {
        if (auto v = view()) v->lockMyCardRound1();
    }
};

}  // namespace zentrove::beforeguide::level4
