#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::beforeguide {

BattleGuideBaseView::BattleGuideBaseView(ClipPtr clip)
    : newLevelGuide::BattleGuideBaseView(std::move(clip), GUIDE_CLIP) {}

BattleGuideBaseView::~BattleGuideBaseView() = default;

void BattleGuideBaseView::_initView() {
    newLevelGuide::BattleGuideBaseView::_initView();
    // A training battle cannot be fled either.
    if (battleGpuView) {
        if (auto b = platform::display::findDescendant(battleGpuView->shared_from_this(), "escapeButton"))
            b->setVisible(false);
    }
    hideBigCardSkillTip();
}

void BattleGuideBaseView::playDrama(int dramaID, std::function<void()> then) {
    if (disposed()) return;
    // A drama started after another takes over its end: the earlier step is superseded.
    _dramas.reset();
    _dramaDone.reset();
    Json params = {{"dramaID", dramaID}};
    if (then) {
        _dramaDone = ParamRef::callback(_dramas.wrap([then = std::move(then)](const Json&) { then(); }));
        params["callback"] = ParamRef::ref(_dramaDone);
    }
    CEngine::enterModule(DRAMA_MODULE, params);
}

void BattleGuideBaseView::dispose() {
    if (disposed()) return;
    // A drama still showing when the battle is left ends into nothing.
    _dramas.reset();
    _dramaDone.reset();
    newLevelGuide::BattleGuideBaseView::dispose();
}

}  // namespace zentrove::beforeguide
