#include "game/ui/battle/gpu/cardeffect/SHitEffectFeng.h"

#include "game/ui/battle/BattleCardView.h"

namespace zentrove {

namespace {
struct Gust {
    double dx, dy, delay;  // the end's offset from the target's corner; seconds before it sets off
};
constexpr Gust GUSTS[] = {{49.45, 25.85, 0}, {1.95, 82.85, 1.0 / 15}, {99.45, 66.95, 2.0 / 15}};
}  // namespace

void SHitEffectFeng::_showEffect() {
    auto f = from(), t = target();
    const auto& c = f->cardContainer();
    // From the attacker's classic corner and content offset, at the target's classic corner.
    const Point start{f->x() + (c ? c->x() : 0) + 86.55, f->y() + (c ? c->y() : 0) + 79.55};
    for (const Gust& g : GUSTS) {
        auto gust = _addGpuClip("mc_hitcard_feng", start, 0.582);
        if (!gust) continue;
        _gusts.push_back(gust);
        std::weak_ptr<platform::display::DisplayObject> weak = gust;
        if (g.delay > 0) gust->setVisible(false);
        _tween(gust, 1.0 / 3,
               {.props = {{"x", t->x() + g.dx}, {"y", t->y() + g.dy}, {"scaleX", 0.836}, {"scaleY", 0.836}},
                .delay = g.delay,
                .onStart = [weak] {
                    if (auto o = weak.lock()) o->setVisible(true);
                }});
    }
    _after(11.0 / 30, [this] {
        _showCpuEffect(target().get(), "battle.skill_hitcard_feng", [this] {
            for (auto& gust : _gusts) _removeArt(gust);
            _gusts.clear();
            bombCard();
        });
    });
}

}  // namespace zentrove
