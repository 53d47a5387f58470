#pragma once
#include <functional>

#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "platform/Subscription.h"

namespace zentrove::battleguide {

// The closing gate of the first tutorial battle: it stops on frame 90 and
// waits for a tap on the guide's last card, which closes it (onClosed once).
class BattleGuideGateEndView : public SBattleGateEndView {
public:
    static constexpr int STOP_FRAME = 90;
    static constexpr int TIP_FRAME = 8;

    explicit BattleGuideGateEndView(std::function<void()> onClosed = nullptr);
    ~BattleGuideGateEndView() override;
    std::string className() const override { return "BattleGuideGateEndView"; }

    void _initView(const Json& params) override;
    void refreshData(const Json& params) override;
    // Never closes by its clip's end.
    void _onPlayEnd() override;
    // Closed another way than by the tip: the tip goes too.
    void close() override;
    void dispose() override;

    bool stopped() const { return _stopped; }
    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _showTip();

private:
    GuideClipFrames _guide{"battleGuide1"};
    platform::Subscriptions _watch;
    bool _stopped = false;
};

}  // namespace zentrove::battleguide
