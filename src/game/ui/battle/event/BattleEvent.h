#pragma once

namespace zentrove {

// Event names of the operation playback.
struct BattleEvent {
    // A view finished one animation step.
    static constexpr const char* One_Anim_End = "battle_skill_step_end";
    // An operation list finished (or was ended early).
    static constexpr const char* All_Skill_End = "battle_all_skill_end";
};

}  // namespace zentrove
