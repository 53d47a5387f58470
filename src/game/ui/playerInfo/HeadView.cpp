/*
 * Shows one head picture inside a slot of the row art and, when tapped, asks the player info
 * module to make it the player's head. The head name in the reply goes out on the shared event bus
 * as PlayerInfoView::UPDATE_HEAD, so this view needs no link to its listeners. The reply callback
 * is wrapped by the guard that onDispose resets.
 */
#include "game/ui/playerInfo/HeadView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/playerInfo/CModulePlayerInfo.h"
#include "game/ui/playerInfo/PlayerInfoView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace display = platform::display;

HeadView::HeadView(DisplayObjectPtr slot) : QCpuNode("HeadView"), _slot(std::move(slot)) {
    _head = std::make_shared<HeadImageLoader>(SIZE, SIZE);
    _head->setName("headPicture");
    _head->setImageSource(EMPTY_HEAD);
    addChild(_head);
    _onTap = platform::listener([this] { _choose(); });
    _head->addEventListener(display::MouseEvent::CLICK, _onTap);
}

std::shared_ptr<HeadView> HeadView::attach(const DisplayObjectPtr& slot) {
    auto view = std::make_shared<HeadView>(slot);
    auto place = display::findDescendant(slot, "headContainer");
    // Art without a headContainer takes the head in the slot itself; a slot that is no container
    // leaves the view without a parent.
    auto* box = dynamic_cast<display::DisplayObjectContainer*>(place ? place.get() : slot.get());
    if (box) box->addChild(view);
    else CToolLog::o().warn("[HeadView] the slot art has no place for the head");
    return view;
}

void HeadView::refresh(const std::string& entry) {
    if (entry.empty()) {
        _head->setImageSource(EMPTY_HEAD);
        return;
    }
    _entry = entry;
    _head->setImageSource(entry);
}

void HeadView::_choose() {
    if (_entry.empty()) return;
    auto* module = CEngine::sharedEngine().moduleManager().getModuleAs<CModulePlayerInfo>(CModulePlayerInfo::NAME);
    if (!module) return;
    module->changeHeadPic(_entry, _guard.wrap([](const Json& reply) {
        // The event carries the name from the reply's setInfo, not the tapped _entry, so listeners
        // follow what the server answered.
        const Json& pic = LooseValue::field(LooseValue::field(reply, "setInfo"), "headpic");
        CEventBus::sharedBus().dispatchEventWith(PlayerInfoView::UPDATE_HEAD, false, {{"pic", pic}});
    }));
}

void HeadView::onDispose() {
    _guard.reset();
    if (_head) _head->removeEventListener(display::MouseEvent::CLICK, _onTap);
}

}  // namespace zentrove
