#pragma once

namespace zentrove {

// What the platform-service classes keep for the run (device type, shared
// extension contexts, the notification switch), dropped for a fresh start in tests.
class PlatformServices {
public:
    static void reset();
};

}  // namespace zentrove
