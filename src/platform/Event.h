/*
 * Carries one event through its delivery. The EventDispatcher, a friend, writes the target, the
 * phase and the current dispatcher, while listeners read them and raise the stop flags that the
 * dispatcher checks between calls. Both stop flags are cleared at the start of each dispatch;
 * _defaultPrevented is not.
 */
#pragma once
#include <string>

#include "platform/Json.h"

namespace zentrove::platform {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

// An event of the runtime: a type, flags, an optional data value, and the
// propagation state the dispatcher keeps while delivering it.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, Json data = nullptr, bool cancelable = false)
        : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable), _data(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    bool cancelable() const { return _cancelable; }
    const Json& data() const { return _data; }
    Json& data() { return _data; }

    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }
    EventPhase eventPhase() const { return _phase; }

    // The other listeners of the current dispatcher still run; only the rest of the path is
    // skipped.
    void stopPropagation() { _stopped = true; }
    // Needs both flags: _stoppedNow ends the current listener list, _stopped ends the path.
    void stopImmediatePropagation() { _stopped = _stoppedNow = true; }
    void preventDefault() {
        if (_cancelable) _defaultPrevented = true;
    }
    bool isDefaultPrevented() const { return _defaultPrevented; }

    template <class T>
    T* as() {
        // Null when the event is not a T.
        return dynamic_cast<T*>(this);
    }

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    bool _cancelable;
    Json _data;
    // Not owned. The target stays set after delivery, whereas _currentTarget goes back to null.
    EventDispatcher* _target = nullptr;
    EventDispatcher* _currentTarget = nullptr;
    EventPhase _phase = EventPhase::None;
    bool _stopped = false;
    bool _stoppedNow = false;
    bool _defaultPrevented = false;
};

// Key presses of the application (the runtime's key codes).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    // Key events do not bubble and carry no data, but can be cancelled.
    KeyboardEvent(std::string type, uint32_t keyCode)
        : Event(std::move(type), false, nullptr, true), _keyCode(keyCode) {}
    uint32_t keyCode() const { return _keyCode; }

private:
    uint32_t _keyCode;
};

}  // namespace zentrove::platform
