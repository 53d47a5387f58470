/*
 * Places a guide hand clip beside a target rectangle and can ring the target. The constructor adds
 * the highlight before the hand, so the hand is drawn over the ring, and without the hand art the
 * ring still works.
 */
#include "game/ui/guide/GestureView.h"

#include "engine/loader/CClass.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

GestureView::GestureView() : QCpuNode("GestureView") {
    setMouseEnabled(false);
    setMouseChildren(false);
    _highlight = std::make_shared<platform::display::Sprite>();
    _highlight->setName("highlight");
    addChild(_highlight);
    auto cls = CClass::getClassDirect(HAND_CLASS, BUNDLE);
    _hand = cls ? cls->create() : nullptr;
    if (_hand) {
        _hand->setName("hand");
        addChild(_hand);
    } else {
        CToolLog::o().error(std::string("GestureView: no class ") + HAND_CLASS + " in " + BUNDLE);
    }
}

void GestureView::place(double x, double y, double width, double height, int type, bool hasCircle) {
    if (_hand) {
        // Art that is not a timeline clip has no frame to pick but is still positioned. For a
        // rectangle at 100, 50 sized 80 by 40, type 1 gives 100, 70, type 2 gives 180, 70 and type
        // 3 gives 140, 90.
        if (auto* clip = dynamic_cast<platform::display::TimelineClip*>(_hand.get())) clip->gotoAndStop(type);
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
    auto& g = _highlight->graphics();
    // Cleared on each call, or rings of earlier targets would pile up.
    g.clear();
    if (hasCircle) {
        g.lineStyle(CIRCLE_LINE, CIRCLE_COLOR);
        g.drawEllipse(x, y, width, height);
    }
}

// place does not make the view visible again; the caller has to.
void GestureView::hide() {
    setVisible(false);
    _highlight->graphics().clear();
}

}  // namespace zentrove
