// The pn junction analysis: the Run command of the pn window.
//
// Depletion approximation of an abrupt junction with acceptor density N_A on
// the p side and donor density N_D on the n side:
//   x_p = √(2ε(V_bi − V)·N_D / (q·N_A·(N_A + N_D))),  x_n likewise with N_A
//   and N_D exchanged,  W = x_p + x_n,  C = εA / W.
// The printed digits depend on the exact evaluation order and on where values
// are rounded to double; PnRun.cpp follows both step by step.
#pragma once

#include <cstdint>

class TRunHost;

// The analysis state, in the order the window declares it. Zero at creation;
// only Run writes it.
struct TPnState {
    double AcceptorDensity = 0;      // m⁻³
    double DonorDensity = 0;         // m⁻³
    double DiffusionPotential = 0;   // V
    double Permittivity = 0;         // F/m
    double RelativePermittivity = 0; //
    double VacuumPermittivity = 0;   // F/m, copy of Epsilon0
    double ElectronCharge = 0;       // C, copy of ElementaryCharge
    double PSideWidth = 0;           // m, then nm; equilibrium, then biased
    double NSideWidth = 0;           // m, then nm; equilibrium, then biased
    double EquilibriumWidth = 0;     // m, then nm
    double BiasedWidth = 0;          // m, then nm
    double AppliedVoltage = 0;       // V
    double Capacitance = 0;          // F, then pF
    double JunctionArea = 0;         // mm², then m²
    std::int32_t BandOffsetPx = 0;
    std::int32_t DepletionWidthPx = 0;
    std::int32_t BiasedBandOffsetPx = 0;
    std::int32_t BiasedDepletionWidthPx = 0;
    std::int32_t JunctionPx = 0;
    std::int32_t BiasedJunctionPx = 0;
};

// Field numbers of the pn window.
namespace pn_fields {
inline constexpr int Area = 1, Permittivity = 2, Potential = 3, Donor = 4, Acceptor = 5, Voltage = 6;
inline constexpr int EquilibriumWidth = 7, BiasedWidth = 8, Capacitance = 9, EquilibriumPWidth = 10,
                     EquilibriumNWidth = 11, BiasedPWidth = 12, BiasedNWidth = 13;
} // namespace pn_fields

// Runs the whole sequence: reads, guard, equilibrium results and diagram,
// biased results and diagram. Failures propagate as the exceptions of
// Errors.h, with everything stored, written and drawn before them kept.
void RunPn(TPnState &state, TRunHost &host);
