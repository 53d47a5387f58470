/*
 * Fans the root's frame event and the stage's mouse events out to lists of registered callbacks.
 * One static Hub holds the lists together with the subscriptions; init makes the subscriptions and
 * unhook drops them, while the lists outlive both. Callbacks may add or remove entries during a
 * walk, so the walks go by index and look at the list again after each call. An exception derived
 * from std::exception ends the current walk and is reported.
 */
#include "engine/ui/func/CSystemEvent.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/ui/func/CSetting.h"
#include "engine/utils/CToolLog.h"
#include "platform/Runtime.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;
using platform::display::MouseEvent;

namespace {
struct Hub {
    // Weak, so that the static hub does not keep the display tree alive.
    std::weak_ptr<platform::display::DisplayObjectContainer> root;
    platform::EventDispatcher* stage = nullptr;
    std::weak_ptr<platform::display::DisplayObject> stageRef;
    // Kept because unsubscribing needs the same handles that were subscribed.
    platform::Listener onFrame, onDown, onUp, onClick;
    std::vector<CSystemEvent::Fn> frame, realFrame, timer, resize;
    std::vector<CSystemEvent::MouseFn> down, up, click;
};
// Built on first use, so callbacks can be registered before init.
Hub& hub() {
    static Hub h;
    return h;
}

template <class L, class F>
bool listed(const L& list, const F& f) {
    return std::find(list.begin(), list.end(), f) != list.end();
}
// Takes out one entry per call: a handle added twice needs two removals. An unknown handle is
// ignored.
template <class L, class F>
void removeFirst(L& list, const F& f) {
    auto it = std::find(list.begin(), list.end(), f);
    if (it != list.end()) list.erase(it);
}

// Only reports, and only with isCheckEvent on; the callers add the duplicate all the same.
void check(bool duplicate, const char* text) {
    if (!CSetting::isCheckEvent || !duplicate) return;
    std::string line = std::string(text) + "function Function() {}";
    if (CSystemEvent::debugOutput) {
        CSystemEvent::debugOutput(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

// The walk ends here; the error goes on to the application's handler of uncaught errors.
void uncaught(const std::exception& e) {
    CToolLog::o().error("uncaught error", e.what());
    if (auto* rt = platform::Runtime::current()) rt->reportUncaught(e.what());
}
}  // namespace

void CSystemEvent::init(const std::shared_ptr<platform::display::DisplayObjectContainer>& root) {
    // Functions filed before init are kept: they are called from the first walk on.
    unhook();
    Hub& h = hub();
    // A null root stops here, with the old subscriptions already dropped and the lists kept.
    if (!root) return;
    h.root = root;
    h.onFrame = platform::listener([] { frameWalk(); });
    root->addEventListener(DisplayEvents::ENTER_FRAME, h.onFrame);
    // A root that is not on a stage gets frame events only; for the mouse events init has to run
    // again once it is on one.
    if (auto* st = root->stage()) {
        h.stage = st;
        h.stageRef = st->weak_from_this();
        h.onDown = platform::listener([](platform::Event& e) { mouseWalk(hub().down, e); });
        h.onUp = platform::listener([](platform::Event& e) { mouseWalk(hub().up, e); });
        h.onClick = platform::listener([](platform::Event& e) { mouseWalk(hub().click, e); });
        st->addEventListener(MouseEvent::MOUSE_DOWN, h.onDown, false, 0);
        st->addEventListener(MouseEvent::MOUSE_UP, h.onUp, false, 0);
        st->addEventListener(MouseEvent::CLICK, h.onClick, false, 0);
    }
    // The setting replaces the initial rate: with the defaults, 24 becomes 30.
    frameRate = CSetting::frameRate;
}

void CSystemEvent::unhook() {
    Hub& h = hub();
    // When lock() fails the target is already gone and there is nothing to unsubscribe from.
    if (auto r = h.root.lock()) r->removeEventListener(DisplayEvents::ENTER_FRAME, h.onFrame);
    if (auto s = h.stageRef.lock()) {
        s->removeEventListener(MouseEvent::MOUSE_DOWN, h.onDown);
        s->removeEventListener(MouseEvent::MOUSE_UP, h.onUp);
        s->removeEventListener(MouseEvent::CLICK, h.onClick);
    }
    h.root.reset();
    h.stage = nullptr;
    h.stageRef.reset();
    h.onFrame.reset();
    h.onDown.reset();
    h.onUp.reset();
    h.onClick.reset();
}

void CSystemEvent::reset() {
    // Must come first: assigning a fresh Hub drops the handles needed to unsubscribe.
    unhook();
    hub() = Hub{};
    frameRate = 24;
}

void CSystemEvent::frameWalk() {
    auto& list = hub().frame;
    // By position over the live list: one added meanwhile runs in this walk;
    // one that removes itself does not make the walk skip the next.
    for (size_t i = 0; i < list.size();) {
        // A copy of the handle, so the function stays alive even if it removes itself while
        // running.
        Fn f = list[i];
        try {
            if (f && *f) (*f)();
        } catch (const std::exception& e) {
            uncaught(e);
            // The callbacks after the failed one miss this frame. The failed one stays listed and
            // is called again on the next.
            return;
        }
        // With [A, B] at i = 0, if A removes itself the list is [B], position 0 no longer holds A,
        // and i stays so that B runs next. If B in [A, B, C] removes A, position 1 holds C, which
        // likewise runs next.
        if (i < list.size() && list[i] == f) ++i;
    }
}

// Same walk as frameWalk, with the event handed to each callback; an event of another type is
// ignored.
void CSystemEvent::mouseWalk(std::vector<MouseFn>& list, platform::Event& e) {
    auto* m = e.as<MouseEvent>();
    if (!m) return;
    for (size_t i = 0; i < list.size();) {
        MouseFn f = list[i];
        try {
            if (f && *f) (*f)(*m);
        } catch (const std::exception& ex) {
            uncaught(ex);
            return;
        }
        if (i < list.size() && list[i] == f) ++i;
    }
}

void CSystemEvent::addEnterFrame(const Fn& f, bool realFrame) {
    Hub& h = hub();
    // Both lists are searched, so a handle filed under the other realFrame value counts as a
    // duplicate too.
    check(listed(h.frame, f) || listed(h.realFrame, f),
          "EnterFrame相关的Function已注册（一般是此事件没移除干净导致）：");
    (realFrame ? h.realFrame : h.frame).push_back(f);
}
// The caller does not say which list it used, so one entry is taken from each.
void CSystemEvent::removeEnterFrame(const Fn& f) {
    removeFirst(hub().frame, f);
    removeFirst(hub().realFrame, f);
}
bool CSystemEvent::hasEnterFrame(const Fn& f) { return listed(hub().frame, f) || listed(hub().realFrame, f); }

void CSystemEvent::addStageMouseDown(const MouseFn& f) {
    check(listed(hub().down, f), "舞台MouseDown相关的Function已注册（一般是此事件没移除干净导致）：");
    hub().down.push_back(f);
}
void CSystemEvent::removeStageMouseDown(const MouseFn& f) { removeFirst(hub().down, f); }
void CSystemEvent::addStageMouseUp(const MouseFn& f) {
    check(listed(hub().up, f), "舞台MouseUp相关的Function已注册（一般是此事件没移除干净导致）：");
    hub().up.push_back(f);
}
void CSystemEvent::removeStageMouseUp(const MouseFn& f) { removeFirst(hub().up, f); }
void CSystemEvent::addStageClick(const MouseFn& f) {
    check(listed(hub().click, f), "舞台CLICK相关的Function已注册（一般是此事件没移除干净导致）：");
    hub().click.push_back(f);
}
void CSystemEvent::removeStageClick(const MouseFn& f) { removeFirst(hub().click, f); }

void CSystemEvent::addTimerEvent(const Fn& f) {
    check(listed(hub().timer, f), "addTimer相关的Function已注册（一般是此事件没移除干净导致）：");
    hub().timer.push_back(f);
}
void CSystemEvent::removeTimerEvent(const Fn& f) { removeFirst(hub().timer, f); }
bool CSystemEvent::hasTimerEvent(const Fn& f) { return listed(hub().timer, f); }
void CSystemEvent::addResize(const Fn& f) {
    check(listed(hub().resize, f), "Resize相关的Function已注册（一般是此事件没移除干净导致）：");
    hub().resize.push_back(f);
}
void CSystemEvent::removeResize(const Fn& f) { removeFirst(hub().resize, f); }

}  // namespace zentrove
