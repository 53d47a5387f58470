/*
 * Blocks input everywhere but in one rectangular hole and reports a completed tap there.
 * autoLock() takes the hole from a display object and listens on that object; manuLock() takes
 * plain numbers and listens on the stage, testing positions itself. Both then draw the blocks and
 * show the helpers. In either mode a press arms the view and a release while armed leads to
 * report(), which runs the callback once.
 */
#include "game/ui/guide/LockButtonView.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "game/ui/guide/GestureView.h"
#include "game/ui/guide/GuideAlert.h"
#include "game/ui/guide/GuideUtils.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::Point;

LockButtonView::LockButtonView() : QCpuNode("LockButtonView") {
    _blocks = std::make_shared<platform::display::Sprite>();
    _blocks->setName("blocks");
    addChild(_blocks);
    _gesture = std::make_shared<GestureView>();
    _gesture->setVisible(false);
    addChild(_gesture);
    _alert = std::make_shared<GuideAlert>(false);
    _alert->setVisible(false);
    // The bubble may lie over the hole; with the mouse off it does not take the tap meant for what
    // is beneath.
    _alert->setMouseEnabled(false);
    _alert->setMouseChildren(false);
    addChild(_alert);
}

LockButtonView::~LockButtonView() = default;

void LockButtonView::autoLock(DisplayObject& target, int gesture, const std::string& text, double posX, double posY,
                              double offsetWidth, double offsetHeight, Callback cb) {
    // Ends the previous lock's listening first, or its target could still report and fire the new
    // callback. An earlier callback that has not run is dropped.
    stopListening();
    _cb = std::move(cb);
    if (_cb) {
        _target = target.weak_from_this();
        _listening.listen(target, MouseEvent::MOUSE_DOWN, [this] { onTargetDown(); });
        _listening.listen(target, MouseEvent::MOUSE_UP, [this] { onTargetUp(); });
    }
    const Point p = GuideUtils::getStagePos(target);
    const double w = target.width() * target.scaleX(), h = target.height() * target.scaleY();
    // The offsets are totals split over both sides: a target at x 100, 80 wide, with offsetWidth
    // 20 gives a hole from 90 to 190. The helpers below still get the unwidened rectangle.
    _hole = {p.x - offsetWidth / 2, p.y - offsetHeight / 2, w + offsetWidth, h + offsetHeight};
    drawBlocks();
    showHelpers(p.x, p.y, w, h, gesture, text, posX, posY);
}

void LockButtonView::manuLock(double x, double y, double width, double height, int gesture, const std::string& text,
                              double posX, double posY, Callback cb) {
    stopListening();
    _cb = std::move(cb);
    if (_cb) {
        auto* stage = this->stage();
        // This view has no stage while it is off the display list, so the root's is tried; with
        // neither, the lock is drawn but cb is not called.
        if (!stage) stage = QCpuRootNode::o().stage();
        if (stage) {
            // Captured: the modal layers stop the presses on their popups (the blocks among them) from bubbling.
            _listening.listen(
                *stage, MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onStageDown(e); }, true);
            _listening.listen(*stage, MouseEvent::MOUSE_UP, [this](platform::Event& e) { onStageUp(e); });
        }
    }
    _hole = {x, y, width, height};
    drawBlocks();
    showHelpers(x, y, width, height, gesture, text, posX, posY);
}

void LockButtonView::unlock() {
    _blocks->graphics().clear();
    _gesture->hide();
    _alert->setVisible(false);
}

void LockButtonView::drawBlocks() {
    const auto& cfg = CApplicationConfig::o();
    const double W = cfg.STAGE_WIDTH, H = cfg.STAGE_HEIGHT;
    auto& g = _blocks->graphics();
    g.clear();
    g.beginFill(0x000000, 0);
    // Four rectangles surround the hole without overlapping. On a 1000 by 600 stage with a hole at
    // (400, 200) sized 100 by 50: the top is 1000 by 200, the left 400 by 50, the right starts at
    // 500 and is 500 by 50, and the bottom starts at 250 and is 350 high.
    g.drawRect(0, 0, W, _hole.y);
    g.drawRect(0, _hole.y, _hole.x, _hole.height);
    g.drawRect(_hole.x + _hole.width, _hole.y, W - _hole.x - _hole.width, _hole.height);
    g.drawRect(0, _hole.y + _hole.height, W, H - _hole.y - _hole.height);
    g.endFill();
}

void LockButtonView::showHelpers(double x, double y, double width, double height, int gesture, const std::string& text,
                                 double posX, double posY) {
    if (gesture > 0) {
        _gesture->setVisible(true);
        _gesture->place(x, y, width, height, gesture, false);
    } else {
        _gesture->hide();
    }
    if (!text.empty()) _alert->showInfo(text, nullptr, posX, posY);
}

// Leaves _cb alone; the callers replace, take or clear it themselves.
void LockButtonView::stopListening() {
    _listening.clear();
    _target.reset();
    _armed = false;
}

void LockButtonView::onTargetDown() { _armed = true; }

void LockButtonView::onTargetUp() {
    if (!_armed) return;
    _armed = false;
    report();
}

// The edges of the inset area count as inside. With an INSET of 10, a hole at x 100 and 50 wide
// accepts x from 110 to 140; one narrower than 20 accepts nothing.
bool LockButtonView::insideInset(platform::Event& e) const {
    auto* me = dynamic_cast<MouseEvent*>(&e);
    if (!me) return false;
    // The hole is in the root's (design) space; the event in screen pixels.
    Point p{me->stageX(), me->stageY()};
    if (auto root = QCpuRootNode::existing()) p = root->globalToLocal(p);
    return p.x >= _hole.x + INSET && p.x <= _hole.x + _hole.width - INSET && p.y >= _hole.y + INSET &&
           p.y <= _hole.y + _hole.height - INSET;
}

// Assigned rather than only set, so a press outside also disarms.
void LockButtonView::onStageDown(platform::Event& e) { _armed = insideInset(e); }

void LockButtonView::onStageUp(platform::Event& e) {
    if (!_armed) return;
    // Disarmed before the position test: a release outside ends the attempt, and a new press is
    // needed.
    _armed = false;
    if (insideInset(e)) report();
}

// Does not lift the lock: the blocks and helpers stay until unlock() or the next lock, so the
// callback has to see to that.
void LockButtonView::report() {
    // Cleared before the call: the callback may lock again, and it runs once.
    stopListening();
    if (auto fn = std::exchange(_cb, nullptr)) fn();
}

// A callback still waiting is dropped without being run, so it cannot reach a screen after
// disposal.
void LockButtonView::onDispose() {
    stopListening();
    _cb = nullptr;
}

}  // namespace zentrove
