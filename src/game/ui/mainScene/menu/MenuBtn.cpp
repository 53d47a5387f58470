#include "game/ui/mainScene/menu/MenuBtn.h"

#include "engine/sound/CSoundManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

MenuBtn::MenuBtn(DisplayObjectPtr skin) : _skin(std::move(skin)) {
    if (_skin) {
        _skin->setName(BUTTON_NAME);
        setName(BUTTON_NAME);
        addChild(_skin);
        auto* box = dynamic_cast<DisplayObjectContainer*>(_skin.get());
        _picture = box ? box->getChildByName(BUTTON_NAME) : nullptr;
        if (!_picture) _picture = _skin;
        // Turns about its own centre and stays where the art put it.
        auto b = _picture->localBounds();
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        _picture->setPivotX(cx);
        _picture->setPivotY(cy);
        _picture->setX(_picture->x() + cx * _picture->scaleX());
        _picture->setY(_picture->y() + cy * _picture->scaleY());
    }
    if (auto l = light()) l->setVisible(false);
    _press = platform::listener([this](platform::Event& e) { onPress(e); });
    addEventListener(platform::gpu::TouchEvent::TOUCH, _press);
}

MenuBtn::~MenuBtn() {
    if (_picture) platform::TweenLib::killTweensOf(_picture.get());
}

DisplayObjectPtr MenuBtn::light() const {
    auto* box = dynamic_cast<DisplayObjectContainer*>(_skin.get());
    return box ? box->getChildByName("menulight") : nullptr;
}

void MenuBtn::setMenuOpen() {
    _open = true;
    if (auto l = light()) l->setVisible(false);
}

void MenuBtn::onPress(platform::Event& e) {
    auto* touch = static_cast<platform::gpu::TouchEvent&>(e).getTouch(this, platform::gpu::TouchPhase::BEGAN);
    if (!touch) return;
    CSoundManager::getInstance().playOpenPanelSound();
    if (_picture) {
        // Counter-clockwise while opening, clockwise while closing.
        platform::TweenLib::killTweensOf(_picture.get());
        const double turn = _open ? 360 : -360;
        platform::TweenLib::to(_picture, TURN_SECONDS, {.props = {{"rotation", _picture->rotation() + turn}}});
    }
    if (auto l = light()) l->setVisible(_open);
    _open = !_open;
    dispatchEventWith(MENU_CLICK);
}

void MenuBtn::dispose() {
    if (_picture) platform::TweenLib::killTweensOf(_picture.get());
    Button::dispose();
}

}  // namespace zentrove
