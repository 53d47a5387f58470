#pragma once
#include <functional>

#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "platform/Subscription.h"

namespace zentrove::battleguide {

// The closing gate of a simulated tutorial battle: it stops on frame 90 of
// its art and waits for a tap on the guide's last card, which closes it
// (onClosed once). The two battles differ in their guide clip, tip frame,
// opponent's title and analytics.
class GuideGateEndView : public SBattleGateEndView {
public:
    static constexpr int STOP_FRAME = 90;

    struct Script {
        const char* guideClip;
        int tipFrame;
        const char* oppoTitle;
        // Sent when the gate is filled; null for none.
        const char* shownEvent;
        const char* tipEvent;
    };

    ~GuideGateEndView() override;

    void _initView(const Json& params) override;
    void refreshData(const Json& params) override;
    // Never closes by its clip's end.
    void _onPlayEnd() override;
    // Closed another way than by the tip: the tip goes too.
    void close() override;
    void dispose() override;

    // A canned duel's end: the duel record takes its last state and the gate shows over the running battle.
    // With no battle to show it on, endFlow runs rather than leave the tutorial hanging.
    static void openOnDuelEnd(const std::shared_ptr<GuideGateEndView>& gate, const Json& data,
                              const std::function<void()>& endFlow);

    bool stopped() const { return _stopped; }
    const GuideClipFrames& guide() const { return _guide; }

protected:
    GuideGateEndView(Script script, std::function<void()> onClosed);
    void _showTip();

private:
    Script _script;
    GuideClipFrames _guide;
    platform::Subscriptions _watch;
    bool _stopped = false;
};

}  // namespace zentrove::battleguide
