#pragma once
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Timers.h"

namespace zentrove::platform::display {
class MovieClip;
}

namespace zentrove {

class BattleView;
class BattleGpuView;
class BattleNetController;

// Owns the battle command controller while a duel is prepared and played:
// loads the battle's art (capped at ASSET_CAP_MS), builds the screen on both
// display trees, tells the server it is ready and, on the duel start (or a
// ready time-out), hands the screen over from the opening gate. The scripted
// tutorial battles subclass it and replace the protected hooks.
class CModuleBattleReady : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleBattleReady";
    static constexpr double ASSET_CAP_MS = 10000;
    static constexpr double READY_TIMEOUT_MS = 10000;
    static constexpr const char* DUEL_START_EVENT = "onDuelStart";

    explicit CModuleBattleReady(std::string name = NAME);
    ~CModuleBattleReady() override;

    // The battle screen, or null before it is built and after exit.
    BattleView* currentView() const { return _battleView.get(); }
    const std::shared_ptr<BattleView>& currentViewPtr() const { return _battleView; }
    BattleNetController* battleNetController() const { return _battleNetController.get(); }
    BattleGpuView* battleGpuView() const { return _battleGpuView.get(); }
    // Whether the asset step has ended (all loaded or the cap fired).
    bool assetsFinished() const { return _assetsFinished; }
    // Whether the ready time-out is pending.
    bool readyTimerPending() const { return _readyTimer != 0; }
    // Whether the digit font of the closing gate is registered (once per run).
    bool fontRegistered() const { return _fontRegistered; }

protected:
    void onEnter(const Params& params) override;
    virtual void _initBattleController(const Params& params);
    virtual void _initGuide(const std::shared_ptr<platform::display::MovieClip>& clip);
    virtual void _sendReady();
    virtual void _exitLoadingModule();
    void onExit(const Params& params) override;
    virtual void _disposeGuideController();

    std::shared_ptr<BattleView> _battleView;
    std::shared_ptr<BattleNetController> _battleNetController;
    // The tutorial controller; tutorial battles only.
    std::shared_ptr<void> _guideController;

private:
    void _loadUI();
    void _loadUIComplete();
    void _onReadyTimeout();
    void _onDuelStart();
    void _exit();
    void _registerFont();
    void clearAssetTimer();
    void clearReadyTimer();
    // The cap fired before the battle art came: the duel cannot be shown.
    void failStart();

    std::shared_ptr<BattleGpuView> _battleGpuView;
    platform::TimerId _assetTimer = 0;
    platform::TimerId _readyTimer = 0;
    bool _assetsFinished = false;
    bool _fontRegistered = false;
    bool _listening = false;
    platform::Listener _duelStart;
    platform::Guard _guard;
};

}  // namespace zentrove
