#pragma once
#include "game/ui/battle/beforeguide/TrainingLevelController.h"
#include "game/ui/battle/beforeguide/level2/BattleGuideView.h"
#include "game/ui/battle/object/Round.h"

namespace zentrove::beforeguide::level2 {

// The script of training level 0-2-0 over its screen; one instance outlives the battles.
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
    void onSoldierNumChanged(Round&, int count) override {
        if (auto v = view()) v->onSoldierNumChanged(count);
    }
};

}  // namespace zentrove::beforeguide::level2
