#include "game/ui/guide/GuideClipFrames.h"

#include <utility>

#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/guide/GuideManager.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TimelineClip;

GuideClipFrames::GuideClipFrames(std::string clipName) : _clipName(std::move(clipName)) {}

GuideClipFrames::~GuideClipFrames() { cancel(); }

DisplayObjectPtr GuideClipFrames::clip() const {
    auto c = GuideManager::inst().getGuideAsset(_clipName);
    if (!c) CToolLog::o().error("GuideClipFrames: the guide bundle has no clip " + _clipName);
    return c;
}

int GuideClipFrames::currentFrame() const {
    auto c = GuideManager::inst().getGuideAsset(_clipName);
    auto* reel = dynamic_cast<TimelineClip*>(c.get());
    return reel ? reel->currentFrame() : 0;
}

void GuideClipFrames::showFrame(int frame) const {
    auto c = clip();
    if (auto* reel = dynamic_cast<TimelineClip*>(c.get())) reel->gotoAndStop(frame);
}

DisplayObjectPtr GuideClipFrames::showPointer(int frame, DisplayObjectContainer& on) {
    auto c = clip();
    if (!c) return nullptr;
    showFrame(frame);
    // Added last, so it lies above everything the screen holds.
    on.addChild(c);
    return c;
}

void GuideClipFrames::showTapCard(int frame, std::function<void()> onTap) {
    auto c = clip();
    if (!c) {
        // Without the art the script must not stall on a tap that can never come.
        if (onTap) onTap();
        return;
    }
    showFrame(frame);
    QCpuRootNode::o().aboveLayer().addChild(c);
    // A listener left on a clip the manager has since replaced is of no use.
    if (_listenedClip.lock() != c) cancel();
    // A newer tap card replaces the pending continuation: one tap answers one card.
    _onTap = std::move(onTap);
    if (!_tapListener) {
        _tapListener = platform::listener([this] { onClipTap(); });
        c->addEventListener(MouseEvent::CLICK, _tapListener);
        _listenedClip = c;
    }
}

void GuideClipFrames::onClipTap() {
    auto fn = std::move(_onTap);
    _onTap = nullptr;
    if (auto c = _listenedClip.lock(); c && _tapListener) c->removeEventListener(MouseEvent::CLICK, _tapListener);
    _tapListener.reset();
    _listenedClip.reset();
    if (fn) fn();
}

void GuideClipFrames::hide() {
    auto c = GuideManager::inst().getGuideAsset(_clipName);
    if (c && c->parent()) c->parent()->removeChild(c);
}

void GuideClipFrames::cancel() {
    _onTap = nullptr;
    if (auto c = _listenedClip.lock(); c && _tapListener) c->removeEventListener(MouseEvent::CLICK, _tapListener);
    _tapListener.reset();
    _listenedClip.reset();
}

}  // namespace zentrove
