#pragma once
#include <string>
#include <vector>

namespace zentrove::platform::sound {

// Where sounds go: SDL2_mixer (the "dummy" audio driver when headless) or the
// null backend of the tests, which plays nothing but keeps time on the
// runtime's clock.
class SoundSystem {
public:
    enum class Backend { Mixer, Null };

    // Opens the backend; the mixer falls back to Null (logged) when no audio
    // device opens. Called once by whoever makes the runtime.
    // Opening again first closes what is open. Either backend has 32
    // channels; a play with none free gives none.
    static void open(Backend backend);
    // Stops every channel without a report and closes the device.
    static void close();
    static Backend backend();
    // Channels that play now.
    static int playingChannels();
};

}  // namespace zentrove::platform::sound
