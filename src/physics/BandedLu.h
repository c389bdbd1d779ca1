// A banded matrix and its LU factorisation with partial pivoting (the
// algorithm of LAPACK's dgbtf2/dgbtrs), stored in an Eigen matrix of
// 2·kl + ku + 1 rows: element (i, j) at row kl + ku + i − j of column j, the
// top kl rows kept for the fill that row interchanges bring.
//
// The numerical junction's Jacobian is block tridiagonal (three unknowns a
// node, each coupled to its neighbours), a band of five on either side of
// the diagonal. Eigen's SparseLU factorises its 750 unknowns in about 1 ms,
// its supernodal set-up costing more than the arithmetic; this band
// elimination does it in a few tens of µs, with the same row pivoting.
#pragma once

#include <Eigen/Core>

namespace physics {

class TBandedLu {
  public:
    // An n × n matrix, zero, with kl sub- and ku super-diagonals.
    TBandedLu(int n, int kl, int ku);
    int Size() const { return n_; }
    void SetZero() { band_.setZero(); }
    // Element (i, j), |i − j| inside the band (kl below, ku above).
    double &At(int i, int j) { return band_(kl_ + ku_ + i - j, j); }
    double At(int i, int j) const { return band_(kl_ + ku_ + i - j, j); }
    // Factorises in place; false where a pivot is 0 or not finite (singular).
    bool Factorize();
    // Solves A x = b after Factorize, overwriting b with x.
    void Solve(Eigen::VectorXd &b) const;

  private:
    int n_, kl_, ku_;
    Eigen::MatrixXd band_;
    Eigen::VectorXi pivots_;
};

} // namespace physics
