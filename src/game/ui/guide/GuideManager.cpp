#include "game/ui/guide/GuideManager.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

namespace {
std::unique_ptr<GuideManager>& instance() {
    static std::unique_ptr<GuideManager> p;
    return p;
}
// Clip names and the linkage names of their classes in the guide bundle.
const std::map<std::string, std::string>& linkages() {
    static const std::map<std::string, std::string> table = {
        {"guide5", "qel.game.view.guide.Guide5MC"},
        {"battleGuide1_1", "qel.game.view.guide.BattleGuide1_1MC"},
    };
    return table;
}
}  // namespace

GuideManager& GuideManager::inst() {
    if (!instance()) instance().reset(new GuideManager());
    return *instance();
}

void GuideManager::reset() { instance().reset(); }

platform::display::DisplayObjectPtr GuideManager::getGuideAsset(const std::string& guideName) {
    if (auto it = _assets.find(guideName); it != _assets.end()) return it->second;
    auto link = linkages().find(guideName);
    if (link == linkages().end()) {
        CToolLog::o().warn("GuideManager: no guide clip named " + guideName);
        return nullptr;
    }
    auto cls = CClass::getClassDirect(link->second, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        CToolLog::o().warn("GuideManager: no class " + link->second + " in " + BUNDLE);
        return nullptr;
    }
    // Named after the clip, so a screen can find the hint by name.
    if (clip->name().empty()) clip->setName(guideName);
    if (!_click) _click = platform::listener([] { CSoundManager::getInstance().playClickSound(); });
    clip->addEventListener(platform::display::MouseEvent::CLICK, _click);
    _assets.emplace(guideName, clip);
    return clip;
}

platform::display::Point GuideManager::getStagePos(const platform::display::DisplayObject& object) {
    const auto root = QCpuRootNode::existing();
    platform::display::Point p{0, 0};
    for (const platform::display::DisplayObject* o = &object; o && o != root.get(); o = o->parent()) {
        p.x += o->x();
        p.y += o->y();
    }
    return p;
}

void GuideManager::autoPoint(platform::display::DisplayObject& target, int type, bool /*isPlay*/, bool /*hasCircle*/,
                             platform::display::DisplayObjectContainer* parent) {
    if (!_pointer) {
        _pointer = std::make_shared<platform::display::Sprite>();
        _pointer->setName(POINTER_NAME);
        // The hand only shows the way; taps go through to what it points at.
        _pointer->setMouseEnabled(false);
        _pointer->setMouseChildren(false);
        auto cls = CClass::getClassDirect(GESTURE_CLASS, GESTURE_BUNDLE);
        _hand = cls ? cls->create() : nullptr;
        if (_hand) {
            _hand->setName("hand");
            _pointer->addChild(_hand);
        } else {
            CToolLog::o().warn(std::string("GuideManager: no class ") + GESTURE_CLASS + " in " + GESTURE_BUNDLE);
        }
    }
    _pointer->setVisible(true);
    platform::display::DisplayObjectContainer* into = parent;
    if (!into) {
        for (auto* o = target.parent(); o && !into; o = o->parent())
            if (auto* scene = dynamic_cast<QCpuLayerScene*>(o)) into = &scene->aboveLayer();
    }
    if (into && _pointer->parent() != into) into->addChild(_pointer);
    const auto p = getStagePos(target);
    placePointer(p.x, p.y, target.width(), target.height(), type);
}

void GuideManager::placePointer(double x, double y, double width, double height, int type) {
    if (auto* clip = dynamic_cast<platform::display::MovieClip*>(_hand.get())) clip->gotoAndStop(type);
    if (!_hand) return;
    switch (type) {
        case GESTURE_RIGHT:
            _hand->setX(x);
            _hand->setY(y + height / 2);
            break;
        case GESTURE_LEFT:
        case 4:
            _hand->setX(x + width);
            _hand->setY(y + height / 2);
            break;
        case GESTURE_UP:
            _hand->setX(x + width / 2);
            _hand->setY(y + height);
            break;
        default: break;
    }
}

void GuideManager::hideAutoPoint() {
    if (_pointer) _pointer->setVisible(false);
}

}  // namespace zentrove
