/*
 * Runs the start-up sequence from the first screen to the login state. The module loads its own
 * art, builds the screen, then starts the tip table and the version check side by side; the check
 * leads to a prompt or to the resource update. tryStartLoading joins the two branches, after which
 * the load steps run as a chain, each started by the completion of the one before. Callbacks go
 * through _guard, so resetting it cuts off a run, and fail, retry and onExit rely on that.
 */
#include "game/module/loadingAndUpdate/CModuleLoadingAndUpdate.h"

#include <cmath>
#include <random>

#include "ane/device/AndroidUpdate.h"
#include "engine/appconfig/CApplicationConfig.h"
#include "engine/asset/AssetGroupManager.h"
#include "engine/asset/CJsonArchive.h"
#include "engine/asset/CSoundArchive.h"
#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/loader/CUpdateManager.h"
#include "engine/loader/FPathUtils.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CHttpRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "engine/utils/ManufacturerUtils.h"
#include "game/data/eventLog/CEventLogManager.h"
#include "game/data/level/LevelDataManager.h"
#include "game/data/publicConfig/CDataPublicConfig.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/UnHideQuestionBox.h"
#include "game/ui/loadingAndUpdate/AutoUpdateView.h"
#include "platform/bundle/classic/ClassDomain.h"
#include "platform/display/TextField.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/web/UrlOpener.h"
#include "platform/zip/ZipArchive.h"

namespace zentrove {

using json = zentrove::Json;

const std::vector<std::string> CModuleLoadingAndUpdate::BUNDLES = {
    "login.bundle",   "loading.bundle",  "msgbox.bundle", "guide.bundle",         "main.bundle",        "card.bundle",
    "checkin.bundle", "guidepig.bundle", "drama.bundle",  "battle_normal.bundle", "battle_skill.bundle"};

namespace {

// Needed before the screen can be built, so begin loads these ahead of everything in BUNDLES.
const std::vector<std::string> OWN_BUNDLES = {"msgbox.bundle", "startloading.bundle"};

// What a script would take as set: not missing, null, false, 0 or "".
bool isSet(const json& o, const char* key) {
    if (!o.is_object()) return false;
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_string()) return !it->get<std::string>().empty();
    if (it->is_number()) return it->get<double>() != 0;
    return true;
}

// NaN, which 0/0 gives for instance, counts as finished. A plain comparison with 1 would be false
// for it and leave the caller waiting.
bool isDone(double ratio) { return std::isnan(ratio) || ratio >= 1; }

// The GPU bundles of the GPU step and of the hub's step (by the time of day).
const std::vector<std::string> GPU_BUNDLES = {"battle_normal", "smallcard", "battle_gate"};
// Reads the clock on each call. begin and loadMain both call it, so the prefetched set and the
// loaded set can differ when day turns to night between them.
std::vector<std::string> mainBundles() {
    return CToolDate::isCurrentTimeAtNight() ? std::vector<std::string>{"mainSceneGpuCommon", "mainSceneGpu"}
                                             : std::vector<std::string>{"mainSceneGpuCommon", "mainSceneGpu_day"};
}

}  // namespace

CModuleLoadingAndUpdate::CModuleLoadingAndUpdate() : CModuleBase(NAME) {
    // The generator sits behind a shared pointer because a non-mutable lambda could not advance a
    // generator it held by value. Copies of the function also share one sequence.
    _random = [engine = std::make_shared<std::mt19937>(std::random_device{}())] {
        return std::uniform_real_distribution<double>(0, 1)(*engine);
    };
}

// Compares part by part as digit text, without converting to numbers, so long parts cannot
// overflow. Parts 1, 9 against 1, 10 give true: the second parts have one and two digits, and the
// shorter is the smaller. Equal versions give false. A bound that is neither text nor number, such
// as an absent field, also gives false, so no prompt follows from it.
bool CModuleLoadingAndUpdate::isVersionBelow(const std::string& version, const json& bound) {
    std::string boundText;
    if (bound.is_string()) {
        boundText = bound.get<std::string>();
    } else if (bound.is_number()) {
        boundText = bound.dump();
    } else {
        return false;
    }
    const auto mine = CUpdateManager::getVersionParts(version);
    const auto theirs = CUpdateManager::getVersionParts(boundText);
    if (!mine || !theirs) return false;
    // Parts come without leading zeros: the longer digit run is the larger number.
    const size_t n = std::max(mine->size(), theirs->size());
    // A part missing on one side is compared as empty text, which is shorter than any non-empty
    // part: 1, 2 is below 1, 2, 1.
    for (size_t i = 0; i < n; ++i) {
        const std::string& a = i < mine->size() ? (*mine)[i] : std::string();
        const std::string& b = i < theirs->size() ? (*theirs)[i] : std::string();
        if (a.size() != b.size()) return a.size() < b.size();
        if (a != b) return a < b;
    }
    return false;
}

void CModuleLoadingAndUpdate::onEnter(const Params& params) {
    if (isEnter()) {
        // One loading per run: a second enter would stack a second screen.
        CToolLog::o().debug(std::string("CModuleLoadingAndUpdate: entered already"));
        CModuleBase::onEnter(params);
        return;
    }
    CModuleBase::onEnter(params);
    begin();
}

// Shared by the first enter and by retry. The guard is reset first so that callbacks of an earlier
// run cannot set the flags cleared here, and all flags must be cleared because startResourceUpdate
// and tryStartLoading refuse to run twice.
void CModuleLoadingAndUpdate::begin() {
    _guard.reset();
    _tipsDone = _updateDone = _updateStarted = _loadingStarted = _stopped = false;
    _step = 0;
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_LOAD_START");
    // The GPU steps' pictures (the hub's atlas alone is a tenth of a second) decode on the workers
    // while the version check, the update and the first steps run; those steps take them then.
    // Their files come from the application folder, which the update never changes.
    auto& gpu = GpuBundleManager::o();
    gpu.prefetch(GPU_BUNDLES);
    gpu.prefetch(mainBundles());
    CClass::loadBundle(OWN_BUNDLES, nullptr, _guard.wrap([this](const json&) { onOwnArtLoaded(); }));
}

// Runs from the failure box's button. The old scene has to leave the director before begin, since
// onOwnArtLoaded builds and pushes a new one.
void CModuleLoadingAndUpdate::retry() {
    _failureBox.reset();
    if (!isEnter()) return;
    CToolLog::o().info("loading: the player retries");
    closePrompt();
    // The screen is built again from its art: the old one goes first.
    QELDirector::o().dropScene(_scene);
    _scene.reset();
    _view.reset();
    begin();
}

// The completion callback also comes when a bundle did not load, so each one is checked by its
// loader info. The scene is pushed before the logo state is left, and _view must exist before
// startTips and startVersionCheck, which use it unchecked.
void CModuleLoadingAndUpdate::onOwnArtLoaded() {
    for (const auto& file : OWN_BUNDLES) {
        if (!CLoaderInfo::hasLoaderInfo(CClass::bundlePath(file))) return fail("the bundle " + file + " did not load");
    }
    auto cls = platform::classic::ClassDomain::application()->getDefinition(AutoUpdateView::ART_CLASS);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) return fail(std::string("no art class ") + AutoUpdateView::ART_CLASS + " in " + AutoUpdateView::BUNDLE);
    CEngine::exitModule("CModuleQELPic");
    _view = std::make_shared<AutoUpdateView>(clip);
    _scene = std::make_shared<QCpuLayerScene>("AutoUpdateScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
    CEngine::exitState("CStateLogo");
    startTips();
    startVersionCheck();
}

// --- tips ---

void CModuleLoadingAndUpdate::startTips() {
    if (auto* tip = _view->tipText()) {
        tip->setText("");
        tip->setVisible(false);
    }
    AssetGroupManager::o().enqueueInGroup("starttips", {"starttips.json"});
    // The flag stops a repeated completion report from showing a second tip. _tipsDone is set even
    // when showTip found no table, so a missing tip does not hold up the loading.
    AssetGroupManager::o().loadQueue(_guard.wrap([this](double ratio) {
        if (_tipsDone || !isDone(ratio)) return;
        showTip();
        _tipsDone = true;
        tryStartLoading();
    }));
}

// Picks one row at random: with 7 rows, 0.5 gives floor(3.5), row 3. The negated test turns NaN
// into 0 as well as negative values, and the upper clamp covers a draw of exactly 1, which would
// give index 7.
void CModuleLoadingAndUpdate::showTip() {
    auto table = JsonManager::o().getJson("starttips");
    if (!table || !table->is_array() || table->empty() || !_view) return;
    const size_t count = table->size();
    double r = _random ? _random() : 0;
    if (!(r >= 0)) r = 0;
    size_t index = static_cast<size_t>(std::floor(r * static_cast<double>(count)));
    if (index >= count) index = count - 1;
    const std::string content = LooseValue::text(LooseValue::field((*table)[index], "content"));
    if (auto* tip = _view->tipText()) {
        CFontUtils::setEmbeddedFonts(*tip, content);
        tip->setVisible(true);
    }
}

// --- version check ---

void CModuleLoadingAndUpdate::startVersionCheck() {
    _view->setLoadingText(TEXT_CHECKING);
    _view->setPercent(0);
    const auto& config = CApplicationConfig::o();  // made first: it takes the channel id from the SDK
    const json fields = {{"platform", ManufacturerUtils::getGamePlatform()},
                         {"channel", CApplicationConfig::CHANID},
                         {"version", CUpdateManager::getApplicationVersionNumber()},
                         {"userLevel", LevelDataManager::getLoginLevel()}};
    CHttpRemoteCall::request(config.UPDATE_SERVER, fields,
                             _guard.wrap([this](const json& reply) { onVersionReply(reply); }));
}

// The cases are tried in order: direct download, version below the minimum, version below the
// suggested one, then the plain update. A prompt returns without starting the update, so
// _updateDone stays false and the loading waits for the player's answer.
void CModuleLoadingAndUpdate::onVersionReply(const json& reply) {
    // A failure, or a body that was not JSON: the stored configuration stands.
    if (!reply.is_object() || reply.contains("errcode")) return startResourceUpdate();
    const auto dataIt = reply.find("data");
    if (dataIt == reply.end() || !dataIt->is_object()) return startResourceUpdate();
    const json data = *dataIt;
    CEngine::setData(CDataPublicConfig::NAME, data);
    const auto versionIt = data.find("version");
    if (versionIt == data.end() || !versionIt->is_object()) return startResourceUpdate();
    const json version = *versionIt;

    const json direct = data.value("directUser", json());
    // All three fields must be set for this prompt to appear. With "force" set onCancel stays
    // empty, so this prompt offers no way on to the update.
    if (isSet(direct, "direct") && isSet(direct, "update-text") && isSet(direct, "download-url")) {
        const std::string url = LooseValue::text(LooseValue::field(direct, "download-url"));
        std::function<void()> onCancel;
        if (!isSet(direct, "force")) onCancel = [this] { startResourceUpdate(); };
        showPrompt(
            LooseValue::text(LooseValue::field(direct, "update-text")), [url] { platform::web::UrlOpener::open(url); },
            onCancel);
        return;
    }

    const std::string mine = CUpdateManager::getApplicationVersionNumber();
    const std::string url = LooseValue::text(LooseValue::field(version, "download-url"));
    // No cancel action is passed here, so a version below the minimum cannot continue to the
    // resource update from this prompt.
    if (isVersionBelow(mine, version.value("min-version", json()))) {
        std::string text = LooseValue::text(LooseValue::field(version, "too-lower-text"));
        if (text.empty()) text = TEXT_TOO_LOW;
        showPrompt(
            text,
            [this, url] {
                if (ManufacturerUtils::getManufacturerType() != ManufacturerUtils::TYPE_ANDROID) {
                    platform::web::UrlOpener::open(url);
                    return;
                }
                AndroidUpdate().downloadApk(url);
                // The download runs on its own: this box gives way to one that only says so.
                closePrompt();
                showPrompt(
                    TEXT_DOWNLOADING, [] {}, nullptr);
            },
            nullptr);
        return;
    }
    // Confirming opens the download page; only declining goes on with the installed version.
    if (isVersionBelow(mine, version.value("suggest-update", json()))) {
        std::string text = LooseValue::text(LooseValue::field(version, "update-text"));
        if (text.empty()) {
            // With a max-version of 1.3 the text reads 游戏有1.3版本了，需要更新吗？
            text = "游戏有";
            text.append(LooseValue::text(LooseValue::field(version, "max-version"))).append("版本了，需要更新吗？");
        }
        showPrompt(
            text, [url] { platform::web::UrlOpener::open(url); }, [this] { startResourceUpdate(); });
        return;
    }
    startResourceUpdate();
}

// An empty onCancel is passed on as an empty callback, not as a wrapped one that would do nothing.
// On cancel _prompt is released before the action runs, so a later closePrompt has no box left to
// close, and a new prompt opened by the action would not be cleared.
void CModuleLoadingAndUpdate::showPrompt(const std::string& text, std::function<void()> onConfirm,
                                         std::function<void()> onCancel) {
    UnHideQuestionBox::Callback cancel;
    if (onCancel) {
        cancel = _guard.wrap([this, onCancel] {
            _prompt.reset();
            onCancel();
        });
    }
    _prompt = UnHideQuestionBox::popWithData(text, _guard.wrap(std::move(onConfirm)), cancel);
}

// The member is emptied before close runs, so a nested call finds no box.
void CModuleLoadingAndUpdate::closePrompt() {
    if (auto box = std::exchange(_prompt, nullptr)) box->close();
}

// --- resource update ---

void CModuleLoadingAndUpdate::startResourceUpdate() {
    // Several branches of the version check and the cancel buttons lead here; the flag lets only
    // the first through until begin clears it.
    if (_updateStarted) return;
    _updateStarted = true;
    CUpdateManager& update = CUpdateManager::o();
    update.loadAppCheckFile();
    update.loadStorageCheckFile();
    // The differing files are fetched inside this callback because the remote list must have been
    // dealt with first. Completion comes from the second inner callback and not from a ratio of 1,
    // which only moves the bar.
    update.loadRemoteCheckFile(_guard.wrap([this] {
        CUpdateManager::o().loadDiffectFiles(_guard.wrap([this](double ratio) {
            if (!_view) return;
            _view->setLoadingText(TEXT_UPDATING);
            _view->setPercent(ratio);
        }),
                                             _guard.wrap([this] {
                                                 _updateDone = true;
                                                 tryStartLoading();
                                             }));
    }));
}

// --- the load steps ---

void CModuleLoadingAndUpdate::tryStartLoading() {
    // Called at the end of both branches, tips and update. The call that finds both flags set
    // starts the steps, whichever branch finishes last, and _loadingStarted keeps a further call
    // from starting them again.
    if (!_tipsDone || !_updateDone || _loadingStarted) return;
    _loadingStarted = true;
    loadBundles();
}

// Each step owns an equal share of the bar: step 2 at ratio 0.5 fills 1.5 of STEP_NUM shares. A
// loader must therefore set _step before it reports. NaN fails the first test below and counts as
// 0.
void CModuleLoadingAndUpdate::setBar(int step, double ratio) {
    // A loader may report progress after its completion: by then the next step owns the bar.
    if (step != _step) return;
    if (!(ratio >= 0)) ratio = 0;
    if (ratio > 1) ratio = 1;
    if (_view) _view->setPercent((step - 1 + ratio) / STEP_NUM);
}

void CModuleLoadingAndUpdate::loadBundles() {
    _step = STEP_LOADINGBUNDLE;
    setBar(_step, 0);
    CClass::loadBundle(BUNDLES, nullptr, _guard.wrap([this](const json&) {
        // The bundles are checked here one by one, because completion alone does not tell that
        // they loaded. The first one missing stops the run, and loadJson is not reached.
        for (const auto& file : BUNDLES) {
            if (!CLoaderInfo::hasLoaderInfo(CClass::bundlePath(file)))
                return fail("the bundle " + file + " did not load");
        }
        setBar(STEP_LOADINGBUNDLE, 1);
        loadJson();
    }),
                       nullptr, _guard.wrap([this](double ratio) { setBar(STEP_LOADINGBUNDLE, ratio); }));
}

void CModuleLoadingAndUpdate::loadJson() {
    _step = STEP_LOADINGJSON;
    // The bytes come through the update manager, unlike the sounds, which are read from the
    // application folder. A null result means the file could be neither read nor fetched and gets
    // a text of its own.
    CUpdateManager::o().loadFileBytes("media/alljson.zip", _guard.wrap([this](platform::SharedBytes bytes) {
        if (!bytes) return fail("media/alljson.zip could not be read or fetched", TEXT_FETCH_FAILED);
        std::string why;
        // Opened only as a test, to get a reason for the log; the result is dropped and
        // CJsonArchive works from the bytes.
        if (!platform::ZipArchive::open(bytes, &why)) return fail("media/alljson.zip is no readable archive: " + why);
        auto store = CEngine::assetManager();
        if (!store) return fail("the engine has no asset store for the tables");
        CJsonArchive::load(*bytes, *store);
        setBar(STEP_LOADINGJSON, 1);
        loadGpuBundles();
    }));
}

void CModuleLoadingAndUpdate::loadGpuBundles() {
    _step = STEP_LOADINGGPUBUNDLE;
    setBar(_step, 0);
    CEventLogManager::addOnceUmengEvent("EVENT_BEGIN_LOAD_MIDDLE");
    GpuBundleManager::o().loadMultiGpuBundle(GPU_BUNDLES, _guard.wrap([this] {
        setBar(STEP_LOADINGGPUBUNDLE, 1);
        loadMain();
    }),
                                             _guard.wrap([this](double r) { setBar(STEP_LOADINGGPUBUNDLE, r); }));
}

void CModuleLoadingAndUpdate::loadMain() {
    _step = STEP_LOADINGMAIN;
    // This step ends only after the card placeholder has loaded too, so the bar is set to its full
    // share in the inner callback.
    GpuBundleManager::o().loadMultiGpuBundle(mainBundles(), _guard.wrap([this] {
        // The other time of day's pictures, when the clock turned during the loading.
        GpuBundleManager::o().dropPrefetched();
        CardPlaceHolder::loadHolder(_guard.wrap([this] {
            setBar(STEP_LOADINGMAIN, 1);
            loadSound();
        }));
    }),
                                             _guard.wrap([this](double r) { setBar(STEP_LOADINGMAIN, r); }));
}

void CModuleLoadingAndUpdate::loadSound() {
    _step = STEP_LOADINGSound;
    // Always the installed archive: sounds are never renewed by the update.
    const auto location = FPathUtils::o().getAppPath("media/allsound.zip");
    // There are two ways to fail: the read does not start, handled after the call, or it starts
    // and delivers null bytes, handled in the callback.
    const bool started =
        FPathUtils::o().readFileToByteArrayAsync(location, _guard.wrap([this](platform::SharedBytes bytes) {
            if (!bytes) return fail("asset/media/allsound.zip could not be read");
            std::string why;
            if (!platform::ZipArchive::open(bytes, &why))
                return fail("asset/media/allsound.zip is no readable archive: " + why);
            auto store = CEngine::assetManager();
            if (!store) return fail("the engine has no asset store for the sounds");
            CSoundArchive::load(*bytes, *store);
            setBar(STEP_LOADINGSound, 1);
            loadBattle();
        }));
    if (!started) fail("asset/media/allsound.zip is missing from the application folder");
}

void CModuleLoadingAndUpdate::loadBattle() {
    _step = STEP_LOADINGBattle;
    AssetGroupManager& groups = AssetGroupManager::o();
    groups.enqueueInGroup("battlemusic", {"battle.mp3"});
    groups.enqueueInGroup("BattleMC_battleMovie",
                          {"B_others.xml", "B_s_dead.xml", "B_minusAtlas.xml", "common_bg.gtx"});
    // Held by shared pointer so that copies of the callback see the same flag. Without it, a
    // second report of completion would call endLoading again and change the state twice.
    auto ended = std::make_shared<bool>(false);
    groups.loadQueue(_guard.wrap([this, ended](double ratio) {
        if (*ended) return;
        if (!isDone(ratio)) return setBar(STEP_LOADINGBattle, ratio);
        *ended = true;
        setBar(STEP_LOADINGBattle, 1);
        endLoading();
    }));
}

// Has to follow loadJson, as the language table is looked up among the tables stored there.
void CModuleLoadingAndUpdate::endLoading() {
    CToolLanguage::o().init();
    if (!CToolLanguage::o().isInited()) return fail("the language table lang_cn is missing from the tables");
    CEngine::changeState("CStateNotLogin");
}

// Stops the chain and offers a new try. The guard is reset before the box is made: the retry
// callback is wrapped afterwards, and a reset in the other order would disable its button. Callers
// return right after this call so that no further step starts.
void CModuleLoadingAndUpdate::fail(const std::string& why, const char* text) {
    _stopped = true;
    _guard.reset();
    GpuBundleManager::o().dropPrefetched();
    CToolLog::o().error("loading stopped: " + why);
    if (platform::classic::ClassDomain::application()->hasDefinition("messagebox.textshow")) {
        _failureBox = MessageBox::popWithData(text, _guard.wrap([this] { retry(); }));
        return;
    }
    // Without the box's art the text goes straight onto the popup layer.
    auto root = QCpuRootNode::existing();
    if (!root) return;
    auto tf = std::make_shared<platform::display::TextField>();
    tf->setName("loadFailedText");
    tf->setWidth(CApplicationConfig::o().STAGE_WIDTH);
    // Places the text slightly above the middle: a stage height of 640 gives 300.
    tf->setY(CApplicationConfig::o().STAGE_HEIGHT / 2.0 - 20);
    tf->setAlign("center");
    tf->setTextColor(0xffffff);
    tf->setSize(24);
    CFontUtils::setEmbeddedFonts(*tf, std::string(text));
    root->aboveLayer().addChild(tf);
}

// The entered state is read before the base exit runs, and an exit without an enter leaves the
// screen alone. The guard is reset before the boxes close, so a cancel callback fired by closing
// cannot start the update on a module being left.
void CModuleLoadingAndUpdate::onExit(const Params& params) {
    const bool wasEntered = isEnter();
    CModuleBase::onExit(params);
    if (!wasEntered) return;
    _guard.reset();
    GpuBundleManager::o().dropPrefetched();
    closePrompt();
    if (auto box = std::exchange(_failureBox, nullptr)) box->close();
    QELDirector::o().dropScene(_scene);
    _scene.reset();
    _view.reset();
}

// Only lets go of the references; closing the boxes and dropping the scene from the director are
// done in onExit.
void CModuleLoadingAndUpdate::onDestroy(const Params& params) {
    CModuleBase::onDestroy(params);
    _guard.reset();
    _prompt.reset();
    _failureBox.reset();
    _scene.reset();
    _view.reset();
}

}  // namespace zentrove
