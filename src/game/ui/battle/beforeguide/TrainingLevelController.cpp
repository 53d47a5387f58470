#include "game/ui/battle/beforeguide/TrainingLevelController.h"

#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"
#include "game/ui/guide/GuideManager.h"

namespace zentrove::beforeguide {

void TrainingLevelController::initialize(const std::shared_ptr<BattleView>& view) {
    newLevelGuide::StoryLevelController::initialize(view);
    // The clip is shared across battles; a story level may have moved it.
    if (auto clip = GuideManager::inst().getGuideAsset(BattleGuideBaseView::GUIDE_CLIP)) {
        clip->setX(0);
        clip->setY(0);
    }
}

}  // namespace zentrove::beforeguide
