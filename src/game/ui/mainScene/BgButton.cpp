/*
 * Turns a piece of hub art into a button, in one of two layouts chosen by whether the skin has a
 * touch part. With one, that part becomes the button's face and the skin is scaled separately;
 * without one, the skin itself is the face. draw follows the press state, while measuredBounds
 * reads the face alone. A trigger plays the panel sound and runs the tap function.
 */
#include "game/ui/mainScene/BgButton.h"

#include <map>

#include "engine/sound/CSoundManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/Quad.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::Rectangle;

DisplayObjectPtr BgButton::partOf(const DisplayObjectPtr& obj, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(obj.get());
    // The qualified call bypasses overrides in derived sprites. A null object or one that is no
    // container gives null.
    return c ? c->DisplayObjectContainer::getChildByName(name) : nullptr;
}

Rectangle BgButton::touchAreaOf(const std::string& skinName) {
    static const std::map<std::string, std::pair<double, double>> areas = {
        {"spr_ms_hero", {160, 180}},   {"spr_ms_friend", {180, 150}}, {"spr_ms_shop", {240, 120}},
        {"spr_ms_sp", {160, 190}},     {"spr_ms_xs", {210, 230}},     {"spr_ms_event", {1, 1}},
        {"spr_ms_digBtn", {190, 140}}, {"spr_ms_hd", {260, 260}},     {"spr_ms_vip1", {78, 83}},
        {"spr_ms_cz22", {78, 83}},     {"spr_ms_cz1", {78, 83}},      {"img_ms_checkin", {78, 83}},
        {"spr_ms_gift1", {78, 83}},    {"spr_ms_notice1", {78, 83}},  {"spr_ms_menu", {78, 83}},
    };
    auto it = areas.find(skinName);
    if (it == areas.end()) return {0, 0, 78, 83};
    return {0, 0, it->second.first, it->second.second};
}

std::shared_ptr<BgButton> BgButton::create(DisplayObjectPtr skin, TapFn tapFn, double pressScale) {
    // Read before the skin is moved into the constructor, after which this pointer is empty.
    DisplayObjectContainer* parent = skin ? skin->parent() : nullptr;
    auto button = std::make_shared<BgButton>(Key{}, std::move(skin), std::move(tapFn), pressScale);
    if (parent) parent->addChild(button);
    return button;
}

BgButton::BgButton(Key, DisplayObjectPtr skin, TapFn tapFn, double pressScale)
    : _skin(std::move(skin)), _tapFn(std::move(tapFn)), _pressScale(pressScale) {
    // An empty sprite stands in for a null skin, so the other methods can use _skin unchecked.
    if (!_skin) _skin = std::make_shared<platform::gpu::GpuSprite>();
    setName(_skin->name());

    if (DisplayObjectPtr touch = partOf(_skin, TOUCH_PART)) {
        _hasTouchMc = true;
        Rectangle area = touchAreaOf(_skin->name());
        // The transparent rectangle lends the face its extent, 240 x 120 for "spr_ms_shop". Its
        // holder is not touchable, so it does not take touches away from this button.
        auto rect = std::make_shared<platform::gpu::Quad>(area.width, area.height);
        rect->setAlpha(0);
        auto plain = std::make_shared<platform::ui::Button>();
        plain->setDefaultIcon(rect);
        plain->setTouchable(false);
        // The cast is unchecked: the touch part has to be a container.
        std::static_pointer_cast<DisplayObjectContainer>(touch)->addChild(plain);
        // Taken before the touch part is reset to 0: a skin at x 100 with its part at x 30 puts
        // the button at 130.
        setX(_skin->x() + touch->x());
        setY(_skin->y() + touch->y());
        // The touch part leaves the art: it is this button's face.
        addChild(touch);
        touch->setX(0);
        touch->setY(0);
        _face = touch;

        // Scaled about the centre of its own-named part, without moving.
        DisplayObjectPtr ui = getUI();
        Rectangle b = ui == _skin ? _skin->localBounds() : ui->getBounds(_skin.get());
        double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        _skin->setPivotX(cx);
        _skin->setPivotY(cy);
        // Makes up for the new pivot. With bounds from 10 to 90 the centre is 50, so a skin at 200
        // and scale 1 moves to 250, and its left edge is still drawn at 210.
        _skin->setX(_skin->x() + cx * _skin->scaleX());
        _skin->setY(_skin->y() + cy * _skin->scaleY());
    } else {
        setX(_skin->x());
        setY(_skin->y());
        _skin->setX(0);
        _skin->setY(0);
        _face = _skin;
        addChild(_face);
    }

    if (auto* art = dynamic_cast<DisplayObjectContainer*>(_skin.get())) {
        // Searches the parts of the skin's children, not the children themselves; the first match
        // wins.
        for (const auto& child : art->children()) {
            if (DisplayObjectPtr label = partOf(child, LABEL_PART)) {
                _labelMc = label;
                break;
            }
        }
    }
    if (_labelMc) _labelMc->setVisible(false);

    _triggered = platform::listener([this] { onTriggered(); });
    addEventListener(TRIGGERED, _triggered);
}

void BgButton::onTriggered() {
    if (!_tapFn) return;
    CSoundManager::getInstance().playOpenPanelSound();
    // A copy: the tap may dispose the screen holding this button.
    TapFn fn = _tapFn;
    fn();
}

void BgButton::showLabelMc() {
    if (_labelMc) _labelMc->setVisible(true);
}

void BgButton::hideLabelMc() {
    if (_labelMc) _labelMc->setVisible(false);
}

DisplayObjectPtr BgButton::getUI() const {
    DisplayObjectPtr ui = partOf(_skin, _skin->name());
    return ui ? ui : _skin;
}

void BgButton::setVisible(bool v) {
    DisplayObject::setVisible(v);
    _skin->setVisible(v);
}

Rectangle BgButton::measuredBounds() const {
    // The face as it lies unscaled: the touch area never follows the press scale.
    return _face->localBounds();
}

void BgButton::draw() {
    const std::string& state = currentState();
    // With a touch part the skin turns about the pivot set in the constructor; otherwise the face
    // gets its pivot here.
    DisplayObject& target = _hasTouchMc ? *_skin : *_face;
    if (state == STATE_DOWN) {
        if (!_hasTouchMc) {
            Rectangle b = _face->localBounds();
            _face->setPivotX(b.x + b.width / 2);
            _face->setPivotY(b.y + b.height / 2);
        }
        target.setScaleX(_pressScale);
        target.setScaleY(_pressScale);
    } else {
        target.setScaleX(1);
        target.setScaleY(1);
        // The up state keeps the pivot of the press, other states drop it. As the position is set
        // equal to the pivot below, both draw the same at scale 1. A face from 0 to 78 has its
        // pivot and x at 39, and at 1.1 spans -3.9 to 81.9.
        if (state != STATE_UP && !_hasTouchMc) {
            _face->setPivotX(0);
            _face->setPivotY(0);
        }
    }
    // The face's turning point stays where it lies at scale 1.
    if (!_hasTouchMc) {
        _face->setX(_face->pivotX());
        _face->setY(_face->pivotY());
    }
}

}  // namespace zentrove
