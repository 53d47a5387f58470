#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/props/PropertyObject.h"
#include "platform/tween/Animatable.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenVars.h"

namespace zentrove::platform {

// Moves numeric properties of one object, reached by name, from where they
// stand when the tween starts (after its delay) to their end values.
//
// The target is held weakly: once it is gone the tween ends without calling
// back. Per frame: the start (onStart, then start values read), the property
// updates, then onUpdate, then onRepeat or onComplete. Any callback may kill
// this or other tweens, or start new ones.
//
// Make tweens with std::make_shared (or through a juggler or the tween
// library): a tween keeps itself alive while it calls back.
class Tween : public Animatable, public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;
    // A per-frame step of one's own (throws, paths): gets the target and the
    // eased share of this frame, after the named properties are set.
    using Step = std::function<void(PropertyObject& target, double eased)>;

    Tween(std::weak_ptr<PropertyObject> target, double seconds, EaseFn ease = Ease::linear);

    // Adds a property to move to `end`, starting from its value at the start.
    // A property the target lacks or cannot set is left alone; a value that is
    // not a finite number is ignored.
    Tween& animate(std::string property, double end);
    // Adds a property to move from `start` to `end`, whatever it holds at the start.
    Tween& animateFromTo(std::string property, double start, double end);
    // Takes properties, ease (when given), delay, callbacks and repeats from vars.
    Tween& apply(const TweenVars& vars);

    Tween& setEase(EaseFn ease);
    Tween& setDelay(double seconds);
    Tween& setRepeatCount(int count);
    Tween& setReverse(bool reverse);
    Tween& setRepeatDelay(double seconds);
    Tween& setStep(Step step);
    Tween& onStart(Callback fn);
    Tween& onUpdate(Callback fn);
    Tween& onRepeat(Callback fn);
    Tween& onComplete(Callback fn);
    // For the library that owns the tween (its take-over rule): runs as the
    // tween starts, before onStart.
    Tween& setStartHook(std::function<void(Tween&)> hook);

    void advanceTime(double seconds) override;
    // Over: completed, killed, or its target gone.
    bool isComplete() const override { return _over; }

    // Ends the tween where it stands, without callbacks.
    void kill();
    // Back to before its delay with the same properties; start values that
    // were read from the target are read again when it starts.
    void reset();

    // Stops moving this property (another tween took it over). False when it did not move it.
    bool removeProperty(std::string_view property);
    bool animates(std::string_view property) const;
    std::vector<std::string> properties() const;
    std::optional<double> endValue(std::string_view property) const;

    std::shared_ptr<PropertyObject> target() const { return _target.lock(); }
    // Whether this tween moves that object (false once the object is gone).
    bool isTargeting(const PropertyObject* object) const;

    double duration() const { return _duration; }
    double delay() const { return _delay; }
    // Time into the current pass (negative while waiting for the delay).
    double currentTime() const { return _elapsed - _delay; }
    // Elapsed share of the current pass, 0 to 1.
    double ratio() const;
    // The eased share: how far the properties are along (may overshoot with back or elastic).
    double progress() const;
    bool isStarted() const { return _started; }
    int currentCycle() const { return _cycle; }
    int repeatCount() const { return _repeatCount; }

private:
    struct Prop {
        std::string name;
        double end = 0;
        double start = 0;
        bool fixedStart = false;  // given, not read from the target
        bool ready = false;       // start known for this run
    };

    void start(PropertyObject& target);
    void applyShare(PropertyObject& target, double eased);
    double easedAt(double ratio) const;

    std::weak_ptr<PropertyObject> _target;
    double _duration;
    EaseFn _ease;
    double _delay = 0;
    int _repeatCount = 1;
    bool _reverse = false;
    double _repeatDelay = 0;
    std::vector<Prop> _props;
    Step _step;
    Callback _onStart, _onUpdate, _onRepeat, _onComplete;
    std::function<void(Tween&)> _startHook;

    double _elapsed = 0;  // since the start of this pass, its delay included
    int _cycle = 0;
    bool _started = false;
    bool _over = false;
};

}  // namespace zentrove::platform
