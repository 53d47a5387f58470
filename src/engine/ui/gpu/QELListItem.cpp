/*
 * Renders one list item and turns a tap on it into selection. The setters mark what changed, and
 * draw calls refreshData when the data flag is set; a new index or owner raises that flag too. A
 * touch is followed from began to ended in touchPointID, which is -1 when there is none, and
 * hasScrolled records whether the owner scrolled meanwhile.
 */
#include "engine/ui/gpu/QELListItem.h"

#include "platform/display/DisplayEvents.h"
#include "platform/display/gpu/TouchEvent.h"

namespace zentrove {

using platform::gpu::TouchEvent;
using platform::gpu::TouchPhase;

QELListItem::QELListItem() {
    _touch = platform::listener([this](platform::Event& e) { onTouch(e); });
    addEventListener(TouchEvent::TOUCH, _touch);
    // The end of a touch may not reach a removed renderer, and a stale id would make onTouch
    // ignore touches with other ids.
    _removed = platform::listener([this] { touchPointID = -1; });
    addEventListener(platform::display::DisplayEvents::REMOVED_FROM_STAGE, _removed);
    _ownerScroll = platform::listener([this](platform::Event& e) { owner_scrollHandler(e); });
}

QELListItem::~QELListItem() {
    // _owner is a raw pointer, so the list must outlive the renderer or be cleared with
    // setOwner(nullptr) first.
    if (_owner) _owner->removeEventListener(platform::ui::Scroller::SCROLL, _ownerScroll);
}

void QELListItem::setData(const Json& value) {
    if (_data == value) return;
    _data = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void QELListItem::setIndex(int value) {
    if (_index == value) return;
    _index = value;
    invalidate(INVALIDATION_FLAG_DATA);
}

void QELListItem::setOwner(platform::ui::List* value) {
    if (_owner == value) return;
    if (_owner) _owner->removeEventListener(platform::ui::Scroller::SCROLL, _ownerScroll);
    _owner = value;
    if (_owner) _owner->addEventListener(platform::ui::Scroller::SCROLL, _ownerScroll);
    invalidate(INVALIDATION_FLAG_DATA);
}

void QELListItem::owner_scrollHandler(platform::Event&) { hasScrolled = true; }

void QELListItem::setIsSelected(bool value) {
    if (_isSelected == value) return;
    _isSelected = value;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith("change");
}

void QELListItem::draw() {
    if (isInvalid(INVALIDATION_FLAG_DATA)) refreshData();
}

void QELListItem::onTouch(platform::Event& e) {
    auto* te = dynamic_cast<TouchEvent*>(&e);
    if (!te) return;
    // One touch per event here; it concerns this renderer when it lies on it or inside.
    const platform::gpu::Touch* touch = te->getTouch(this);
    if (!touch) return;
    if (touchPointID >= 0) {
        // With touch 3 tracked, touch 5 is ignored until 3 ends.
        if (touch->id != touchPointID) return;
        if (touch->phase == TouchPhase::ENDED) {
            touchPointID = -1;
            if (!hasScrolled) {
                platform::display::Point p = touch->getLocation(*this);
                // The point is in this renderer's coordinates, so a release outside it selects
                // nothing. A tap on a selected item does not unselect it.
                if (hitTest(p, true) && !_isSelected) setIsSelected(true);
            }
        }
        return;
    }
    if (touch->phase == TouchPhase::BEGAN) {
        touchPointID = touch->id;
        hasScrolled = false;
    }
}

}  // namespace zentrove
