#include "game/ui/mainScene/menu/MenuBtn.h"

#include "engine/sound/CSoundManager.h"
#include "game/ui/mainScene/BgButton.h"
#include "platform/display/gpu/TouchEvent.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;

MenuBtn::MenuBtn(DisplayObjectPtr skin) : _skin(std::move(skin)) {
    if (!_skin) _skin = std::make_shared<platform::gpu::GpuSprite>();
    // The hub button takes its touch area by this name.
    _skin->setName(BUTTON_NAME);
    _button = BgButton::create(_skin, nullptr, 1);
    addChild(_button);

    // Turns about its own centre and stays where the art put it.
    _picture = _button->getUI();
    if (_picture != _skin) {
        auto b = _picture->localBounds();
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        _picture->setPivotX(cx);
        _picture->setPivotY(cy);
        _picture->setX(_picture->x() + cx * _picture->scaleX());
        _picture->setY(_picture->y() + cy * _picture->scaleY());
    }
    _restRotation = _picture->rotation();
    if (auto l = light()) l->setVisible(false);
    _press = platform::listener([this](platform::Event& e) { onPress(e); });
    addEventListener(platform::gpu::TouchEvent::TOUCH, _press);
}

MenuBtn::~MenuBtn() {
    if (_picture) platform::TweenLib::killTweensOf(_picture.get());
}

DisplayObjectPtr MenuBtn::light() const { return BgButton::partOf(_skin, "menulight"); }

void MenuBtn::setMenuOpen() {
    _open = true;
    if (auto l = light()) l->setVisible(false);
}

void MenuBtn::onPress(platform::Event& e) {
    if (!static_cast<platform::gpu::TouchEvent&>(e).getTouch(this, platform::gpu::TouchPhase::BEGAN)) return;
    CSoundManager::getInstance().playOpenPanelSound();
    // Counter-clockwise while opening, clockwise while closing. A turn still
    // running gives way to the new one, which starts where it would have ended,
    // so every turn is a whole one and ends upright.
    platform::TweenLib::killTweensOf(_picture.get());
    const double from = _restRotation;
    _restRotation += _open ? 360 : -360;
    platform::TweenLib::fromTo(_picture, TURN_SECONDS, {{"rotation", from}}, {.props = {{"rotation", _restRotation}}});
    if (auto l = light()) l->setVisible(_open);
    _open = !_open;
    dispatchEventWith(MENU_CLICK);
}

void MenuBtn::dispose() {
    if (_picture) platform::TweenLib::killTweensOf(_picture.get());
    GpuSprite::dispose();
}

}  // namespace zentrove
