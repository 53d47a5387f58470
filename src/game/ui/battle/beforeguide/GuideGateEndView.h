#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/module/ParamRef.h"
#include "game/ui/battle/gpu/SBattleGateEndView.h"
#include "game/ui/guide/GuideClipFrames.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"

namespace zentrove::beforeguide {

// The closing gate of a training battle: after a win its clip stands still at STOP_FRAME while the level's end
// drama plays (in 0-4-0 followed by a tap on the hint clip), then it closes; a loss closes as any gate does.
class GuideGateEndView : public SBattleGateEndView {
public:
    static constexpr int STOP_FRAME = 120;
    static constexpr int FRAME_END_TAP = 43;

    explicit GuideGateEndView(std::function<void()> onClosed);
    ~GuideGateEndView() override;
    std::string className() const override { return "beforeguide.GuideGateEndView"; }

    // The end drama of a training level, 0 for none.
    static int endDramaOf(const std::string& level);

    void _initView(const Json& params) override;
    // A win closes by its drama, never by its clip's end.
    void _onPlayEnd() override;
    void close() override;
    void dispose() override;

    void showClickGuide(int frame, std::function<void()> callback);
    void hideGuide();

    bool stopped() const { return _stopped; }
    const GuideClipFrames& guide() const { return _guide; }

protected:
    void _showTip();

private:
    std::string _level;
    GuideClipFrames _guide;
    platform::Subscriptions _watch;
    std::shared_ptr<ParamRef::Callback> _dramaDone;
    platform::Guard _own;
    bool _stopped = false;
};

}  // namespace zentrove::beforeguide
