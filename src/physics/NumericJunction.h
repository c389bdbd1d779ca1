// A pn junction solved numerically: Poisson's equation with the electron
// and hole continuity equations (drift–diffusion) in one dimension, beside
// the depletion approximation of Junction.h.
//
// Discretisation: finite volumes on the mesh of DeviceMesh.h (its largest
// spacing a tenth of the minority diffusion length, but at least half the
// side's Debye length and a 2000th of the side), the potential
// and the densities at the nodes, fluxes on the edges by Scharfetter–Gummel
// (Bernoulli.h), Shockley–Read–Hall recombination with midgap traps and the
// model's τ_n, τ_p at every node, mobilities by the material's mobility law
// at each side's doping and the temperature, Boltzmann statistics, ionised
// dopants by the junction's ionisation model (full, or the incomplete
// ionisation of Carriers.h, evaluated at each node's carrier densities).
// Ohmic contacts at both ends: charge neutral, equilibrium densities, the
// applied voltage on the p contact, the n contact at 0 V. A Schottky
// contact: the metal at x = 0 and the semiconductor up to an ohmic contact
// at 0 V; at the interface ψ is pinned by the barrier (E_c − E_F,metal = Φ_B
// for n-type, E_F,metal − E_v = Φ_B for p-type) with the metal at V (n-type)
// or −V (p-type), and the carriers cross it by thermionic emission,
// J_n = q v_n (n(0) − n_0), J_p = −q v_p (p(0) − p_0) along +x, with
// v_n = A_n** T²/(q N_c), v_p = A_p** T²/(q N_v) and n_0, p_0 the
// interface densities at equilibrium (Sze and Ng, Physics of
// Semiconductor Devices, 3rd ed., Sec. 3.4: the thermionic-emission
// boundary of the thermionic-emission–diffusion theory).
//
// Unknowns: the electrostatic potential ψ and the quasi-Fermi potentials
// φ_n, φ_p, with n = n_i e^((ψ−φ_n)/V_T) and p = n_i e^((φ_p−ψ)/V_T). They
// keep the densities positive whatever a Newton step does, span volts and
// not forty decades, and make equilibrium exact (φ_n = φ_p = 0, so
// n p = n_i² to the last bit); the price, continuity rows whose size follows
// the local density, is paid by dividing every row by its diagonal before
// the banded LU (BandedLu.h).
//
// Scaling: potentials in V_T, densities in N = max(N_A, N_D), lengths in
// the Debye length L_D = √(εV_T/(qN)), diffusivities in the largest D,
// times in L_D²/D; Poisson's equation then reads ψ'' = n − p − N_D⁺ + N_A⁻
// with every term of order one.
//
// Equilibrium: Poisson's equation alone, by Newton's method from the charge-
// neutral potential of each node. Bias: the coupled Newton method on
// (ψ, φ_n, φ_p), starting from the nearest solved bias and ramping towards
// the target in steps that halve when a step fails and double after a
// success (at most 0.5 V forward; in reverse 2 V or the reverse bias reached,
// whichever is larger; no smaller than 1 mV).
// Damping: a Newton update whose largest component Δ exceeds 1 V_T is
// scaled by (1 + ln Δ)/Δ, so its largest component becomes 1 + ln Δ.
// Converged: the largest update component and the largest residual, each
// row divided by its Jacobian diagonal (so both are in V_T), are both at
// most 1e-10; or, in the quadratic regime (the update at most 1e-2 of the
// one before), both at most 1e-6, where the error left after that update is
// of the order of its square. In the coupled solve an iteration in the
// quadratic regime whose update is at most 1e-3 is followed by a chord step
// (its factorised Jacobian used again), whose error left is of the order of
// the product of the two updates. At most 40 Newton iterations per step.
//
// Units at the interface as in Junction.h: V, cm⁻³, V/cm, nm, pF, A; x is 0
// at the metallurgical junction with the p side at negative x.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

#include "Junction.h"

namespace physics {

struct TBernoulliPair;

enum class TMeshDensity { Normal, Fine };

struct TNumericOptions {
    TMeshDensity Mesh = TMeshDensity::Normal;
    // Junction to contact on each side, µm; absent: five minority diffusion
    // lengths, and at least twice the widest depletion depth plus twenty
    // Debye lengths. At least one Debye length and at most 1 cm.
    std::optional<double> PLengthUm, NLengthUm;
    // The most reverse bias (V ≤ 0) whose depletion layer the mesh resolves.
    double WidestReverseBias = 0;
    // Set (by another thread) to give up: every solve then stops before its
    // next Newton iteration, unconverged and Cancelled. Must outlive the junction.
    const std::atomic<bool> *Cancel = nullptr;
};

// One solved bias: the unknowns at each node, in units of V_T (the solver's
// own; read them through Evaluate and Profile).
struct TNumericSolution {
    double Voltage = 0;
    std::vector<double> Psi, PhiN, PhiP;
    // The change over the last bias step (StepVoltage, V): the next step in
    // the same direction starts from its linear extrapolation.
    double StepVoltage = 0;
    std::vector<double> StepPsi, StepPhiN, StepPhiP;
    bool Solved() const { return !Psi.empty(); }
};

// How a solve went. A failed solve leaves the solution at the last bias it
// reached (Voltage); FailedVoltage is the bias of the step that failed and
// Iterations counts every Newton iteration of the call.
struct TSolverReport {
    bool Converged = false;
    double Voltage = 0;
    std::optional<double> FailedVoltage;
    int Iterations = 0;
    double Update = 0, Residual = 0; // of the last iteration (the residual before its update), V_T
    bool Cancelled = false;          // stopped by TNumericOptions::Cancel

    // A later solve of the same sequence (equilibrium, then the ramp to a
    // bias) added to this report: iterations summed, the last solve's
    // update, residual and voltage; not converged, with the first failed
    // voltage, once any solve failed, and cancelled once any was.
    void Then(const TSolverReport &step);
};

// What the solution gives, in the depletion approximation's terms.
struct TNumericResult {
    double Voltage = 0;        // V
    double PotentialDropV = 0; // ψ(n contact) − ψ(p contact) = V_bi − V (Schottky: ±(ψ(bulk) − ψ(0)))
    double JunctionPotentialV = 0;  // ψ(0) − ψ(p contact)
    std::optional<double> WidthNm;  // between the points where |ρ| falls to half the ionised doping
    std::optional<double> PWidthNm; // x_p of that width (pn)
    std::optional<double> NWidthNm; // x_n (pn)
    double MaxFieldVPerCm = 0;      // the largest |E|
    double JunctionFieldVPerCm = 0; // E(0), signed along +x (negative for a pn junction)
    double NSideChargeCPerCm2 = 0;  // ∫ρ dx over x > 0
    double NetChargeCPerCm2 = 0;    // ∫ρ dx over the device
    double CurrentA = 0; // electron + hole current at the n contact, positive p → n (Schottky: forward)
    double CurrentSpread = 0; // largest |J(edge) − J(contact)| over the edges, A
};

// One node of a solved profile. Energies in eV with the p contact's (or the
// metal's) Fermi level at 0 eV (the depletion profile's convention).
struct TNumericProfilePoint {
    double XNm = 0;
    double PotentialV = 0;           // ψ − ψ(p contact)
    double FieldVPerCm = 0;          // E = −dψ/dx at the node
    double ChargeCPerCm3 = 0;        // ρ = q(p − n + N_D⁺ − N_A⁻)
    double Electrons = 0, Holes = 0; // cm⁻³
    double RecombinationPerCm3S = 0; // U_SRH (negative: generation)
    double ConductionEv = 0, ValenceEv = 0;
    double FermiNEv = 0, FermiPEv = 0;
};

// The biases the numerical model solves, V: far enough into reverse for any
// C–V, a few volts beyond any built-in potential forward, where the neutral
// regions' resistance has long taken over; each ramp stays finite.
inline constexpr double LowestNumericVoltage = -1000;
inline constexpr double HighestNumericVoltage = 10;

// Raises EJunctionInputError (Voltage, NumericVoltage) outside them.
void CheckNumericVoltage(double voltage);

class TNumericJunction {
  public:
    // Raises EJunctionInputError where the junction lies outside the
    // numerical model: a Schottky contact without a barrier (V_bi ≤ 0), a
    // degenerate doping (above a tenth of N_c or N_v), a length outside one
    // Debye length … 1 cm, densities whose ratio leaves the double range, or
    // an applied voltage or WidestReverseBias outside the numeric biases.
    TNumericJunction(const TJunctionModel &model, const TNumericOptions &options);

    std::size_t Nodes() const { return x_.size(); }
    const std::vector<double> &PositionsM() const { return positions_; }

    // Nonlinear Poisson at V = 0 from the neutral guess; `solution` is replaced.
    TSolverReport SolveEquilibrium(TNumericSolution &solution) const;
    // From `solution` (solved at equilibrium first when empty) to `voltage`;
    // CheckNumericVoltage's refusal outside the numeric biases.
    TSolverReport SolveBias(TNumericSolution &solution, double voltage) const;

    TNumericResult Evaluate(const TNumericSolution &solution) const;
    std::vector<TNumericProfilePoint> Profile(const TNumericSolution &solution) const;
    // C = −dQ_n/dV, pF, by central difference over ±1 mV from `solution`;
    // absent where either neighbour does not converge or lies outside the
    // numeric biases.
    std::optional<double> CapacitancePf(const TNumericSolution &solution) const;

  private:
    // The local terms of node i: densities, space charge and recombination
    // (scaled), with their derivatives by ψ, φ_n, φ_p of the node.
    struct TLocal {
        double N = 0, P = 0;
        double Rho = 0, RhoPsi = 0, RhoPhiN = 0, RhoPhiP = 0;
        double R = 0, RPsi = 0, RPhiN = 0, RPhiP = 0;
        double IonisedDonors = 1, IonisedAcceptors = 1; // fractions ionised
    };
    // Local without the recombination terms (R and its derivatives left 0),
    // which Poisson's equation alone and the charges do not need.
    TLocal LocalCharge(const TNumericSolution &s, std::size_t i) const;
    TLocal Local(const TNumericSolution &s, std::size_t i) const;
    // Newton's matrices and per-node and per-edge terms, kept from one
    // iteration and one Newton call to the next (NumericJunction.cpp).
    struct TNewtonWork;
    TSolverReport Newton(TNumericSolution &s, double voltage, bool coupled, TNewtonWork &work) const;
    void AssembleEdges(const TNumericSolution &s, TNewtonWork &work, bool coupled, bool jacobian) const;
    void AssembleRows(TNewtonWork &work, bool coupled, bool jacobian) const;
    // Edge e's electron and hole fluxes (Scharfetter–Gummel) from the
    // Bernoulli pair of Δ = ψ(e+1) − ψ(e) and the density at node e + 1;
    // with `d`, their derivatives by ψ(e), ψ(e+1) and the carrier's φ(e), φ(e+1).
    double ElectronFlux(const TNumericSolution &s, std::size_t e, const TBernoulliPair &b, double n1,
                        double *d) const;
    double HoleFlux(const TNumericSolution &s, std::size_t e, const TBernoulliPair &b, double p1,
                    double *d) const;
    void SetUpContact(const TJunctionModel &model);
    double InterfaceElectronCurrent(const TLocal &l, double *d) const;
    double InterfaceHoleCurrent(const TLocal &l, double *d) const;
    double NodeField(const TNumericSolution &s, std::size_t i, const TLocal &l) const;
    double CellCharge(const TLocal &l, std::size_t cell) const;

    bool Cancelled() const { return cancel_ != nullptr && cancel_->load(std::memory_order_relaxed); }

    const TJunctionModel *model_;
    const std::atomic<bool> *cancel_ = nullptr;
    std::vector<double> positions_;                             // m
    std::vector<double> x_, h_, volume_;                        // scaled nodes, edges, control volumes
    std::vector<double> cellDonors_, cellAcceptors_;            // per edge (cell), scaled by N
    std::vector<double> donors_, acceptors_;                    // per node, control-volume means
    std::vector<double> inverseSpacing_;                        // per edge, 1/h
    std::vector<double> electronConductance_, holeConductance_; // per edge, D/h (scaled diffusivities)
    double tauN_ = 0, tauP_ = 0;                                // scaled lifetimes
    bool incomplete_ = false;
    double logDonorFactor_ = 0, logAcceptorFactor_ = 0;                   // ln(g N/N_c e^(ΔE/V_T)) and alike
    double logDelta_ = 0;                                                 // ln(n_i/N)
    double delta_ = 0, deltaSquared_ = 0;                                 // n_i/N and its square
    double psiP_ = 0, psiN_ = 0;                                          // contact potentials at equilibrium
    double vt_ = 0, densityScale_ = 0, debye_ = 0, diffusivityScale_ = 0; // SI
    double ionisedAcceptors_ = 0, ionisedDonors_ = 0;                     // bulk, scaled
    double areaM2_ = 0, permittivity_ = 0;
    // A Schottky contact: the metal at node 0, its voltage contactSign_ times
    // the applied one (−1 for p-type, whose forward bias lowers the metal);
    // the interface's equilibrium densities and recombination velocities, scaled.
    bool schottky_ = false;
    double contactSign_ = 1;
    double interfaceN_ = 0, interfaceP_ = 0, electronVelocity_ = 0, holeVelocity_ = 0;
};

} // namespace physics
