/*
 * Holds a won gate on one frame of its clip until the level's end drama calls back, then closes
 * it. The drama is started by a watch on each frame, by the clip's end if that comes first, or at
 * once when there is no clip. `_stopped` is shared by the first two, so only one of them starts
 * it. A loss sets no watch and leaves the closing to the base class.
 */
#include "game/ui/battle/beforeguide/GuideGateEndView.h"

#include <map>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/beforeguide/BattleGuideBaseView.h"
#include "game/ui/battle/object/BattleParams.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove::beforeguide {

GuideGateEndView::GuideGateEndView(std::function<void()> onClosed)
    : SBattleGateEndView(std::move(onClosed)), _level(BattleParams::level()), _guide(BattleGuideBaseView::GUIDE_CLIP) {}

GuideGateEndView::~GuideGateEndView() = default;

int GuideGateEndView::endDramaOf(const std::string& level) {
    static const std::map<std::string, int> dramas = {{"0-1-0", 471}, {"0-2-0", 476}, {"0-3-0", 478},
                                                      {"0-4-0", 482}, {"0-5-0", 486}, {"0-6-0", 492}};
    auto it = dramas.find(level);
    return it == dramas.end() ? 0 : it->second;
}

void GuideGateEndView::_initView(const Json& params) {
    SBattleGateEndView::_initView(params);
    if (!_win) return;
    if (!_contentReel) {
        // No art: the drama still comes before the result.
        _showTip();
        return;
    }
    _watch.listen(*this, platform::display::DisplayEvents::ENTER_FRAME, [this] {
        // The art counts its frames from 0, the clip from 1.
        if (_stopped || !_contentReel || _contentReel->currentFrame() - 1 < STOP_FRAME) return;
        // Set before the drama starts, so that neither a later frame event nor the clip's end can
        // start it again.
        _stopped = true;
        // STOP_FRAME is 120 counted from 0, which is the clip's frame 121. If playback has already
        // run on to 123, this takes it back to 121.
        _contentReel->gotoAndStop(STOP_FRAME + 1);
        _showTip();
    });
}

void GuideGateEndView::_onPlayEnd() {
    if (_win && _contentReel) {
        // A clip shorter than the stop frame stops where it ends.
        if (!_stopped) {
            _stopped = true;
            _showTip();
        }
        return;
    }
    if (_win) return;  // the drama closes it
    SBattleGateEndView::_onPlayEnd();
}

void GuideGateEndView::_showTip() {
    const int drama = endDramaOf(_level);
    if (!drama) {
        CToolLog::o().warn("[GuideGateEndView] no end drama for the level \"" + _level + "\"; the gate closes");
        close();
        return;
    }
    // The wrapper ties the callback to `_own`, which dispose resets, so a drama that ends later
    // does not reach this view.
    _dramaDone = ParamRef::callback(_own.wrap([this](const Json&) {
        if (_level != "0-4-0") {
            close();
            return;
        }
        showClickGuide(FRAME_END_TAP, [this] {
            hideGuide();
            close();
        });
    }));
    CEngine::enterModule(BattleGuideBaseView::DRAMA_MODULE,
                         {{"dramaID", drama}, {"callback", ParamRef::ref(_dramaDone)}});
}

void GuideGateEndView::showClickGuide(int frame, std::function<void()> callback) {
    // The battle may have left the shared clip over its cards.
    if (auto clip = _guide.clip()) {
        clip->setX(0);
        clip->setY(0);
    }
    _guide.showTapCard(frame, std::move(callback));
}

void GuideGateEndView::hideGuide() { _guide.hide(); }

void GuideGateEndView::close() {
    // A tap that still waits needs its clip taken off the screen; with none waiting, the clip is
    // left as it is.
    if (_guide.tapPending()) _guide.hide();
    _guide.cancel();
    SBattleGateEndView::close();
}

void GuideGateEndView::dispose() {
    // The frame watch and the drama's callback go first, so neither can run while the base class
    // takes the view apart.
    _watch.clear();
    _own.reset();
    _dramaDone.reset();
    // A tap card still waiting would lie over every screen after this one.
    if (_guide.tapPending()) _guide.hide();
    _guide.cancel();
    SBattleGateEndView::dispose();
}

}  // namespace zentrove::beforeguide
