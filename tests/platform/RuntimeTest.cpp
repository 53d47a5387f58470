/*
 * Drives the main loop on a virtual clock and checks its timing, the order of its work and its
 * handling of system events and errors. Tests attach hooks, timers or listeners, then either run
 * single turns or advance the clock, which stops at each due timer and frame on the way. SDL
 * events are passed in directly or pushed into SDL's queue for the next turn. Further tests cover
 * the frame rate setting, the wall clock, and network timers that follow real time while the loop
 * stays virtual.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/Runtime.h"
#include "platform/UncaughtErrorEvent.h"
#include "support/TestRuntime.h"

using namespace zentrove::platform;

namespace {

class RuntimeTest : public zentrove::test::TestRuntime {};

TEST_F(RuntimeTest, AdvanceRunsFramesAtTheFrameRate) {
    EXPECT_DOUBLE_EQ(rt().frameRate(), 30);
    advance(1000);
    // Frames at 0, 1/30 s, ..., 1 s.
    EXPECT_EQ(rt().frameCount(), 31u);
    advance(1000);
    // The frame at exactly 1 s was already counted, so the second second adds 30 and not 31.
    EXPECT_EQ(rt().frameCount(), 61u);
    EXPECT_EQ(vclock().nowMicros(), 2000000);
}

TEST_F(RuntimeTest, TheStageRunsAtThirtyUnlessTold) {
    EXPECT_DOUBLE_EQ(RuntimeOptions{}.frameRate, 30);
    RuntimeOptions shipped;
    shipped.settings = applicationSettings();
    // The call returns an error text, so no value means that the shipped settings were accepted.
    EXPECT_FALSE(shipped.takeFrameRateSetting().has_value());
    EXPECT_DOUBLE_EQ(shipped.frameRate, 30);
}

TEST_F(RuntimeTest, TheFrameRateSettingIsTakenWhenInRange) {
    struct Case {
        const char* override;  // nullptr: no setting
        bool taken;
        // The rate expected afterwards. A refused setting leaves the default of 30 in place.
        double rate;
    } cases[] = {{nullptr, true, 30},
                 {"runtime.frameRate=45", true, 45},
                 {"runtime.frameRate=12.5", true, 12.5},
                 {"runtime.frameRate=1000", true, 1000},
                 {"runtime.frameRate=0", false, 30},
                 {"runtime.frameRate=-30", false, 30},
                 {"runtime.frameRate=1001", false, 30},
                 {"runtime.frameRate=1e300", false, 30},
                 {"runtime.frameRate=fast", false, 30},
                 {"runtime.frameRate=null", false, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.override ? c.override : "none");
        RuntimeOptions o;
        if (c.override) {
            // Even "fast" and "null" are accepted as overrides; it is takeFrameRateSetting() that
            // judges the value. The upper limit is inclusive: 1000 is taken, 1001 is not.
            ASSERT_FALSE(o.settings.applyOverride(c.override).has_value());
        }
        auto error = o.takeFrameRateSetting();
        EXPECT_EQ(!error.has_value(), c.taken);
        if (error) {
            // The message has to name the setting, so that whoever reads it knows which one to
            // correct.
            EXPECT_NE(error->find("runtime.frameRate"), std::string::npos) << *error;
        }
        EXPECT_DOUBLE_EQ(o.frameRate, c.rate);
    }
}

TEST_F(RuntimeTest, ChangingTheRateChangesHowManyFramesASecondGets) {
    int frames = 0;
    rt().addHook(Runtime::Phase::EnterFrame, [&] { ++frames; });
    advance(0);  // the first frame, due at once
    // With the frame at 0 out of the way, each full second that follows holds exactly as many
    // frames as the rate says.
    frames = 0;
    advance(1000);
    EXPECT_EQ(frames, 30);
    rt().setFrameRate(45);
    EXPECT_DOUBLE_EQ(rt().frameRate(), 45);
    frames = 0;
    advance(1000);
    EXPECT_EQ(frames, 45);
    rt().setFrameRate(30);
    frames = 0;
    advance(1000);
    EXPECT_EQ(frames, 30);
}

TEST_F(RuntimeTest, ANewRateCountsFromTheLastFrame) {
    std::vector<int64_t> at;
    rt().addHook(Runtime::Phase::EnterFrame, [&] { at.push_back(vclock().nowMicros()); });
    advance(50);  // frames at 0 and 33333; the next would be due at 66667
    // The new interval is 16667 microseconds, counted from the last frame at 33333. The next frame
    // is therefore due at 50000, which is now, and the advance below starts with it instead of
    // waiting for 66667.
    rt().setFrameRate(60);
    advance(50);
    EXPECT_EQ(at, (std::vector<int64_t>{0, 33333, 50000, 66667, 83333, 100000}));
}

TEST_F(RuntimeTest, ARateOutOfRangeIsRefused) {
    for (double bad :
         {0.0, -45.0, 5000.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        // Infinity and NaN are in the list because a simple comparison with the limits can let NaN
        // through.
        rt().setFrameRate(bad);
        EXPECT_DOUBLE_EQ(rt().frameRate(), 30) << bad;
    }
    int frames = 0;
    rt().addHook(Runtime::Phase::EnterFrame, [&] { ++frames; });
    advance(1000);
    // The usual 31 frames, so the refused rates disturbed neither the rate nor the schedule.
    EXPECT_EQ(frames, 31);
}

TEST_F(RuntimeTest, OneTurnRunsItsPhasesInOrder) {
    std::vector<std::string> order;
    // The hooks are added in a different order from the one expected, so the result can come only
    // from their phases.
    rt().addHook(Runtime::Phase::Draw, [&] { order.push_back("draw"); });
    rt().addHook(Runtime::Phase::Animate, [&] { order.push_back("animate"); });
    rt().addHook(Runtime::Phase::EnterFrame, [&] { order.push_back("enterFrame"); });
    rt().addHook(Runtime::Phase::Io, [&] { order.push_back("io"); });
    rt().addHook(Runtime::Phase::Input, [&] { order.push_back("input"); });
    rt().timers().setTimeout(0, [&] { order.push_back("timer"); });
    rt().turn();  // the timer was set before this pass, and a frame is due at 0
    EXPECT_EQ(order, (std::vector<std::string>{"input", "io", "timer", "enterFrame", "animate", "draw"}));
}

TEST_F(RuntimeTest, TimersFireAtTheirOwnTimeBetweenFrames) {
    std::vector<std::pair<std::string, int64_t>> seen;
    rt().addHook(Runtime::Phase::EnterFrame, [&] { seen.emplace_back("frame", vclock().nowMicros()); });
    // 25 ms falls between the frames at 0 and 33333 microseconds. The clock has to stop there: if
    // it jumped from frame to frame, the timer would report 33333.
    rt().timers().setTimeout(25, [&] { seen.emplace_back("timer", vclock().nowMicros()); });
    advance(40);
    std::vector<std::pair<std::string, int64_t>> expected = {{"frame", 0}, {"timer", 25000}, {"frame", 33333}};
    EXPECT_EQ(seen, expected);
}

TEST_F(RuntimeTest, HooksRemovedDuringATurnDoNotRun) {
    int later = 0;
    // Captured by reference because the first hook is added before the second one's id is known;
    // it is read only when the hook runs.
    Runtime::HookId second = 0;
    rt().addHook(Runtime::Phase::EnterFrame, [&] { rt().removeHook(second); });
    second = rt().addHook(Runtime::Phase::EnterFrame, [&] { ++later; });
    advance(100);
    EXPECT_EQ(later, 0);
}

TEST_F(RuntimeTest, ASelfRearmingZeroTimerCannotHangAdvance) {
    int count = 0;
    // Each call sets a timer that is due at once. If the loop kept serving such timers within one
    // moment, the clock would never move on.
    std::function<void()> again = [&] {
        ++count;
        rt().timers().setTimeout(0, again);
    };
    rt().timers().setTimeout(0, again);
    advance(5);
    EXPECT_GT(count, 0);
    // The full 5 ms passed although a timer was due all the time.
    EXPECT_EQ(vclock().nowMicros(), 5000);
}

TEST_F(RuntimeTest, RunStopsWhenTheFramesRunOut) {
    EXPECT_EQ(rt().run(10), 0);
    EXPECT_EQ(rt().frameCount(), 10u);
    // No limit on frames this time, only one on time, given in seconds.
    EXPECT_EQ(rt().run(std::nullopt, 1.0), 0);
    EXPECT_GE(vclock().nowMicros(), 1000000);
}

// Builds a window event with all other fields zero.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event keyEvent(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

// One switch away from the application can produce several window events. Losing focus and being
// minimized together give one "deactivate", and the two events of the return give one "activate".
TEST_F(RuntimeTest, FocusChangesBecomeActivateAndDeactivateOnce) {
    std::vector<std::string> seen;
    auto l = listener([&](Event& e) { seen.push_back(e.type()); });
    rt().application().addEventListener(AppEvents::ACTIVATE, l);
    rt().application().addEventListener(AppEvents::DEACTIVATE, l);
    rt().handleSdlEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    rt().handleSdlEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(rt().isActive());
    rt().handleSdlEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    rt().handleSdlEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(RuntimeTest, BackKeyLeavesUnlessPreventedMenuKeyNever) {
    std::vector<uint32_t> codes;
    bool prevent = true;
    rt().application().addEventListener(KeyboardEvent::KEY_DOWN, listener([&](Event& e) {
                                            // The listener receives the base type, so the key code
                                            // is reached through as<KeyboardEvent>().
                                            codes.push_back(e.as<KeyboardEvent>()->keyCode());
                                            if (prevent) e.preventDefault();
                                        }));
    rt().handleSdlEvent(keyEvent(SDLK_ESCAPE));
    EXPECT_FALSE(rt().quitRequested());
    prevent = false;
    rt().handleSdlEvent(keyEvent(SDLK_MENU));
    EXPECT_FALSE(rt().quitRequested());
    // Escape and the system's back key both arrive as Keys::BACK, so Escape can stand for it on a
    // keyboard. With the default not prevented, this press asks the runtime to quit.
    rt().handleSdlEvent(keyEvent(SDLK_AC_BACK));
    EXPECT_TRUE(rt().quitRequested());
    EXPECT_EQ(codes, (std::vector<uint32_t>{Keys::BACK, Keys::MENU, Keys::BACK}));
}

// A request to quit is first sent to the application as a cancelable event. Preventing it drops
// that request only: the next one is announced again, hence two calls.
TEST_F(RuntimeTest, QuitAnnouncesExitingAndCanBeHeldBack) {
    SDL_Event q{};
    q.type = SDL_QUIT;
    bool hold = true;
    int heard = 0;
    rt().application().addEventListener(AppEvents::EXITING, listener([&](Event& e) {
                                            ++heard;
                                            if (hold) e.preventDefault();
                                        }));
    rt().handleSdlEvent(q);
    EXPECT_FALSE(rt().quitRequested());
    hold = false;
    rt().handleSdlEvent(q);
    EXPECT_TRUE(rt().quitRequested());
    EXPECT_EQ(heard, 2);
    advance(100);  // a runtime that quit runs no more turns
    // No turn ran before the quit either, so even the frame due at 0 is missing.
    EXPECT_EQ(rt().frameCount(), 0u);
}

TEST_F(RuntimeTest, SdlEventsPushedIntoTheQueueArriveOnTheNextTurn) {
    int deactivations = 0;
    rt().application().addEventListener(AppEvents::DEACTIVATE, listener([&] { ++deactivations; }));
    SDL_Event e = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // SDL returns 1 when the event was queued. It stays there until a turn fetches it, which is
    // why the count is still 0 below.
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    EXPECT_EQ(deactivations, 0);
    rt().turn();
    EXPECT_EQ(deactivations, 1);
}

// An error thrown by code the loop runs ends that code only: it is announced
// once, with its text, and the loop goes on with the next timer, hook and frame.
TEST_F(RuntimeTest, AnErrorThatReachesTheLoopIsAnnouncedOnceAndTheLoopGoesOn) {
    std::vector<std::string> heard;
    // Preventing the default marks the error as taken, which keeps it from being written out. The
    // listener is kept in a variable because it is removed by identity further down.
    auto taker = listener([&](Event& e) {
        heard.push_back(e.as<UncaughtErrorEvent>()->message());
        e.preventDefault();
    });
    rt().uncaughtErrorEvents().addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, taker);
    struct Case {
        const char* what;
        std::function<void(std::function<void()>)> arm;  // runs the given code from the loop once
        std::string text;
    };
    const Case cases[] = {
        {"a timer", [this](auto fn) { rt().timers().setTimeout(5, fn); }, "thrown by a timer"},
        {"a hook",
         [this](auto fn) {
             // The closure needs the hook's id, but addHook() returns it only after the closure
             // was made. The shared pointer lets the id be filled in afterwards.
             auto id = std::make_shared<Runtime::HookId>();
             *id = rt().addHook(Runtime::Phase::EnterFrame, [this, id, fn] {
                 // Must come before the call that throws. Otherwise the hook would stay and throw
                 // again on each frame, and the error would be heard more than once.
                 rt().removeHook(*id);
                 fn();
             });
         },
         "thrown by a hook"},
        {"an input event",
         [this](auto fn) {
             // This listener is not removed, but no later step changes the focus again, so it
             // throws just once.
             rt().application().addEventListener(AppEvents::DEACTIVATE, listener([fn] { fn(); }));
             SDL_Event e = windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
             SDL_PushEvent(&e);
         },
         "thrown by an input listener"},
        {"a value that is no error", [this](auto) { rt().timers().setTimeout(5, [] { throw 42; }); },
         "a thrown value that is no error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        int after = 0;
        const uint64_t frames = rt().frameCount();
        c.arm([text = c.text] { throw std::runtime_error(text); });
        // Something due at the same moment still runs.
        rt().timers().setTimeout(5, [&] { ++after; });
        ASSERT_NO_THROW(advance(200));
        EXPECT_EQ(heard, std::vector<std::string>{c.text});
        EXPECT_EQ(after, 1);
        // 200 ms at 30 frames a second holds about six frames, so more than three leaves some
        // room.
        EXPECT_GT(rt().frameCount(), frames + 3) << "frames go on";
    }
    // Without a listener that takes it, the error is written out.
    heard.clear();
    std::vector<std::string> notices;
    // The sink refers to the local vector, so it has to be reset before the test returns.
    setNoticeSink([&](const std::string& line) { notices.push_back(line); });
    rt().uncaughtErrorEvents().removeEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, taker);
    rt().timers().setTimeout(0, [] { throw std::runtime_error("nobody listens"); });
    advance(10);
    setNoticeSink(nullptr);
    EXPECT_TRUE(heard.empty());
    EXPECT_NE(std::find(notices.begin(), notices.end(), "uncaught error: nobody listens"), notices.end());
}

TEST_F(RuntimeTest, CurrentIsTheLiveRuntime) { EXPECT_EQ(Runtime::current(), &rt()); }

TEST_F(RuntimeTest, TheWallClockIsTheRuntimesWhileOneLives) {
    // This is exactly one day after the epoch. Advancing by 1500 ms has to show up in full, giving
    // 86401500.
    vclock().setWallMillis(86400000);  // far from the system's time
    EXPECT_EQ(wallClockMillis(), 86400000);
    advance(1500);
    EXPECT_EQ(wallClockMillis(), 86401500);
}

TEST(WallClock, WithoutARuntimeItIsTheSystemsInMilliseconds) {
    // A runtime left alive by another test would supply its own clock, and the comparison below
    // would mean nothing.
    ASSERT_EQ(Runtime::current(), nullptr);
    using namespace std::chrono;
    // Reading the system clock before and after brackets the value without assuming how long the
    // call takes.
    const int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const int64_t wall = wallClockMillis();
    const int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(wall, before);
    EXPECT_LE(wall, after);
}

}  // namespace

// A virtual-clock run against a real server: the connections' timers follow the real clock, the loop's stay
// on the virtual one.
TEST_F(RuntimeTest, NetworkTimersCanFollowTheRealClockWhileTheLoopKeepsTheVirtualOne) {
    // The addresses are compared because the two must be the very same object, not merely alike.
    EXPECT_EQ(&rt().networkTimers(), &rt().timers()) << "by default one set of timers";
    rt().networkOnRealClock();
    ASSERT_TRUE(rt().networkRealClock());
    ASSERT_NE(&rt().networkTimers(), &rt().timers());
    int net = 0, loop = 0;
    // The two timers tell the clocks apart: this one needs a real second, the loop's needs 30
    // virtual milliseconds.
    rt().networkTimers().setTimeout(1000, [&] { ++net; });
    rt().timers().setTimeout(30, [&] { ++loop; });
    const auto started = std::chrono::steady_clock::now();
    // Virtual time alone never fires it, however far it moves.
    advance(600000);
    EXPECT_EQ(loop, 1);
    // Advancing ten virtual minutes takes some real time. On a slow machine that may exceed a
    // second, and then the timer may rightly have fired, so the check is skipped.
    if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(1000)) {
        EXPECT_EQ(net, 0);
    }
    // Real time does, on the turn after it passed.
    while (net == 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) rt().turn();
    // The wait above gives up after 20 real seconds, so a timer that never fires fails here
    // instead of hanging the run.
    EXPECT_EQ(net, 1);
}
