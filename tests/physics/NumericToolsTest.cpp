// The numerical junction's tools: the Bernoulli function, the banded LU and
// the mesh.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>

#include "BandedLu.h"
#include "Bernoulli.h"
#include "DeviceMesh.h"

using namespace physics;

namespace {

// x/(eˣ − 1) in long double, away from 0 where it is exact enough.
long double ReferenceBernoulli(long double x) {
    return x / std::expm1(x);
}

TEST(Bernoulli, AgreesWithExtendedPrecisionEverywhere) {
    // Each side of the series bound and of the overflow bound, and far out.
    const double xs[] = {1e-300, 1e-8, 1e-3, 0.0099999, 0.0100001,  0.5,        1,  20,  36,   100,  699,
                         700.5,  705,  708,  -1e-8,     -0.0099999, -0.0100001, -1, -36, -700, -1000};
    for (const double x : xs) {
        const long double expected = std::fabs(x) < 1e-6 ? 1 - x / 2.0L : ReferenceBernoulli(x);
        EXPECT_NEAR(Bernoulli(x) / static_cast<double>(expected), 1, 4e-15) << "B(" << x << ")";
        // B(x) − B(−x) = −x exactly in the reals.
        EXPECT_NEAR(Bernoulli(x) - Bernoulli(-x), -x, 4e-15 * std::max(1.0, std::fabs(x))) << x;
        // The derivative against a long-double central difference.
        if (std::fabs(x) > 1e-6 && std::fabs(x) < 700) {
            const long double h = 1e-6L;
            const double slope =
                static_cast<double>((ReferenceBernoulli(x + h) - ReferenceBernoulli(x - h)) / (2 * h));
            EXPECT_NEAR(BernoulliDerivative(x), slope, 1e-8 * std::fabs(slope)) << "B'(" << x << ")";
        }
    }
    EXPECT_EQ(Bernoulli(0), 1);
    EXPECT_EQ(BernoulliDerivative(0), -0.5);
}

// The pair from one evaluation against the two separate ones.
TEST(Bernoulli, PairMatchesBothSides) {
    for (const double x : {0.0, 1e-12, 0.004, 0.02, -0.3, 1.0, -7.5, 40.0, -300.0, 705.0}) {
        const TBernoulliPair pair = BernoulliPair(x);
        EXPECT_NEAR(pair.Plus / Bernoulli(x), 1, 4e-15) << x;
        EXPECT_NEAR(pair.Minus / Bernoulli(-x), 1, 4e-15) << x;
        EXPECT_NEAR(pair.DPlus / BernoulliDerivative(x), 1, 2e-14) << x;
        EXPECT_NEAR(pair.DMinus / BernoulliDerivative(-x), 1, 2e-14) << x;
    }
}

// Banded systems that need row interchanges (zeros on the diagonal)
// against Eigen's dense LU with partial pivoting: any band, the junction's
// two (four and one on either side), and matrices no wider than their band.
TEST(BandedLu, SolvesLikeTheDenseLu) {
    struct TCase {
        int N, Kl, Ku;
    };
    for (const TCase c : {TCase{40, 5, 5}, TCase{40, 4, 4}, TCase{40, 1, 1}, TCase{9, 4, 4}, TCase{5, 4, 4},
                          TCase{2, 1, 1}}) {
        const int n = c.N, kl = c.Kl, ku = c.Ku;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> value(-1, 1);
        TBandedLu band(n, kl, ku);
        Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = std::max(0, i - kl); j <= std::min(n - 1, i + ku); ++j) {
                const double a = i == j && i % 3 == 0 ? 0 : value(random);
                band.At(i, j) = dense(i, j) = a;
            }
        Eigen::VectorXd b(n);
        for (int i = 0; i < n; ++i) b[i] = value(random);
        const Eigen::VectorXd expected = dense.partialPivLu().solve(b);
        ASSERT_TRUE(band.Factorize()) << n << " " << kl << " " << ku;
        Eigen::VectorXd x = b;
        band.Solve(x);
        EXPECT_LT((x - expected).lpNorm<Eigen::Infinity>(), 1e-10 * expected.lpNorm<Eigen::Infinity>())
            << n << " " << kl << " " << ku;
    }
}

TEST(BandedLu, RefusesASingularMatrix) {
    TBandedLu band(3, 1, 1);
    band.At(0, 0) = 1, band.At(1, 1) = 1; // row 2 and column 2 empty
    EXPECT_FALSE(band.Factorize());
}

TEST(DeviceMesh, ResolvesTheJunctionAndHalvesOnRequest) {
    const TMeshSide p{100e-6, 4e-9, 30e-9, 5e-6}, n{200e-6, 130e-9, 1e-6, 10e-6};
    const std::vector<double> x = JunctionMesh(p, n, false);
    EXPECT_EQ(x.front(), -p.Length);
    EXPECT_EQ(x.back(), n.Length);
    ASSERT_EQ(std::count(x.begin(), x.end(), 0.0), 1);
    double widest = 0;
    for (std::size_t i = 0; i + 1 < x.size(); ++i) {
        const double h = x[i + 1] - x[i], mid = (x[i] + x[i + 1]) / 2;
        ASSERT_GT(h, 0);
        // A tenth of the smaller Debye length at the junction, half the
        // side's own through its depletion layer and tail, a tenth of the
        // diffusion length (the largest spacing) everywhere.
        if (std::fabs(mid) < 3 * p.DebyeLength) {
            EXPECT_LE(h, 0.1 * p.DebyeLength * (1 + 1e-12)) << mid;
        }
        if (mid > 0 && mid < n.DepletionDepth + 5 * n.DebyeLength) {
            EXPECT_LE(h, 0.5 * n.DebyeLength * (1 + 1e-12)) << mid;
        }
        // The last cell may take in a short remainder: at most 1.5 spacings.
        EXPECT_LE(h, 1.5 * (mid < 0 ? p.LargestSpacing : n.LargestSpacing));
        widest = std::max(widest, h);
    }
    EXPECT_GT(widest, 0.5 * n.LargestSpacing); // it does grow away from the junction
    const std::vector<double> fine = JunctionMesh(p, n, true);
    ASSERT_EQ(fine.size(), 2 * x.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_EQ(fine[2 * i], x[i]);
}

} // namespace
