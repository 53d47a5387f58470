#include "game/module/roleInit/RoleInitFlow.h"

#include "engine/utils/CToolLog.h"

namespace zentrove {

void RoleInitFlow::analytics(const std::string& event) { CToolLog::o().info("[analytics] " + event); }

}  // namespace zentrove
