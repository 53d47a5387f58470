#pragma once
#include <functional>
#include <memory>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Timers.h"

namespace zentrove::platform::gpu {
class BundleClip;
class BundleSprite;
}  // namespace zentrove::platform::gpu

namespace zentrove {

class Player;

// The opening gate: covers the screen while the duel loads, shows both
// players and a tip, holds at HOLD_FRAME (entering the ready module
// ENTER_DELAY_MS later) and, once closed, plays on to END_FRAME and goes.
class SBattleGateView : public QELSprite {
public:
    static constexpr const char* NODE_NAME = "SBattleGateView";
    static constexpr const char* BUNDLE = "battle_gate";
    static constexpr const char* CLIP = "mc_gateopen";
    static constexpr int HOLD_FRAME = 28;
    static constexpr int END_FRAME = 50;
    static constexpr double ENTER_DELAY_MS = 30;

    explicit SBattleGateView(std::function<void()> onClosed);
    ~SBattleGateView() override;
    std::string className() const override { return "SBattleGateView"; }

    const std::shared_ptr<platform::gpu::BundleClip>& contentReel() const { return _contentReel; }
    bool stopped() const { return _stopped; }
    bool closing() const { return _closing; }
    bool kuafuShown() const { return _kuafuSprite != nullptr; }

    void initialize() override;
    void dispose() override;
    virtual void _onEnterFrame(platform::Event& event);
    virtual void _enterReadyModule();
    virtual void close();
    virtual void refreshData();

    // Fills an identity panel of either gate from a player.
    static void fillPanel(platform::gpu::GpuSprite* panel, const Player& player);

protected:
    std::shared_ptr<platform::gpu::BundleClip> _contentReel;
    bool _closing = false;
    std::function<void()> _onClosed;

private:
    void finish();
    void removeKuafu();

    bool _stopped = false;
    bool _sawHold = false;
    bool _done = false;
    std::shared_ptr<platform::gpu::BundleSprite> _kuafuSprite;
    platform::Listener _enterFrame;
    platform::TimerId _enterTimer = 0;
    platform::Guard _guard;
};

}  // namespace zentrove
