#pragma once
#include "platform/UncaughtErrorEvent.h"

namespace zentrove::platform::classic {

using platform::UncaughtErrorEvent;

}  // namespace zentrove::platform::classic
