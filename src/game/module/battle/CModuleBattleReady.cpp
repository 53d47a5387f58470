/*
 * Loads what the duel's screen needs, builds it and puts it on the running scene. onEnter marks
 * the command queue busy and _loadUI starts six loads under a time cap; _loadUIComplete builds the
 * views, reports ready to the server and frees the queue. _onDuelStart attaches the views, set off
 * by the start event, the ready time-out or a resumed duel. Exit has two steps: onExit stops
 * timers and late callbacks and pops the scene, and _exit disposes views and assets after the pop,
 * or at once when nothing is popped.
 */
#include "game/module/battle/CModuleBattleReady.h"

#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/asset/AssetGroupManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/battle/CDataModuleDuel.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/module/battle/CModuleBattle.h"
#include "game/module/battle/CModuleBattleLoading.h"
#include "game/ui/battle/BattleView.h"
#include "game/ui/battle/command/BattleNetController.h"
#include "game/ui/battle/controller/SkillAnimationController.h"
#include "game/ui/battle/gpu/BattleGpuView.h"
#include "game/ui/battle/gpu/GateEndFont.h"
#include "game/ui/battle/newLevelGuide/LevelGuideController.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Duel.h"
#include "game/ui/battle/object/Player.h"
#include "game/ui/battleMovie/BattleMovieLoadController.h"
#include "game/ui/common/MessageBox.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/gpu/bundle/BitmapFont.h"

namespace zentrove {

namespace {

// Texts joined by append (a temporary on the right of + trips a false warning of GCC 12 in release).
std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}

constexpr const char* ROUTE_READY = "battle.battleHandler.readyDuel";
constexpr const char* SOUND_GUIDE_GROUP = "soundGuide";
constexpr const char* BATTLE_BUNDLE = "battle_normal.bundle";
constexpr const char* SKILL_BUNDLE = "battle_skill.bundle";
constexpr const char* BATTLE_CLASS = "battle.normal";

std::string levelOfParams() { return BattleParams::level(); }

int battleTypeOfParams() { return BattleParams::battleType(); }

// The voices of the first story levels.
std::vector<std::string> voicesOfLevel(const std::string& level) {
    auto voices = [](std::initializer_list<int> ids) {
        std::vector<std::string> out;
        // Id 13 becomes otherSound/guide/guide13.mp3.
        for (int id : ids) out.push_back(join({"otherSound/guide/guide", std::to_string(id), ".mp3"}));
        return out;
    };
    // The level has to match exactly; another level gets an empty list, and its voice task then
    // ends at once.
    if (level == "1-1-1") return voices({1, 2, 3, 4});
    if (level == "1-2-1") return voices({5, 6, 7});
    if (level == "1-3-1") return voices({8, 9, 10});
    if (level == "1-4-1") return voices({11, 13, 14});
    if (level == "1-5-1") return voices({15});
    return {};
}

}  // namespace

CModuleBattleReady::CModuleBattleReady(std::string name) : CModuleBase(std::move(name)) {}

CModuleBattleReady::~CModuleBattleReady() {
    // The font lives as long as this module, that is for the run.
    if (_font) platform::gpu::BitmapFont::unregisterFont(_font.get());
    clearAssetTimer();
    clearReadyTimer();
}

void CModuleBattleReady::onEnter(const Params& params) {
    // A pop of the previous battle still on its way: its clean-up comes first.
    if (_exitPending) _exit();
    CModuleBase::onEnter(params);
    // Cuts off callbacks that were wrapped during an earlier enter, before new ones are wrapped
    // below.
    _guard.reset();
    _assetsFinished = false;
    _movieAssets.clear();
    // Holds for the whole battle; _exit switches it off again, so a path that skipped _exit would
    // leave the mode on.
    QELDialogQueue::o().SetDoNotDisturbMode(true);
    _duelStart = platform::Subscription(CEventBus::sharedBus(), DUEL_START_EVENT,
                                        platform::listener([this] { _onDuelStart(); }));
    _initBattleController(params);
    _loadUI();
}

void CModuleBattleReady::_initBattleController(const Params&) {
    _battleNetController = std::make_shared<BattleNetController>();
    _battleNetController->initialize();
    // The queue stays marked busy until _loadUIComplete has built the views its commands work on.
    _battleNetController->setIsQueueBusy(true);
}

// Starts the cap timer first and then six tasks side by side; whichever ends first, the timer or
// the whole set, calls _loadUIComplete. Both callbacks go through the guard, so an exit during
// loading silences them. The lists are worked out here, before the tasks start, from the duel and
// the BattleParams as they stand now.
void CModuleBattleReady::_loadUI() {
    auto* rt = platform::Runtime::current();
    if (rt)
        _assetTimer = rt->timers().setTimeout(ASSET_CAP_MS, _guard.wrap([this] {
            _assetTimer = 0;
            CToolLog::o().warn(std::string("CModuleBattleReady: the battle assets took longer than 10000 ms"));
            _loadUIComplete();
        }));
    const auto duel = CDataModuleDuel::current();
    // Without a duel both players stay null, the card lists add nothing and the remaining loads
    // still run.
    std::shared_ptr<Player> me = duel ? duel->myself() : nullptr;
    std::shared_ptr<Player> oppo = duel ? duel->opponent() : nullptr;

    std::vector<CToolAsync::Task> tasks;
    // 1. the classic art
    tasks.push_back([](CToolAsync::Callback cb) {
        CClass::loadBundle({BATTLE_BUNDLE, SKILL_BUNDLE}, nullptr, [cb] { cb({}); });
    });
    // 2. the card pictures, local files only
    std::vector<std::string> pictures;
    // The player's own cards need the full set of pictures, the opponent's just the thumbnail.
    if (me)
        for (const auto& card : me->cardList()) {
            if (!card) continue;
            pictures.push_back(card->text("thumbnail"));
            pictures.push_back(card->text("originpic"));
            pictures.push_back(join({"group_", LooseValue::text(card->get("groupid")), ".png"}));
            pictures.push_back(join({"elemental_", LooseValue::text(card->get("elementalid")), ".png"}));
            const int rarity = card->intValue("rarity");
            // Rarity 4 gives bigCardBorder_4.png, while 1 and 2 share bigCardBorder_1.png.
            pictures.push_back(join({"bigCardBorder_", std::to_string(rarity >= 3 ? rarity : 1), ".png"}));
        }
    if (oppo)
        for (const auto& card : oppo->cardList())
            if (card) pictures.push_back(card->text("thumbnail"));
    _preloadedPictures = pictures;
    tasks.push_back([pictures](CToolAsync::Callback cb) {
        QCpuImagePreload::preloadList(
            pictures, [cb] { cb({}); }, true);
    });
    // 3. the battle movie's assets: listed always, loaded only with the animation on
    std::vector<std::string> movie;
    // Side 1 is the player and side 2 the opponent, and each card adds a soldier and a hero atlas
    // for its side. Two cards with the same hero list the same file twice.
    auto listSide = [&movie](const std::shared_ptr<Player>& side, int which) {
        if (!side) return;
        for (const auto& card : side->cardList()) {
            if (!card) continue;
            movie.push_back(
                BattleMovieLoadController::soldierAtlasFile(LooseValue::text(card->get("soldierid")), which));
            movie.push_back(BattleMovieLoadController::heroAtlasFile(LooseValue::text(card->get("heroid")), which));
        }
    };
    listSide(me, 1);
    listSide(oppo, 2);
    const Json* params = BattleParams::params();
    const std::string animBg = params ? LooseValue::text(params->value("animBgName", Json(""))) : std::string();
    if (animBg.empty()) CToolLog::o().warn("CModuleBattleReady: no battlefield for the battle movie (animBgName)");
    else movie.push_back(animBg + ".gtx");
    _movieAssets = movie;
    _movieAssetsLoading = false;
    auto& movieLoader = BattleMovieLoadController::o();
    movieLoader.setHasLoaded(false);
    movieLoader.setAssets(movie);
    tasks.push_back([this](CToolAsync::Callback cb) {
        // Each early return in these tasks calls cb first: a task that stayed silent would hold
        // back the whole set until the cap timer fires.
        if (!CSystemSetting::animationOn()) {
            cb({});
            return;
        }
        _movieAssetsLoading = true;
        // A failed load still ends the task: the hits then play without the movie.
        BattleMovieLoadController::o().loadAssets(_guard.wrap([cb](bool) { cb({}); }));
    });
    // 4. the GPU art
    tasks.push_back([](CToolAsync::Callback cb) {
        GpuBundleManager::o().loadMultiGpuBundle({"battle_normal", "smallcard"}, [cb] { cb({}); });
    });
    // 5. the background picture
    const std::string bg = params ? LooseValue::text(params->value("bgImageName", Json(""))) : std::string();
    tasks.push_back([this, bg](CToolAsync::Callback cb) {
        if (bg.empty()) {
            cb({});
            return;
        }
        // The handle is kept in a member so that onExit can dispose a picture that is still
        // loading or already loaded.
        _bgPreload = QCpuImagePreload::preload(bg, [cb](QCpuImagePreload::BitmapPtr) { cb({}); });
    });
    // 6. the tutorial voices
    const std::vector<std::string> voices = voicesOfLevel(levelOfParams());
    _guideVoices = voices;
    tasks.push_back([voices](CToolAsync::Callback cb) {
        if (voices.empty()) {
            cb({});
            return;
        }
        AssetGroupManager::o().enqueueInGroup(SOUND_GUIDE_GROUP, voices);
        // Shared by the copies of the progress callback, so that a repeated ratio of 1 ends this
        // task just once.
        auto called = std::make_shared<bool>(false);
        AssetGroupManager::o().loadQueue([cb, called](double ratio) {
            if (ratio < 1 || *called) return;
            *called = true;
            cb({});
        });
    });
    CToolAsync::parallel(std::move(tasks), _guard.wrap([this](const CToolAsync::Args&) { _loadUIComplete(); }));
}

// Turns the loaded assets into the battle screen. The order matters: font, art clip, guide or
// plain view, GPU view, the ready message, and last the release of the command queue. Missing
// assets other than the battle clip do not stop it, since the cap may have brought it here before
// they arrived.
void CModuleBattleReady::_loadUIComplete() {
    // The cap and the tasks race: the first one wins.
    if (_assetsFinished || !isEnter()) return;
    _assetsFinished = true;
    clearAssetTimer();
    // Comes after the loads because the font is taken from a GPU bundle.
    _registerFont();
    auto cls = CClass::getClassDirect(BATTLE_CLASS, BATTLE_BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        failStart();
        return;
    }
    _initGuide(clip);
    if (!_battleView) {
        failStart();
        return;
    }
    if (_battleNetController) _battleNetController->setBattleView(_battleView);
    _battleView->setVisible(false);
    _battleGpuView = std::make_shared<BattleGpuView>();
    // The link between the two views is made with raw pointers, so neither keeps the other alive;
    // this module owns both and takes both down in _exit.
    _battleView->battleGpuView = _battleGpuView.get();
    _battleGpuView->setBattleView(_battleView.get());
    const Json* params = BattleParams::params();
    const bool recovery = params && TableValue::flag(TableValue::cell(*params, "recovery"));
    // A resumed duel has already begun, so the screen is put up at once instead of waiting for the
    // start event. Ready is still sent, but without the time-out that _sendReady arms.
    if (recovery) {
        _onDuelStart();
        if (_battleNetController) _battleNetController->reconnectServer();
        CRemoteCall::o().request(ROUTE_READY, Json::object(), [](const Json&) {});
    } else {
        _sendReady();
    }
    // Done last: nextCommand may run a waiting command straight away, and by now the controller
    // has its view and the view its GPU partner.
    if (_battleNetController) {
        _battleNetController->setIsQueueBusy(false);
        _battleNetController->nextCommand();
    }
}

void CModuleBattleReady::failStart() {
    // Without the battle art there is no screen to play the duel on.
    CToolLog::o().warn(std::string("CModuleBattleReady: the battle art is not there, the battle is left"));
    // Leaving CModuleBattle also leaves the loading module, this module and the duel's data; the
    // flag brings the normal music back.
    CEngine::exitModule(CModuleBattle::NAME, {{"changeToNormalMusic", true}});
    MessageBox::popWithData(CToolLanguage::o().getLanguageString("BATTLE_LOAD_FAIL"));
}

// A guided level brings its own view and controller as a pair; when no guide view is chosen, a
// plain BattleView is made on the same clip and the controller is left null. The controller gets
// its view before it starts.
void CModuleBattleReady::_initGuide(const std::shared_ptr<platform::display::DisplayObject>& clip) {
    auto pair = newLevelGuide::chooseLevelGuide(battleTypeOfParams(), levelOfParams(), clip);
    _battleView = pair.view ? pair.view : std::make_shared<BattleView>(clip);
    _levelGuideController = pair.view ? pair.controller : nullptr;
    if (_levelGuideController) {
        _levelGuideController->initialize(_battleView);
        _levelGuideController->start();
    }
}

void CModuleBattleReady::_registerFont() {
    // The font is registered once and kept over later battles; a failed attempt leaves it null, so
    // the next battle tries again.
    if (_font) return;
    _font = GateEndFont::registerFromBundle();
}

// Arms the time-out before sending, so the wait is covered however the request goes. The reply
// itself is ignored: the sign to begin is the duel start event, whose handler clears the timer.
void CModuleBattleReady::_sendReady() {
    clearReadyTimer();
    if (auto* rt = platform::Runtime::current())
        _readyTimer = rt->timers().setTimeout(READY_TIMEOUT_MS, _guard.wrap([this] {
            _readyTimer = 0;
            _onReadyTimeout();
        }));
    CRemoteCall::o().request(ROUTE_READY, Json::object(), [](const Json&) {});
}

void CModuleBattleReady::_onDuelStart() {
    // Dropping the subscription first makes the event count once per enter, also when the time-out
    // or a resumed duel got here before it.
    _duelStart.reset();
    // Run here by the time-out or a resumed duel, a duel start the server sends later must not wait for a gate.
    if (_battleNetController) _battleNetController->markDuelStartHandled();
    _exitLoadingModule();
    auto scene = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (scene) {
        // A view that is missing or already has a parent is passed over, so a repeated call does
        // not add it twice.
        if (_battleGpuView && !_battleGpuView->parent()) scene->gpuScene->normalLayer().addChild(_battleGpuView);
        if (_battleView && !_battleView->parent()) scene->cpuScene->normalLayer().addChild(_battleView);
    }
    CEngine::playMusic(CSoundManager::soundByName("battle"), CSoundManager::LOOP_FOREVER);
    clearReadyTimer();
}

void CModuleBattleReady::_onReadyTimeout() {
    clearReadyTimer();
    // The screen goes up even without the server's start, and the connection is cut only after the
    // views are in place.
    _onDuelStart();
    if (_battleView) _battleView->resetCardPosition();
    // The close event makes the reconnection, and on it the queue reloads the duel.
    CRemoteCall::o().disconnect(true);
}

void CModuleBattleReady::_exitLoadingModule() { CEngine::exitModule(CModuleBattleLoading::NAME); }

// The first half of leaving. It ends what could still call in, then pops the scene; disposal waits
// in _exit so that the views live on until the pop is done.
void CModuleBattleReady::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // Both timers and every late asset belong to this enter only.
    clearAssetTimer();
    clearReadyTimer();
    // Must come before popScene: the pop's callback is wrapped after this reset and stays alive,
    // while earlier ones are dropped.
    _guard.reset();
    if (_bgPreload) {
        _bgPreload->dispose();
        _bgPreload.reset();
    }
    _duelStart.reset();
    // Marks that _exit is still owed. If the battle is entered again before the pop ends, onEnter
    // runs _exit itself and clears the mark, so the clean-up is not done twice.
    _exitPending = true;
    const bool notPop = params.is_object() && TableValue::flag(TableValue::cell(params, "notPop"));
    auto& director = QELDirector::o();
    // Pops only when another scene lies beneath. With notPop the result scene has already replaced
    // the battle's, and a pop would take away the result.
    if (!notPop && director.runningScene() && director.sceneStack().size() > 1) {
        director.popScene(_guard.wrap([this] {
            if (_exitPending) _exit();
        }));
    } else {
        _exit();
    }
}

// The second half of leaving. The net controller goes first, so that it drives no view that is
// being taken down, then the guide, the loaded assets and the GPU view; the battle view, moved to
// a local at the start, is disposed last.
void CModuleBattleReady::_exit() {
    _exitPending = false;
    auto view = std::move(_battleView);
    _battleView.reset();
    if (_battleNetController) {
        _battleNetController->dispose();
        _battleNetController.reset();
    }
    if (auto player = SkillAnimationController::o()) player->end();
    _disposeGuideController();
    QELDialogQueue::o().SetDoNotDisturbMode(false);
    _movieAssetsLoading = false;
    BattleMovieLoadController::o().disposeAssets();
    AssetGroupManager::o().disposeAssetsByGroup(SOUND_GUIDE_GROUP);
    if (_battleGpuView) {
        _battleGpuView->dispose();
        _battleGpuView.reset();
    }
    if (view) view->dispose();
}

void CModuleBattleReady::_disposeGuideController() {
    _guideController.reset();
    // The member is null before dispose runs, so a call back into this method finds nothing to
    // dispose again.
    auto* controller = std::exchange(_levelGuideController, nullptr);
    if (controller) controller->dispose();
}

void CModuleBattleReady::clearAssetTimer() {
    if (!_assetTimer) return;
    // The runtime may already be gone, as when the destructor runs late; the id is zeroed in
    // either case, so a second call does nothing.
    if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_assetTimer);
    _assetTimer = 0;
}

void CModuleBattleReady::clearReadyTimer() {
    if (!_readyTimer) return;
    if (auto* rt = platform::Runtime::current()) rt->timers().clearTimer(_readyTimer);
    _readyTimer = 0;
}

}  // namespace zentrove
