#include "Junction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "NumberFormat.h"
#include "PhysicalConstants.h"

namespace physics {

namespace {

// A doping above this fraction of the band's effective density makes the
// semiconductor degenerate: Boltzmann statistics, and with them V_bi, fail.
constexpr double DegenerateFraction = 0.1;
// An override of V_bi further than this from the derived value is worth a warning, V.
constexpr double PotentialTolerance = 0.005;

[[noreturn]] void Refuse(TInputErrorKind kind, TInput input, const std::string &message) {
    throw EJunctionInputError(kind, input, message);
}

// No doping can exceed the density of atoms in a solid (about 5e22 cm⁻³);
// anything above this bound is a typing error, and refusing it keeps every
// conversion to m⁻³ finite.
constexpr double HighestDensity = 1e24;

void RequireDensity(double value, TInput input, const char *what) {
    if (!(value > 0 && value <= HighestDensity))
        Refuse(TInputErrorKind::OutOfDomain, input,
               std::string("--") + InputOptionName(input) + ": " + what +
                   " must be a positive number no larger than 1e24 cm-3");
}

void RequirePositive(double value, TInput input, const char *what) {
    if (!(value > 0) || !std::isfinite(value))
        Refuse(TInputErrorKind::OutOfDomain, input,
               std::string("--") + InputOptionName(input) + ": " + what + " must be a positive number");
}

void CheckInputs(const TJunctionInputs &in) {
    if (!(in.Temperature >= LowestTemperature && in.Temperature <= HighestTemperature))
        Refuse(TInputErrorKind::OutOfDomain, TInput::Temperature,
               "--temperature: the temperature must lie between 50 K and 1000 K");
    const bool pn = in.Junction == TJunctionType::Pn;
    if (pn || in.Type == TCarrierType::P)
        RequireDensity(in.AcceptorDensity, TInput::AcceptorDensity, "the acceptor density");
    if (pn || in.Type == TCarrierType::N)
        RequireDensity(in.DonorDensity, TInput::DonorDensity, "the donor density");
    RequirePositive(in.AreaMm2, TInput::Area, "the area");
    if (pn) {
        RequirePositive(in.ElectronLifetime, TInput::ElectronLifetime, "the electron lifetime");
        RequirePositive(in.HoleLifetime, TInput::HoleLifetime, "the hole lifetime");
    }
    RequirePositive(in.Ideality, TInput::Ideality, "the ideality factor");
    if (!std::isfinite(in.Voltage))
        Refuse(TInputErrorKind::OutOfDomain, TInput::Voltage,
               "--voltage: the voltage must be a finite number");
    // No material has a permittivity below the vacuum's.
    if (in.RelativePermittivity &&
        !(*in.RelativePermittivity >= 1 && std::isfinite(*in.RelativePermittivity)))
        Refuse(TInputErrorKind::OutOfDomain, TInput::RelativePermittivity,
               "--permittivity: the relative permittivity must be a number of at least 1");
    if (in.BuiltInPotential && !std::isfinite(*in.BuiltInPotential))
        Refuse(TInputErrorKind::OutOfDomain, TInput::BuiltInPotential,
               "--potential: the built-in potential must be a finite number");
}

// A lifetime so short or so long that L = √(Dτ) leaves the double range.
void RequireUsableLength(double length, TInput lifetime) {
    if (!(length > 0) || !std::isfinite(length))
        Refuse(TInputErrorKind::OutOfDomain, lifetime,
               std::string("--") + InputOptionName(lifetime) +
                   ": the lifetime gives a diffusion length outside the range of numbers");
}

// The saturation current stays finite: an exponential or a quotient beyond the
// double range stands as the largest double, like the current itself.
double FiniteCurrent(double current) {
    if (std::isnan(current)) return 0;
    return std::clamp(current, -DBL_MAX, DBL_MAX);
}

void WarnIfDegenerate(TJunctionModel &model, TInput input, double doping, double bandDensity) {
    if (doping > DegenerateFraction * bandDensity)
        model.Warnings.push_back({TWarningKind::Degenerate, input, doping, DegenerateFraction * bandDensity});
}

// Minority-carrier transport and the ideal long-diode saturation current:
// I_s = qA n_i² (D_n/(L_n N_A) + D_p/(L_p N_D)), in cm units throughout.
void DerivePn(TJunctionModel &model) {
    const TJunctionInputs &in = model.Inputs;
    const TMaterialState &s = model.State;
    const double ni2 = s.IntrinsicDensityPerCm3 * s.IntrinsicDensityPerCm3;
    // ln(N_A N_D/n_i²) as a sum of logarithms, which no density can overflow.
    const double logRatio =
        std::log(in.AcceptorDensity) + std::log(in.DonorDensity) - 2 * std::log(s.IntrinsicDensityPerCm3);
    if (!(logRatio > 0))
        Refuse(TInputErrorKind::NoBuiltInPotential, TInput::AcceptorDensity,
               "--acceptor, --donor: N_A N_D must exceed n_i² (" + FormatSignificant(ni2, 4) +
                   " cm-6 here); otherwise there is no built-in potential");
    model.DerivedBuiltInPotential = s.ThermalVoltage * logRatio;
    model.ElectronMobility = MobilityAt(model.Material->MobilityN, in.AcceptorDensity);
    model.HoleMobility = MobilityAt(model.Material->MobilityP, in.DonorDensity);
    model.ElectronDiffusivity = model.ElectronMobility * s.ThermalVoltage;
    model.HoleDiffusivity = model.HoleMobility * s.ThermalVoltage;
    model.ElectronDiffusionLength = std::sqrt(model.ElectronDiffusivity * in.ElectronLifetime);
    model.HoleDiffusionLength = std::sqrt(model.HoleDiffusivity * in.HoleLifetime);
    RequireUsableLength(model.ElectronDiffusionLength, TInput::ElectronLifetime);
    RequireUsableLength(model.HoleDiffusionLength, TInput::HoleLifetime);
    const double areaCm2 = in.AreaMm2 * SquareMillimetreInCm2;
    model.SaturationCurrent =
        FiniteCurrent(ElementaryCharge * areaCm2 * ni2 *
                      (model.ElectronDiffusivity / (model.ElectronDiffusionLength * in.AcceptorDensity) +
                       model.HoleDiffusivity / (model.HoleDiffusionLength * in.DonorDensity)));
    WarnIfDegenerate(model, TInput::AcceptorDensity, in.AcceptorDensity, s.ValenceBandDensityPerCm3);
    WarnIfDegenerate(model, TInput::DonorDensity, in.DonorDensity, s.ConductionBandDensityPerCm3);
}

// Schottky–Mott barrier, built-in potential and thermionic-emission
// saturation current I_s = A A** T² exp(−Φ_B/V_T).
void DeriveSchottky(TJunctionModel &model) {
    const TJunctionInputs &in = model.Inputs;
    const TMaterialState &s = model.State;
    const double phiM = model.Metal->WorkFunctionEv, chi = model.Material->ElectronAffinityEv;
    if (in.Type == TCarrierType::N) {
        model.BarrierHeightEv = phiM - chi;
        model.DerivedBuiltInPotential =
            model.BarrierHeightEv -
            s.ThermalVoltage * (std::log(s.ConductionBandDensityPerCm3) - std::log(in.DonorDensity));
        model.RichardsonConstant = model.Material->RichardsonNAPerCm2K2;
        WarnIfDegenerate(model, TInput::DonorDensity, in.DonorDensity, s.ConductionBandDensityPerCm3);
    } else {
        model.BarrierHeightEv = s.BandGapEv + chi - phiM;
        model.DerivedBuiltInPotential =
            model.BarrierHeightEv -
            s.ThermalVoltage * (std::log(s.ValenceBandDensityPerCm3) - std::log(in.AcceptorDensity));
        model.RichardsonConstant = model.Material->RichardsonPAPerCm2K2;
        WarnIfDegenerate(model, TInput::AcceptorDensity, in.AcceptorDensity, s.ValenceBandDensityPerCm3);
    }
    model.SaturationCurrent =
        FiniteCurrent(in.AreaMm2 * SquareMillimetreInCm2 * model.RichardsonConstant * s.Temperature *
                      s.Temperature * std::exp(-model.BarrierHeightEv / s.ThermalVoltage));
}

// The doping of the depleted side of a Schottky contact, cm⁻³.
double SchottkyDoping(const TJunctionModel &model) {
    return model.Inputs.Type == TCarrierType::N ? model.Inputs.DonorDensity : model.Inputs.AcceptorDensity;
}

} // namespace

TJunctionInputs DefaultSchottkyInputs() {
    TJunctionInputs inputs;
    inputs.Junction = TJunctionType::Schottky;
    inputs.AcceptorDensity = 1e16;
    inputs.DonorDensity = 1e16;
    return inputs;
}

const char *InputOptionName(TInput input) {
    static constexpr const char *Names[] = {
        "material", "metal",      "type",       "temperature", "acceptor",  "donor",       "voltage",
        "area",     "lifetime-n", "lifetime-p", "ideality",    "potential", "permittivity"};
    return Names[static_cast<int>(input)];
}

TJunctionModel BuildJunction(const TMaterialTable &table, const TJunctionInputs &inputs) {
    TJunctionModel model;
    model.Inputs = inputs;
    model.Material = table.FindSemiconductor(inputs.Material);
    if (!model.Material)
        Refuse(TInputErrorKind::UnknownName, TInput::Material,
               "--material: unknown material '" + inputs.Material + "'; known: " + table.SemiconductorKeys());
    const bool pn = inputs.Junction == TJunctionType::Pn;
    if (!pn) {
        model.Metal = table.FindMetal(inputs.Metal);
        if (!model.Metal)
            Refuse(TInputErrorKind::UnknownName, TInput::Metal,
                   "--metal: unknown metal '" + inputs.Metal + "'; known: " + table.MetalKeys());
    }
    CheckInputs(inputs);

    model.State = MaterialStateAt(*model.Material, inputs.Temperature);
    if (inputs.RelativePermittivity) model.State.RelativePermittivity = *inputs.RelativePermittivity;
    model.Permittivity = model.State.RelativePermittivity * VacuumPermittivity;
    if (pn)
        DerivePn(model);
    else
        DeriveSchottky(model);

    model.BuiltInPotential = inputs.BuiltInPotential.value_or(model.DerivedBuiltInPotential);
    if (inputs.BuiltInPotential &&
        std::fabs(*inputs.BuiltInPotential - model.DerivedBuiltInPotential) > PotentialTolerance)
        model.Warnings.push_back({TWarningKind::PotentialOverridden, TInput::BuiltInPotential,
                                  *inputs.BuiltInPotential, model.DerivedBuiltInPotential});
    if (!(model.BuiltInPotential > 0))
        model.Warnings.push_back(
            {TWarningKind::Ohmic, pn ? TInput::BuiltInPotential : TInput::Metal, model.BuiltInPotential, 0});
    return model;
}

TDepletion DepletionAt(const TJunctionModel &model, double voltage) {
    TDepletion d;
    const double drop = model.BuiltInPotential - voltage; // V_bi − V
    if (!(model.BuiltInPotential > 0) || !(drop > 0)) return d;
    const double eps = model.Permittivity;
    const double area = model.Inputs.AreaMm2 * SquareMillimetre;
    double width = 0, maxField = 0;
    std::optional<double> pWidth, nWidth;
    // 2ε/q first and 1/N_A + 1/N_D instead of (N_A + N_D)/(N_A N_D), so no
    // product of large numbers overflows on the way.
    const double scale = 2 * eps / ElementaryCharge * drop;
    if (model.Inputs.Junction == TJunctionType::Pn) {
        const double na = model.Inputs.AcceptorDensity * PerCubicCentimetre;
        const double nd = model.Inputs.DonorDensity * PerCubicCentimetre;
        width = std::sqrt(scale * (1 / na + 1 / nd));
        const double xn = width * (na / (na + nd));
        const double xp = width * (nd / (na + nd));
        maxField = ElementaryCharge / eps * nd * xn;
        pWidth = xp / Nanometre;
        nWidth = xn / Nanometre;
    } else {
        const double n = SchottkyDoping(model) * PerCubicCentimetre;
        width = std::sqrt(scale / n);
        maxField = ElementaryCharge / eps * n * width;
    }
    const double capacitance = eps * area / width / Picofarad;
    // An input so extreme that a value leaves the double range gives no
    // depletion values at all (OperatingPoint warns).
    for (const double value : {width, maxField, capacitance})
        if (!std::isfinite(value) || !(value > 0)) return d;
    d.WidthNm = width / Nanometre;
    d.PWidthNm = pWidth;
    d.NWidthNm = nWidth;
    d.MaxFieldVPerCm = maxField * PerCentimetre;
    d.CapacitancePf = capacitance;
    return d;
}

double CurrentAt(const TJunctionModel &model, double voltage) {
    // An area so small that I_s underflows to 0 carries no current, even
    // where the exponential overflows.
    if (model.SaturationCurrent == 0) return 0;
    // Far forward the exponential overflows; the largest double stands for it.
    return FiniteCurrent(model.SaturationCurrent *
                         std::expm1(voltage / (model.Inputs.Ideality * model.State.ThermalVoltage)));
}

TOperatingPoint OperatingPoint(const TJunctionModel &model) {
    TOperatingPoint point;
    point.Equilibrium = DepletionAt(model, 0);
    point.Biased = DepletionAt(model, model.Inputs.Voltage);
    point.Current = CurrentAt(model, model.Inputs.Voltage);
    point.Warnings = model.Warnings;
    if (model.BuiltInPotential > 0 && !point.Biased.Applies())
        point.Warnings.push_back({TWarningKind::BeyondBuiltInPotential, TInput::Voltage, model.Inputs.Voltage,
                                  model.BuiltInPotential});
    return point;
}

} // namespace physics
