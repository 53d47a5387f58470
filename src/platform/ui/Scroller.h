#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/gpu/GpuSprite.h"
#include "platform/ui/Control.h"

namespace zentrove::platform::ui {

// A window of the control's size on a larger content (the view port), moved
// by dragging: a drag starts once the touch has moved minimumDragDistance on
// a scrolling axis, follows the finger (at elasticity beyond the ends when
// the edges are elastic), and a release throws the content on at the
// finger's speed, slowing down, never past the ends; content dragged past an
// end snaps back. Every change of a scroll position dispatches "scroll".
class Scroller : public Control {
public:
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_COMPLETE = "scrollComplete";
    static constexpr const char* INVALIDATION_FLAG_SCROLL = "scroll";
    static constexpr const char* INVALIDATION_FLAG_DATA = "data";
    static constexpr const char* POLICY_AUTO = "auto";
    static constexpr const char* POLICY_ON = "on";
    static constexpr const char* POLICY_OFF = "off";

    Scroller();
    std::string className() const override { return "Scroller"; }

    double horizontalScrollPosition() const { return _hPos; }
    virtual void setHorizontalScrollPosition(double v);
    double verticalScrollPosition() const { return _vPos; }
    virtual void setVerticalScrollPosition(double v);
    double minHorizontalScrollPosition() const { return _minH; }
    double maxHorizontalScrollPosition() const { return _maxH; }
    double minVerticalScrollPosition() const { return _minV; }
    double maxVerticalScrollPosition() const { return _maxV; }

    // "auto": scrolls when the content is larger than the view; "on": always; "off": never.
    const std::string& horizontalScrollPolicy() const { return _hPolicy; }
    void setHorizontalScrollPolicy(const std::string& p) { _hPolicy = p; }
    const std::string& verticalScrollPolicy() const { return _vPolicy; }
    void setVerticalScrollPolicy(const std::string& p) { _vPolicy = p; }

    bool hasElasticEdges() const { return _elastic; }
    void setHasElasticEdges(bool v) { _elastic = v; }
    double elasticity() const { return _elasticity; }
    void setElasticity(double v) { _elasticity = v; }
    double elasticSnapDuration() const { return _snapDuration; }
    void setElasticSnapDuration(double seconds) { _snapDuration = seconds; }
    double minimumDragDistance() const { return _minDrag; }
    void setMinimumDragDistance(double v) { _minDrag = v; }
    // Per millisecond: how much of its speed a throw keeps.
    double decelerationRate() const { return _deceleration; }
    void setDecelerationRate(double v) { _deceleration = v; }
    bool snapToPages() const { return _snapToPages; }
    void setSnapToPages(bool v) { _snapToPages = v; }
    // A page is the view's size unless set.
    double pageWidth() const;
    void setPageWidth(double v) { _pageWidth = v; }
    double pageHeight() const;
    void setPageHeight(double v) { _pageHeight = v; }
    double pageThrowDuration() const { return _pageThrowDuration; }
    void setPageThrowDuration(double seconds) { _pageThrowDuration = seconds; }
    int horizontalPageIndex() const;
    int verticalPageIndex() const;

    // While a drag or an animation moves the content.
    bool isScrolling() const { return _dragging || _animating; }
    // A disabled scroller ignores touches.
    void setIsEnabled(bool v) override;

    // Moves to the position over duration seconds (at once for 0), within the range.
    void scrollToPosition(double h, double v, double duration = 0);
    void scrollToPageIndex(int h, int v, double duration = 0);
    void stopScrolling();

    // The view's size: the explicit one, else the content's.
    double viewWidth() const;
    double viewHeight() const;
    gpu::GpuSprite& viewPort() { return *_viewPort; }

    display::DisplayObject* hitTest(display::Point local, bool forTouch = false) override;

protected:
    void draw() override;
    display::Rectangle measuredBounds() const override;
    // The size of what scrolls.
    virtual double contentWidth() const;
    virtual double contentHeight() const;
    // Sets the min and max scroll positions from the content's and the view's sizes.
    virtual void calculateScrollRange();
    // Clips the view port to the view.
    virtual void refreshClipRect();
    // Places the view port at the scroll positions.
    virtual void layoutChildren();
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;

    std::shared_ptr<gpu::GpuSprite> _viewPort;
    double _hPos = 0, _vPos = 0;
    double _minH = 0, _maxH = 0, _minV = 0, _maxV = 0;

private:
    void onTouch(Event& e);
    void onFrame(Event& e);
    void startAnimation(double toH, double toV, double seconds, bool throwCurve);
    void finishRelease();
    double clampH(double v) const;
    double clampV(double v) const;
    double elasticOffset(double pos, double min, double max) const;
    static double nowMs();
    void setPositions(double h, double v);

    std::string _hPolicy = POLICY_AUTO, _vPolicy = POLICY_AUTO;
    bool _elastic = true;
    double _elasticity = 0.33;
    double _snapDuration = 0.5;
    double _minDrag = 10;
    double _deceleration = 0.998;
    bool _snapToPages = false;
    double _pageWidth = 0, _pageHeight = 0;
    double _pageThrowDuration = 0.5;

    int _touchId = -1;
    double _startX = 0, _startY = 0, _startH = 0, _startV = 0;
    bool _dragging = false, _dragH = false, _dragV = false;
    bool _stoppedByPress = false;  // the followed touch stopped a throw or snap
    struct Sample {
        double ms, x, y;
    };
    std::vector<Sample> _samples;

    bool _animating = false;
    bool _throwCurve = false;
    double _animElapsed = 0, _animDuration = 0;
    double _fromH = 0, _fromV = 0, _toH = 0, _toV = 0;
    double _velH = 0, _velV = 0;  // throw: points per ms
    Listener _touch, _frame, _offStage;
};

}  // namespace zentrove::platform::ui
