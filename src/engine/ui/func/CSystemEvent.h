#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

// The static hub of per-frame callbacks and stage mouse callbacks, driven by
// the classic root's frame event and its stage's mouse events. Callbacks are
// identified by their handle: adding one twice lists it twice.
class CSystemEvent {
public:
    using Fn = std::shared_ptr<std::function<void()>>;
    using MouseFn = std::shared_ptr<std::function<void(platform::display::MouseEvent&)>>;

    static Fn fn(std::function<void()> f) { return std::make_shared<std::function<void()>>(std::move(f)); }
    static MouseFn mouseFn(std::function<void(platform::display::MouseEvent&)> f) {
        return std::make_shared<std::function<void(platform::display::MouseEvent&)>>(std::move(f));
    }

    static inline int frameRate = 24;

    static void init(const std::shared_ptr<platform::display::DisplayObjectContainer>& root);
    // Unhooks and empties everything; for a fresh start in tests.
    static void reset();

    static void addEnterFrame(const Fn& f, bool realFrame = false);
    static void removeEnterFrame(const Fn& f);
    static bool hasEnterFrame(const Fn& f);
    static void addStageMouseDown(const MouseFn& f);
    static void removeStageMouseDown(const MouseFn& f);
    static void addStageMouseUp(const MouseFn& f);
    static void removeStageMouseUp(const MouseFn& f = nullptr);
    static void addStageClick(const MouseFn& f);
    static void removeStageClick(const MouseFn& f);
    static void addTimerEvent(const Fn& f);
    static void removeTimerEvent(const Fn& f);
    static bool hasTimerEvent(const Fn& f);
    static void addResize(const Fn& f);
    static void removeResize(const Fn& f);

    // Where duplicate-registration diagnostics go (the platform's debug output by default).
    static inline std::function<void(const std::string&)> debugOutput;

private:
    // Drops the subscriptions to the root and its stage, keeping the lists.
    static void unhook();
    static void frameWalk();
    static void mouseWalk(std::vector<MouseFn>& list, platform::Event& e);
};

}  // namespace zentrove
