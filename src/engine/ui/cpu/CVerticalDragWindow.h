#pragma once
#include <memory>
#include <optional>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/display/Rectangle.h"

namespace zentrove {

// A window that the finger drags over a tall content: it listens to the
// stage's press, move and release, glides after the release and snaps back
// past the ends, in steps of a clock of 30 per second of wall time that
// catches up missed steps. What the content is stays with the subclass.
class CVerticalDragWindow : public QCpuNode {
public:
    static constexpr double STEP_MS = 33.333333333333336;

    void update();
    void dispose() override;

    platform::display::Rectangle maskRect;
    int oldMouse = 0;
    int currentMouse = 0;
    double speed = 0;
    bool isMove = false;
    bool isSlide = false;
    bool isAutoRoll = false;
    int startGap = 0;
    int startX = 0;
    int rollTimes = 0;

protected:
    CVerticalDragWindow(int width, int height, int startGap, int startX);

    void _onEnterFrame();
    void addListener();
    void removeListener();
    void move();
    void _scrollToY(double y);

    // The content's top and bottom in window coordinates; false when there is nothing to move.
    virtual bool contentEnds(double& top, double& bottom) const = 0;
    // Whether a step does anything: the subclass decides what off the stage means.
    virtual bool stepsRun() const { return stage() != nullptr; }
    // Called in a free (not snapping) move before the window moves by speed.
    virtual void slowDown() = 0;
    virtual void afterMove() {}
    virtual void pressed(int /*mouse*/) {}
    virtual void dragging() {}
    virtual void releaseContent() {}

private:
    void onStopDrag();
    void onStartDrag();
    void onMove();
    bool checkLocal() const;
    void roll();
    // The pointer's y in the content's coordinates.
    double contentMouseY(double* localX = nullptr, double* localY = nullptr) const;
    void applyWindow() { setScrollRect(maskRect); }

    std::optional<double> _lastTime;
    double _lastStageX = 0, _lastStageY = 0;
    std::weak_ptr<platform::display::DisplayObject> _stage;
    // Dies with the object: a listener already taken for an event in flight then does nothing.
    platform::Guard _life;
    platform::Listener _onAdded, _onRemoved, _onDown, _onUp, _onFrame, _onMoveEvent;
    // The stage outlives windows; its registrations must not outlive this one.
    platform::Subscriptions _stagePresses;
    platform::Subscription _stageMove;
};

}  // namespace zentrove
