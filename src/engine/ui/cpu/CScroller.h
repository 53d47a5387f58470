#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/ui/func/CFixArray.h"
#include "engine/ui/func/CSystemEvent.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Point.h"
#include "platform/display/Rectangle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenVars.h"

namespace zentrove {

// Moves one display object under the finger, one step per frame: follows a
// drag, then (with bounce) glides on or throws back into the range. Speeds
// are pixels per frame. The owner hears every move and every change of the
// edges reached through two callbacks.
class CScroller : public platform::EventDispatcher {
public:
    using Point = platform::display::Point;
    using Rectangle = platform::display::Rectangle;
    using EndCallback = std::function<void(bool left, bool right, bool top, bool bottom)>;
    using PositionCallback = std::function<void()>;

    static constexpr int GESTURE_SCROLL_MAX_SPEED = 110;
    static constexpr int GESTURE_SCROLL_SPEED_CHANGE = 6;
    static constexpr double GESTURE_SCROLL_FACTOR = 2;
    // Pointer travel from the press (either axis) beyond which the press is a drag.
    static constexpr double DRAG_THRESHOLD = 30;

    CScroller(platform::display::DisplayObjectPtr scrollTarget, platform::display::ContainerPtr mouseContainer,
              Rectangle scrollRect, bool isBounce = false,
              platform::display::DisplayObjectPtr externalContainer = nullptr,
              CSystemEvent::MouseFn externalMouseUpFunc = nullptr);
    ~CScroller() override;
    CScroller(const CScroller&) = delete;
    CScroller& operator=(const CScroller&) = delete;

    void setScrollEndCallback(EndCallback cb) { scrollEndCallback = std::move(cb); }
    void setPositionChangeCallback(PositionCallback cb) { positionChangeCallback = std::move(cb); }
    // Replaces the range; the target is not brought into it.
    void updateScrollRect(const Rectangle& rect) { scrollRect = rect; }

    void startGestureScrolling();
    void scrollOffset(int offsetX, int offsetY, int ms = 1000, std::optional<platform::TweenVars> tween = std::nullopt);
    void scrollTo(int targetX, int targetY, int ms = 100, std::optional<platform::TweenVars> tween = std::nullopt,
                  std::function<void()> cb = nullptr);
    void scrollToEnd(int targetX = 0, int targetY = 0, int ms = 1000,
                     std::optional<platform::TweenVars> tween = std::nullopt);
    void destroy();
    void setActive(bool flag);
    bool isActive() const { return _active; }

    // Read and set by the owner.
    platform::display::DisplayObjectPtr scrollTarget;
    bool isBounce = false;
    Rectangle scrollRect;
    std::optional<Point> gestureScrollVelocity;
    Point gestureScrollVelocityChange;
    std::shared_ptr<platform::Tween> autoTween;
    bool isDraging = false;
    std::optional<Point> mouseDownPoint;
    std::optional<Point> mouseDownTargetPoision;
    CFixArray<Point> lastMousePositions;
    platform::display::ContainerPtr mouseContainer;
    double lastTargetX = 0;
    double lastTargetY = 0;
    bool arriveLeftEnd = false;
    bool arriveRightEnd = false;
    bool arriveTopEnd = false;
    bool arriveBottomEnd = false;
    EndCallback scrollEndCallback;
    PositionCallback positionChangeCallback;
    platform::display::DisplayObjectPtr externalContainer;
    bool isBounceTrigger = false;
    std::optional<Point> gestureScrollFirstVelocity;

protected:
    void addEvents();
    void removeEvents();
    void checkTargetPosition(bool isNeedEndCallback = false);
    void checkScrollEndChange(bool isNeedEndCallback = false);
    void onMouseDown(platform::display::MouseEvent& e);
    void recordMousePoint();
    void followMousePoint();
    void onFrame();
    void onMouseUp(platform::display::MouseEvent& e);
    void startAutoTween(int ms, const platform::TweenVars& vars);
    void onTweenUpdate();
    void stopAllScrolling();
    void setIsDraging(bool flag);

private:
    std::optional<Point> calcFirstVelocity() const;
    void throwAxis(bool horizontal, int velocity);
    void listenPointer(bool on);

    CSystemEvent::MouseFn _externalMouseUpFunc;
    bool _active = false;

    // The pointer's last stage position while pressed (the stage tells moves only as events).
    Point _pointer;
    std::weak_ptr<platform::display::DisplayObject> _pointerStage;
    platform::Guard _guard;
    platform::Listener _downListener;
    platform::Listener _moveListener;
    CSystemEvent::Fn _frameFn;
    CSystemEvent::MouseFn _upFn;
};

}  // namespace zentrove
