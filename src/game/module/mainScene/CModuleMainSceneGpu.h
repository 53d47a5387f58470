#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/tween/Tween.h"

namespace zentrove {

class QCpuGpuScene;
class MainSceneGpu;

// The hub: picks day or night art by the local hour, owns the hub's paired
// scene and its view, swaps the view with a cross-fade when the time of day
// changed, and takes the player back to the login state on a channel logout.
class CModuleMainSceneGpu : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleMainSceneGpu";
    static inline const std::string DAY = "day";
    static inline const std::string NIGHT = "night";
    static constexpr const char* NIGHT_ASSET = "mainSceneGpu";
    static constexpr const char* DAY_ASSET = "mainSceneGpu_day";
    static constexpr const char* LOGOUT_EVENT = "KEvent_Darura_Logout";
    // Delay and length of the cross-fade of a day/night switch.
    static constexpr int FADE_DELAY_MS = 1000;
    static constexpr double FADE_SECONDS = 3.0;

    CModuleMainSceneGpu();
    ~CModuleMainSceneGpu() override;

    // Time of day of the art now shown: "day", "night", or "" before the first build and after exit.
    static const std::string& crtTime();
    // GPU bundle of the current art; keeps its last value after exit.
    static const std::string& crtGpuAsset();
    // GPU bundle the day and night art share.
    static const std::string& commonAsset();
    // Back to the start values (tests).
    static void resetStatics();

    // The hub view now shown, or null.
    MainSceneGpu* gpuView() const { return _gpuView.get(); }
    // The view of the registered hub module, for the listeners and menus that refresh it; null without one.
    static MainSceneGpu* registeredView();
    const std::shared_ptr<MainSceneGpu>& gpuViewPtr() const { return _gpuView; }
    // The hub's paired scene of this enter, or null.
    const std::shared_ptr<QCpuGpuScene>& scene() const { return _scene; }

    // Runs the day/night rule; cb when done.
    void showDayOrNight(std::function<void()> cb = nullptr);
    void hideFirstChargeBtn();

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onLogout();
    void buildFirst();
    void switchView(const std::string& previousAsset);
    // Ends a running switch: the old view off the layer and disposed, its bundle released completely.
    void finishFade();

    std::string _previousTime;
    // The loading overlay's wait until the first day/night rule ends.
    LoadingHold _overlay;
    std::shared_ptr<QCpuGpuScene> _scene;
    std::shared_ptr<MainSceneGpu> _gpuView;
    std::shared_ptr<MainSceneGpu> _fading;
    std::string _fadingAsset;
    // The bundle asked for and not yet come: its use is this module's until a view takes it.
    std::string _loadingAsset;
    platform::TimerId _fadeTimer = 0;
    std::shared_ptr<platform::Tween> _fadeTween;
    platform::Subscription _logout;
    // The fade's wait, and the guard of this enter's bundle, steps and tween.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
