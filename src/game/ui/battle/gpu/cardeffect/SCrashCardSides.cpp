/*
 * Gives each side of the crash its mirrored tilts, strike height and big shake, while the tween
 * run shared through the base does the moving.
 */
#include "game/ui/battle/gpu/cardeffect/SCrashCardMine.h"
#include "game/ui/battle/gpu/cardeffect/SCrashCardOppo.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritMine.h"
#include "game/ui/battle/gpu/shakeScreen/SShakeScreenCritOppo.h"

namespace zentrove {

void SCrashCardMine::_showEffect() {
    // The z tilt depends on where the strike point lies: to the right of the card it is -7 degrees
    // here and +7 for the opponent's card.
    runTweens({.tiltX = TILT_X_DEGREES,
               .tiltZ = strikesRight() ? -TILT_Z_DEGREES : TILT_Z_DEGREES,
               .dipY = 0,
               .strikeY = STRIKE_Y});
}

// My card strikes the opponent: their panel is torn.
void SCrashCardMine::startBigShake() { std::make_shared<SShakeScreenCritMine>(_battleView.get())->showEffect(); }

void SCrashCardOppo::_showEffect() {
    runTweens({.tiltX = -TILT_X_DEGREES,
               .tiltZ = strikesRight() ? TILT_Z_DEGREES : -TILT_Z_DEGREES,
               .dipY = DIP_Y,
               .strikeY = STRIKE_Y});
}

void SCrashCardOppo::startBigShake() { std::make_shared<SShakeScreenCritOppo>(_battleView.get())->showEffect(); }

}  // namespace zentrove
