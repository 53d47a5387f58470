/*
 * Tests the debug flag at run time, so callers evaluate expression and message in every build.
 */
#include "engine/appconfig/CToolAssert.h"

#include "engine/appconfig/CToolConst.h"

namespace zentrove {

void CToolAssert::Assert(bool expression, const std::string& message) {
    if (CToolConst::o().IS_DEBUG && !expression) throw CAssertionError(message);
}

}  // namespace zentrove
