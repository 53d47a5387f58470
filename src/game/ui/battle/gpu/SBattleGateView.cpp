#include "game/ui/battle/gpu/SBattleGateView.h"

#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

SBattleGateView::SBattleGateView(std::function<void()> onClosed) : QELSprite(NODE_NAME), _onClosed(std::move(onClosed)) {}
SBattleGateView::~SBattleGateView() = default;
void SBattleGateView::initialize() { QELSprite::initialize(); }
void SBattleGateView::dispose() { QELSprite::dispose(); }
void SBattleGateView::_onEnterFrame(platform::Event&) {}
void SBattleGateView::_enterReadyModule() {}
void SBattleGateView::close() { _closing = true; }
void SBattleGateView::refreshData() {}
void SBattleGateView::fillPanel(platform::gpu::GpuSprite*, const Player&) {}
void SBattleGateView::finish() {}
void SBattleGateView::removeKuafu() {}

}  // namespace zentrove
