#pragma once
#include <functional>

#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "platform/Subscription.h"

namespace zentrove::battleguide2 {

// The closing gate of tutorial battle 2: it stops on its last picture and
// waits for a tap on the guide's last card, which closes it (onClosed once).
class BattleGuideGateEndView2 : public SBattleGateEndView {
public:
    static constexpr int STOP_FRAME = 90;
    static constexpr int TIP_FRAME = 7;

    explicit BattleGuideGateEndView2(std::function<void()> onClosed = nullptr);
    ~BattleGuideGateEndView2() override;
    std::string className() const override { return "BattleGuideGateEndView2"; }

    void _initView(const Json& params) override;
    void refreshData(const Json& params) override;
    // Never closes by its clip's end.
    void _onPlayEnd() override;
    void dispose() override;

    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _showTip();

private:
    GuideClipFrames _guide{"battleGuide2"};
    platform::Subscriptions _watch;
    bool _stopped = false;
};

}  // namespace zentrove::battleguide2
