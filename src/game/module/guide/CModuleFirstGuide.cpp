/*
 * Plays a chain of steps, each started by the one before: the art loads, startClip shows the film,
 * guideCharacter may open a drama, afterDrama may play the rest, and storyBrief shows the text and
 * moves on to the gaming state. The flags _eyeOpen and _pigSpeak, read on entry, choose which
 * steps are taken. A class that cannot be found costs a warning and its own part, not the rest of
 * the chain. Late callbacks are stopped by _guard, which onExit resets before it undoes the frame
 * rate, button, clip and text.
 */
#include "game/module/guide/CModuleFirstGuide.h"

#include <string>
#include <utility>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/CToolReel.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/CSetting.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/Runtime.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace {
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::TimelineClip;

// A missing table reads as false, so without xdataDic the film stands still and no drama opens.
bool xdataFlag(const char* key) {
    auto table = JsonManager::o().getJson("xdataDic", false);
    return table && TableValue::flag(TableValue::cell(*table, key));
}

void removeFromParent(const DisplayObjectPtr& node) {
    if (node && node->parent()) node->parent()->removeChild(node);
}
}  // namespace

CModuleFirstGuide::CModuleFirstGuide() : CModuleBase(NAME) {}

void CModuleFirstGuide::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    _guard.reset();
    _eyeOpen = xdataFlag("eye_open");
    _pigSpeak = xdataFlag("pig_speak");
    // The loads run one after the other because startClip needs both results. A null background is
    // passed along and only leaves the film without its picture.
    CClass::getClassAsync(BG_CLASS, BG_BUNDLE, nullptr, _guard.wrap([this](const CClass::ClassRef& bgClass) {
        auto background = bgClass ? bgClass->create() : nullptr;
        if (!background) CToolLog::o().warn(std::string("CModuleFirstGuide: no ") + BG_CLASS + " in " + BG_BUNDLE);
        CClass::getClassAsync(CLIP_CLASS, CLIP_BUNDLE, nullptr,
                              _guard.wrap([this, background](const CClass::ClassRef& clipClass) {
                                  startClip(background, clipClass ? clipClass->create() : nullptr);
                              }));
    }));
}

void CModuleFirstGuide::startClip(const DisplayObjectPtr& background, const DisplayObjectPtr& clip) {
    _clip = clip;
    auto* reel = dynamic_cast<TimelineClip*>(clip.get());
    if (!reel) {
        // Without the film the opening goes on with what follows it.
        CToolLog::o().warn(std::string("CModuleFirstGuide: no clip ") + CLIP_CLASS + " in " + CLIP_BUNDLE);
        // guideCharacter may still open the drama; with _clip empty, afterDrama then goes straight
        // to the brief.
        _clip.reset();
        CSoundManager::getInstance().stopSound(true, SOUND_FADE_SECONDS);
        guideCharacter();
        return;
    }
    if (_clip->name().empty()) _clip->setName(CLIP_NAME);
    if (background) {
        auto* holder = dynamic_cast<DisplayObjectContainer*>(clip.get());
        // The picture goes into the clip's child named "background" as a snapshot; the loaded
        // object itself is not put on the stage. If the clip is no container, or the child is
        // missing or no container, the film runs without it.
        auto slot = holder ? holder->getChildByName("background") : nullptr;
        if (auto* into = dynamic_cast<DisplayObjectContainer*>(slot.get()))
            into->addChild(CImageUtils::CreateSnapShot(*background));
        else CToolLog::o().warn("CModuleFirstGuide: the opening clip has no background holder");
    }
    QCpuRootNode::o().aboveLayer().addChild(_clip);
    // With the eye flag off the clip is a still picture at frame 480, and guideCharacter follows
    // at once instead of waiting for the film.
    if (_eyeOpen) reel->gotoAndPlay(1);
    else reel->gotoAndStop(FILM_END);
    CSoundManager::getInstance().stopSound(true, SOUND_FADE_SECONDS);
    if (!_eyeOpen) {
        guideCharacter();
        return;
    }
    // Only the first stretch runs at the film's rate: frames 1 to 420 at 45 a second take about
    // 9.3 seconds, then the rate from CSetting returns for the 60 frames up to 480. Until then
    // _filmRate tells onExit that the rate still has to be restored.
    setStageFrameRate(FILM_FRAME_RATE);
    _filmRate = true;
    ui::CToolReel::o().addOnceEventAtFrame(reel, MUSIC_FRAME, _guard.wrap([this] {
        setStageFrameRate(CSetting::frameRate);
        _filmRate = false;
        UmengameManager::Event("EVENT_REG_HEROINTRO");
        CSoundManager::getInstance().LoadAndPlayBackgroundMusic();
    }));
    // Frame 480 ends the first part. The frames after it are played only by afterDrama, so without
    // the drama they are not shown.
    ui::CToolReel::o().playToFrame(reel, FILM_END, true, _guard.wrap([this] { guideCharacter(); }));
}

void CModuleFirstGuide::guideCharacter() {
    // Without the drama the clip goes now, whether it has played up to 480 or stood there from the
    // start.
    if (!_pigSpeak) {
        removeClip();
        storyBrief();
        return;
    }
    UmengameManager::Event("EVENT_REG_PIGSTORY");
    // Held in _dramaDone until the drama ends or the module exits; each of the two releases it.
    _dramaDone = ParamRef::callback(_guard.wrap([this](const Json&) { afterDrama(); }));
    CEngine::enterModule("CModuleDRAMA", {{"dramaID", DRAMA_ID}, {"callback", ParamRef::ref(_dramaDone)}});
}

void CModuleFirstGuide::afterDrama() {
    _dramaDone.reset();
    auto* reel = dynamic_cast<TimelineClip*>(_clip.get());
    // The rest of the film belongs to a film that was playing. With only the drama flag on, the
    // still at 480 is removed here; with both flags on, play resumes at 481.
    if (!_eyeOpen || !reel) {
        removeClip();
        storyBrief();
        return;
    }
    reel->gotoAndPlay(FILM_END + 1);
    ui::CToolReel::o().playToEnd(reel, _guard.wrap([this] {
        removeClip();
        storyBrief();
        UmengameManager::Event("EVENT_TUTORIAL_ANIMATION");
    }));
}

void CModuleFirstGuide::removeClip() {
    // Works without a clip too, which matters because onExit calls this again after the brief has
    // already removed it.
    removeFromParent(_clip);
    _clip.reset();
}

void CModuleFirstGuide::storyBrief() {
    UmengameManager::Event("EVENT_BEGIN_QIANYAN");
    // The overlays exist from here on, so the button lies above them.
    GuideManager::inst();
    auto cls = CClass::getClassDirect(SKIP_CLASS, SKIP_BUNDLE);
    _skipBtn = cls ? cls->create() : nullptr;
    // Without the button the brief still runs and reaches the gaming state by itself.
    if (_skipBtn) {
        _skipBtn->setName(SKIP_NAME);
        _skipBtn->setX(SKIP_X);
        _skipBtn->setY(SKIP_Y);
        _skipListener = platform::listener(_guard.wrap([this] { onSkip(); }));
        _skipBtn->addEventListener(platform::display::MouseEvent::CLICK, _skipListener);
        QCpuRootNode::o().aboveLayer().addChild(_skipBtn);
    } else {
        CToolLog::o().warn(std::string("CModuleFirstGuide: no ") + SKIP_CLASS + " in " + SKIP_BUNDLE);
    }
    auto& lang = CToolLanguage::o();
    const std::string text = lang.getLanguageString("DRAMA_022") + "\n" + lang.getLanguageString("DRAMA_022b") + "\n" +
                             lang.getLanguageString("DRAMA_023") + "\n" + lang.getLanguageString("DRAMA_023b");
    // Two steps in order: the text, whose end clears _introRunning and calls next, then the
    // passing of guide0; the state changes after both. After an exit the guarded callbacks do
    // nothing, so a text stopped by onExit cannot change the state.
    CToolAsync::series(std::vector<CToolAsync::Task>{[this, text](CToolAsync::Callback next) {
                                                         _introRunning = true;
                                                         GuideManager::inst().showIntroduce(text,
                                                                                            _guard.wrap([this, next] {
                                                                                                _introRunning = false;
                                                                                                next({});
                                                                                            }),
                                                                                            true);
                                                     },
                                                     _guard.wrap([](CToolAsync::Callback next) {
                                                         GuideService::inst().nextGuide(GUIDE, [next] { next({}); });
                                                     })},
                       _guard.wrap([](const CToolAsync::Args&) { CEngine::changeState("CStateGaming"); }));
}

void CModuleFirstGuide::onSkip() {
    CSoundManager::getInstance().playClickSound();
    // One pass of the guide however often the button is pressed: the first press leaves.
    if (_skipListener && _skipBtn) _skipBtn->removeEventListener(platform::display::MouseEvent::CLICK, _skipListener);
    // The text is left running until nextGuide calls back. Clearing _introRunning before the state
    // change tells a following onExit that the text has already been stopped.
    GuideService::inst().nextGuide(GUIDE, _guard.wrap([this] {
        _introRunning = false;
        GuideManager::inst().stopIntroduce();
        CEngine::changeState("CStateGaming");
    }));
}

void CModuleFirstGuide::onExit(const Params& params) {
    // Comes first, so that stopping the text or removing the clip below cannot start the next
    // step.
    _guard.reset();
    _dramaDone.reset();
    if (_filmRate) {
        // Left in mid-film: the stage goes back to its own rate.
        setStageFrameRate(CSetting::frameRate);
        _filmRate = false;
    }
    // Both are null when the exit comes before storyBrief, or when the button could not be made.
    if (_skipBtn && _skipListener) _skipBtn->removeEventListener(platform::display::MouseEvent::CLICK, _skipListener);
    removeFromParent(_skipBtn);
    _skipBtn.reset();
    _skipListener.reset();
    removeClip();
    if (_introRunning) {
        // Left from outside during the brief: the text goes with the module.
        _introRunning = false;
        GuideManager::inst().stopIntroduce();
    }
    CModuleBase::onExit(params);
}

void CModuleFirstGuide::setStageFrameRate(double framesPerSecond) {
    // Without a current runtime the rate is left as it is.
    if (auto* rt = platform::Runtime::current()) rt->setFrameRate(framesPerSecond);
}

}  // namespace zentrove
