#include "BandedLu.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace physics {

// The band is stored column by column: element (i, j) at column j's
// data()[kl + ku + i − j], so a column's rows lie next to each other and
// row i of column j + 1 sits one place above it.

TBandedLu::TBandedLu(int n, int kl, int ku)
    : n_(n), kl_(kl), ku_(ku), band_(Eigen::MatrixXd::Zero(2 * kl + ku + 1, n)), pivots_(n) {}

namespace {

// Eliminates below the diagonal element `column` (row j of column j) with
// partial pivoting over the `below` rows under it, updating the `right`
// columns to its right (each one row further up in storage, `rows` − 1 on).
// Returns the pivot's offset below the diagonal, or −1 for a zero or
// non-finite pivot. Inlined with constant `below` and `right` for the
// columns whose band is not cut by the matrix' end, so its loops unroll.
inline int EliminateColumn(double *column, int rows, int below, int right) {
    int pivot = 0;
    for (int k = 1; k <= below; ++k)
        if (std::fabs(column[k]) > std::fabs(column[pivot])) pivot = k;
    const double diagonal = column[pivot];
    if (diagonal == 0 || !std::isfinite(diagonal)) return -1;
    // U reaches kl + ku above the diagonal once rows have been interchanged.
    if (pivot != 0)
        for (int c = 0; c <= right; ++c) {
            double *top = column + static_cast<std::ptrdiff_t>(c) * (rows - 1);
            std::swap(top[0], top[pivot]);
        }
    const double inverse = 1 / column[0];
    for (int k = 1; k <= below; ++k) column[k] *= inverse;
    // Column by column: each column's rows lie next to each other in the band.
    for (int c = 1; c <= right; ++c) {
        double *top = column + static_cast<std::ptrdiff_t>(c) * (rows - 1); // (j, j + c)
        const double u = top[0];
        if (u == 0) continue;
        for (int k = 1; k <= below; ++k) top[k] -= column[k] * u;
    }
    return pivot;
}

// The columns up to the last KL + KU with constant bounds, the rest as they come.
template <int KL, int KU> bool FactorizeBand(double *data, int rows, int n, int *pivots) {
    for (int j = 0; j < n; ++j) {
        double *column = data + static_cast<std::ptrdiff_t>(j) * rows + KL + KU; // (j, j)
        const int pivot = j + KL + KU < n ? EliminateColumn(column, rows, KL, KL + KU)
                                          : EliminateColumn(column, rows, std::min(KL, n - 1 - j),
                                                            std::min(KL + KU, n - 1 - j));
        if (pivot < 0) return false;
        pivots[j] = j + pivot;
    }
    return true;
}

} // namespace

bool TBandedLu::Factorize() {
    const int rows = static_cast<int>(band_.rows());
    // The numerical junction's bands: coupled (four each side) and Poisson alone (one).
    if (kl_ == 4 && ku_ == 4) return FactorizeBand<4, 4>(band_.data(), rows, n_, pivots_.data());
    if (kl_ == 1 && ku_ == 1) return FactorizeBand<1, 1>(band_.data(), rows, n_, pivots_.data());
    for (int j = 0; j < n_; ++j) {
        double *column = band_.data() + static_cast<std::ptrdiff_t>(j) * rows + kl_ + ku_;
        const int pivot =
            EliminateColumn(column, rows, std::min(kl_, n_ - 1 - j), std::min(kl_ + ku_, n_ - 1 - j));
        if (pivot < 0) return false;
        pivots_[j] = j + pivot;
    }
    return true;
}

namespace {

// A column's elimination in the substitutions reaches the next W entries of
// x (below it going forward, above it going back). Those are held in
// registers as the column moves along, w[k] the entry k + 1 places on, so
// the path from one column to the next is the arithmetic alone, without a
// store and a load; each entry still receives the same updates in the same
// order as in memory.
template <std::size_t... K>
inline void SubtractTimes(double *w, const double *column, std::ptrdiff_t direction, double x,
                          std::index_sequence<K...>) {
    ((w[K] -= column[direction * static_cast<std::ptrdiff_t>(K + 1)] * x), ...);
}

// Moves the window one entry on: returns its first entry, takes `incoming` as its last.
template <std::size_t... K> inline double Shift(double *w, double incoming, std::index_sequence<K...>) {
    const double first = w[0];
    ((w[K] = w[K + 1]), ...);
    w[sizeof...(K)] = incoming;
    return first;
}

// Interchanges `current` with the window's entry `offset` places on (none for 0).
template <std::size_t... K>
inline void SwapWith(double &current, double *w, int offset, std::index_sequence<K...>) {
    ((offset == static_cast<int>(K) + 1 ? std::swap(current, w[K]) : void()), ...);
}

// Forward and back substitution, column by column as dgbtrs does; with
// constant KL and KU the columns whose band the matrix' end does not cut
// run through the register window.
template <int KL, int KU> void SolveBand(const double *data, int rows, int n, const int *pivots, double *x) {
    auto column = [&](int j) { return data + static_cast<std::ptrdiff_t>(j) * rows + KL + KU; };
    constexpr std::size_t Below = KL, Above = KL + KU;
    int j = 0;
    if (n > KL + 1) {
        double current = x[0], w[Below];
        for (std::size_t k = 0; k < Below; ++k) w[k] = x[k + 1];
        for (; j + KL + 1 < n; ++j) {
            SwapWith(current, w, pivots[j] - j, std::make_index_sequence<Below>{});
            x[j] = current;
            SubtractTimes(w, column(j), 1, current, std::make_index_sequence<Below>{});
            current = Shift(w, x[j + KL + 1], std::make_index_sequence<Below - 1>{});
        }
        x[j] = current;
        for (std::size_t k = 0; k < Below; ++k) x[j + 1 + static_cast<int>(k)] = w[k];
    }
    for (; j < n; ++j) {
        if (pivots[j] != j) std::swap(x[j], x[pivots[j]]);
        for (int k = 1; k < n - j; ++k) x[j + k] -= column(j)[k] * x[j];
    }
    j = n - 1;
    if (n > KL + KU + 1) {
        double current = x[j], w[Above];
        for (std::size_t k = 0; k < Above; ++k) w[k] = x[j - 1 - static_cast<int>(k)];
        for (; j - KL - KU - 1 >= 0; --j) {
            const double xj = current / column(j)[0];
            x[j] = xj;
            SubtractTimes(w, column(j), -1, xj, std::make_index_sequence<Above>{});
            current = Shift(w, x[j - KL - KU - 1], std::make_index_sequence<Above - 1>{});
        }
        x[j] = current;
        for (std::size_t k = 0; k < Above; ++k) x[j - 1 - static_cast<int>(k)] = w[k];
    }
    for (; j >= 0; --j) {
        x[j] /= column(j)[0];
        for (int k = 1; k <= j; ++k) x[j - k] -= column(j)[-k] * x[j];
    }
}

} // namespace

void TBandedLu::Solve(Eigen::VectorXd &b) const {
    const int rows = static_cast<int>(band_.rows());
    const double *data = band_.data();
    double *x = b.data();
    if (kl_ == 4 && ku_ == 4) return SolveBand<4, 4>(data, rows, n_, pivots_.data(), x);
    if (kl_ == 1 && ku_ == 1) return SolveBand<1, 1>(data, rows, n_, pivots_.data(), x);
    const int diagonalRow = kl_ + ku_;
    for (int j = 0; j < n_; ++j) {
        if (pivots_[j] != j) std::swap(x[j], x[pivots_[j]]);
        const double *column = data + static_cast<std::ptrdiff_t>(j) * rows + diagonalRow;
        const int below = std::min(n_ - 1, j + kl_) - j;
        for (int k = 1; k <= below; ++k) x[j + k] -= column[k] * x[j];
    }
    for (int j = n_ - 1; j >= 0; --j) {
        const double *column = data + static_cast<std::ptrdiff_t>(j) * rows + diagonalRow;
        x[j] /= column[0];
        const int above = j - std::max(0, j - kl_ - ku_);
        for (int k = 1; k <= above; ++k) x[j - k] -= column[-k] * x[j];
    }
}

} // namespace physics
