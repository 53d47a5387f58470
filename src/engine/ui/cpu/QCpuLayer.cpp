/*
 * Plays sounds on clicks by adding shared listeners to the objects found in a layer's tree when it
 * initialises. The walk picks a sound by object name and does not enter nested layers. Since each
 * listener is one shared static, removing it before adding it leaves a single registration,
 * however often an object is wired.
 */
#include "engine/ui/cpu/QCpuLayer.h"

#include "engine/sound/CSoundManager.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

const platform::Listener& QCpuLayer::clickSoundHandler() {
    static const platform::Listener l = platform::listener([] { CSoundManager::getInstance().playClickSound(); });
    return l;
}
const platform::Listener& QCpuLayer::closeSoundHandler() {
    static const platform::Listener l = platform::listener([] { CSoundManager::getInstance().playClosePanelSound(); });
    return l;
}
const platform::Listener& QCpuLayer::openSoundHandler() {
    static const platform::Listener l = platform::listener([] { CSoundManager::getInstance().playOpenPanelSound(); });
    return l;
}

void QCpuLayer::addChildTo(const DisplayObjectPtr& child, double x, double y) {
    if (!child) return;
    // The position is set first, so handlers that run as the child joins the stage already see it.
    child->setX(x);
    child->setY(y);
    addChild(child);
}

void QCpuLayer::initialize() {
    // The base step applies the parameters and runs onInitialize, so buttons made there exist
    // before the walk. A click listener added after the walk gets no sound from it.
    QCpuNode::initialize();
    _dealDisplayObject(*this);
}

void QCpuLayer::_dealDisplayObject(DisplayObject& object) {
    if (object.hasEventListener(MouseEvent::CLICK)) addButtonSound(object);
    if (!object.isContainer()) return;
    auto& c = static_cast<DisplayObjectContainer&>(object);
    for (int i = 0; i < c.numChildren(); ++i) {
        auto child = c.getChildAt(i);
        if (dynamic_cast<QCpuLayer*>(child.get())) continue;  // it wires its own subtree
        _dealDisplayObject(*child);
    }
}

void QCpuLayer::addButtonSound(DisplayObject& object) {
    // The match is case-sensitive: "closeBtn" gets the close sound, "btnClose" the click sound.
    if (object.name().find("close") != std::string::npos) {
        addCloseSound(object);
    } else {
        addClickSound(object);
    }
}

void QCpuLayer::addOpenSound(DisplayObject& object) {
    object.removeEventListener(MouseEvent::CLICK, openSoundHandler());
    object.addEventListener(MouseEvent::CLICK, openSoundHandler());
}

void QCpuLayer::addCloseSound(DisplayObject& object) {
    object.removeEventListener(MouseEvent::CLICK, closeSoundHandler());
    object.addEventListener(MouseEvent::CLICK, closeSoundHandler());
}

void QCpuLayer::addClickSound(DisplayObject& object) {
    object.removeEventListener(MouseEvent::CLICK, clickSoundHandler());
    object.addEventListener(MouseEvent::CLICK, clickSoundHandler());
}

}  // namespace zentrove
