// The Bernoulli function of the Scharfetter–Gummel flux,
// B(x) = x/(eˣ − 1), and its derivative, accurate to a few ulps for every
// finite x: a short series near 0 (where x/(eˣ − 1) is 0/0 and the
// derivative's closed form cancels), expm1 elsewhere, and x e⁻ˣ where eˣ
// overflows. B(0) = 1, B(x) − B(−x) = −x, B(x) > 0.
#pragma once

#include <cmath>

namespace physics {

// Below this |x| the Taylor series is used: its first omitted terms,
// x⁸/1209600 for B and x⁵/5040 for B', are below 1e-16 relative there.
inline constexpr double BernoulliSeriesBound = 1e-2;
// Above this x, eˣ − 1 overflows: B(x) = x e⁻ˣ to the last bit.
inline constexpr double BernoulliLargeBound = 700;

inline double Bernoulli(double x) {
    if (std::fabs(x) < BernoulliSeriesBound) {
        const double x2 = x * x;
        return 1 - x / 2 + x2 / 12 * (1 - x2 / 60 * (1 - x2 / 42));
    }
    if (x > BernoulliLargeBound) return x * std::exp(-x);
    return x / std::expm1(x);
}

// B'(x) from b = B(x): (b(1 − b))/x − b, or its series
// −1/2 + x/6 − x³/180 + x⁵/5040 near 0.
inline double BernoulliDerivativeFrom(double x, double b) {
    if (std::fabs(x) < BernoulliSeriesBound) {
        const double x2 = x * x;
        return -0.5 + x / 6 * (1 - x2 / 30 * (1 - x2 / 28));
    }
    return b * (1 - b) / x - b;
}

inline double BernoulliDerivative(double x) {
    return BernoulliDerivativeFrom(x, Bernoulli(x));
}

// B and B' at x and at −x from one evaluation: the side of positive
// argument (the small B) directly, the other by B(−|x|) = B(|x|) + |x| and
// B'(−|x|) = −B'(|x|) − 1, sums of like signs that lose nothing.
struct TBernoulliPair {
    double Plus = 1, Minus = 1;         // B(x), B(−x)
    double DPlus = -0.5, DMinus = -0.5; // B'(x), B'(−x)
};

inline TBernoulliPair BernoulliPair(double x) {
    const double a = std::fabs(x);
    const double b = Bernoulli(a), db = BernoulliDerivativeFrom(a, b);
    const double other = b + a, dOther = -db - 1;
    if (x >= 0) return {b, other, db, dOther};
    return {other, b, dOther, db};
}

} // namespace physics
