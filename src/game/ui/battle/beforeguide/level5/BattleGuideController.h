#pragma once
#include "game/ui/battle/beforeguide/TrainingLevelController.h"
#include "game/ui/battle/beforeguide/level5/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide::level5 {

// The script of training level 0-5-0 over its screen; one instance outlives the battles.
class BattleGuideController : public TrainingLevel<BattleGuideView> {
public:
    static BattleGuideController& o() {
        static BattleGuideController instance;
        return instance;
    }

protected:
    void onStartChoose(Round& round) override {
        auto v = view();
        if (!v) return;
        if (round.roundNum() == 1) v->lockMyCardRound1();
        else v->lockMyCardRound2();
    }
};

}  // namespace zentrove::beforeguide::level5
