#pragma once
#include <optional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

// Skill sounds by animation id, from table "skillanim" (read on the first
// call and kept for the run).
class BattleManager {
public:
    // The sound of the row whose animid equals id (a number or a numeric text); none when there is no row.
    static std::optional<std::string> getSkillSoundName(const Json& id);
    // Forgets the kept table; for a fresh start in tests.
    static void reset();
};

}  // namespace zentrove
