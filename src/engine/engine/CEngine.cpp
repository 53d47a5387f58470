/*
 * Owns the one shared engine, registers its states, data modules and modules by class name, and
 * passes application events on to sound, display and the event bus. The static module, state and
 * data calls go through sharedEngine, so the first of them creates the engine; existing and
 * assetManager only look at the slot. start hooks up the application listeners and the destructor
 * takes them off again. destroySharedEngine also resets the display, sound, table and asset
 * singletons, so a later sharedEngine call starts afresh.
 */
#include "engine/engine/CEngine.h"

#include <memory>

#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/JsonManager.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/module/CClassTable.h"
#include "engine/sound/CModuleSound.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CSystemEvent.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"

namespace zentrove {

namespace {
// The single owner of the engine. As a static inside a function it is built on first use, so it
// does not depend on the order in which other statics are set up.
std::unique_ptr<CEngine>& slot() {
    static std::unique_ptr<CEngine> engine;
    return engine;
}
}  // namespace

// Registered in this order by onRegisterGameState. The count is part of the type: a longer list
// does not compile, while a count above the list's length leaves null pointers at the end, which
// std::string(cls) cannot take. Change the count here and in the declaration together with the
// list.
const std::array<const char*, 7> CEngine::STATE_CLASSES = {"CStateNotLogin",   "CStateGaming",   "CStateInitRole",
                                                           "CStateAutoUpdate", "CStateGameInit", "CStateFirstGuide",
                                                           "CStateLogo"};

// Registered in this order by onRegisterDataModule; the rule about the count given for
// STATE_CLASSES holds here too. The list goes by role and not by prefix: CHeroCard and
// CSystemSetting are registered as data modules like the others.
const std::array<const char*, 19> CEngine::DATA_MODULE_CLASSES = {
    "CDataAuth",          "CDataUserInfo",      "CDataModuleDuel",     "CDataDeck",         "CDataCards",
    "CHeroCard",          "CDataStoryProgress", "CDataCardStatistics", "CDataStory",        "CSystemSetting",
    "CDataLadderMyScore", "CDataDeviceInfo",    "CDataBoard",          "CDataPublicConfig", "CDataDigInfo",
    "CDataUserVipInfo",   "CDataPrelude",       "CDataLoginLevel",     "CDataEventLog"};

// Registered under their class names except CModuleHardChoose ("CModuleDifficultChoose"),
// CModuleFriend ("CModulFriend"), CModuleDrama ("CModuleDRAMA") and CModulePrelude
// ("CModuleWorldPrelude"): those objects give the registry their own names.
const std::array<const char*, 89> CEngine::MODULE_CLASSES = {"CModuleQELPic",
                                                             "CModuleBattleMovie",
                                                             "CModuleBattleRecovery",
                                                             "CModuleLogin",
                                                             "CModuleConnectServer",
                                                             "CModuleMainSceneGpu",
                                                             "CModuleBattle",
                                                             "CModuleBattleSingle",
                                                             "CModuleBattleDouble",
                                                             "CModuleCardGroup",
                                                             "CModuleCardShow",
                                                             "CModulePlayerInfo",
                                                             "CModuleEditSignature",
                                                             "CModuleLevelListener",
                                                             "CModuleBlankLoading",
                                                             "CModuleNetworkLoading",
                                                             "CModuleBattleAccount",
                                                             "CModuleCardLib",
                                                             "CModuleBattleReady",
                                                             "CModuleBattleLoading",
                                                             "CModuleCardEdit",
                                                             "CModuleWorldMap",
                                                             "CModuleWorldMapChapter",
                                                             "CModuleAchListener",
                                                             "CModuleMail",
                                                             "CModuleEnergy",
                                                             "CModuleAchViewerGpu",
                                                             "CModuleScrollSelector",
                                                             "CModuleCheckin",
                                                             "CModuleSysMsgListener",
                                                             "CModuleHardChoose",
                                                             "CModuleBoard",
                                                             "CModuleShareWeibo",
                                                             "CModuleFriend",
                                                             "CModuleHeroCardEdit",
                                                             "CModuleCardUpgraderGpu",
                                                             "CModuleShop",
                                                             "CModuleRoleInit",
                                                             "CModuleHeroCardUpgrade",
                                                             "CModuleTower",
                                                             "CModuleHall",
                                                             "CModuleHallFree",
                                                             "CModuleHallLadder",
                                                             "CModuleHallLadderRank",
                                                             "CModuleHallLadderReward",
                                                             "CModuleMenu",
                                                             "CModuleTowerReset",
                                                             "CModuleCardCountsCheck",
                                                             "CModuleHandbook",
                                                             "CModuleGetCard",
                                                             "CModuleDrama",
                                                             "CModuleBattleGuide",
                                                             "CModuleBattleGuideLoading",
                                                             "CModuleBattleGuideReady",
                                                             "CModuleFirstGuide",
                                                             "CModuleGameInit",
                                                             "CModuleLoadingAndUpdate",
                                                             "CModuleLocalNotification",
                                                             "CModulePushNotification",
                                                             "CModuleLogo",
                                                             "CModuleUserInfo",
                                                             "CModuleWakeup",
                                                             "CModuleBattleRule",
                                                             "CModuleChat",
                                                             "CModuleChatListener",
                                                             "CModuleTask",
                                                             "CModuleChooseHero",
                                                             "CModuleFragment",
                                                             "CModuleDecomposeGpu",
                                                             "CModuleActiveTask",
                                                             "CModuleDig",
                                                             "CModuleMemWarn",
                                                             "CModuleUmengPay",
                                                             "CModuleVip",
                                                             "CModuleVipListener",
                                                             "CModulePrelude",
                                                             "CModuleGetui",
                                                             "CModuleEventCardSelect",
                                                             "CModuleArenaDraw",
                                                             "CModuleArenaCardEdit",
                                                             "CModuleHallArena",
                                                             "CModuleArenaCardGroup",
                                                             "CModuleArenaReward",
                                                             "CModuleSpecialEvent",
                                                             "CModuleSpecialEventNotify",
                                                             "CModuleSpecialEventAward",
                                                             "CModuleShopB",
                                                             "CModuleLengJing",
                                                             "CModuleSound"};

CEngine& CEngine::sharedEngine() {
    auto& s = slot();
    if (!s) {
        // Stored before init: module constructors may already reach the facade.
        s.reset(new CEngine());
        // A sharedEngine call made from inside init finds the slot filled and gets this same
        // engine, so init is not entered a second time. Such a caller may meet registries that are
        // still being filled.
        s->init();
    }
    return *s;
}

// Null when there is no engine. For callers that must not bring one up just by asking.
CEngine* CEngine::existing() { return slot().get(); }

void CEngine::destroySharedEngine() {
    // The engine goes first, so that its destructor still finds the singletons reset below.
    // unique_ptr empties itself before it deletes, so during that destructor existing() is already
    // null, and a static call through sharedEngine would build a new engine.
    slot().reset();
    // The display singletons live as long as the engine that made them.
    QELDirector::reset();
    CSystemEvent::reset();
    QCpuRootNode::reset();
    QELRootNode::setO(nullptr);
    CSoundManager::destroyInstance();
    // The asset store is the engine's: tables, textures and sounds go with it.
    JsonManager::reset();
    // Comes after JsonManager, whose getJson reads from the store held here.
    AssetGroupManager::reset();
    // Loaded GPU bundles go too, while the font registry they leave is still alive.
    GpuBundleManager::reset();
}

// The listeners capture this, so they have to be off the application before the engine's memory
// goes. Without a runtime there is no application left to take them from.
CEngine::~CEngine() {
    if (auto* rt = platform::Runtime::current()) {
        rt->application().removeEventListener(platform::AppEvents::ACTIVATE, _onActivate);
        rt->application().removeEventListener(platform::AppEvents::DEACTIVATE, _onDeactivate);
        rt->application().removeEventListener(platform::KeyboardEvent::KEY_DOWN, _onKey);
    }
}

void CEngine::start(const std::shared_ptr<platform::display::DisplayObjectContainer>& rootCpuSprite) {
    CEngineBase::start(rootCpuSprite);
    // The language table reads "lang_cn" from the table store as a copy and drops it from there.
    CToolLanguage::o().setTableSource(
        CToolLanguage::TableSource{[](const std::string& name) {
                                       // getJson clones by default, so moving the value out
                                       // empties only this private copy and not the table in the
                                       // store. A missing table is passed on as JSON null.
                                       auto table = JsonManager::o().getJson(name);
                                       return table ? std::move(*table) : Json(nullptr);
                                   },
                                   [](const std::string& name) { JsonManager::o().removeJson(name); }});
    // With _startChain off, neither this module nor CStateLogo in onStart is entered; the
    // listeners below are hooked up all the same.
    if (_startChain) enterModule("CModuleQELPic");
    if (auto* rt = platform::Runtime::current()) {
        // The handles are kept in members because the destructor needs the same objects to remove
        // them. start is meant to run once per engine: a second run would overwrite the handles,
        // and the first set could no longer be taken off.
        _onActivate = platform::listener([this] { onActivate(); });
        _onDeactivate = platform::listener([this] { onDeactivate(); });
        _onKey = platform::listener([this](platform::Event& e) { onExitHandler(e); });
        rt->application().addEventListener(platform::AppEvents::ACTIVATE, _onActivate);
        rt->application().addEventListener(platform::AppEvents::DEACTIVATE, _onDeactivate);
        rt->application().addEventListener(platform::KeyboardEvent::KEY_DOWN, _onKey);
    }
}

// These modules and data modules are entered whatever _startChain says. The static calls reach the
// engine through the slot, so they rely on this object being the shared engine and on the names
// being registered by now.
void CEngine::onBeforeStart() {
    CEngineBase::onBeforeStart();
    enterModule("CModuleUmengPay");
    enterDataModule("CDataDeviceInfo");
    enterDataModule("CDataPublicConfig");
    enterDataModule("CDataLoginLevel");
    enterModule("CModuleLocalNotification");
    enterModule("CModulePushNotification");
    enterModule("CModuleMemWarn");
}

void CEngine::onStart() {
    // Done before the first state is entered, so the registration is in place for whatever that
    // state loads, and done even when _startChain is off.
    _registerGpuBundleComponent();
    if (_startChain) enterState("CStateLogo");
}

// The hooks belong to the program and not to an engine: they can be set before sharedEngine is
// first called and they survive destroySharedEngine. Each one may be empty and is tested before it
// is called.
CEngine::GameHooks& CEngine::gameHooks() {
    static GameHooks hooks;
    return hooks;
}

// The game's hook runs first here and last in onDeactivate, so the game is awake before sound,
// display and KActivate listeners resume, and stays awake until they have been paused or told.
void CEngine::onActivate() {
    if (gameHooks().activate) gameHooks().activate();
    CSoundManager::getInstance().ResumeMusic();
    CSoundManager::getInstance().ResumeSound();
    QELDirector::o().onActivate();
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KActivate);
}

void CEngine::onDeactivate() {
    QELDirector::o().onDeactivate();
    // A mobile system may end an app in the background without a further event, so local data not
    // written by now could be lost.
    flushLocalStore();
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KDeactivate);
    CSoundManager::getInstance().PauseMusic(false);
    CSoundManager::getInstance().PauseSound();
    if (gameHooks().deactivate) gameHooks().deactivate();
}

// Receives each key press of the application. Keys other than BACK pass through with their default
// action untouched.
void CEngine::onExitHandler(platform::Event& event) {
    auto* key = event.as<platform::KeyboardEvent>();
    if (!key) return;
    if (key->keyCode() == platform::Keys::BACK) {
        // On Android the default action of the back key leaves the app; preventing it hands that
        // decision to startExitFlow.
        event.preventDefault();
        startExitFlow();
    }
}

// Without an exitFlow hook the back key only leaves a log line: onExitHandler has already
// prevented the default action, so the app stays open.
void CEngine::startExitFlow() {
    if (gameHooks().exitFlow) {
        gameHooks().exitFlow();
    } else {
        CToolLog::o().info("the back key has no exit flow");
    }
}

// Classes are looked up by name in the class table; a class not built into
// this program is refused by the registry, and its name then takes the
// registry's "does not exist" path wherever it is used.
void CEngine::onRegisterGameState() {
    for (const char* cls : STATE_CLASSES) stateManager().Register(std::string(cls));
}

// The names go through the same lookup as the states, so a data module's class has to be in the
// class table before this runs.
void CEngine::onRegisterDataModule() {
    for (const char* cls : DATA_MODULE_CLASSES) dataManager().Register(std::string(cls));
}

void CEngine::onRegisterModule() {
    // The engine's own module class; the game adds the others.
    CClassTable::o().add(moduleClass<CModuleSound>("CModuleSound"));
    // CModuleSound is itself the last name in this list, so it has to be added to the class table
    // before the loop; the game's classes must be there by then for the same reason.
    for (const char* cls : MODULE_CLASSES) moduleManager().Register(std::string(cls));
}

// These calls take the name a module is registered under, which can differ from its class name:
// CModuleFriend is entered as "CModulFriend", and its class name would not find it.
void CEngine::initModule(const std::string& n, const Params& p) { sharedEngine().moduleManager().initModule(n, p); }
void CEngine::enterModule(const std::string& n, const Params& p) { sharedEngine().moduleManager().enterModule(n, p); }
void CEngine::exitModule(const std::string& n, const Params& p) { sharedEngine().moduleManager().exitModule(n, p); }
void CEngine::destroyModule(const std::string& n, const Params& p) {
    sharedEngine().moduleManager().destroyModule(n, p);
}
void CEngine::enterState(const std::string& n, const Params& p) { sharedEngine().stateManager().enterState(n, p); }
void CEngine::exitState(const std::string& n, const Params& p) { sharedEngine().stateManager().exitState(n, p); }
void CEngine::changeState(const std::string& n, const Params& p) { sharedEngine().stateManager().changeState(n, p); }
void CEngine::enterDataModule(const std::string& n) { sharedEngine().dataManager().enterDataModule(n); }
void CEngine::exitDataModule(const std::string& n) { sharedEngine().dataManager().exitDataModule(n); }

// Reads the slot directly, so asking for the store never creates an engine; the result is null
// before the first sharedEngine call and once teardown has begun. The CEngineBase:: qualifier is
// needed because this static function hides the base's method of the same name, and an unqualified
// call would call itself without end.
std::shared_ptr<platform::display::AssetManager> CEngine::assetManager() {
    auto& s = slot();
    return s ? s->CEngineBase::assetManager() : nullptr;
}

// A name with no data module gives JSON null and not an exception, so callers have to check for
// null before they read fields.
Json CEngine::getData(const std::string& n, const Params& p) {
    CDataModuleBase* d = sharedEngine().dataManager().getDataModule(n);
    return d ? d->getData(p) : Json(nullptr);
}

// Follows the same null rule as getData; what sets the two apart is up to the data module.
Json CEngine::getRemoteData(const std::string& n, const Params& p) {
    CDataModuleBase* d = sharedEngine().dataManager().getDataModule(n);
    return d ? d->getRemoteData(p) : Json(nullptr);
}

// With no data module under that name the data is dropped and the caller gets no sign of it, so a
// module has to be registered before data is set on it.
void CEngine::setData(const std::string& n, const Json& data, const Params& p) {
    if (CDataModuleBase* d = sharedEngine().dataManager().getDataModule(n)) d->setData(data, p);
}

// The sound calls go straight to the sound manager and not through sharedEngine, so unlike the
// module and state calls they do not create the engine themselves.
void CEngine::stopSound() { CSoundManager::getInstance().stopSound(); }
void CEngine::stopMusic() { CSoundManager::getInstance().stopMusic(); }
void CEngine::playSound(const std::shared_ptr<platform::sound::Sound>& sound, int loops, double vol) {
    CSoundManager::getInstance().playSound(sound, loops, vol);
}
void CEngine::playMusic(const std::shared_ptr<platform::sound::Sound>& sound, int loops, double vol) {
    CSoundManager::getInstance().playMusic(sound, loops, vol);
}
void CEngine::playBackgroundMusic(bool fadeIn) { CSoundManager::getInstance().LoadAndPlayBackgroundMusic(fadeIn); }
bool CEngine::isSoundMute() { return CSoundManager::getInstance().isSoundMute(); }
bool CEngine::isMusicMute() { return CSoundManager::getInstance().isMusicMute(); }

}  // namespace zentrove
