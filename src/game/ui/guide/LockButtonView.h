#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Subscription.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace zentrove {

class GestureView;
class GuideAlert;

// The guides' input lock: four invisible rectangles take every tap on the
// classic tree but those in one hole, where the control under it is tapped
// as usual. With a callback, the lock reports the tap it waits for, once.
class LockButtonView : public QCpuNode {
public:
    using Callback = std::function<void()>;
    // A rectangle lock reports only taps this far inside its hole.
    static constexpr double INSET = 10;

    LockButtonView();
    ~LockButtonView() override;
    std::string className() const override { return "LockButtonView"; }

    // Locks to the target's rectangle, widened by the offsets (half on each side).
    void autoLock(platform::display::DisplayObject& target, int gesture = 1, const std::string& text = "",
                  double posX = 0, double posY = 0, double offsetWidth = 0, double offsetHeight = 0,
                  Callback cb = nullptr);
    // Locks to a rectangle of the stage.
    void manuLock(double x, double y, double width, double height, int gesture = 1, const std::string& text = "",
                  double posX = 0, double posY = 0, Callback cb = nullptr);
    // Removes the blocking rectangles and hides the pointer and bubble; a
    // callback still armed still reports its tap.
    void unlock();

    const platform::display::Rectangle& hole() const { return _hole; }
    GestureView& gesture() const { return *_gesture; }
    GuideAlert& alert() const { return *_alert; }
    platform::display::Sprite& blocks() const { return *_blocks; }
    bool armed() const { return _armed; }

protected:
    void onDispose() override;

private:
    void drawBlocks();
    void showHelpers(double x, double y, double width, double height, int gesture, const std::string& text, double posX,
                     double posY);
    void stopListening();
    void onTargetDown();
    void onTargetUp();
    void onStageDown(platform::Event& e);
    void onStageUp(platform::Event& e);
    // Whether the stage point lies in the hole shrunk by the inset.
    bool insideInset(platform::Event& e) const;
    void report();

    std::shared_ptr<platform::display::Sprite> _blocks;
    std::shared_ptr<GestureView> _gesture;
    std::shared_ptr<GuideAlert> _alert;
    platform::display::Rectangle _hole;
    Callback _cb;
    std::weak_ptr<platform::display::DisplayObject> _target;
    bool _armed = false;
    platform::Subscriptions _listening;
};

}  // namespace zentrove
