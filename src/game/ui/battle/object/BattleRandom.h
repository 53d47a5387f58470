#pragma once
#include <functional>

namespace zentrove {

// The one source of chance of the battle (automatic play, background rows,
// tips); tests put a seeded or scripted source in.
class BattleRandom {
public:
    // A number in [0, 1).
    static double next();
    // Replaces the source; an empty function puts the default back.
    static void setSource(std::function<double()> source);
    static void reset() { setSource(nullptr); }

private:
    static inline std::function<double()> _source;
};

}  // namespace zentrove
