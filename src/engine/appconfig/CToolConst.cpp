/*
 * Turns the ZENTROVE_DEBUG_BUILD macro into a constant that the single instance, made on first
 * use, keeps as its flag.
 */
#include "engine/appconfig/CToolConst.h"

namespace zentrove {

namespace {
#ifdef ZENTROVE_DEBUG_BUILD
constexpr bool kDebugBuild = true;
#else
constexpr bool kDebugBuild = false;
#endif
}  // namespace

CToolConst::CToolConst() : IS_DEBUG(kDebugBuild) {}

CToolConst& CToolConst::o() {
    static CToolConst instance;
    return instance;
}

}  // namespace zentrove
