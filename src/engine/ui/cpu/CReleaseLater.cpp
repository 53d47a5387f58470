/*
 * Holds an object through the capture of an empty zero-delay timer callback; without a current
 * Runtime nothing is kept.
 */
#include "engine/ui/cpu/CReleaseLater.h"

#include "platform/Runtime.h"

namespace zentrove {

void CReleaseLater::hold(std::shared_ptr<const void> object) {
    if (!object) return;
    if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(0, [object] {});
}

}  // namespace zentrove
