/*
 * Plays a movie scene on top of the running one and reports back when it is gone. Entering builds
 * the root view from the caller's parameters, attaches the movie clock and pushes the scene;
 * exiting clears the clock and drops the scene, and the view's disposal leads to onDestroy, where
 * the callback is called. A second enter takes the first movie down before it starts its own. A
 * separate test entry loads its own files and then enters the module without parameters.
 */
#include "game/module/battle/CModuleBattleMovie.h"

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLog.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/battle/gpu/GateEndFont.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/battleMovie/BattleMovieRootView.h"
#include "platform/display/gpu/bundle/BitmapFont.h"

namespace zentrove {

namespace {

// Keeps the test entry's font outside the module object, because enterTestBattleMovie is static
// and runs before the module is entered.
struct TestEntry {
    std::shared_ptr<platform::gpu::BitmapFont> font;
};

TestEntry& testEntry() {
    static TestEntry entry;
    return entry;
}

}  // namespace

CModuleBattleMovie::CModuleBattleMovie() : CModuleBase(NAME) {}

CModuleBattleMovie::~CModuleBattleMovie() {
    // Dropped with the engine: the callback's owner is going too, so nobody is called.
    _callback = nullptr;
    if (_view) BattleMovieClock::clear();
}

void CModuleBattleMovie::onEnter(const Params& params) {
    if (_view) {
        // A movie still up: it ends (and calls back) before the new one starts.
        CToolLog::o().warn("[CModuleBattleMovie] entered while a movie plays; that movie ends first");
        takeDown();
    }
    CModuleBase::onEnter(params);
    const Json callback = params.is_object() ? params.value("callback", Json(nullptr)) : Json(nullptr);
    // The params are taken over only along with a valid callback reference; params that come alone
    // are ignored and the sample plays.
    if (ParamRef::isRef(callback)) {
        _callback = callback;
        _params = params.value("params", Json(nullptr));
    } else {
        // Without a callback the director plays its sample data.
        _callback = nullptr;
        _params = nullptr;
    }
    _view = std::make_shared<BattleMovieRootView>(_params);
    _view->setName(VIEW_NAME);
    _scene = std::make_shared<QELLayerScene>("BattleMovieScene");
    _scene->normalLayer().addChild(_view);
    BattleMovieClock::attach();
    // The battle's scene leaves the screen undisposed until this one is popped.
    QELDirector::o().pushScene(_scene, nullptr, false);
}

void CModuleBattleMovie::onExit(const Params& params) {
    if (!isEnter()) return;
    takeDown();
    _params = nullptr;
    CModuleBase::onExit(params);
}

void CModuleBattleMovie::takeDown() {
    // Only the movie's own work: the tweens and clocks of the battle screen beneath go on.
    BattleMovieClock::clear();
    auto scene = std::move(_scene);
    _scene.reset();
    // Disposing the root view destroys this module, which calls back.
    if (scene) QELDirector::o().dropScene(scene);
    // onDestroy empties _view, so a view still held here means that the drop did not lead to it.
    if (_view) {
        CToolLog::o().warn("[CModuleBattleMovie] the movie's view outlived its scene; the module is destroyed here");
        destroy();
    }
}

// View and callback are moved out first and the call comes last, so a callback that enters this
// module again finds it cleared, and the same callback is not called twice.
void CModuleBattleMovie::onDestroy(const Params& params) {
    auto view = std::move(_view);
    _view.reset();
    const Json callback = std::move(_callback);
    _callback = nullptr;
    CModuleBase::onDestroy(params);
    if (!callback.is_null()) ParamRef::call(callback);
}

bool CModuleBattleMovie::testFontRegistered() { return testEntry().font != nullptr; }

void CModuleBattleMovie::resetStatics() {
    auto& entry = testEntry();
    // Unregistered while the entry still owns it; the assignment below may free the font.
    if (entry.font) platform::gpu::BitmapFont::unregisterFont(entry.font.get());
    entry = TestEntry{};
}

std::vector<std::string> CModuleBattleMovie::testRunFiles() {
    return {"B_bg.gtx", "B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml"};
}

// 19 soldier ids and 15 hero ids, each for both sides, and one background make 38 + 30 + 1 = 69
// files.
std::vector<std::string> CModuleBattleMovie::testDuelFiles() {
    std::vector<std::string> files;
    for (int id = 1; id <= 19; ++id)
        for (int side : {1, 2}) files.push_back(BattleMovieLoadController::soldierAtlasFile(std::to_string(id), side));
    for (int id = 1001; id <= 1015; ++id)
        for (int side : {1, 2}) files.push_back(BattleMovieLoadController::heroAtlasFile(std::to_string(id), side));
    files.emplace_back("B_bg_1.gtx");
    return files;
}

void CModuleBattleMovie::enterTestBattleMovie() {
    auto& entry = testEntry();
    if (!entry.font) {
        entry.font = GateEndFont::registerFromBundle();
        if (!entry.font)
            CToolLog::o().warn(std::string("[CModuleBattleMovie] no GPU bundle ") + GateEndFont::BUNDLE +
                               " for the digit font");
    }
    // Parameters that are already there are kept; just the background name is overwritten.
    if (!BattleParams::params()) BattleParams::setParams(Json::object());
    (*BattleParams::params())["animBgName"] = "B_bg_1";
    CEngine::playMusic(CSoundManager::soundByName(MUSIC), CSoundManager::LOOP_FOREVER);
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter(CModuleNetworkLoading::NAME));
    auto& groups = AssetGroupManager::o();
    groups.enqueueInGroup(RUN_GROUP, testRunFiles());
    groups.enqueueInGroup(BattleMovieLoadController::GROUP, testDuelFiles());
    groups.loadQueue([hold](double ratio) {
        // Progress below 1 is ignored, and a released hold marks the load as finished, so a second
        // report of 1 does not enter the module again.
        if (ratio < 1 || !hold->held()) return;
        hold->exit();
        CEngine::enterModule(NAME);
    });
}

}  // namespace zentrove
