/*
 * Fixes the layer's art, position and speed, with zero limits.
 */
#include "game/ui/mainScene/bg/BgMount.h"

namespace zentrove {

BgMount::BgMount() : BgItem("spr_ms_bgMounce", 0, 0, SPEED) {
    setName("BgMount");
    setX(X);
    setY(Y);
}

}  // namespace zentrove
