#pragma once
#include <functional>
#include <memory>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Timers.h"

namespace zentrove::platform::gpu {
class BundleClip;
}

namespace zentrove {

// The closing gate: victory or defeat over the battle screen, both players,
// the final lives in big digits, an escape or first-player tip and, after a
// won level, a passed stamp; when its clip has run it closes (onClosed once).
class SBattleGateEndView : public QELSprite {
public:
    static constexpr const char* NODE_NAME = "SBattleGateEndView";
    static constexpr const char* BUNDLE = "battle_gate";
    static constexpr const char* WIN_CLIP = "mc_gatewin";
    static constexpr const char* FAIL_CLIP = "mc_gatefail";
    static constexpr const char* LIFE_TIP_CLIP = "mc_lifeTip";
    static constexpr const char* FONT = "gateEndFont";
    static constexpr int HIDE_GPU_FRAME = 12;
    static constexpr int LIFE_TIP_FRAME = 36;
    static constexpr int STAMP_FRAME = 65;
    static constexpr double SOUND_DELAY_MS = 200;

    explicit SBattleGateEndView(std::function<void()> onClosed = nullptr);
    ~SBattleGateEndView() override;
    std::string className() const override { return "SBattleGateEndView"; }

    const std::shared_ptr<platform::gpu::BundleClip>& contentReel() const { return _contentReel; }
    bool win() const { return _win; }

    void initialize() override;
    void dispose() override;
    virtual void _initView(const Json& params);
    virtual void _onPlayEnd();
    virtual void close();
    virtual void refreshData(const Json& params);

protected:
    std::shared_ptr<platform::gpu::BundleClip> _contentReel;
    std::function<void()> _onClosed;
    bool _win = false;
    Json _params;

private:
    void onFrame(int frame);
    void showLifeTip();
    void showStamp();

    int _lastFrame = -1;
    bool _closed = false;
    platform::Listener _enterFrame;
    platform::TimerId _soundTimer = 0;
    platform::TimerId _closeTimer = 0;
    platform::Guard _guard;
};

}  // namespace zentrove
