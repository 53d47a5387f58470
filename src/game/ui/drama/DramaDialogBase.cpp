/*
 * Holds one bundle clip, the current entry and the common way for a dialog view to end. An entry
 * runs from setInfo through show to finish, which hides the view and dispatches DIALOG_NEXT so
 * that the drama can move on. Backgrounds take two paths: compressed textures go onto the GPU
 * scene, outside this view's children, while other pictures become children beneath the clip, with
 * _classicBackgrounds counting them to give the insertion index.
 */
#include "game/ui/drama/DramaDialogBase.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/drama/DramaMainUI.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

DramaDialogBase::DramaDialogBase(const std::string& nodeName, std::string linkage)
    : QCpuLayer(nodeName), _linkage(std::move(linkage)) {
    setVisible(false);
}

DramaDialogBase::~DramaDialogBase() = default;

void DramaDialogBase::onInitialize() { ensureClip(); }

bool DramaDialogBase::ensureClip() {
    if (_clip) return true;
    // Tried again at the next need: the bundle may come later.
    if (auto cls = CClass::getClassDirect(_linkage, BUNDLE)) _clip = cls->create();
    if (!_clip) {
        if (!_clipMissing)
            CToolLog::o().error("DramaDialogBase: no " + _linkage + " in " + BUNDLE + "; its entries are skipped");
        _clipMissing = true;
        return false;
    }
    // Pictures may have been put in before the clip existed. They take the lowest indexes, so with
    // two of them the clip goes in at 2, in front of both.
    addChildAt(_clip, _classicBackgrounds);
    return true;
}

std::string DramaDialogBase::withLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

void DramaDialogBase::onDispose() {
    // The GPU background lies on another tree: it goes with the view, not with its children.
    dropGpuBackground();
    _timers.cancelAll();
    _tap.reset();
    platform::TweenLib::killTweensOf(this);
}

void DramaDialogBase::setInfo(const DramaEntry& entry) { _entry = entry; }

void DramaDialogBase::show() {
    setVisible(true);
    // Deferred, so DIALOG_NEXT isn't dispatched while the caller is still inside show().
    if (!_clip) _timers.after(0, [this] { finish(); });
}

void DramaDialogBase::finish() {
    // Hidden before the event, because a listener may show the next entry on this same view at
    // once, and hiding afterwards would undo that.
    setVisible(false);
    CEventBus::sharedBus().dispatchEventWith(DramaMainUI::DIALOG_NEXT);
}

DisplayObjectPtr DramaDialogBase::part(const std::string& path) const {
    DisplayObjectPtr node = _clip;
    size_t start = 0;
    // Takes one name per turn: "titleMC/title" finds titleMC in the clip, then title in titleMC.
    // An unknown name, a step into something that isn't a container, or a view without a clip ends
    // in null.
    while (node && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->isContainer()) return nullptr;
        node = static_cast<DisplayObjectContainer&>(*node).getChildByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return node;
}

// The pointer owns nothing; the clip's tree keeps the field alive, so use it at once and don't
// store it.
TextField* DramaDialogBase::textPart(const std::string& path) const {
    return dynamic_cast<TextField*>(part(path).get());
}

void DramaDialogBase::showTitle(const std::string& title) {
    if (auto* field = textPart("titleMC/title")) CFontUtils::setEmbeddedFonts(*field, title);
    if (auto plate = part("titleMC")) plate->setVisible(!title.empty());
}

void DramaDialogBase::armTap() {
    _tap = platform::Subscription(*this, MouseEvent::CLICK, platform::listener([this] { onTap(); }));
}

void DramaDialogBase::stopTweensOf(const DisplayObjectPtr& p) {
    if (p) platform::TweenLib::killTweensOf(p.get());
}

void DramaDialogBase::putBackground(const std::string& bg) {
    if (bg.empty()) return;
    if (isGpuBackground(bg)) {
        // Dropped before the scene is looked up, so the earlier texture doesn't stay on when there
        // is no scene for the new one.
        dropGpuBackground();
        auto scene = QELDirector::o().currentGpuScene();
        if (!scene) {
            CToolLog::o().debug("DramaDialogBase: no GPU scene for the background " + bg);
            return;
        }
        _gpuBg = std::make_shared<QELImageLoader>();
        _gpuBg->setName("dramaGpuBackground");
        scene->aboveLayer().addChild(_gpuBg);
        _gpuBg->setImageSource(bg);
        return;
    }
    const auto& cfg = CApplicationConfig::o();
    auto picture = std::make_shared<HeadImageLoader>(cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    picture->setName("dramaBackground");
    // Beneath the clip, over the entries' earlier backgrounds, so the newest one shows.
    addChildAt(picture, _classicBackgrounds++);
    picture->setImageSource(bg);
}

void DramaDialogBase::dropGpuBackground() {
    // The member is emptied first, so a second call finds nothing to do, and the local pointer
    // keeps the loader alive through its removal and disposal.
    auto bg = std::move(_gpuBg);
    _gpuBg.reset();
    if (!bg) return;
    if (auto* p = bg->parent()) p->removeChild(bg.get());
    bg->dispose();
}

}  // namespace zentrove
