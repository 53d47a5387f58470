#pragma once
#include <memory>

#include "game/ui/battle/newLevelGuide/StoryLevelController.h"

namespace zentrove::beforeguide {

// What the six training scripts share with the story ones: bound to one battle's screen by initialize (the hint
// clip put back at the screen's origin), released by dispose, hearing the player's turns only in between.
class TrainingLevelController : public newLevelGuide::StoryLevelController {
public:
    void initialize(const std::shared_ptr<BattleView>& view) override;

protected:
    void onSoldierNumChanged(Round&, int) override {}
};

// One level's controller over its own view class.
template <class View>
class TrainingLevel : public TrainingLevelController {
public:
    std::shared_ptr<View> view() const { return std::dynamic_pointer_cast<View>(battleView()); }
};

}  // namespace zentrove::beforeguide
