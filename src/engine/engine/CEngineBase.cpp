/*
 * Brings up the registries and both display trees, and keeps them fitted to the screen. init makes
 * the registries and lets subclasses fill them; start then builds the GPU renderer and the CPU
 * root around one shared view port. The rest of the start waits for the renderer's root-created
 * event, which leads through onCreatedView to onBeforeStart and onStart. Later stage resizes refit
 * both trees, and stopListening detaches the engine from the renderer and the screen.
 */
#include "engine/engine/CEngineBase.h"

#include <algorithm>
#include <cmath>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/AssetGroupManager.h"
#include "engine/loader/FontAssets.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CSystemEvent.h"
#include "engine/ui/gpu/BundleButton.h"
#include "engine/ui/gpu/Gauge.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "engine/ui/gpu/QELTriangleFan.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/Fonts.h"
#include "platform/display/Screen.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/bundle/GpuBundleRuntime.h"

namespace zentrove {

using platform::display::Rectangle;
using platform::display::Screen;
using platform::gpu::GpuRenderer;

// The listeners capture a raw this, so they must be detached before the engine's memory goes;
// otherwise a later resize would call into a dead object.
CEngineBase::~CEngineBase() { stopListening(); }

// The steps are virtual, so this has to run on a fully constructed engine. onInitSystem comes
// first because the registry accessors dereference pointers that are null until then.
void CEngineBase::init() {
    onInitSystem();
    onInitResource();
    onRegisterGameState();
    onRegisterDataModule();
    onRegisterModule();
}

void CEngineBase::onInitSystem() {
    _moduleManager = std::make_unique<CModuleManager>();
    _moduleManager->init();
    _dataManager = std::make_unique<CDataManager>();
    _dataManager->init();
    _stateManager = std::make_unique<CStateManager>();
    _stateManager->init();
}

// The same listener objects that were added are handed back for removal, which is why they are
// kept as members. A renderer or screen that is already gone is skipped, and after the reset a
// second call finds nothing to remove.
void CEngineBase::stopListening() {
    if (auto* gpu = GpuRenderer::current(); gpu && _onRootCreated) {
        gpu->removeEventListener(GpuRenderer::ROOT_CREATED, _onRootCreated);
    }
    if (auto* screen = Screen::current(); screen && _onStageResize) {
        screen->stage().removeEventListener(platform::display::DisplayEvents::RESIZE, _onStageResize);
    }
    _onRootCreated.reset();
    _onStageResize.reset();
}

Rectangle CEngineBase::fitViewPort(double W, double H, bool pixelPerfect) {
    const double dw = CApplicationConfig::o().STAGE_WIDTH, dh = CApplicationConfig::o().STAGE_HEIGHT;
    // The smaller ratio keeps the whole design visible. With a 960 x 640 design, 1920 x 1080 gives
    // min(2, 1.6875) = 1.6875.
    double s = std::min(W / dw, H / dh);
    // Rounding goes down, so the result never outgrows the screen: 1.6875 becomes 1, and 0.75
    // becomes 1 / ceil(1.333) = 0.5. A scale of zero skips this, as 1 / s would divide by zero.
    if (pixelPerfect && s > 0) {
        // The tiny margin keeps 1 / n (and whole numbers) from falling a step through rounding.
        s = s >= 1 ? std::floor(s + 1e-9) : 1.0 / std::ceil(1.0 / s - 1e-9);
    }
    // The leftover is split evenly: at scale 1 on 1920 x 1080 the rectangle is 960 x 640 at (480,
    // 220).
    double w = dw * s, h = dh * s;
    return {(W - w) / 2, (H - h) / 2, w, h};
}

void CEngineBase::start(const std::shared_ptr<platform::display::DisplayObjectContainer>& rootCpuSprite) {
    _rootCpuSprite = rootCpuSprite;
    // The runtime's manufacturer text decides, as everywhere else (a run may act as another device).
    _isIOS = platform::DeviceInfo::current().manufacturer().find("iOS") != std::string::npos;
    // Without a screen the start ends here, with no asset manager, renderer or listeners made.
    Screen* screen = Screen::current();
    if (!screen) {
        CToolLog::o().error("the engine cannot start without a screen");
        return;
    }
    _viewPort = fitViewPort(screen->width(), screen->height(), true);

    _assetManager = std::make_shared<platform::display::AssetManager>(1, false);
    AssetGroupManager::o().setDefaultGpuAsset(_assetManager);

    GpuRenderer& gpu = screen->createGpuRenderer([] { return std::make_shared<QELRootNode>(); }, _viewPort);
    gpu.multitouchEnabled = false;
    gpu.handleLostContext = !_isIOS;
    gpu.antiAliasing = 1;
    gpu.simulateMultitouch = false;
    gpu.enableErrorChecking = false;
    gpu.setViewPort(_viewPort);
    // The stage keeps the design size whatever the view port is, so GPU content is laid out in
    // design units.
    gpu.stage().setStageSize(CApplicationConfig::o().STAGE_WIDTH, CApplicationConfig::o().STAGE_HEIGHT);
    // Screen pixels per design unit: a view port 480 wide over a 960 design gives 0.5. Width alone
    // is enough because the proportions are kept.
    _scaleFactor = _viewPort.width / CApplicationConfig::o().STAGE_WIDTH;

    if (_rootCpuSprite) _rootCpuSprite->addChild(QCpuRootNode::oPtr());
    QCpuRootNode::o().setViewPort(_viewPort);

    _onRootCreated = platform::listener([this](platform::Event& e) { onCreatedView(e); });
    // Added before gpu.start() so that the root's creation cannot be missed.
    gpu.addEventListener(GpuRenderer::ROOT_CREATED, _onRootCreated);
    gpu.start();
    _onStageResize = platform::listener([this] { onResize(); });
    screen->stage().addEventListener(platform::display::DisplayEvents::RESIZE, _onStageResize);
}

void CEngineBase::onCreatedView(platform::Event&) {
    auto* gpu = GpuRenderer::current();
    if (!gpu) return;
    // Detached first, so the start hooks below run once for this registration.
    gpu->removeEventListener(GpuRenderer::ROOT_CREATED, _onRootCreated);
    _rootGpuNode = gpu->root();
    // The cast yields null if the root is not a QELRootNode.
    QELRootNode::setO(std::dynamic_pointer_cast<QELRootNode>(_rootGpuNode));
    platform::gpu::GpuBundleRuntime::init(_rootGpuNode);
    // The resource step loads nothing.
    onBeforeStart();
    onStart();
}

void CEngineBase::onBeforeStart() {
    const std::string& font = CApplicationConfig::o().FONT_NAME;
    platform::display::Fonts::registerFont(font, FontAssets::fzltdhk());
    CSystemEvent::init(QCpuRootNode::oPtr());
    if (auto* gpu = GpuRenderer::current()) gpu->multitouchEnabled = false;
    // The flag is set even when no runtime exists to receive the request.
    _keepAwake = true;
    if (auto* rt = platform::Runtime::current()) rt->keepScreenAwake(true);
}

void CEngineBase::_registerGpuBundleComponent() {
    using platform::gpu::GpuBundleRuntime;
    // This map only records names for lookup; the factories registered below do the making, so
    // both must use the same keys.
    _gpuBundleComponents["comp_gauge"] = "Gauge";
    _gpuBundleComponents["comp_trifan"] = "QELTriangleFan";
    GpuBundleRuntime::registerComponent("comp_gauge", [] { return std::make_shared<Gauge>(); });
    GpuBundleRuntime::registerComponent("comp_trifan", [] { return std::make_shared<QELTriangleFan>(); });
    // Button entries of bundles become the program's own buttons.
    GpuBundleRuntime::setButtonFactory([](const platform::display::DisplayObjectPtr& skin, const std::string& link) {
        auto b = std::make_shared<BundleButton>(skin);
        b->classLink = link;
        b->setName(link);
        return b;
    });
}

// Refits without whole-number rounding, unlike start: 1280 x 720 gives scale 1.125 and a 1080 x
// 720 view port at x = 100. Both trees get the same rectangle, which keeps them aligned.
void CEngineBase::onResize() {
    Screen* screen = Screen::current();
    if (!screen) return;
    _viewPort = fitViewPort(screen->width(), screen->height(), false);
    if (auto* gpu = GpuRenderer::current()) gpu->setViewPort(_viewPort);
    _scaleFactor = _viewPort.width / CApplicationConfig::o().STAGE_WIDTH;
    QCpuRootNode::o().setViewPort(_viewPort);
}

}  // namespace zentrove

namespace zentrove {

void CEngineBase::flushLocalStore() { CToolDataStore::instance().flushData(); }

}  // namespace zentrove
