#include "game/ui/guide/GuideClipFrames.h"

#include <map>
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

namespace {

// The owner of each clip's tap card now waiting: the screen and its round-end player share one cached clip, and
// a tap answers only the card last shown on it.
std::map<std::string, GuideClipFrames*>& tapOwners() {
    static std::map<std::string, GuideClipFrames*> owners;
    return owners;
}

}  // namespace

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
    // A newer tap card replaces the pending continuation, this owner's or another's: one tap answers one card.
    if (auto it = tapOwners().find(_clipName); it != tapOwners().end() && it->second != this) it->second->cancel();
    tapOwners()[_clipName] = this;
    _onTap = std::move(onTap);
    if (!_tapListener) {
        _tapListener = platform::listener([this] { onClipTap(); });
        c->addEventListener(MouseEvent::CLICK, _tapListener);
        _listenedClip = c;
    }
}

void GuideClipFrames::onClipTap() {
    auto fn = std::move(_onTap);
    cancel();
    if (fn) fn();
}

void GuideClipFrames::hide() {
    auto c = GuideManager::inst().getGuideAsset(_clipName);
    if (c && c->parent()) c->parent()->removeChild(c);
}

void GuideClipFrames::cancel() {
    _onTap = nullptr;
    if (auto it = tapOwners().find(_clipName); it != tapOwners().end() && it->second == this) tapOwners().erase(it);
    if (auto c = _listenedClip.lock(); c && _tapListener) c->removeEventListener(MouseEvent::CLICK, _tapListener);
    _tapListener.reset();
    _listenedClip.reset();
}

}  // namespace zentrove
