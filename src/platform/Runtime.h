#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ChannelSdk.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/Folders.h"
#include "platform/Settings.h"
#include "platform/Timers.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace zentrove::platform {

class WorkerPool;

// Names of the application's lifecycle events and the runtime's key codes.
struct AppEvents {
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
    static constexpr const char* RESIZE = "resize";
};
struct Keys {
    static constexpr uint32_t BACK = 16777238;
    static constexpr uint32_t MENU = 16777234;
};

struct RuntimeOptions {
    bool headless = true;
    bool virtualClock = false;
    // The stage's frames per second: enter-frame, timelines and the GPU clock step at this rate.
    double frameRate = 30;
    int windowWidth = 960;
    int windowHeight = 640;
    Folders folders;
    Settings settings;

    // Takes frameRate from the setting "runtime.frameRate" when there is one; an error text
    // when it is no number above 0 and at most Runtime::MAX_FRAME_RATE.
    std::optional<std::string> takeFrameRateSetting();
};

// The stand-in for the phone runtime: one thread, one loop. A turn polls
// input and I/O, fires due timers and, when a frame is due, runs the frame
// (enter-frame, animation, drawing). One runtime exists at a time.
class Runtime {
public:
    enum class Phase { Input, Io, EnterFrame, Animate, Draw };
    using HookId = uint64_t;
    // Beyond this a frame interval would round to nothing on the microsecond clock.
    static constexpr double MAX_FRAME_RATE = 1000;
    // The longest the real loop sleeps between two looks at its I/O while some is under way.
    static constexpr int64_t IO_POLL_MS = 4;

    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime now alive, or none.
    static Runtime* current();
    // Unique among the runtimes of this process, unlike the address, which a later runtime may reuse.
    uint64_t id() const { return _id; }

    Clock& clock() { return *_clock; }
    VirtualClock* virtualClock() { return _virtual; }
    Timers& timers() { return _timers; }
    // The timers of the connections (heartbeats, silence limits, request and connect time-outs): the loop's
    // timers, or on the real clock after networkOnRealClock().
    Timers& networkTimers() { return _netTimers ? *_netTimers : _timers; }
    // The clock those timers follow.
    Clock& networkClock() { return _netClock ? static_cast<Clock&>(*_netClock) : *_clock; }
    // A virtual-clock run against a real server: the server keeps real time, so the connections' timers
    // follow the real clock however slowly the virtual one moves. Call before any connection starts.
    void networkOnRealClock();
    bool networkRealClock() const { return _netTimers != nullptr; }
    // Dispatches "activate", "deactivate", "keyDown", "exiting" and "resize".
    EventDispatcher& application() { return _application; }
    Settings& settings() { return _options.settings; }
    const Folders& folders() const { return _options.folders; }
    ChannelSdk& channelSdk() { return _channelSdk; }
    bool headless() const { return _options.headless; }
    double frameRate() const { return _options.frameRate; }
    // Changes the rate while running: the next frame falls one new interval after the last
    // one. A rate that is not a positive finite number is refused (logged).
    void setFrameRate(double framesPerSecond);
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }

    // Errors that code run from the loop (a timer, a hook, an input event) does
    // not catch: each is announced once here as an UncaughtErrorEvent, and the loop
    // goes on with what comes next. Unless a listener prevents the default, it is
    // also written to the diagnostics.
    EventDispatcher& uncaughtErrorEvents() { return _uncaughtErrors; }
    // Announces one such error (for code that catches at its own level, such as a walk over callbacks).
    void reportUncaught(const std::string& message);

    HookId addHook(Phase phase, std::function<void()> fn);
    void removeHook(HookId id);

    // The one way another thread hands work to the loop: safe from any thread while the runtime
    // lives. fn runs on the loop, before the I/O hooks of the next turn, in the order posted; it
    // is due at once (a sleeping loop wakes). What is still posted when the runtime ends is
    // dropped unrun, on the loop's thread.
    void post(std::function<void()> fn);
    // Worker threads for work that must not hold up the loop (made on first use, joined when
    // the runtime ends); see WorkerPool.h.
    WorkerPool& workers();
    // Runs what other threads posted so far, now (a worker pool drained on the loop).
    void runPostedNow() { runPosted(); }

    // One pass of the loop at the clock's present time (with no frame or timer due, a look at
    // input, posted work and I/O only).
    void turn();
    // The real loop: runs until quit, or until the frames or seconds run out. Gives the exit code.
    int run(std::optional<uint64_t> maxFrames = std::nullopt, std::optional<double> maxSeconds = std::nullopt);
    // Virtual clock only: runs, in time order, every turn whose frame or timer falls within the next ms.
    void advance(double ms);

    // Whether the display may dim and sleep while the game runs (windowed only).
    void keepScreenAwake(bool awake);

    // Called by a draw hook whose frame shows nothing new: this frame is not presented.
    void markFrameUnchanged() { _frameUnchanged = true; }

    void quit(int exitCode = 0);
    bool quitRequested() const { return _quit; }
    int exitCode() const { return _exitCode; }
    uint64_t frameCount() const { return _frames; }
    bool isActive() const { return _active; }

    // Turns an SDL event into the application's events (lifecycle, keys, quit);
    // every event also goes to the SDL listeners (the screen takes pointer input so).
    void handleSdlEvent(const SDL_Event& event);
    using SdlListenerId = uint64_t;
    SdlListenerId addSdlListener(std::function<void(const SDL_Event&)> fn);
    void removeSdlListener(SdlListenerId id);

    // The window's size at start (headless: the size of the offscreen picture).
    int windowWidth() const { return _options.windowWidth; }
    int windowHeight() const { return _options.windowHeight; }

private:
    void runFrame();
    void runHooks(Phase phase);
    void runPosted();
    bool hasPosted() const;
    bool hasIoHooks() const;
    // Runs fn; what it throws goes to reportUncaught.
    void shielded(const std::function<void()>& fn);
    void setActive(bool active);
    void dispatchKey(uint32_t keyCode);
    int64_t frameDeadline(uint64_t index) const;
    int64_t nextWake() const;

    RuntimeOptions _options;
    uint64_t _id;
    std::unique_ptr<Clock> _clock;
    VirtualClock* _virtual = nullptr;
    Timers _timers;
    std::unique_ptr<RealClock> _netClock;
    std::unique_ptr<Timers> _netTimers;
    EventDispatcher _application;
    EventDispatcher _uncaughtErrors;
    ChannelSdk _channelSdk;
    struct Hook {
        Phase phase;
        std::function<void()> fn;
    };
    std::map<HookId, Hook> _hooks;  // ids grow, so this is also the order of adding
    HookId _nextHook = 1;
    std::map<SdlListenerId, std::function<void(const SDL_Event&)>> _sdlListeners;
    SdlListenerId _nextSdlListener = 1;
    bool _sdlEvents = false;
    bool _frameUnchanged = false;
    bool _sdlVideo = false;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    uint64_t _frames = 0;
    // Frame n is due at _frameOrigin + (n - _originFrame) intervals.
    int64_t _frameOrigin = 0;
    uint64_t _originFrame = 0;
    bool _quit = false;
    int _exitCode = 0;
    bool _active = true;
    mutable std::mutex _postedLock;
    std::vector<std::function<void()>> _posted;  // guarded by _postedLock
    uint32_t _wakeEvent = 0;                     // the SDL event a post wakes the loop with
    std::unique_ptr<WorkerPool> _workers;
};

// Milliseconds since the Unix epoch by the runtime's wall clock (virtual in tests), or by the
// system's when no runtime is alive (tools, static set-up).
int64_t wallClockMillis();

}  // namespace zentrove::platform
