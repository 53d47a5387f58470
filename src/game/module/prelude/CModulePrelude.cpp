/*
 * Runs the training course from loading to exit. The enter starts three loads and counts them
 * down; loaded() then builds both views, pushes the scene and either plays the opening or goes
 * straight to the screen. The opening is a chain of movie, drama and buildScreen, in which a
 * missing caption or movie is logged and passed over. Callbacks are wrapped in _entry, which
 * takeDown resets, so no late step acts on a course that has ended. The enter's parameters are
 * kept until the exit, which calls the callbacks in them last.
 */
#include "game/module/prelude/CModulePrelude.h"

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/cpu/QCpuImagePreload.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/prelude/CDataPrelude.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/prelude/PreludeFightView.h"
#include "game/ui/prelude/PreludeMainView.h"
#include "platform/Runtime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MovieClip;

namespace {

void logError(const std::string& what) { CToolLog::o().error("[CModulePrelude] " + what); }

// Looks the class up without waiting for a load, so it is used only from loaded() on. Null when
// the class is missing.
platform::display::DisplayObjectPtr create(const char* linkage) {
    auto cls = CClass::getClassDirect(linkage, CModulePrelude::BUNDLE);
    return cls ? cls->create() : nullptr;
}

}  // namespace

CModulePrelude::CModulePrelude() : CModuleBase(NAME) {}

CModulePrelude::~CModulePrelude() {
    // The wrapped callbacks capture this, so they must be cut off before the members go.
    _entry.reset();
    _loading.exit();
}

void CModulePrelude::onEnter(const Params& params) {
    if (_entered) {
        // One course at a time: a caller finding it entered replaces its callback instead.
        CToolLog::o().debug("CModulePrelude: already entered");
        return;
    }
    CModuleBase::onEnter(params);
    _entered = true;
    _params = params.is_object() ? params : Json::object();
    _loading = LoadingHold::enter();
    CEngine::enterDataModule("CDataPrelude");
    std::vector<std::string> heads;
    if (auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataPrelude>("CDataPrelude"))
        for (const auto& l : data->data())
            if (!l.head.empty()) heads.push_back(l.head);
    // Three loads side by side; the screen waits for the last.
    _waiting = 3;
    // Holds loaded() back while the loads are being started. If all three end inside their own
    // calls, _waiting runs 3, 2, 1, 0 and the check below takes over; if one ends later, its own
    // callback brings the count to 0 and goes on.
    _starting = true;
    auto one = [this] {
        if (--_waiting == 0 && !_starting) loaded();
    };
    QCpuImagePreload::preloadList(heads, [fn = _entry.wrap(one)]() mutable { fn(); });
    // These callbacks carry no result, so a failed load is noticed only when loaded() finds a
    // class missing.
    CClass::loadBundle({DRAMA_BUNDLE, BUNDLE}, nullptr, [fn = _entry.wrap(one)]() mutable { fn(); });
    GpuBundleManager::o().loadGpuBundle(MOVIE_BUNDLE, [fn = _entry.wrap(one)]() mutable { fn(); });
    _starting = false;
    if (_waiting == 0) {
        // All there already: go on after the enter, so an exit from here is not undone by the enter's end.
        auto go = _entry.wrap([this] { loaded(); });
        // Still wrapped in _entry, so an exit before the timer fires cancels it. Without a runtime
        // there is no timer and the course goes on at once.
        if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(0, go);
        else go();
    }
}

void CModulePrelude::loaded() {
    // Released before the classes are checked, so the failure path does not leave the overlay up
    // either.
    _loading.exit();
    auto main = create(MAIN_CLASS);
    auto fight = create(FIGHT_CLASS);
    if (!main || !fight) {
        loadFailed(std::string("no ") + (main ? FIGHT_CLASS : MAIN_CLASS) + " in " + BUNDLE);
        return;
    }
    _main = std::make_shared<PreludeMainView>(main);
    _fight = std::make_shared<PreludeFightView>(fight);
    _scene = std::make_shared<QCpuGpuScene>();
    QELDirector::o().pushScene(_scene);
    // The end of the opening drama moves this same guide on, so this test decides between the
    // opening and the screen itself. The scene is pushed beforehand because both paths add to it.
    if (!GuideService::inst().isGuide(OPENING_GUIDE, 1)) playOpening();
    else buildScreen();
}

void CModulePrelude::loadFailed(const std::string& what) {
    logError(what + "; the course closes");
    // Its callers would only enter it again into the same failure: they are not called.
    _params = Json::object();
    // The exit calls whatever callbacks it finds in _params, so they have to be cleared before
    // this. The message comes after the exit, when the course has been taken down.
    CEngine::exitModule(NAME);
    MessageBox::popWithData(CToolLanguage::o().getLanguageString(LOAD_FAIL_KEY));
}

void CModulePrelude::playOpening() {
    if (auto caption = create(CAPTION_CLASS)) {
        caption->setX(CAPTION_X);
        caption->setY(CAPTION_Y);
        _scene->cpuScene->normalLayer().addChild(caption);
        if (auto* clip = dynamic_cast<MovieClip*>(caption.get())) clip->gotoAndPlay(1);
        _caption = caption;
    } else {
        logError(std::string("no ") + CAPTION_CLASS + "; the opening plays without its caption");
    }
    auto bundle = GpuBundleManager::o().getBundle(MOVIE_BUNDLE);
    auto movie = bundle ? bundle->createMovieClip(MOVIE_CLIP) : nullptr;
    if (!movie) {
        logError(std::string("no ") + MOVIE_CLIP + " in " + MOVIE_BUNDLE + "; the opening goes on to its drama");
        // The movie's end is what normally starts the drama. With no movie that step is called
        // directly, or the screen would never be built.
        openingEnded();
        return;
    }
    if (auto txtMC = std::dynamic_pointer_cast<DisplayObjectContainer>(movie->getChildByName("txtMC"))) {
        if (auto txt = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(txtMC->getChildByName("txt")))
            CFontUtils::setGpuEmbeddedFonts(*txt);
    }
    // The movie plays once, and its handler is in place before gotoAndPlay, so the end cannot be
    // missed.
    movie->loop = false;
    movie->onComplete = _entry.wrap([this] { openingEnded(); });
    _scene->gpuScene->normalLayer().addChild(movie);
    movie->gotoAndPlay(1);
    _movie = movie;
}

void CModulePrelude::openingEnded() {
    if (auto* clip = dynamic_cast<platform::gpu::BundleClip*>(_movie.get())) clip->onComplete = nullptr;
    // The module owns the callback while the drama runs, and takeDown lets go of it. The guide
    // moves on only when the drama ends, so leaving earlier does not advance it here.
    _dramaDone = ParamRef::callback(_entry.wrap([this](const Json&) {
        GuideService::inst().nextGuide(OPENING_GUIDE);
        buildScreen();
    }));
    CEngine::enterModule("CModuleDRAMA", {{"dramaID", OPENING_DRAMA}, {"callback", ParamRef::ref(_dramaDone)}});
}

void CModulePrelude::buildScreen() {
    // A parent on _main means the screen is already built, so a repeated call adds nothing. After
    // takeDown the pointers are null and the call does nothing.
    if (!_scene || !_main || _main->parent()) return;
    // Either may be null: the opening can be skipped, or have played without its caption or movie.
    for (auto* opening : {&_caption, &_movie}) {
        if (*opening && (*opening)->parent()) (*opening)->parent()->removeFromParentOf(**opening);
        opening->reset();
    }
    // The panel above the screen.
    _scene->cpuScene->normalLayer().addChild(_main);
    _scene->cpuScene->normalLayer().addChild(_fight);
}

void CModulePrelude::setCallback(const Json& cb) {
    if (!_params.is_object()) _params = Json::object();
    // Replaces this one entry only; a "cb" given at the enter stays and is called as well.
    _params["callback"] = cb;
}

void CModulePrelude::reflashUI() {
    if (_main) _main->reflashUI();
}

void CModulePrelude::hideBottomTxt() {
    if (_main) _main->hideBottomTxt();
}

void CModulePrelude::showFightView(const PreludeLevel& data) {
    if (!_fight) return;
    _fight->show();
    _fight->refreshUI(data);
}

void CModulePrelude::takeDown() {
    _entry.reset();
    _loading.exit();
    _dramaDone.reset();
    _waiting = 0;
    // The members are emptied into locals before anything is dropped or disposed, so code that
    // runs during the teardown finds no views or scene to act on.
    auto scene = std::move(_scene);
    auto main = std::move(_main);
    auto fight = std::move(_fight);
    _caption.reset();
    _movie.reset();
    const auto& stack = QELDirector::o().sceneStack();
    if (scene && std::find(stack.begin(), stack.end(), scene) != stack.end()) {
        // Popped when running, else taken out from under the scenes above; the views go with it.
        QELDirector::o().dropScene(scene);
    } else {
        // With no scene on the stack, dropScene cannot take the views along, so they are disposed
        // here.
        if (main) main->dispose();
        if (fight) fight->dispose();
    }
}

void CModulePrelude::onExit(const Params& params) {
    if (!_entered) return;
    // Cleared before the teardown, so an exit asked for while it runs returns at once.
    _entered = false;
    takeDown();
    // Taken out before the calls, which come last: a callback may enter the course again, and the
    // new enter's parameters must not mix with these.
    const Json callbacks = std::exchange(_params, Json::object());
    CModuleBase::onExit(params);
    if (callbacks.contains("cb")) ParamRef::call(callbacks["cb"]);
    if (callbacks.contains("callback")) ParamRef::call(callbacks["callback"]);
}

// Unlike the exit, this drops the callbacks without calling them.
void CModulePrelude::onDestroy(const Params& params) {
    _entered = false;
    takeDown();
    _params = Json::object();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
