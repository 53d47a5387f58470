#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/Timers.h"

namespace zentrove::platform::display {
class DisplayObject;
}
namespace zentrove::platform::gpu {
class BitmapFont;
}

namespace zentrove::newLevelGuide {
class LevelGuideController;
}

namespace zentrove {

class BattleView;
class BattleGpuView;
class BattleNetController;
class QCpuImagePreload;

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
    bool fontRegistered() const { return _font != nullptr; }
    // The battle movie's asset list of this battle; whether it was sent to be loaded.
    const std::vector<std::string>& movieAssets() const { return _movieAssets; }
    bool movieAssetsLoading() const { return _movieAssetsLoading; }
    // The card pictures and the voices asked for by this battle.
    const std::vector<std::string>& preloadedPictures() const { return _preloadedPictures; }
    const std::vector<std::string>& guideVoices() const { return _guideVoices; }
    // The level script bound to the running battle, or null.
    newLevelGuide::LevelGuideController* levelGuideController() const { return _levelGuideController; }

protected:
    void onEnter(const Params& params) override;
    virtual void _initBattleController(const Params& params);
    virtual void _initGuide(const std::shared_ptr<platform::display::DisplayObject>& clip);
    virtual void _sendReady();
    virtual void _exitLoadingModule();
    void onExit(const Params& params) override;
    virtual void _disposeGuideController();

    std::shared_ptr<BattleView> _battleView;
    std::shared_ptr<BattleNetController> _battleNetController;
    // The tutorial controller; tutorial battles only.
    std::shared_ptr<void> _guideController;
    // The level script chosen with the screen; a per-level singleton, released by dispose.
    newLevelGuide::LevelGuideController* _levelGuideController = nullptr;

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
    // The scene pop of an exit is on its way; its clean-up has not run yet.
    bool _exitPending = false;
    bool _movieAssetsLoading = false;
    std::vector<std::string> _movieAssets;
    std::vector<std::string> _preloadedPictures;
    std::vector<std::string> _guideVoices;
    std::shared_ptr<QCpuImagePreload> _bgPreload;
    std::shared_ptr<platform::gpu::BitmapFont> _font;
    // The duel start, heard from entry until it came or the module left.
    platform::Subscription _duelStart;
    platform::Guard _guard;
};

}  // namespace zentrove
