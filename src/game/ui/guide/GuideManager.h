#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

class GestureView;
class GuideAlert;
class LockButtonView;
class TextIntroduceView;

// The toolkit the tutorial hints are drawn with: the guide clips of
// "guidepig.bundle" (built once per clip name and kept), an input lock with
// one open hole, two pointing hands, a text bubble and the scrolling
// introduction, all on the classic root's above layer. It holds no guide
// logic: the screens decide what to show when.
class GuideManager {
public:
    using Callback = std::function<void()>;
    static constexpr const char* BUNDLE = "guidepig.bundle";
    static constexpr const char* SINGLETON_ERROR = "sigleton error";

    // Made on first use, with its overlays.
    static GuideManager& inst();
    // Drops the instance, its overlays and its clips (tests).
    static void reset();

    // Raises std::logic_error ("sigleton error") while an instance exists.
    GuideManager();
    ~GuideManager();
    GuideManager(const GuideManager&) = delete;
    GuideManager& operator=(const GuideManager&) = delete;

    // The cached clip of that clip name; null (logged) for an unknown name or missing art.
    platform::display::DisplayObjectPtr getGuideAsset(const std::string& guideName);
    // The linkage name of a clip name; "" for an unknown one.
    static std::string linkageOf(const std::string& guideName);

    // Locks input to the target's rectangle (widened by the offsets), with
    // the lock's own pointer (gesture > 0) and bubble (text not empty). With
    // cb, a press and release on the target reports once.
    void autoLock(platform::display::DisplayObject& target, int gesture = 1, const std::string& text = "",
                  double posX = 0, double posY = 0, double offsetWidth = 0, double offsetHeight = 0,
                  Callback cb = nullptr);
    // Locks input to a stage rectangle; with cb, a press and release inside it
    // (10 px in from its edges) reports once.
    void manuLock(double x, double y, double width, double height, int gesture = 1, const std::string& text = "",
                  double posX = 0, double posY = 0, Callback cb = nullptr);
    void unlock();

    // The main pointer over the target: moved into parent when given, else
    // into the above layer of the classic scene holding the target. The play
    // flag has no effect.
    void autoPoint(platform::display::DisplayObject& target, int type, bool isPlay = false, bool hasCircle = true,
                   platform::display::DisplayObjectContainer* parent = nullptr);
    // The main pointer over a stage rectangle.
    void manuPoint(double x, double y, double width, double height, int type, bool isPlay = false,
                   bool hasCircle = true, platform::display::DisplayObjectContainer* parent = nullptr);
    void hideAutoPoint();
    // The second pointer, independent of the main one.
    void autoPoint2(platform::display::DisplayObject& target, int type);
    void manuPoint2(double x, double y, double width, double height, int type, bool isPlay = false,
                    bool hasCircle = true);
    void hideAutoPoint2();

    // The manager's bubble, which takes a tap anywhere on the screen.
    void popGuideAlert(const std::string& text, Callback cb = nullptr, double x = 0, double y = 0);

    // The scrolling introduction; useTween changes nothing.
    void showIntroduce(const std::string& text, Callback cb, bool useTween = false);
    void stopIntroduce();

    // The overlays.
    const std::shared_ptr<GestureView>& pointer() const { return _pointer; }
    const std::shared_ptr<GestureView>& pointer2() const { return _pointer2; }
    const std::shared_ptr<LockButtonView>& lockView() const { return _lock; }
    const std::shared_ptr<GuideAlert>& alert() const { return _alert; }
    const std::shared_ptr<TextIntroduceView>& introduce() const { return _introduce; }

private:
    static void pointAt(GestureView& pointer, platform::display::DisplayObject& target, int type, bool hasCircle,
                        platform::display::DisplayObjectContainer* parent);
    static void pointAt(GestureView& pointer, double x, double y, double width, double height, int type, bool hasCircle,
                        platform::display::DisplayObjectContainer* parent);

    std::shared_ptr<LockButtonView> _lock;
    std::shared_ptr<TextIntroduceView> _introduce;
    std::shared_ptr<GuideAlert> _alert;
    std::shared_ptr<GestureView> _pointer;
    std::shared_ptr<GestureView> _pointer2;
    std::map<std::string, platform::display::DisplayObjectPtr> _assets;
    platform::Listener _click;
};

}  // namespace zentrove
