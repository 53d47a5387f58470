#include "game/ui/battle/guide/BattleGuideGateEndView.h"

#include <utility>

#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove::battleguide {

namespace {
void setTitle(const std::shared_ptr<platform::gpu::BundleClip>& reel, const char* panel, const std::string& text) {
    auto holder = platform::display::findDescendant(reel.get(), panel);
    auto field = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(
        platform::display::findDescendant(holder.get(), "titleText"));
    if (field) field->setText(text);
}
}  // namespace

BattleGuideGateEndView::BattleGuideGateEndView(std::function<void()> onClosed)
    : SBattleGateEndView(std::move(onClosed)) {}

BattleGuideGateEndView::~BattleGuideGateEndView() = default;

void BattleGuideGateEndView::_initView(const Json& params) {
    SBattleGateEndView::_initView(params);
    if (!_contentReel) {
        // No art: the tip still ends the battle.
        _showTip();
        return;
    }
    _watch.listen(*this, platform::display::DisplayEvents::ENTER_FRAME, [this] {
        // The art counts its frames from 0, the clip from 1.
        if (_stopped || !_contentReel || _contentReel->currentFrame() - 1 < STOP_FRAME) return;
        _stopped = true;
        _contentReel->gotoAndStop(STOP_FRAME + 1);
        _showTip();
    });
}

void BattleGuideGateEndView::refreshData(const Json& params) {
    SBattleGateEndView::refreshData(params);
    setTitle(_contentReel, "myPanel", "王国之壁");
    setTitle(_contentReel, "oppoPanel", "大嘴");
}

void BattleGuideGateEndView::_onPlayEnd() {}

void BattleGuideGateEndView::_showTip() {
    UmengameManager::Event("EVENT_BATTLE_GUIDE_1_10");
    _guide.showTapCard(TIP_FRAME, [this] { close(); });
    GuideManager::inst().unlock();
}

void BattleGuideGateEndView::close() {
    _guide.cancel();
    _guide.hide();
    SBattleGateEndView::close();
}

void BattleGuideGateEndView::dispose() {
    _watch.clear();
    _guide.cancel();
    SBattleGateEndView::dispose();
}

}  // namespace zentrove::battleguide
