#pragma once
#include <string>
#include <vector>

namespace zentrove::platform::sound {

// Where sounds go: SDL2_mixer (the "dummy" audio driver when headless) or the
// null backend of the tests, which plays nothing but keeps time on the
// runtime's clock and records every play.
class SoundSystem {
public:
    enum class Backend { Mixer, Null };

    // Opens the backend; the mixer falls back to Null (logged) when no audio
    // device opens. Called once by whoever makes the runtime.
    static void open(Backend backend);
    static void close();
    static Backend backend();
};

}  // namespace zentrove::platform::sound
