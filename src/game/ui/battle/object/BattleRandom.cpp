#include "game/ui/battle/object/BattleRandom.h"

#include <cmath>
#include <random>

namespace zentrove {

double BattleRandom::next() {
    double v;
    if (_source) {
        v = _source();
    } else {
        static std::mt19937_64 engine{std::random_device{}()};
        v = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
    }
    // A source out of range must not make an index out of range.
    if (!(v >= 0.0)) v = 0.0;
    if (v >= 1.0) v = std::nextafter(1.0, 0.0);
    return v;
}

void BattleRandom::setSource(std::function<double()> source) { _source = std::move(source); }

}  // namespace zentrove
