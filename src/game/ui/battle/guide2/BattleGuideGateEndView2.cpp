#include "game/ui/battle/guide2/BattleGuideGateEndView2.h"

#include <utility>

#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove::battleguide2 {

namespace {
void setTitle(const std::shared_ptr<platform::gpu::BundleClip>& reel, const char* panel, const std::string& text) {
    auto holder = platform::display::findDescendant(reel.get(), panel);
    auto field = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(
        platform::display::findDescendant(holder.get(), "titleText"));
    if (field) field->setText(text);
}
}  // namespace

BattleGuideGateEndView2::BattleGuideGateEndView2(std::function<void()> onClosed)
    : SBattleGateEndView(std::move(onClosed)) {}

BattleGuideGateEndView2::~BattleGuideGateEndView2() = default;

void BattleGuideGateEndView2::_initView(const Json& params) {
    SBattleGateEndView::_initView(params);
    if (!_contentReel) return;
    _watch.listen(*this, platform::display::DisplayEvents::ENTER_FRAME, [this] {
        if (_stopped || !_contentReel || _contentReel->currentFrame() < STOP_FRAME) return;
        _stopped = true;
        _contentReel->gotoAndStop(STOP_FRAME);
        _showTip();
    });
}

void BattleGuideGateEndView2::refreshData(const Json& params) {
    SBattleGateEndView::refreshData(params);
    setTitle(_contentReel, "myPanel", "王国之壁");
    setTitle(_contentReel, "oppoPanel", "白龙团长");
    UmengameManager::Event("EVENT_BATTLE_GUIDE_2_7");
}

void BattleGuideGateEndView2::_onPlayEnd() {}

void BattleGuideGateEndView2::_showTip() {
    UmengameManager::Event("EVENT_BATTLE_GUIDE_2_8");
    GuideManager::inst().unlock();
    _guide.showTapCard(TIP_FRAME, [this] {
        _guide.hide();
        close();
    });
}

void BattleGuideGateEndView2::dispose() {
    _watch.clear();
    // A tip still waiting would lie over every screen after this one.
    if (_guide.tapPending()) _guide.hide();
    _guide.cancel();
    SBattleGateEndView::dispose();
}

}  // namespace zentrove::battleguide2
