#pragma once
#include "platform/EventDispatcher.h"

namespace zentrove {

// The classic dispatcher with one-shot listeners (addOnceListener), the base
// of animation controllers whose callers wait once for an end event.
class QCpuEventDispatcher : public platform::EventDispatcher {
public:
    using platform::EventDispatcher::addOnceListener;
};

}  // namespace zentrove
