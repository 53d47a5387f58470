/*
 * Detaching forgets the hook id in every case, so repeating it does nothing.
 */
#include "platform/net/IoPhaseHook.h"

namespace zentrove::platform {

void IoPhaseHook::detach() {
    if (_runtime && _hook && Runtime::current() == _runtime) _runtime->removeHook(_hook);
    _hook = 0;
}

}  // namespace zentrove::platform
