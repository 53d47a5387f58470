/*
 * Shows the earth hit as three copies of one clip on the target card, each with its own offset and
 * stretch from a table.
 */
#include "game/ui/battle/gpu/cardeffect/SHitEffectTu.h"

#include "game/ui/battle/BattleCardView.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

namespace {
struct Rock {
    double x, y, scaleX, scaleY;
};
constexpr Rock ROCKS[] = {
    {16.5, -310.75, 1, 1.767242}, {-20, -128.55, 0.642365, 1.135193}, {93, -194, 0.770844, 1.362244}};
}  // namespace

void SHitEffectTu::_showEffect() {
    auto t = target();
    bool first = true;
    for (const Rock& r : ROCKS) {
        // The first rock's end breaks the card.
        std::function<void()> then;
        // One copy carries the callback, so the card is not broken three times.
        if (first) then = [this] { bombCard(); };
        first = false;
        auto clip = _showCpuEffect(t.get(), "battle.skill_hitcard_tu", then, r.x, r.y);
        // A copy that could not be made is skipped and the others still show.
        if (!clip) continue;
        clip->setScaleX(r.scaleX);
        clip->setScaleY(r.scaleY);
    }
}

}  // namespace zentrove
