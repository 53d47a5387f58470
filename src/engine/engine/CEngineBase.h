#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/module/CDataManager.h"
#include "engine/module/CModuleManager.h"
#include "engine/module/CStateManager.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

namespace zentrove::platform::display {
class AssetManager;
}

namespace zentrove {

// Owns the three registries and fixes the order in which they are made and filled.
class CEngineBase {
public:
    CEngineBase() = default;
    virtual ~CEngineBase();
    CEngineBase(const CEngineBase&) = delete;
    CEngineBase& operator=(const CEngineBase&) = delete;

    // Makes the registries, then registers states, data modules and modules, in that order.
    void init();

    CModuleManager& moduleManager() { return *_moduleManager; }
    CDataManager& dataManager() { return *_dataManager; }
    CStateManager& stateManager() { return *_stateManager; }
    double scaleFactor() const { return _scaleFactor; }
    // The GPU asset manager made at start (scale factor 1, no mipmaps), which
    // the asset groups load into; none before start.
    const std::shared_ptr<platform::display::AssetManager>& assetManager() const { return _assetManager; }
    void setScaleFactor(double f) { _scaleFactor = f; }

    // Sets up both display trees in the 960 x 640 design space fitted into the
    // screen; the rest of the start runs when the GPU root exists (onCreatedView).
    virtual void start(const std::shared_ptr<platform::display::DisplayObjectContainer>& rootCpuSprite);
    void onCreatedView(platform::Event& event);
    // The design rectangle fitted into W x H keeping its proportions, centred;
    // pixel-perfect takes the scale down to a whole number, or to 1 / n below 1.
    static platform::display::Rectangle fitViewPort(double screenWidth, double screenHeight, bool pixelPerfect);

    const std::shared_ptr<platform::display::DisplayObjectContainer>& rootCpuSprite() const { return _rootCpuSprite; }
    const platform::display::DisplayObjectPtr& rootGpuNode() const { return _rootGpuNode; }
    const platform::display::Rectangle& viewPort() const { return _viewPort; }
    bool isIOS() const { return _isIOS; }
    bool keepAwake() const { return _keepAwake; }
    // Component names of the GPU bundle runtime, with the class each one makes.
    const std::map<std::string, std::string>& gpuBundleComponents() const { return _gpuBundleComponents; }
    // Gone with the engine: a reply or timer that calls back into the engine
    // from code without an owner of its own wraps itself here, so a late one
    // never makes a new engine.
    const platform::Guard& lifetime() const { return _lifetime; }

protected:
    virtual void onBeforeStart();
    virtual void onStart() {}
    void onResize();
    void _registerGpuBundleComponent();
    // Writes every waiting object of the local store now.
    void flushLocalStore();

    virtual void onInitSystem();
    virtual void onRegisterGameState() {}
    virtual void onInitResource() {}
    virtual void onRegisterDataModule() {}
    virtual void onRegisterModule() {}

    void stopListening();

    std::shared_ptr<platform::display::DisplayObjectContainer> _rootCpuSprite;
    platform::display::DisplayObjectPtr _rootGpuNode;
    platform::display::Rectangle _viewPort;
    bool _isIOS = false;
    bool _keepAwake = false;
    std::map<std::string, std::string> _gpuBundleComponents;
    std::shared_ptr<platform::display::AssetManager> _assetManager;
    platform::Listener _onRootCreated;
    platform::Listener _onStageResize;

private:
    std::unique_ptr<CModuleManager> _moduleManager;
    std::unique_ptr<CDataManager> _dataManager;
    std::unique_ptr<CStateManager> _stateManager;
    double _scaleFactor = 1;
    platform::Guard _lifetime;
};

}  // namespace zentrove
