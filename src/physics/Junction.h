// A pn or Schottky junction built from the material table: its equilibrium
// and biased depletion layer and its current, in the depletion approximation
// of an abrupt junction with the ideal-diode (pn) or thermionic-emission
// (Schottky) current.
//
// Interface units: densities cm⁻³, area mm², lifetimes s, voltages V (positive
// is forward bias), temperatures K, widths nm, fields V/cm, capacitance pF,
// currents A. Everything inside is SI.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Materials.h"
#include "Semiconductor.h"

namespace physics {

enum class TJunctionType { Pn, Schottky };
enum class TCarrierType { N, P }; // the semiconductor of a Schottky contact

// The temperatures, K, at which the table's temperature laws (Varshni,
// T^1.5 densities) are taken to hold; BuildJunction refuses others.
inline constexpr double LowestTemperature = 50;
inline constexpr double HighestTemperature = 1000;

// Every input of a junction; the defaults are the command line's.
struct TJunctionInputs {
    TJunctionType Junction = TJunctionType::Pn;
    std::string Material = "Si";
    std::string Metal = "Au";                   // Schottky only
    TCarrierType Type = TCarrierType::N;        // Schottky only
    double Temperature = 300;                   // K, 50 … 1000
    double AcceptorDensity = 1e18;              // N_A, cm⁻³ (pn p side; p-type Schottky)
    double DonorDensity = 1e15;                 // N_D, cm⁻³ (pn n side; n-type Schottky)
    double Voltage = 0;                         // V, positive is forward
    double AreaMm2 = 0.1;                       // A
    double ElectronLifetime = 1e-6;             // τ_n, s (pn only)
    double HoleLifetime = 1e-6;                 // τ_p, s (pn only)
    double Ideality = 1;                        // n of exp(V/(nV_T))
    std::optional<double> BuiltInPotential;     // V; replaces the derived V_bi
    std::optional<double> RelativePermittivity; // replaces the table's ε_r
};

// The command line's Schottky defaults differ from pn's in the doping.
TJunctionInputs DefaultSchottkyInputs();

// Which input a refusal or a warning is about.
enum class TInput {
    Material,
    Metal,
    Type,
    Temperature,
    AcceptorDensity,
    DonorDensity,
    Voltage,
    Area,
    ElectronLifetime,
    HoleLifetime,
    Ideality,
    BuiltInPotential,
    RelativePermittivity
};
// The command-line option's name: "acceptor" for AcceptorDensity.
const char *InputOptionName(TInput input);

enum class TInputErrorKind {
    UnknownName,       // a material, metal or type not in the table (a usage error)
    OutOfDomain,       // a value outside the domain of the physics
    NoBuiltInPotential // N_A N_D ≤ n_i²
};

// A junction that cannot be built. Message() gives the text to show.
class EJunctionInputError : public std::runtime_error {
  public:
    EJunctionInputError(TInputErrorKind kind, TInput input, const std::string &message)
        : std::runtime_error(message), Kind(kind), Input(input) {}
    TInputErrorKind Kind;
    TInput Input;
};

enum class TWarningKind {
    BeyondBuiltInPotential, // V ≥ V_bi: no depletion layer in this approximation
    Ohmic,                  // Schottky V_bi ≤ 0: an ohmic contact, no depletion layer
    Degenerate,             // a doping above 10 % of N_c or N_v: Boltzmann statistics fail
    PotentialOverridden,    // V_bi given differs from the one the doping gives
    OutOfRange,             // the depletion values at this voltage leave the double range
};

// A warning as data; WarningText (Explain.h) words it.
struct TWarning {
    TWarningKind Kind;
    TInput Input;     // the input it is about
    double Value = 0; // the value that caused it (V, or cm⁻³)
    double Limit = 0; // what it was compared with (V_bi, or 0.1 N_c)
};

// A junction ready to be evaluated at any voltage: everything that does not
// depend on the bias.
struct TJunctionModel {
    TJunctionInputs Inputs;                   // as given, names resolved
    const TSemiconductor *Material = nullptr; // points into the table it was built from
    const TMetal *Metal = nullptr;            // Schottky only
    TMaterialState State;
    double Permittivity = 0;            // ε = ε_r ε0, F/m
    double DerivedBuiltInPotential = 0; // V, from the doping (pn) or the barrier (Schottky)
    double BuiltInPotential = 0;        // V, as used: the override or the derived one
    double BarrierHeightEv = 0;         // Φ_B, Schottky only
    // pn only: minority-carrier mobilities (cm²/(V s)), diffusion constants
    // (cm²/s) and diffusion lengths (cm): electrons on the p side, holes on
    // the n side.
    double ElectronMobility = 0, HoleMobility = 0;
    double ElectronDiffusivity = 0, HoleDiffusivity = 0;
    double ElectronDiffusionLength = 0, HoleDiffusionLength = 0;
    double RichardsonConstant = 0;  // A**, A/(cm² K²), Schottky only
    double SaturationCurrent = 0;   // I_s, A
    std::vector<TWarning> Warnings; // those that hold at every voltage
};

// Resolves the names in `table`, checks the inputs and derives what does not
// depend on the voltage. Raises EJunctionInputError. `table` must outlive the
// model.
TJunctionModel BuildJunction(const TMaterialTable &table, const TJunctionInputs &inputs);

// The depletion layer at one voltage; each value is absent where the
// depletion approximation does not apply (V ≥ V_bi, or an ohmic contact).
struct TDepletion {
    std::optional<double> WidthNm;        // W
    std::optional<double> PWidthNm;       // x_p (pn)
    std::optional<double> NWidthNm;       // x_n (pn)
    std::optional<double> MaxFieldVPerCm; // |E_max|
    std::optional<double> CapacitancePf;  // C = εA/W
    bool Applies() const { return WidthNm.has_value(); }
};

// pn:       W = √(2ε(V_bi − V)(N_A + N_D)/(q N_A N_D)), x_n = W N_A/(N_A + N_D),
//           x_p = W N_D/(N_A + N_D), E_max = q N_D x_n/ε, C = εA/W.
// Schottky: W = √(2ε(V_bi − V)/(qN)), E_max = qNW/ε, C = εA/W.
// Defined for V < V_bi; absent otherwise, and where a value would leave the
// range of doubles.
TDepletion DepletionAt(const TJunctionModel &model, double voltage);

// I = I_s (exp(V/(nV_T)) − 1), A, for any finite V. Always finite: where the
// exponential overflows, the largest double stands for the current.
double CurrentAt(const TJunctionModel &model, double voltage);

// The junction at equilibrium and at the applied voltage.
struct TOperatingPoint {
    TDepletion Equilibrium;
    TDepletion Biased;
    double Current = 0;             // A, at Inputs.Voltage
    std::vector<TWarning> Warnings; // the model's and those of the applied voltage
};

TOperatingPoint OperatingPoint(const TJunctionModel &model);

} // namespace physics
