/*
 * Turns both calls into info lines in the log, the event behind an [analytics] tag.
 */
#include "game/module/roleInit/RoleInitFlow.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

void RoleInitFlow::analytics(const std::string& event) { CToolLog::o().info("[analytics] " + event); }

void RoleInitFlow::returnToLogin() { CToolLog::o().info("[RoleInitFlow] back to the login screen"); }

}  // namespace zentrove
