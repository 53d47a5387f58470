#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/engine/CEngineBase.h"

namespace zentrove {

namespace platform::sound {
class Sound;
}

// The game's engine and the static facade over its registries: any code
// opens, closes and changes modules, states and data modules by name.
class CEngine : public CEngineBase {
public:
    // The engine, made and initialised on the first call.
    static CEngine& sharedEngine();
    // Drops the engine with everything it registered; for a fresh start in tests.
    static void destroySharedEngine();
    // The engine while it lives, or none (also while it is being dropped); never makes one.
    static CEngine* existing();

    static void initModule(const std::string& moduleName, const Params& params = nullptr);
    static void enterModule(const std::string& moduleName, const Params& params = nullptr);
    static void exitModule(const std::string& moduleName, const Params& params = nullptr);
    static void destroyModule(const std::string& moduleName, const Params& params = nullptr);
    static void enterState(const std::string& moduleName, const Params& params = nullptr);
    static void exitState(const std::string& moduleName, const Params& params = nullptr);
    static void changeState(const std::string& moduleName, const Params& params = nullptr);
    static void enterDataModule(const std::string& name);
    static void exitDataModule(const std::string& name);
    // A name no data module bears gives null and changes nothing.
    static Json getData(const std::string& name, const Params& params = nullptr);
    static Json getRemoteData(const std::string& name, const Params& params = nullptr);
    static void setData(const std::string& name, const Json& data, const Params& params = nullptr);
    // The engine's GPU asset manager, the asset groups' default one; none before start.
    static std::shared_ptr<platform::display::AssetManager> assetManager();

    // Shortcuts to the sound manager.
    static void stopSound();
    static void stopMusic();
    static void playSound(const std::shared_ptr<platform::sound::Sound>& sound, int loops = 1, double vol = 1);
    // The default loop count is the largest signed 32-bit number: in effect endless.
    static void playMusic(const std::shared_ptr<platform::sound::Sound>& sound, int loops = 2147483647, double vol = 1);
    static void playBackgroundMusic(bool fadeIn = false);
    static bool isSoundMute();
    static bool isMusicMute();

    // The classes the engine registers, by class name, in registration order.
    static const std::array<const char*, 7> STATE_CLASSES;
    static const std::array<const char*, 19> DATA_MODULE_CLASSES;
    static const std::array<const char*, 89> MODULE_CLASSES;

    // The game's share of the application events (the engine knows no game
    // code): set by the game when it adds its classes; empty slots do nothing.
    struct GameHooks {
        std::function<void()> activate;    // first on activation: focus switch, analytics resume
        std::function<void()> deactivate;  // last on deactivation: analytics pause
        std::function<void()> exitFlow;    // the back key: the channel's exit flow
    };
    static GameHooks& gameHooks();

    void start(const std::shared_ptr<platform::display::DisplayObjectContainer>& rootCpuSprite) override;
    // Whether start shows the splash and, once the GPU root exists, enters the
    // first state (on by default). Screen tests turn it off before start to get
    // the display trees and the standing modules without the start chain.
    void setStartChain(bool on) { _startChain = on; }
    bool startChain() const { return _startChain; }
    // The application's activate, deactivate and key handlers.
    void onActivate();
    void onDeactivate();
    void onExitHandler(platform::Event& event);

    ~CEngine() override;

protected:
    void onBeforeStart() override;
    void onStart() override;
    // The back key's exit flow through the channel SDK.
    virtual void startExitFlow();
    void onRegisterGameState() override;
    void onRegisterDataModule() override;
    void onRegisterModule() override;

private:
    platform::Listener _onActivate, _onDeactivate, _onKey;
    bool _startChain = true;
};

}  // namespace zentrove
