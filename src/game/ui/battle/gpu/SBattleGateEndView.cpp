#include "game/ui/battle/gpu/SBattleGateEndView.h"

#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove {

SBattleGateEndView::SBattleGateEndView(std::function<void()> onClosed)
    : QELSprite(NODE_NAME), _onClosed(std::move(onClosed)) {}
SBattleGateEndView::~SBattleGateEndView() = default;
void SBattleGateEndView::initialize() { QELSprite::initialize(); }
void SBattleGateEndView::dispose() { QELSprite::dispose(); }
void SBattleGateEndView::_initView(const nlohmann::json&) {}
void SBattleGateEndView::_onPlayEnd() {}
void SBattleGateEndView::close() {
    if (_closed) return;
    _closed = true;
    if (_onClosed) _onClosed();
}
void SBattleGateEndView::refreshData(const nlohmann::json& params) { _params = params; }
void SBattleGateEndView::onFrame(int) {}
void SBattleGateEndView::showLifeTip() {}
void SBattleGateEndView::showStamp() {}

}  // namespace zentrove
