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

namespace {
// The frames drawn over the player's cards (the first card, round 1's card, the later rounds' cards).
bool onMyCards(int frame) { return frame == 1 || frame == 51 || frame == 52; }
}  // namespace

platform::display::DisplayObjectPtr BattleGuideBaseView::pointGuide(int frame) {
    // A step that was still waiting (a drama) when automatic play took over points at nothing any more.
    if (isEntrusting) {
        hideGuide();
        return nullptr;
    }
    auto clip = showGuide(frame);
    if (!clip) return clip;
    const int n = static_cast<int>(_myCardViewList.size());
    const bool shift = onMyCards(frame) && n > 0 && _myCardViewList[0];
    clip->setX(shift ? slotX(0, n) - slotX(0, ART_CARDS) : 0);
    clip->setY(0);
    return clip;
}

void BattleGuideBaseView::tapGuide(int frame, std::function<void()> callback) {
    if (auto clip = _guide.clip()) {
        clip->setX(0);
        clip->setY(0);
    }
    showClickGuide(frame, std::move(callback));
}

void BattleGuideBaseView::dispose() {
    if (disposed()) return;
    // A drama still showing when the battle is left ends into nothing.
    _dramas.reset();
    _dramaDone.reset();
    newLevelGuide::BattleGuideBaseView::dispose();
}

}  // namespace zentrove::beforeguide
