/*
 * Lets the player pick a gender and sends it on with the OK button. A tap on a gender goes to
 * choose, which redraws the choice and brings the OK flag back after a delay. The OK button sends
 * the stored gender over the bus, where RoleInitMainView moves on to step 2.
 */
#include "game/ui/roleInit/RoleInitStpe1View.h"

#include "engine/event/CEventBus.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/roleInit/RoleInitMainView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {
platform::display::DisplayObjectPtr childOf(const platform::display::DisplayObjectPtr& art, const char* name) {
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(art.get());
    return box ? box->getChildByName(name) : nullptr;
}
}  // namespace

RoleInitStpe1View::RoleInitStpe1View(DisplayObjectPtr art) : QCpuNode("RoleInitStpe1View"), _art(std::move(art)) {
    if (_art) addChild(_art);
}

void RoleInitStpe1View::onInitialize() {
    setLook(0);
    show("okFlagMC", true);
    UmengameManager::Event("EVENT_REG_GENDER");
    UmengameManager::Event("EVENT_TUTORIAL_REGENTER");
    _onBoy = platform::listener([this] { choose(0); });
    _onGirl = platform::listener([this] { choose(1); });
    _onOk = platform::listener([this] {
        CEventBus::sharedBus().dispatchEventWith(RoleInitMainView::STEP_VOER, false, {{"gender", _gender}});
    });
    if (auto b = childOf(_art, "boyBtn")) b->addEventListener(MouseEvent::CLICK, _onBoy);
    if (auto g = childOf(_art, "girlBtn")) g->addEventListener(MouseEvent::CLICK, _onGirl);
    if (auto ok = childOf(_art, "okBtn")) ok->addEventListener(MouseEvent::CLICK, _onOk);
}

void RoleInitStpe1View::show(const char* childName, bool shown) {
    if (auto c = childOf(_art, childName)) c->setVisible(shown);
}

// The chosen one's button gives way to its selected look; the other stays tappable.
void RoleInitStpe1View::setLook(int gender) {
    // For gender 1 this shows boyBtn and selectGirl and hides selectBoy and girlBtn.
    show("selectBoy", gender == 0);
    show("boyBtn", gender != 0);
    show("selectGirl", gender == 1);
    show("girlBtn", gender != 1);
}

void RoleInitStpe1View::choose(int gender) {
    _gender = gender;
    for (const char* name : {"okFlagMC", "selectBoy", "boyBtn", "selectGirl", "girlBtn"}) show(name, false);
    setLook(gender);
    // A second tap within the delay restarts it, so the flag comes back once, counted from the
    // last tap.
    cancelFlagTimer();
    _flagTimer = _timers.after(OK_FLAG_DELAY_MS, [this] {
        // The timer has fired, so its id must not be kept for a later cancel.
        _flagTimer = 0;
        show("okFlagMC", true);
    });
}

void RoleInitStpe1View::cancelFlagTimer() {
    _timers.cancel(_flagTimer);
    _flagTimer = 0;
}

void RoleInitStpe1View::onDispose() {
    // A pending flag timer captures this and must not fire once the view is disposed.
    _timers.cancelAll();
    _flagTimer = 0;
    QCpuNode::onDispose();
}

}  // namespace zentrove
