#pragma once
#include <memory>
#include <optional>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/display/Rectangle.h"

namespace zentrove {

// A window with drag physics over one tall display object (a long text): the
// content is never moved or redrawn, only the window over it.
class CVerticalScroller : public QCpuNode {
public:
    static constexpr double STEP_MS = 33.333333333333336;

    explicit CVerticalScroller(DisplayObjectPtr display, int width = 100, int height = 100, int startGap = 0,
                               int startX = 0);
    ~CVerticalScroller() override;
    std::string className() const override { return "CVerticalScroller"; }

    void update();
    void scrollToY(int targetY);
    void dispose() override;

    int oldMouse = 0;
    int currentMouse = 0;
    double speed = 0;
    bool isMove = false;
    bool isSlide = false;
    bool isAutoRoll = false;
    int startGap = 0;
    platform::display::Rectangle maskRect;
    int startX = 0;
    int rollTimes = 0;
    DisplayObjectPtr display;

protected:
    void _onEnterFrame();

private:
    void addListener();
    void onRemove();
    void onStopDrag();
    void onStartDrag();
    void onMove();
    void move();
    bool checkLocal() const;
    void roll();
    double contentMouseY(double* localX = nullptr, double* localY = nullptr) const;
    void applyWindow() { setScrollRect(maskRect); }

    std::optional<double> _lastTime;
    double _lastStageX = 0, _lastStageY = 0;
    std::weak_ptr<platform::display::DisplayObject> _stage;
    // Dies with the object: a listener already taken for an event in flight then does nothing.
    std::shared_ptr<char> _life = std::make_shared<char>(0);
    platform::Listener _onAdded, _onRemoved, _onDown, _onUp, _onFrame, _onMoveEvent;
};

}  // namespace zentrove
