// The Schottky junction analysis: the Run command of the Schottky window.
//
// With ε the permittivity, q the elementary charge, N the density of the doped
// side, V_bi the diffusion potential, V the applied voltage and A the area:
//   W₀ = √(2εV_bi / (qN)),  W = √((2ε / (qN))(V_bi − V)),  C = εA / W.
// SchottkyRun.cpp follows the evaluation order and rounding points step by
// step; they decide the printed digits.
#pragma once

#include <cstdint>

class TRunHost;

// The analysis state, in the order the window declares it.
struct TSchottkyState {
    double AcceptorDensity = 0;      // m⁻³, p-type only
    double DonorDensity = 0;         // m⁻³, n-type only
    double DiffusionPotential = 0;   // V
    double Permittivity = 0;         // F/m
    double RelativePermittivity = 0; //
    double VacuumPermittivity = 0;   // F/m
    double ElectronCharge = 0;       // C
    double EquilibriumWidth = 0;     // m, then nm
    double BiasedWidth = 0;          // m, then nm
    double AppliedVoltage = 0;       // V
    double Capacitance = 0;          // F, then pF
    double ElectrodeArea = 0;        // mm², then m²
    std::int32_t EquilibriumDepletionWidthPx = 0;
    std::int32_t EquilibriumBandOffsetPx = 0;
    std::int32_t DepletionWidthPx = 0;
    std::int32_t BandOffsetPx = 0;
};

// Field and radio-button numbers of the Schottky window.
namespace schottky_fields {
inline constexpr int Area = 1, Potential = 2, Permittivity = 3, Donor = 4, Voltage = 5, Acceptor = 6;
inline constexpr int EquilibriumWidth = 7, BiasedWidth = 8, Capacitance = 9;
inline constexpr int NTypeButton = 3, PTypeButton = 4;
} // namespace schottky_fields

void RunSchottky(TSchottkyState &state, TRunHost &host);
