/*
 * Holds one process-wide flag, false until setSwitched changes it.
 */
#include "game/module/lengjing/LengJingFocus.h"

namespace zentrove {

namespace {
bool g_switched = false;
}

void LengJingFocus::setSwitched(bool on) { g_switched = on; }
bool LengJingFocus::switched() { return g_switched; }

}  // namespace zentrove
