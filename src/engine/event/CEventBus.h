#pragma once
#include <string>

#include "platform/EventDispatcher.h"

namespace zentrove {

// The one application-wide event bus. Listeners of a name run in order of
// registration; adding one twice keeps one registration. As on every
// dispatcher of the runtime, a listener added while an event is delivered
// first hears the next one, and one removed meanwhile still hears this one.
class CEventBus : public platform::EventDispatcher {
public:
    static CEventBus& sharedBus();
    // Drops the bus with all its listeners; for a fresh start in tests.
    static void destroySharedBus();

    // Removes every listener of the type when it has some; an empty type removes nothing.
    void removeEventListeners(const std::string& type = "");
};

}  // namespace zentrove
