#pragma once
#include "game/ui/battle/beforeguide/TrainingLevelController.h"
#include "game/ui/battle/beforeguide/level6/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide::level6 {

// The script of training level 0-6-0 over its screen; one instance outlives the battles.
class BattleGuideController : public TrainingLevel<BattleGuideView> {
public:
    static BattleGuideController& o() {
        static BattleGuideController instance;
        return instance;
    }

protected:
    void onStartChoose(Round& round) override {
        auto v = view();
        if (v && round.roundNum() == 1) v->lockMyCardRound1();
    }
};

}  // namespace zentrove::beforeguide::level6
