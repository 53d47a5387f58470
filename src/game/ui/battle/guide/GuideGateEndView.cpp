/*
 * Shows the closing gate of a canned tutorial battle and holds it on screen until the player taps.
 * openOnDuelEnd writes the final state into the shared duel record, builds the win and reward
 * parameters from the message, and adds the gate above the running scene. From there a frame
 * listener set up in _initView stops the art and calls _showTip, whose card leads to close on a
 * tap.
 */
#include "game/ui/battle/guide/GuideGateEndView.h"

#include <utility>

#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove::battleguide {

namespace {
// Searches in two steps because both panels name their text titleText; a search from the reel
// alone could not tell them apart. A child of another type leaves the title as the art has it.
void setTitle(const std::shared_ptr<platform::gpu::BundleClip>& reel, const char* panel, const std::string& text) {
    auto holder = platform::display::findDescendant(reel.get(), panel);
    auto field = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(
        platform::display::findDescendant(holder.get(), "titleText"));
    if (field) field->setText(text);
}
}  // namespace

// Script holds bare char pointers, so the texts handed in must outlive the gate; string literals
// do.
GuideGateEndView::GuideGateEndView(Script script, std::function<void()> onClosed)
    : SBattleGateEndView(std::move(onClosed)), _script(script), _guide(script.guideClip) {}

GuideGateEndView::~GuideGateEndView() = default;

void GuideGateEndView::openOnDuelEnd(const std::shared_ptr<GuideGateEndView>& gate, const Json& data,
                                     const std::function<void()>& endFlow) {
    auto* module = CDataModuleDuel::registered();
    const auto held = CDataModuleDuel::current();
    const auto& duelData = TableValue::cell(data, "duel");
    // The refresh comes before params is built, so the gate is filled with the duel's last state
    // and not with that of the round before.
    if (held && duelData.is_object()) held->refreshWithData(duelData);
    if (module && held) module->setDuel(held);
    Json params = Json::object();
    params["duel"] = held ? held->toJson() : Json(nullptr);
    const auto& end = TableValue::cell(data, "duelEnd");
    params["reward"] = TableValue::cell(end, "reward");
    params["win"] = TableValue::cell(end, "win");

    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair || !pair->gpuScene) {
        CToolLog::o().error("[GuideGateEndView] no paired scene runs at the duel's end; the tutorial ends");
        if (endFlow) endFlow();
        return;
    }
    pair->gpuScene->aboveLayer().addChild(gate);
    gate->refreshData(params);
}

void GuideGateEndView::_initView(const Json& params) {
    SBattleGateEndView::_initView(params);
    if (!_contentReel) {
        // No art: the tip still ends the battle.
        _showTip();
        return;
    }
    _watch.listen(*this, platform::display::DisplayEvents::ENTER_FRAME, [this] {
        // The art counts its frames from 0, the clip from 1.
        if (_stopped || !_contentReel || _contentReel->currentFrame() - 1 < STOP_FRAME) return;
        // With STOP_FRAME 90 this point is first reached at clip frame 91, as 91 - 1 is not below
        // 90. The test also holds if the clip has run past that frame, and gotoAndStop then brings
        // it back. The flag makes later frames return early, so the tip is shown once.
        _stopped = true;
        _contentReel->gotoAndStop(STOP_FRAME + 1);
        _showTip();
    });
}

void GuideGateEndView::refreshData(const Json& params) {
    SBattleGateEndView::refreshData(params);
    setTitle(_contentReel, "myPanel", "王国之壁");
    setTitle(_contentReel, "oppoPanel", _script.oppoTitle);
    if (_script.shownEvent) UmengameManager::Event(_script.shownEvent);
}

void GuideGateEndView::_onPlayEnd() {}

void GuideGateEndView::_showTip() {
    UmengameManager::Event(_script.tipEvent);
    GuideManager::inst().unlock();
    // The callback holds a bare this, so the gate must still exist when the tap comes; close and
    // dispose both cancel the guide before the base does its part.
    _guide.showTapCard(_script.tipFrame, [this] { close(); });
}

void GuideGateEndView::close() {
    _guide.cancel();
    _guide.hide();
    SBattleGateEndView::close();
}

void GuideGateEndView::dispose() {
    _watch.clear();
    // A tip still waiting would lie over every screen after this one.
    if (_guide.tapPending()) _guide.hide();
    _guide.cancel();
    SBattleGateEndView::dispose();
}

}  // namespace zentrove::battleguide
