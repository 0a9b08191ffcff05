/*
 * Turns a tween's elapsed fraction into an eased one through a switch over the curve kind. The
 * four-argument Evaluate clamps the time, works in double and narrows to float on return; the
 * two-argument one picks defaults and forwards to it. Power, bounce and elastic shapes come from
 * the private helpers, which get the clamped time. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::Easing {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Four parabolas joined end to end, each shifted to its own centre and raised so that neighbours
// meet at 1. For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 = -0.04545, squared times 7.5625 is
// 0.015625, plus 0.75 gives 0.765625.
double OutBounce(double t) {
    constexpr double n1 = 7.5625, d1 = 2.75;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) { t -= 1.5 / d1; return n1 * t * t + 0.75; }
    if (t < 2.5 / d1) { t -= 2.25 / d1; return n1 * t * t + 0.9375; }
    t -= 2.625 / d1;
    return n1 * t * t + 0.984375;
}

// Penner's elastic on a unit duration: amplitude `a`, period `p`.
double ElasticShift(double& a, double p) {
    // `a` is raised in the caller too, so this must run before the caller uses the amplitude. The
    // shift makes a * sin(-shift * 2 * Pi / p) equal -1, which is what lets the curves meet 0 and
    // 1.
    if (a < 1) { a = 1; return p / 4; }
    return p / (2 * Pi) * std::asin(1 / a);
}

double InElastic(double t, double a, double p) {
    // The decaying factor is still 2^-10 at this end, so the exact 0 has to be returned here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3;
    double s = ElasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * Pi) / p));
}

double OutElastic(double t, double a, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3;
    double s = ElasticShift(a, p);
    return a * std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * Pi) / p) + 1;
}

double InOutElastic(double t, double a, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (p <= 0) p = 0.3 * 1.5;
    double s = ElasticShift(a, p);
    // Maps time to [-1, 1) so the halves join at 0, where both formulas give 0.5.
    t = t * 2 - 1;
    if (t < 0) return -0.5 * (a * std::pow(2.0, 10 * t) * std::sin((t - s) * (2 * Pi) / p));
    return a * std::pow(2.0, -10 * t) * std::sin((t - s) * (2 * Pi) / p) * 0.5 + 1;
}

double Power(double t, int n, int mode) {
    // mode 0: in, 1: out, 2: in-out
    switch (mode) {
        case 0: return std::pow(t, n);
        case 1: return 1 - std::pow(1 - t, n);
        // Both halves give 0.5 at the middle. With n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and
        // t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
        default: return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
    }
}

}  // namespace

float Evaluate(Ease ease, float tf, float overshootOrAmplitude, float period) {
    double t = tf < 0 ? 0 : (tf > 1 ? 1 : tf);
    double s = overshootOrAmplitude;
    double r = t;
    switch (ease) {
        case Ease::Linear: r = t; break;
        case Ease::InSine: r = 1 - std::cos(t * Pi / 2); break;
        case Ease::OutSine: r = std::sin(t * Pi / 2); break;
        case Ease::InOutSine: r = -(std::cos(Pi * t) - 1) / 2; break;
        case Ease::InQuad: r = Power(t, 2, 0); break;
        case Ease::OutQuad: r = Power(t, 2, 1); break;
        case Ease::InOutQuad: r = Power(t, 2, 2); break;
        case Ease::InCubic: r = Power(t, 3, 0); break;
        case Ease::OutCubic: r = Power(t, 3, 1); break;
        case Ease::InOutCubic: r = Power(t, 3, 2); break;
        case Ease::InQuart: r = Power(t, 4, 0); break;
        case Ease::OutQuart: r = Power(t, 4, 1); break;
        case Ease::InOutQuart: r = Power(t, 4, 2); break;
        case Ease::InQuint: r = Power(t, 5, 0); break;
        case Ease::OutQuint: r = Power(t, 5, 1); break;
        case Ease::InOutQuint: r = Power(t, 5, 2); break;
        // Dips below 0 first: with s = 1.70158, t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
        // -0.088. An overshoot of 0 leaves plain t cubed.
        case Ease::InBack: r = t * t * ((s + 1) * t - s); break;
        case Ease::OutBack: {
            double u = t - 1;
            r = u * u * ((s + 1) * u + s) + 1;
            break;
        }
        case Ease::InOutBack: {
            double s2 = s * 1.525;
            double u = t * 2;
            if (u < 1) r = (u * u * ((s2 + 1) * u - s2)) / 2;
            else { u -= 2; r = (u * u * ((s2 + 1) * u + s2) + 2) / 2; }
            break;
        }
        case Ease::InElastic: r = InElastic(t, s, period); break;
        case Ease::OutElastic: r = OutElastic(t, s, period); break;
        case Ease::InOutElastic: r = InOutElastic(t, s, period); break;
        case Ease::InBounce: r = 1 - OutBounce(1 - t); break;
        case Ease::OutBounce: r = OutBounce(t); break;
        case Ease::InOutBounce: r = t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; break;
        // Exact at both ends, as the curve itself only comes near 0 and 1.
        case Ease::InExpo: r = t <= 0 ? 0 : std::pow(2.0, 10 * t - 10); break;
        // Without the test, t = 1 would give 1 - 2^-10, about 0.99902.
        case Ease::OutExpo: r = t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); break;
        case Ease::InOutExpo:
            r = t <= 0 ? 0 : t >= 1 ? 1 : t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
            break;
    }
    return static_cast<float>(r);
}

float Evaluate(Ease ease, float t) {
    bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    // Period 0 makes the elastic helpers choose their own default.
    return Evaluate(ease, t, elastic ? DefaultAmplitude : DefaultOvershoot, 0);
}

}  // namespace engine::Easing
