/*
 * Easing curves that map the share of time passed, 0 to 1, to the share of change made, also from
 * 0 to 1. The back and elastic curves leave that range on the way. Shared helpers carry the back
 * and in-out power shapes, and byName() finds the fixed curves by text. Each curve depends on its
 * arguments alone and keeps no state.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace zentrove::platform {

namespace {
constexpr double kPi = std::numbers::pi;

// For a positive s the result is below 0 until t reaches s / (s + 1): with s = 1, t = 0.25 gives
// -0.03125.
double backInS(double t, double s) { return t * t * ((s + 1) * t - s); }
// The in curve turned around, 1 - backInS(1 - t, s), so it rises above 1 before settling.
double backOutS(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
double backInOutS(double t, double s) {
    // Each half is drawn at half height, which would also halve the overshoot; the larger s
    // offsets that.
    s *= 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}
// In-out of a power curve: the in curve over the first half, the out curve mirrored over the second.
double powInOut(double t, int n) {
    // With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    if (t < 0.5) return 0.5 * std::pow(2 * t, n);
    return 1 - 0.5 * std::pow(2 * (1 - t), n);
}
}  // namespace

double Ease::linear(double t) { return t; }

double Ease::quadIn(double t) { return t * t; }
double Ease::quadOut(double t) { return -t * (t - 2); }
double Ease::quadInOut(double t) { return powInOut(t, 2); }
double Ease::cubicIn(double t) { return t * t * t; }
double Ease::cubicOut(double t) {
    t -= 1;
    return t * t * t + 1;
}
double Ease::cubicInOut(double t) { return powInOut(t, 3); }
double Ease::quartIn(double t) { return t * t * t * t; }
// An even power loses the sign of t - 1, so it is subtracted from 1, where the odd powers add 1.
double Ease::quartOut(double t) {
    t -= 1;
    return 1 - t * t * t * t;
}
double Ease::quartInOut(double t) { return powInOut(t, 4); }
double Ease::quintIn(double t) { return t * t * t * t * t; }
double Ease::quintOut(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double Ease::quintInOut(double t) { return powInOut(t, 5); }

double Ease::sineIn(double t) { return 1 - std::cos(t * kPi / 2); }
double Ease::sineOut(double t) { return std::sin(t * kPi / 2); }
double Ease::sineInOut(double t) { return -0.5 * (std::cos(kPi * t) - 1); }

// The max keeps a t slightly above 1 from putting a negative number under the root, which would
// give NaN.
double Ease::circIn(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double Ease::circOut(double t) {
    t -= 1;
    return std::sqrt(std::max(0.0, 1 - t * t));
}
double Ease::circInOut(double t) {
    t *= 2;
    if (t < 1) return -0.5 * (std::sqrt(std::max(0.0, 1 - t * t)) - 1);
    t -= 2;
    return 0.5 * (std::sqrt(std::max(0.0, 1 - t * t)) + 1);
}

double Ease::backIn(double t) { return backInS(t, BACK_OVERSHOOT); }
double Ease::backOut(double t) { return backOutS(t, BACK_OVERSHOOT); }
double Ease::backInOut(double t) { return backInOutS(t, BACK_OVERSHOOT); }
// The overshoot is captured by value, so the function stands alone. An s of 0 gives cubicIn.
EaseFn Ease::backInWith(double s) {
    return [s](double t) { return backInS(t, s); };
}
EaseFn Ease::backOutWith(double s) {
    return [s](double t) { return backOutS(t, s); };
}
EaseFn Ease::backInOutWith(double s) {
    return [s](double t) { return backInOutS(t, s); };
}

double Ease::elasticIn(double t) {
    // The formula gives about -0.0005 at t = 0, so the ends are returned exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.3;
    // A quarter period of shift puts the sine at its extreme at t = 1, where the result is exactly
    // 1.
    const double s = p / 4;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
double Ease::elasticOut(double t) {
    // Here the formula misses at the other end, giving about 1.0005 at t = 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double p = 0.3;
    const double s = p / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

double Ease::bounceOut(double t) {
    // All four arcs share this factor, the square of 2.75, so the first reaches 1 at t = 1 / 2.75.
    // The later arcs dip to 0.75, 0.9375 and 0.984375 and meet at 1.
    const double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}
double Ease::bounceIn(double t) { return 1 - bounceOut(1 - t); }

EaseFn Ease::byName(std::string_view name) {
    using Fn = double (*)(double);
    // Built once, on the first call. std::less<> lets find() take the string_view without making a
    // string.
    static const std::map<std::string, Fn, std::less<>> table = {
        {"linear", linear},         {"quadIn", quadIn},         {"quadOut", quadOut},       {"quadInOut", quadInOut},
        {"cubicIn", cubicIn},       {"cubicOut", cubicOut},     {"cubicInOut", cubicInOut}, {"quartIn", quartIn},
        {"quartOut", quartOut},     {"quartInOut", quartInOut}, {"quintIn", quintIn},       {"quintOut", quintOut},
        {"quintInOut", quintInOut}, {"sineIn", sineIn},         {"sineOut", sineOut},       {"sineInOut", sineInOut},
        {"circIn", circIn},         {"circOut", circOut},       {"circInOut", circInOut},   {"backIn", backIn},
        {"backOut", backOut},       {"backInOut", backInOut},   {"elasticIn", elasticIn},   {"elasticOut", elasticOut},
        {"bounceIn", bounceIn},     {"bounceOut", bounceOut},
    };
    auto it = table.find(name);
    // Names match exactly, case included; an unknown one gives an empty EaseFn, which the caller
    // must check for.
    if (it == table.end()) return {};
    return it->second;
}

}  // namespace zentrove::platform
