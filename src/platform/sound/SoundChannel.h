#pragma once
#include <memory>

#include "platform/EventDispatcher.h"
#include "platform/props/PropertyObject.h"

namespace zentrove::platform::sound {

class Sound;

// One playing sound. Dispatches "soundComplete" once when its last pass ends
// (never after stop()). "volume" is a property, so tweens can fade it.
class SoundChannel : public EventDispatcher, public PropertyObject {
public:
    static inline const std::string SOUND_COMPLETE = "soundComplete";

    ~SoundChannel() override;

    // Milliseconds into the sound (within the current pass), frozen once stopped or complete.
    double position() const;
    double volume() const;
    void setVolume(double volume);
    void stop();
    bool playing() const;
    // The backends report the end of the last pass here: the channel stops and
    // dispatches "soundComplete". Does nothing once stopped or complete.
    void finish();

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

    struct Impl;
    Impl& impl() const { return *_impl; }
    explicit SoundChannel(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace zentrove::platform::sound
