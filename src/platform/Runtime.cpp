/*
 * Drives a single-threaded loop: run() or advance() finds the next due time with nextWake(),
 * sleeps or moves the virtual clock up to it, and calls turn(), which handles input, posted work,
 * I/O, timers and at most one frame. Other threads hand work in through post(), whose queue is
 * guarded by _postedLock. Frame times are worked out from an origin and a frame index, and both a
 * rate change and a stall are handled by moving that origin. Hooks, posted functions and SDL
 * events run shielded, so what they throw goes to reportUncaught() and the loop carries on.
 */
#include "platform/Runtime.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/Diagnostics.h"
#include "platform/ScratchVector.h"
#include "platform/UncaughtErrorEvent.h"
#include "platform/WorkerPool.h"

namespace zentrove::platform {

namespace {
Runtime* g_current = nullptr;
// Starts at 1, so the 0 an OwnedTimers begins with matches no runtime.
uint64_t g_nextRuntimeId = 1;

// NaN fails the first comparison. The upper bound keeps a frame interval at 1000 microseconds or
// more.
bool validFrameRate(double r) { return r > 0 && r <= Runtime::MAX_FRAME_RATE && std::isfinite(r); }

// A variable that is set but empty counts as no display.
bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}
}  // namespace

std::optional<std::string> RuntimeOptions::takeFrameRateSetting() {
    if (!settings.has("runtime.frameRate")) return std::nullopt;
    const Json& value = settings.values()["runtime.frameRate"];
    // The type is checked before the value is read as a double, so a string such as "30" is
    // refused with the error text. On refusal frameRate keeps its earlier value.
    if (!value.is_number() || !validFrameRate(value.get<double>()))
        return "the frame rate (runtime.frameRate) must be a number above 0 and at most 1000, not " + value.dump();
    frameRate = value.get<double>();
    return std::nullopt;
}

Runtime* Runtime::current() { return g_current; }

int64_t wallClockMillis() {
    if (g_current) return g_current->clock().wallMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Members are built in the order the header declares them: _timers takes the clock, and
// _channelSdk takes the settings and the timers, so those declarations must stay in that order.
Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)),
      _id(g_nextRuntimeId++),
      _clock(_options.virtualClock ? std::unique_ptr<Clock>(std::make_unique<VirtualClock>())
                                   : std::unique_ptr<Clock>(std::make_unique<RealClock>())),
      _timers(*_clock),
      _channelSdk(_options.settings, &_timers) {
    // The cast holds because the same option chose the clock's type above.
    if (_options.virtualClock) _virtual = static_cast<VirtualClock*>(_clock.get());
    _timers.setErrorHandler([this](const std::string& message) { reportUncaught(message); });
    // Options may be filled in without takeFrameRateSetting(), so the rate is checked here too:
    // frameDeadline() divides by it.
    if (!validFrameRate(_options.frameRate)) {
        notice("frame rate " + std::to_string(_options.frameRate) + " refused: running at 30");
        _options.frameRate = 30;
    }
    if (g_current) notice("a second runtime replaces the one still alive");
    g_current = this;

    if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) {
        _sdlEvents = true;
        _wakeEvent = SDL_RegisterEvents(1);
        // SDL gives this value when it has no event numbers left. With 0, post() only queues and
        // pushes no event.
        if (_wakeEvent == static_cast<uint32_t>(-1)) _wakeEvent = 0;
    } else {
        notice(std::string("SDL events unavailable: ") + SDL_GetError());
    }
    if (!_options.headless && !displayAvailable()) {
        notice("no display found: running headless");
        _options.headless = true;
    }
    if (!_options.headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            _sdlVideo = true;
            _window = SDL_CreateWindow("Zentrove", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.windowWidth,
                                       _options.windowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (_window) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_PRESENTVSYNC);
            // Falls back to software drawing when no renderer synchronised to the display can be
            // had.
            if (_window && !_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
        // A window without a renderer is no use either: whichever was made is taken down, and the
        // run goes on headless.
        if (!_window || !_renderer) {
            notice(std::string("cannot open a window (") + SDL_GetError() + "): running headless");
            if (_renderer) SDL_DestroyRenderer(_renderer);
            if (_window) SDL_DestroyWindow(_window);
            _renderer = nullptr;
            _window = nullptr;
            _options.headless = true;
        }
    }
    // Taken last, so the time spent opening the window does not count. Frame 0 is due at this very
    // moment.
    _frameOrigin = _clock->nowMicros();
}

Runtime::~Runtime() {
    // Workers first: none may post once the loop is gone.
    _workers.reset();
    {
        // Declared before the lock, so it is destroyed after the lock is released: what the
        // dropped functions hold may then run destructors without the mutex being held.
        std::vector<std::function<void()>> dropped;
        std::lock_guard lock(_postedLock);
        dropped.swap(_posted);
    }
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (_sdlEvents) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // Also lets SDL close what it opened on the side (the D-Bus connection of a windowed run).
    if (SDL_WasInit(0) == 0) SDL_Quit();
    // A second runtime may have taken the place meanwhile; it must stay current.
    if (g_current == this) g_current = nullptr;
}

Runtime::HookId Runtime::addHook(Phase phase, std::function<void()> fn) {
    HookId id = _nextHook++;
    _hooks.emplace(id, Hook{phase, std::move(fn)});
    return id;
}

void Runtime::removeHook(HookId id) { _hooks.erase(id); }

void Runtime::post(std::function<void()> fn) {
    if (!fn) return;
    {
        std::lock_guard lock(_postedLock);
        _posted.push_back(std::move(fn));
    }
    // The event goes out after the function is queued, so a loop woken by it finds the work. It
    // only ends the sleep and carries nothing; if the push fails, the function still runs in the
    // next turn.
    if (_wakeEvent) {
        SDL_Event e{};
        e.type = _wakeEvent;
        SDL_PushEvent(&e);
    }
}

bool Runtime::hasIoHooks() const {
    for (const auto& [id, hook] : _hooks)
        if (hook.phase == Phase::Io) return true;
    return false;
}

bool Runtime::hasPosted() const {
    std::lock_guard lock(_postedLock);
    return !_posted.empty();
}

void Runtime::runPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(_postedLock);
        // Swapped out so the functions run without the lock: one that posts again does not
        // deadlock, and what it posts waits for the next call instead of lengthening this one.
        batch.swap(_posted);
    }
    for (auto& fn : batch) shielded(fn);
}

WorkerPool& Runtime::workers() {
    if (!_workers) _workers = std::make_unique<WorkerPool>(*this);
    return *_workers;
}

void Runtime::runHooks(Phase phase) {
    // Ids first: a hook may add or remove hooks, and a removed one must not run.
    ScratchVector<HookId> ids;
    for (const auto& [id, hook] : _hooks) {
        if (hook.phase == phase) ids->push_back(id);
    }
    // A hook added for this phase during the walk is not in ids and waits until the phase runs
    // again.
    for (HookId id : *ids) {
        auto it = _hooks.find(id);
        if (it == _hooks.end()) continue;
        auto fn = it->second.fn;  // the hook may remove itself while it runs
        shielded(fn);
    }
}

void Runtime::shielded(const std::function<void()>& fn) {
    runCaught(fn, [this](const std::string& message) { reportUncaught(message); });
}

void Runtime::reportUncaught(const std::string& message) {
    UncaughtErrorEvent e(message);
    try {
        _uncaughtErrors.dispatchEvent(e);
    } catch (const std::exception& again) {
        // The handler failed too: nothing is left to hand it to.
        notice(std::string("uncaught error in the uncaught-error handler: ") + again.what());
    } catch (...) {
        notice("uncaught error in the uncaught-error handler");
    }
    // Reached after a failing handler as well, so the first error is still written unless a
    // listener prevented it.
    if (!e.isDefaultPrevented()) notice("uncaught error: " + message);
}

// Counting from the origin keeps rounding from adding up: at 30 frames a second from 0, frames 1,
// 2 and 3 are due at 33333, 66667 and 100000 microseconds. The subtraction is done in doubles
// because index may lie one below _originFrame, when setFrameRate() asks for the last frame after
// an earlier change; unsigned numbers would wrap.
int64_t Runtime::frameDeadline(uint64_t index) const {
    const double since = static_cast<double>(index) - static_cast<double>(_originFrame);
    return _frameOrigin + static_cast<int64_t>(std::llround(since * 1e6 / _options.frameRate));
}

void Runtime::setFrameRate(double framesPerSecond) {
    if (!validFrameRate(framesPerSecond)) {
        notice("frame rate " + std::to_string(framesPerSecond) + " refused");
        return;
    }
    if (framesPerSecond == _options.frameRate) return;
    // No frame has run yet, so there is no last one to count from, and _frames - 1 would wrap.
    if (_frames == 0) {
        _options.frameRate = framesPerSecond;  // the first frame stays due when it was
        return;
    }
    // The next frame falls one new interval after the last one.
    const int64_t last = frameDeadline(_frames - 1);
    // The last deadline has to be read before this line, while the old rate still applies. For
    // example, with the last frame due at 100000 microseconds, a change from 30 to 60 makes the
    // next one due at 116667.
    _options.frameRate = framesPerSecond;
    _frameOrigin = last + static_cast<int64_t>(std::llround(1e6 / framesPerSecond));
    _originFrame = _frames;
}

// Posted work is due now, whatever the frame and timers say. The deadlines of _netTimers follow
// the real clock and cannot be compared with this one, so they take no part.
int64_t Runtime::nextWake() const {
    if (hasPosted()) return _clock->nowMicros();
    int64_t wake = frameDeadline(_frames);
    if (auto t = _timers.nextDeadline(); t && *t < wake) wake = *t;
    return wake;
}

void Runtime::turn() {
    if (_sdlEvents) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) shielded([&] { handleSdlEvent(e); });
    }
    runHooks(Phase::Input);
    runPosted();
    runHooks(Phase::Io);
    // Timers go before the frame, so one due at the same instant has already fired when the
    // enter-frame hooks run.
    _timers.fireDue();
    if (_netTimers) _netTimers->fireDue();
    if (_clock->nowMicros() >= frameDeadline(_frames)) runFrame();
}

void Runtime::runFrame() {
    // Counted before the hooks, so _frames names the next frame while they run. A setFrameRate()
    // call from a hook relies on that.
    ++_frames;
    // After a stall, carry on from now rather than running the missed frames.
    const int64_t now = _clock->nowMicros();
    if (frameDeadline(_frames) <= now) {
        const auto interval = static_cast<int64_t>(std::llround(1e6 / _options.frameRate));
        // Puts the next frame one interval from now. With origin 0 at 30 frames a second, frame 3,
        // due at 100000, may run only at 500000: frame 4 was due at 133333, so the origin moves by
        // 400000 and frame 4 falls at 533333.
        _frameOrigin += now - frameDeadline(_frames) + interval;
    }
    runHooks(Phase::EnterFrame);
    runHooks(Phase::Animate);
    if (_renderer) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    // Cleared just before the draw hooks, so a mark lasts for one frame and one set in an earlier
    // phase does not count.
    _frameUnchanged = false;
    runHooks(Phase::Draw);
    // A frame that shows nothing new leaves the last one on the screen.
    if (_renderer && !_frameUnchanged) SDL_RenderPresent(_renderer);
}

int Runtime::run(std::optional<uint64_t> maxFrames, std::optional<double> maxSeconds) {
    const int64_t start = _clock->nowMicros();
    const uint64_t startFrames = _frames;
    while (!_quit) {
        // Both limits count from this call and are checked before each turn, so a limit of 0 runs
        // no turn at all.
        if (maxFrames && _frames - startFrames >= *maxFrames) break;
        if (maxSeconds && _clock->nowMicros() - start >= static_cast<int64_t>(*maxSeconds * 1e6)) break;
        if (_virtual) {
            // A virtual clock never moves by itself: jump to what is due next.
            int64_t wake = nextWake();
            // A deadline already past leaves the clock where it is; it must not go backwards.
            if (wake > _virtual->nowMicros()) _virtual->setMicros(wake);
        } else {
            int64_t wait = nextWake() - _clock->nowMicros();
            // With I/O under way, a reply is taken within IO_POLL_MS rather than at the next frame.
            if (hasIoHooks()) wait = std::min<int64_t>(wait, IO_POLL_MS * 1000);
            // Cuts the sleep short at the time limit, which may fall well before the next frame.
            if (maxSeconds)
                wait = std::min<int64_t>(wait, start + static_cast<int64_t>(*maxSeconds * 1e6) - _clock->nowMicros());
            if (wait > 0) {
                if (_sdlEvents) {
                    // The null pointer leaves the event in the queue for turn() to poll. The wait
                    // is cut to whole milliseconds, but at least 1: a remaining 400 microseconds
                    // would otherwise become 0 and the loop would spin. Waking early is harmless,
                    // since turn() checks each deadline itself.
                    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::max<int64_t>(1, wait / 1000)));
                } else {
                    // Without SDL events a post cannot end this sleep; its work waits until the
                    // sleep is over.
                    std::this_thread::sleep_for(std::chrono::microseconds(wait));
                }
            }
        }
        turn();
    }
    return _exitCode;
}

void Runtime::advance(double ms) {
    if (!_virtual) {
        notice("advance() needs the virtual clock");
        return;
    }
    const int64_t target = _virtual->nowMicros() + static_cast<int64_t>(std::llround(ms * 1000.0));
    int sameInstant = 0;
    while (!_quit) {
        // Work off the loop takes no virtual time: its results are in before the clock moves on.
        // Against a real server (the network on the real clock) it runs in real time instead.
        if (_workers && !_netTimers) _workers->waitPosted();
        int64_t wake = nextWake();
        // Something due exactly at the target still runs.
        if (wake > target) break;
        if (wake > _virtual->nowMicros()) {
            _virtual->setMicros(wake);
            // Counts turns in a row during which the clock stood still; any move forward starts
            // the count again.
            sameInstant = 0;
        } else if (++sameInstant > 10000) {
            // Something keeps re-arming a 0 ms timer; let time go on rather than hang.
            notice("timers keep firing at one instant; moving the clock on");
            if (_virtual->nowMicros() >= target) break;
            _virtual->setMicros(std::min(_virtual->nowMicros() + 1000, target));
            sameInstant = 0;
        }
        turn();
    }
    // Covers the stretch after the last thing due, so short steps add up: from 0, a frame due at
    // 33333 microseconds runs in the fourth advance(10). The clock is brought to the target after
    // a quit() too.
    if (_virtual->nowMicros() < target) _virtual->setMicros(target);
}

void Runtime::networkOnRealClock() {
    // On a real-clock run the loop's own timers already keep real time. A second call must keep
    // the first Timers, because networkTimers() hands out references to it.
    if (_netTimers || !_virtual) return;
    _netClock = std::make_unique<RealClock>();
    _netTimers = std::make_unique<Timers>(*_netClock);
}

void Runtime::keepScreenAwake(bool awake) {
    if (!_sdlVideo) return;
    if (awake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Runtime::quit(int exitCode) {
    // Only sets the flag: the turn under way runs to its end, and run() or advance() stops at its
    // next check. The flag is not cleared again, so a later run() returns at once with the latest
    // exit code.
    _quit = true;
    _exitCode = exitCode;
}

void Runtime::setActive(bool active) {
    // Minimising a window can bring both a focus loss and a minimise event; listeners hear of one
    // change only.
    if (active == _active) return;
    _active = active;
    _application.dispatchEventWith(active ? AppEvents::ACTIVATE : AppEvents::DEACTIVATE);
}

void Runtime::dispatchKey(uint32_t keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    bool proceed = _application.dispatchEvent(e);
    // The phone's back key leaves the application unless a listener prevents it.
    if (proceed && keyCode == Keys::BACK) quit(0);
}

Runtime::SdlListenerId Runtime::addSdlListener(std::function<void(const SDL_Event&)> fn) {
    SdlListenerId id = _nextSdlListener++;
    _sdlListeners.emplace(id, std::move(fn));
    return id;
}

void Runtime::removeSdlListener(SdlListenerId id) { _sdlListeners.erase(id); }

void Runtime::handleSdlEvent(const SDL_Event& e) {
    if (!_sdlListeners.empty()) {
        // As in runHooks(), ids are taken first and each function is copied before the call,
        // because a listener may remove itself or others while the event goes round.
        std::vector<SdlListenerId> ids;
        for (const auto& [id, fn] : _sdlListeners) ids.push_back(id);
        for (SdlListenerId id : ids) {
            auto it = _sdlListeners.find(id);
            if (it == _sdlListeners.end()) continue;
            auto fn = it->second;
            fn(e);
        }
    }
    switch (e.type) {
        case SDL_QUIT: {
            Event exiting(AppEvents::EXITING, false, nullptr, true);
            // A listener that prevents the default keeps the application running.
            if (_application.dispatchEvent(exiting)) quit(0);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND: setActive(false); break;
        case SDL_APP_DIDENTERFOREGROUND: setActive(true); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: setActive(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: setActive(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    _application.dispatchEventWith(AppEvents::RESIZE, false,
                                                   {{"width", e.window.data1}, {"height", e.window.data2}});
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            // A key held down sends repeats; only the first press is passed on.
            if (e.key.repeat) break;
            switch (e.key.keysym.sym) {
                // Escape acts as the phone's back key, so on a desktop it leaves the application
                // unless a listener prevents it.
                case SDLK_AC_BACK:
                case SDLK_ESCAPE: dispatchKey(Keys::BACK); break;
                case SDLK_MENU:
                case SDLK_APPLICATION: dispatchKey(Keys::MENU); break;
                // Other keys keep SDL's own key code.
                default: dispatchKey(static_cast<uint32_t>(e.key.keysym.sym)); break;
            }
            break;
        default: break;
    }
}

}  // namespace zentrove::platform
