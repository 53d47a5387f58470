#pragma once
#include <functional>
#include <string_view>

namespace zentrove::platform {

// An easing curve: maps the elapsed share of a tween (0 to 1) to the share of
// the change applied. Ends at 0 and 1; may overshoot in between (back, elastic).
using EaseFn = std::function<double(double)>;

// The classic (Penner) easing curves.
class Ease {
public:
    static constexpr double BACK_OVERSHOOT = 1.70158;

    static double linear(double t);

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubicIn(double t);
    static double cubicOut(double t);
    static double cubicInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);

    // Back curves with the usual overshoot of 1.70158.
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    // Back curves with another overshoot (a card turn lands with 3).
    static EaseFn backInWith(double overshoot);
    static EaseFn backOutWith(double overshoot);
    static EaseFn backInOutWith(double overshoot);

    // Amplitude 1, period 0.3.
    static double elasticIn(double t);
    static double elasticOut(double t);

    static double bounceIn(double t);
    static double bounceOut(double t);

    // By name: "linear", "quadIn", "quadOut", "quadInOut", likewise "cubic", "quart",
    // "quint", "sine", "circ", "back"; "elasticIn", "elasticOut", "bounceIn",
    // "bounceOut". Empty for an unknown name.
    static EaseFn byName(std::string_view name);
};

}  // namespace zentrove::platform
