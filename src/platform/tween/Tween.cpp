/*
 * Turns elapsed time into property values for one weakly held object: advanceTime adds the frame's
 * seconds, ratio makes them a share of the pass, easedAt bends and perhaps mirrors that share, and
 * applyShare writes the result. The first frame past the delay runs the start hook and onStart,
 * and then reads the start values. The tween needs a shared_ptr owner to stay alive through its
 * own callbacks.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zentrove::platform {

namespace {
// Frame times summed in floating point miss a duration by a rounding step;
// closer than this counts as there.
constexpr double kTimeSlack = 1e-9;
}  // namespace

Tween::Tween(std::weak_ptr<PropertyObject> target, double seconds, EaseFn ease)
    : _target(std::move(target)),
      _duration(std::isfinite(seconds) && seconds > 0 ? seconds : 0),
      _ease(ease ? std::move(ease) : EaseFn(Ease::linear)) {}

Tween& Tween::animate(std::string property, double end) {
    if (!std::isfinite(end)) return *this;  // a bad number (from data) must not spread into the target
    // One entry per name: a second call replaces the first, together with a start value given by
    // animateFromTo.
    removeProperty(property);
    _props.push_back(Prop{std::move(property), end, 0, false, false});
    return *this;
}

Tween& Tween::animateFromTo(std::string property, double start, double end) {
    if (!std::isfinite(start) || !std::isfinite(end)) return *this;
    removeProperty(property);
    _props.push_back(Prop{std::move(property), end, start, true, true});
    return *this;
}

Tween& Tween::apply(const TweenVars& vars) {
    for (const auto& [name, end] : vars.props) animate(name, end);
    // An empty ease keeps the one already set, whereas the callbacks, delay and repeat settings
    // are overwritten even by defaults.
    if (vars.ease) _ease = vars.ease;
    setDelay(vars.delay);
    _onStart = vars.onStart;
    _onUpdate = vars.onUpdate;
    _onRepeat = vars.onRepeat;
    _onComplete = vars.onComplete;
    setRepeatCount(vars.repeatCount);
    _reverse = vars.reverse;
    setRepeatDelay(vars.repeatDelay);
    return *this;
}

Tween& Tween::setEase(EaseFn ease) {
    _ease = ease ? std::move(ease) : EaseFn(Ease::linear);
    return *this;
}
Tween& Tween::setDelay(double seconds) {
    // A negative delay is kept and starts the tween part-way: with -0.5 and a duration of 1, a
    // first frame of 0.1 s gives a ratio of 0.6.
    _delay = std::isfinite(seconds) ? seconds : 0;
    return *this;
}
Tween& Tween::setRepeatCount(int count) {
    _repeatCount = std::max(0, count);
    return *this;
}
Tween& Tween::setReverse(bool reverse) {
    _reverse = reverse;
    return *this;
}
Tween& Tween::setRepeatDelay(double seconds) {
    _repeatDelay = std::isfinite(seconds) ? seconds : 0;
    return *this;
}
Tween& Tween::setStep(Step step) {
    _step = std::move(step);
    return *this;
}
Tween& Tween::onStart(Callback fn) {
    _onStart = std::move(fn);
    return *this;
}
Tween& Tween::onUpdate(Callback fn) {
    _onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::onRepeat(Callback fn) {
    _onRepeat = std::move(fn);
    return *this;
}
Tween& Tween::onComplete(Callback fn) {
    _onComplete = std::move(fn);
    return *this;
}
Tween& Tween::setStartHook(std::function<void(Tween&)> hook) {
    _startHook = std::move(hook);
    return *this;
}

void Tween::kill() { _over = true; }

void Tween::reset() {
    _elapsed = 0;
    _cycle = 0;
    _started = false;
    _over = false;
    for (auto& p : _props) p.ready = p.fixedStart;
}

bool Tween::removeProperty(std::string_view property) {
    auto it = std::find_if(_props.begin(), _props.end(), [&](const Prop& p) { return p.name == property; });
    if (it == _props.end()) return false;
    _props.erase(it);
    return true;
}

bool Tween::animates(std::string_view property) const {
    return std::any_of(_props.begin(), _props.end(), [&](const Prop& p) { return p.name == property; });
}

std::vector<std::string> Tween::properties() const {
    std::vector<std::string> out;
    out.reserve(_props.size());
    for (const auto& p : _props) out.push_back(p.name);
    return out;
}

std::optional<double> Tween::endValue(std::string_view property) const {
    for (const auto& p : _props) {
        if (p.name == property) return p.end;
    }
    return std::nullopt;
}

bool Tween::isTargeting(const PropertyObject* object) const {
    if (!object) return false;
    auto t = _target.lock();
    return t.get() == object;
}

double Tween::ratio() const {
    const double passDelay = _cycle == 0 ? _delay : _repeatDelay;
    const double t = _elapsed - passDelay;
    // A zero-length tween counts as done once started, even at t = 0; otherwise it would need
    // another frame to end.
    if (t <= 0) return _started && _duration == 0 ? 1 : 0;
    // Ten frames of 0.1 s add up to 0.9999999999999999; the slack lets that finish a 1 s pass
    // instead of costing another frame.
    if (_duration <= 0 || t >= _duration - kTimeSlack) return 1;
    return t / _duration;
}

double Tween::progress() const { return easedAt(ratio()); }

// Cycles count from 0, so the odd ones run backwards: a linear ratio of 0.25 on cycle 1 gives
// 0.75, and two passes with reverse end at the start values.
double Tween::easedAt(double ratio) const {
    const bool backwards = _reverse && _cycle % 2 == 1;
    // The ends are exact, whatever rounding the curve has there.
    if (ratio >= 1) return backwards ? 0 : 1;
    if (ratio <= 0) return backwards ? 1 : 0;
    return backwards ? _ease(1 - ratio) : _ease(ratio);
}

void Tween::start(PropertyObject& target) {
    for (auto& p : _props) {
        if (p.ready) continue;
        if (auto v = target.getNumber(p.name)) {
            p.start = *v;
        } else {
            // No such number: nothing to move; it stays where it is.
            p.start = p.end;
        }
        p.ready = true;
    }
}

void Tween::applyShare(PropertyObject& target, double eased) {
    // By index: a setter may reach back into this tween.
    for (std::size_t i = 0; i < _props.size(); ++i) {
        // A copy, since the setter below may remove entries or make the vector reallocate.
        const Prop p = _props[i];
        double value;
        // Start plus difference can miss the end by rounding (1e16 to 1 would land on 0), so both
        // ends are taken as stored. In between, 10 to 20 at 0.25 gives 12.5.
        if (eased == 1) {
            value = p.end;
        } else if (eased == 0) {
            value = p.start;
        } else {
            value = p.start + (p.end - p.start) * eased;
        }
        if (target.hasProperty(p.name)) target.setNumber(p.name, value);
    }
    if (_step) _step(target, eased);
}

void Tween::advanceTime(double seconds) {
    if (_over) return;
    auto target = _target.lock();
    if (!target) {
        _over = true;
        return;
    }
    // Held while calling back: a callback may drop the last other owner.
    auto self = weak_from_this().lock();
    if (!(seconds > 0)) seconds = 0;
    _elapsed += seconds;

    const double passDelay = _cycle == 0 ? _delay : _repeatDelay;
    if (_elapsed - passDelay < -kTimeSlack) return;

    if (!_started) {
        _started = true;
        if (_startHook) {
            // Called through a copy: the callback may set another one, which would destroy the
            // function while it runs. The callbacks below are copied for the same reason.
            auto hook = _startHook;
            hook(*this);
            if (_over) return;
        }
        if (_onStart) {
            auto fn = _onStart;
            fn();
            if (_over) return;
        }
        // Read after onStart, which may have placed the target, and once per run: later passes
        // reuse these values.
        start(*target);
    }

    const double r = ratio();
    applyShare(*target, easedAt(r));
    if (_onUpdate) {
        auto fn = _onUpdate;
        fn();
        if (_over) return;
    }
    if (r < 1) return;

    // With a count of 3, cycles 0 and 1 go on and cycle 2 falls through to the end.
    if (_repeatCount == 0 || _cycle + 1 < _repeatCount) {
        ++_cycle;
        _elapsed = 0;
        if (_onRepeat) {
            auto fn = _onRepeat;
            fn();
        }
        return;
    }
    // Set before the callback, so that it sees a complete tween and may call reset(); the juggler
    // checks afterwards and then keeps it playing.
    _over = true;
    if (_onComplete) {
        auto fn = _onComplete;
        fn();
    }
}

}  // namespace zentrove::platform
