/*
 * Owns the guide overlays and the cached guide clips, and passes the screens' calls on to them.
 * The constructor puts five overlays on the classic root's above layer, and most other methods
 * hand their arguments to one of these. The pointing methods do more: both pointers share the two
 * pointAt() helpers, which may move a pointer into another container before placing it. Clips come
 * from getGuideAsset(), which builds each one on first request and keeps it until the manager is
 * destroyed.
 */
#include "game/ui/guide/GuideManager.h"

#include <stdexcept>
#include <utility>

#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideAlert.h"
#include "game/ui/guide/GuideUtils.h"
#include "game/ui/guide/LockButtonView.h"
#include "game/ui/guide/TextIntroduceView.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

namespace {
std::unique_ptr<GuideManager>& instance() {
    static std::unique_ptr<GuideManager> p;
    return p;
}
// Kept apart from the instance slot so that a manager constructed directly, without inst(), also
// blocks a second one.
bool& constructed() {
    static bool made = false;
    return made;
}
// Clip names and the linkage names of their classes in the guide bundle.
const std::map<std::string, std::string>& linkages() {
    // A clip name missing from this table never reaches the bundle: linkageOf() gives "" and
    // getGuideAsset() logs it and returns null.
    static const std::map<std::string, std::string> table = {
        {"guide1", "qel.game.view.guide.Guide1MC"},
        {"guide5", "qel.game.view.guide.Guide5MC"},
        {"towerGuide", "qel.game.view.guide.TowerGuide"},
        {"carddeckedit", "guide.card.deck"},
        {"cardupgrade", "guide.card.upgrade"},
        {"cardheroupgrade", "guide.card.herocard"},
        {"cardshowview", "guide.card.showview"},
        {"battleGuide1", "qel.game.view.guide.battleGuide1"},
        {"battleGuide2", "qel.game.view.guide.battleGuide2"},
        {"battleGuide1_1", "qel.game.view.guide.battleGuide1_1"},
        {"battleGuideBefore", "qel.game.view.guide.battleGuide_before"},
        {"battleGuideNew", "qel.game.view.guide.battleGuide_new"},
        {"battleGuide_soldier", "qel.game.view.guide.battleGuide_soldier"},
    };
    return table;
}
void removeFromParent(const std::shared_ptr<DisplayObject>& o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}
}  // namespace

// The slot is filled only after the constructor has finished, so an overlay constructor that
// called inst() would start a second manager and get the logic_error.
GuideManager& GuideManager::inst() {
    if (!instance()) instance() = std::make_unique<GuideManager>();
    return *instance();
}

// References handed out by inst() dangle after this; the next inst() builds a new manager with
// fresh overlays and an empty clip cache.
void GuideManager::reset() { instance().reset(); }

GuideManager::GuideManager() {
    if (constructed()) throw std::logic_error(SINGLETON_ERROR);
    constructed() = true;
    // In this order, so later ones lie above earlier ones.
    auto& above = QCpuRootNode::o().aboveLayer();
    _lock = std::make_shared<LockButtonView>();
    above.addChild(_lock);
    _introduce = std::make_shared<TextIntroduceView>();
    above.addChild(_introduce);
    _alert = std::make_shared<GuideAlert>();
    _alert->setVisible(false);
    above.addChild(_alert);
    _pointer = std::make_shared<GestureView>();
    _pointer->setVisible(false);
    above.addChild(_pointer);
    _pointer2 = std::make_shared<GestureView>();
    _pointer2->setName("GestureView2");
    _pointer2->setVisible(false);
    above.addChild(_pointer2);
    // One listener object is shared by all clips and kept as a member, because the destructor
    // needs the same object to take it off again.
    _click = platform::listener([] { CSoundManager::getInstance().playClickSound(); });
}

GuideManager::~GuideManager() {
    // The overlays go with the manager; their pending timers and listeners with them.
    for (const std::shared_ptr<platform::display::DisplayObject>& o :
         {std::static_pointer_cast<DisplayObject>(_lock), std::static_pointer_cast<DisplayObject>(_introduce),
          std::static_pointer_cast<DisplayObject>(_alert), std::static_pointer_cast<DisplayObject>(_pointer),
          std::static_pointer_cast<DisplayObject>(_pointer2)}) {
        // Taken off its parent first, wherever a pointer was last moved to, so that no container
        // goes on holding a disposed overlay.
        removeFromParent(o);
        o->dispose();
    }
    // Clips are detached but not disposed: getGuideAsset() hands out shared pointers, so a screen
    // may still hold one. Without the removal such a clip would keep playing the click sound.
    for (auto& [name, clip] : _assets) {
        removeFromParent(clip);
        clip->removeEventListener(platform::display::MouseEvent::CLICK, _click);
    }
    // Cleared last, so a new manager can be built only once this one has let go of its overlays
    // and clips.
    constructed() = false;
}

std::string GuideManager::linkageOf(const std::string& guideName) {
    auto it = linkages().find(guideName);
    return it == linkages().end() ? std::string() : it->second;
}

// Only successes are cached. After a null result the next call with the same name looks the class
// up again, and logs again if it still fails.
platform::display::DisplayObjectPtr GuideManager::getGuideAsset(const std::string& guideName) {
    if (auto it = _assets.find(guideName); it != _assets.end()) return it->second;
    const std::string linkage = linkageOf(guideName);
    if (linkage.empty()) {
        CToolLog::o().error("GuideManager: no guide clip named " + guideName);
        return nullptr;
    }
    auto cls = CClass::getClassDirect(linkage, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    // Covers both a class that was not found and a create() that gave nothing.
    if (!clip) {
        CToolLog::o().error("GuideManager: no class " + linkage + " in " + BUNDLE);
        return nullptr;
    }
    // Named after the clip, so a screen can find the hint by name.
    if (clip->name().empty()) clip->setName(guideName);
    // Reached once per cached clip, since later calls return at the top; a click therefore plays
    // one sound however often the clip is requested.
    clip->addEventListener(platform::display::MouseEvent::CLICK, _click);
    _assets.emplace(guideName, clip);
    return clip;
}

void GuideManager::autoLock(DisplayObject& target, int gesture, const std::string& text, double posX, double posY,
                            double offsetWidth, double offsetHeight, Callback cb) {
    _lock->autoLock(target, gesture, text, posX, posY, offsetWidth, offsetHeight, std::move(cb));
}

void GuideManager::manuLock(double x, double y, double width, double height, int gesture, const std::string& text,
                            double posX, double posY, Callback cb) {
    _lock->manuLock(x, y, width, height, gesture, text, posX, posY, std::move(cb));
}

void GuideManager::unlock() { _lock->unlock(); }

// Without a parent, climbs from the target's parent to the nearest QCpuLayerScene and uses its
// above layer. If there is no such scene, the pointer stays in its present container and is only
// placed anew.
void GuideManager::pointAt(GestureView& pointer, DisplayObject& target, int type, bool hasCircle,
                           DisplayObjectContainer* parent) {
    pointer.setVisible(true);
    DisplayObjectContainer* into = parent;
    if (!into) {
        for (auto* o = target.parent(); o && !into; o = o->parent())
            if (auto* scene = dynamic_cast<QCpuLayerScene*>(o)) into = &scene->aboveLayer();
    }
    // Skipped when the pointer is already there, which leaves its place among the siblings
    // unchanged.
    if (into && pointer.parent() != into) into->addChild(pointer.shared_from_this());
    const auto p = GuideUtils::getStagePos(target);
    pointer.place(p.x, p.y, target.width(), target.height(), type, hasCircle);
}

// There is no target to climb from, so a null parent leaves the pointer where the last call put
// it. After autoPoint() moved it into a scene's above layer, manuPoint() without a parent draws in
// that layer, not on the root's.
void GuideManager::pointAt(GestureView& pointer, double x, double y, double width, double height, int type,
                           bool hasCircle, DisplayObjectContainer* parent) {
    pointer.setVisible(true);
    if (parent && pointer.parent() != parent) parent->addChild(pointer.shared_from_this());
    pointer.place(x, y, width, height, type, hasCircle);
}

void GuideManager::autoPoint(DisplayObject& target, int type, bool /*isPlay*/, bool hasCircle,
                             DisplayObjectContainer* parent) {
    pointAt(*_pointer, target, type, hasCircle, parent);
}

void GuideManager::manuPoint(double x, double y, double width, double height, int type, bool /*isPlay*/, bool hasCircle,
                             DisplayObjectContainer* parent) {
    pointAt(*_pointer, x, y, width, height, type, hasCircle, parent);
}

void GuideManager::hideAutoPoint() { _pointer->hide(); }

void GuideManager::autoPoint2(DisplayObject& target, int type) { pointAt(*_pointer2, target, type, true, nullptr); }

// Takes no parent: the second pointer stays on the root's above layer until autoPoint2() moves it
// into a scene.
void GuideManager::manuPoint2(double x, double y, double width, double height, int type, bool /*isPlay*/,
                              bool hasCircle) {
    pointAt(*_pointer2, x, y, width, height, type, hasCircle, nullptr);
}

void GuideManager::hideAutoPoint2() { _pointer2->hide(); }

// Uses the manager's own bubble; the one shown with a lock belongs to LockButtonView, so the two
// can be open together.
void GuideManager::popGuideAlert(const std::string& text, Callback cb, double x, double y) {
    _alert->showInfo(text, std::move(cb), x, y);
}

void GuideManager::showIntroduce(const std::string& text, Callback cb, bool useTween) {
    _introduce->showIntroduce(text, std::move(cb), useTween);
}

void GuideManager::stopIntroduce() { _introduce->stopIntroduce(); }

}  // namespace zentrove
