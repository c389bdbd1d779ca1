#include "NumericJunction.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

#include "BandedLu.h"
#include "Bernoulli.h"
#include "Carriers.h"
#include "DeviceMesh.h"
#include "PhysicalConstants.h"

namespace physics {

namespace {

// Boltzmann statistics hold below this fraction of the band's effective density.
constexpr double DegenerateFraction = 0.1;
constexpr double LongestLengthUm = 1e4; // 1 cm
constexpr double MetrePerMicrometre = 1e-6;
constexpr double DefaultDiffusionLengths = 5;
constexpr double DefaultDebyeLengths = 20;
constexpr double MaxCellsPerSide = 2000;
// The exponent of a density, kept inside the double range: a density of
// e^-700 N is zero for every purpose and keeps its row of the Jacobian alive.
constexpr double ExponentLimit = 700;

constexpr double Tolerance = 1e-10; // V_T, on the update and on the scaled residual
// In Newton's quadratic regime (an update at most QuadraticRatio of the one
// before) an update below QuadraticTolerance leaves an error of the order of
// its square, below Tolerance: the solve may stop there.
constexpr double QuadraticTolerance = 1e-6, QuadraticRatio = 1e-2;
constexpr int MaxIterations = 40;
// An iteration whose update is at most ChordTolerance, in the quadratic
// regime, lets the next one solve with its factorised Jacobian (a chord
// step): the error left after that step is of the order of the product of
// the two updates, at most 1e-9 V_T where the chord update meets
// QuadraticTolerance.
constexpr double ChordTolerance = 1e-3;
// A step is extrapolated from the last one when it goes the same way and
// is at most this many times as long.
constexpr double MaxExtrapolation = 4;
constexpr double LargestForwardStep = 0.5, LargestReverseStep = 2, SmallestStep = 1e-3; // V

double Density(double exponent) {
    return std::exp(std::clamp(exponent, -ExponentLimit, ExponentLimit));
}

[[noreturn]] void Refuse(TInput input, TRefusalReason reason, double low = 0, double high = 0) {
    throw EJunctionInputError(TInputErrorKind::OutOfDomain, input, reason, low, high, {}, {});
}

bool IsSchottky(const TJunctionModel &model) {
    return model.Inputs.Junction == TJunctionType::Schottky;
}

double DebyeLength(const TJunctionModel &model, double densityPerCm3) {
    return std::sqrt(model.Permittivity * model.State.ThermalVoltage /
                     (ElementaryCharge * densityPerCm3 * PerCubicCentimetre));
}

// The minority carriers' diffusion length on one side, m: the model's (pn),
// or √(μ V_T τ) of the minority carriers at the doping (a Schottky contact's
// semiconductor, whose model leaves it out).
double MinorityDiffusionLength(const TJunctionModel &model, bool pSide) {
    if (!IsSchottky(model))
        return (pSide ? model.ElectronDiffusionLength : model.HoleDiffusionLength) * 1e-2; // cm → m
    const TJunctionInputs &in = model.Inputs;
    const double mobility = pSide ? MobilityAt(model.Material->MobilityN, in.AcceptorDensity, in.Temperature)
                                  : MobilityAt(model.Material->MobilityP, in.DonorDensity, in.Temperature);
    const double lifetime = pSide ? in.ElectronLifetime.value_or(model.Material->ElectronLifetimeS)
                                  : in.HoleLifetime.value_or(model.Material->HoleLifetimeS);
    return std::sqrt(mobility * model.State.ThermalVoltage * lifetime) * 1e-2; // cm → m
}

// The Debye length of the larger carrier density at a Schottky contact's
// interface at equilibrium: N_c e^(−Φ_B/V_T) or N_v e^(−Φ_B/V_T) for the
// majority carriers, n_i² over it for the minority ones (an inversion layer
// where that exceeds the doping).
double InterfaceDebyeLength(const TJunctionModel &model) {
    const TMaterialState &s = model.State;
    const bool nType = model.Inputs.Type == TCarrierType::N;
    const double logMajority = std::log(nType ? s.ConductionBandDensityPerCm3 : s.ValenceBandDensityPerCm3) -
                               model.BarrierHeightEv / s.ThermalVoltage;
    const double logLarger = std::max(logMajority, 2 * s.LogIntrinsicDensity - logMajority);
    return DebyeLength(model, std::exp(std::min(logLarger, 700.0)));
}

// One side's mesh request: its length (given or by default), Debye length,
// the depth of the widest depletion layer, and the largest spacing. A
// Schottky contact's semiconductor is the side of its type.
TMeshSide MeshSide(const TJunctionModel &model, const TNumericOptions &options, bool pSide) {
    const TJunctionInputs &in = model.Inputs;
    const double doping = pSide ? in.AcceptorDensity : in.DonorDensity;
    TMeshSide side;
    side.DebyeLength = DebyeLength(model, doping);
    const TDepletion widest = DepletionAt(model, std::min(0.0, options.WidestReverseBias));
    const std::optional<double> depthNm = IsSchottky(model) ? widest.WidthNm
                                          : pSide           ? widest.PWidthNm
                                                            : widest.NWidthNm;
    side.DepletionDepth = depthNm.value_or(0) * Nanometre;
    const double diffusion = MinorityDiffusionLength(model, pSide);
    const std::optional<double> given = pSide ? options.PLengthUm : options.NLengthUm;
    const TInput input = pSide ? TInput::LengthP : TInput::LengthN;
    if (given) {
        const double lowUm = side.DebyeLength / MetrePerMicrometre;
        if (!(*given >= lowUm && *given <= LongestLengthUm))
            Refuse(input, TRefusalReason::LengthRange, lowUm, LongestLengthUm);
        side.Length = *given * MetrePerMicrometre;
    } else {
        side.Length = std::max(DefaultDiffusionLengths * diffusion,
                               2 * side.DepletionDepth + DefaultDebyeLengths * side.DebyeLength);
        side.Length = std::min(side.Length, LongestLengthUm * MetrePerMicrometre);
    }
    // A tenth of the diffusion length resolves the minority carriers' decay;
    // never below half a Debye length or a 2000th of the side, which bounds
    // the nodes whatever the lifetime or the length.
    side.LargestSpacing = std::max(
        {std::min(diffusion, side.Length) / 10, side.DebyeLength / 2, side.Length / MaxCellsPerSide});
    return side;
}

void CheckNumericDomain(const TJunctionModel &model, const TNumericOptions &options) {
    const TJunctionInputs &in = model.Inputs;
    CheckNumericVoltage(in.Voltage);
    CheckNumericVoltage(options.WidestReverseBias);
    const TMaterialState &s = model.State;
    const bool schottky = IsSchottky(model);
    const bool pDoped = !schottky || in.Type == TCarrierType::P;
    const bool nDoped = !schottky || in.Type == TCarrierType::N;
    if (pDoped && in.AcceptorDensity > DegenerateFraction * s.ValenceBandDensityPerCm3)
        Refuse(TInput::AcceptorDensity, TRefusalReason::NumericDegenerate, 0,
               DegenerateFraction * s.ValenceBandDensityPerCm3);
    if (nDoped && in.DonorDensity > DegenerateFraction * s.ConductionBandDensityPerCm3)
        Refuse(TInput::DonorDensity, TRefusalReason::NumericDegenerate, 0,
               DegenerateFraction * s.ConductionBandDensityPerCm3);
    // The minority density of the heavier side, in units of the heavier
    // doping, must stay well inside the double range: (n_i/N)² > e^-600.
    const double heavier = schottky ? (nDoped ? in.DonorDensity : in.AcceptorDensity)
                                    : std::max(in.AcceptorDensity, in.DonorDensity);
    const double logDelta = s.LogIntrinsicDensity - std::log(heavier);
    if (!(2 * logDelta > -600)) Refuse(TInput::Temperature, TRefusalReason::NumericRange);
    // A Schottky barrier's interface densities, N_c e^(−Φ_B/V_T) and n_i²
    // over it, likewise; a barrier below the bulk's Fermi level (V_bi ≤ 0) is
    // an ohmic contact, without the layer the model is about.
    if (schottky) {
        if (!(model.DerivedBuiltInPotential > 0)) Refuse(TInput::Barrier, TRefusalReason::NumericOhmic);
        // A barrier so high that the minority carriers at the interface are
        // degenerate (E_F within a few kT of the other band): Boltzmann fails.
        const double otherBand = nDoped ? s.ValenceBandDensityPerCm3 : s.ConductionBandDensityPerCm3;
        const double logMinority =
            std::log(otherBand) - (s.BandGapEv - model.BarrierHeightEv) / s.ThermalVoltage;
        if (logMinority > std::log(DegenerateFraction * otherBand))
            Refuse(TInput::Barrier, TRefusalReason::NumericInverted, 0,
                   s.BandGapEv + s.ThermalVoltage * std::log(DegenerateFraction));
        const double logInterface =
            -model.BarrierHeightEv / s.ThermalVoltage + logDelta - s.LogIntrinsicDensity +
            std::log(nDoped ? s.ConductionBandDensityPerCm3 : s.ValenceBandDensityPerCm3);
        if (!(logInterface > -300)) Refuse(TInput::Temperature, TRefusalReason::NumericRange);
    }
}

} // namespace

void CheckNumericVoltage(double voltage) {
    if (!(voltage >= LowestNumericVoltage && voltage <= HighestNumericVoltage))
        Refuse(TInput::Voltage, TRefusalReason::NumericVoltage, LowestNumericVoltage, HighestNumericVoltage);
}

TNumericJunction::TNumericJunction(const TJunctionModel &model, const TNumericOptions &options)
    : model_(&model), cancel_(options.Cancel) {
    CheckNumericDomain(model, options);
    const TJunctionInputs &in = model.Inputs;
    const TMaterialState &s = model.State;
    schottky_ = IsSchottky(model);
    const bool pType = schottky_ && in.Type == TCarrierType::P;
    contactSign_ = pType ? -1 : 1;
    const bool fine = options.Mesh == TMeshDensity::Fine;
    if (schottky_)
        positions_ = ContactMesh(MeshSide(model, options, pType), InterfaceDebyeLength(model), fine);
    else
        positions_ = JunctionMesh(MeshSide(model, options, true), MeshSide(model, options, false), fine);

    vt_ = s.ThermalVoltage;
    // Doping of each side, cm⁻³: a Schottky contact's semiconductor carries
    // its type's dopant alone.
    const double acceptors = schottky_ && !pType ? 0 : in.AcceptorDensity;
    const double donors = schottky_ && pType ? 0 : in.DonorDensity;
    const double reference = std::max(acceptors, donors); // cm⁻³
    densityScale_ = reference * PerCubicCentimetre;
    debye_ = DebyeLength(model, reference);
    permittivity_ = model.Permittivity;
    areaM2_ = in.AreaMm2 * SquareMillimetre;
    logDelta_ = s.LogIntrinsicDensity - std::log(reference);
    delta_ = std::exp(logDelta_);
    deltaSquared_ = Density(2 * logDelta_);

    const double t = s.Temperature;
    const double muNp = MobilityAt(model.Material->MobilityN, in.AcceptorDensity, t);
    const double muPp = MobilityAt(model.Material->MobilityP, in.AcceptorDensity, t);
    const double muNn = MobilityAt(model.Material->MobilityN, in.DonorDensity, t);
    const double muPn = MobilityAt(model.Material->MobilityP, in.DonorDensity, t);
    const double largest = std::max({muNp, muPp, muNn, muPn}) * vt_ * 1e-4; // cm²/s → m²/s
    diffusivityScale_ = largest;
    const double timeScale = debye_ * debye_ / diffusivityScale_;
    tauN_ = in.ElectronLifetime.value_or(model.Material->ElectronLifetimeS) / timeScale;
    tauP_ = in.HoleLifetime.value_or(model.Material->HoleLifetimeS) / timeScale;

    const std::size_t nodes = positions_.size();
    x_.resize(nodes);
    for (std::size_t i = 0; i < nodes; ++i) x_[i] = positions_[i] / debye_;
    const double na = acceptors / reference, nd = donors / reference;
    for (std::size_t e = 0; e + 1 < nodes; ++e) {
        h_.push_back(x_[e + 1] - x_[e]);
        const bool pCell = schottky_ ? pType : positions_[e + 1] <= 0;
        cellAcceptors_.push_back(pCell ? na : 0);
        cellDonors_.push_back(pCell ? 0 : nd);
        const double scale = vt_ * 1e-4 / diffusivityScale_;
        const double electronDiffusivity = (pCell ? muNp : muNn) * scale;
        const double holeDiffusivity = (pCell ? muPp : muPn) * scale;
        inverseSpacing_.push_back(1 / h_[e]);
        electronConductance_.push_back(electronDiffusivity / h_[e]);
        holeConductance_.push_back(holeDiffusivity / h_[e]);
    }
    volume_.assign(nodes, 0);
    donors_.assign(nodes, 0);
    acceptors_.assign(nodes, 0);
    for (std::size_t e = 0; e + 1 < nodes; ++e)
        for (const std::size_t i : {e, e + 1}) {
            volume_[i] += h_[e] / 2;
            donors_[i] += cellDonors_[e] * h_[e] / 2;
            acceptors_[i] += cellAcceptors_[e] * h_[e] / 2;
        }
    for (std::size_t i = 0; i < nodes; ++i) {
        donors_[i] /= volume_[i];
        acceptors_[i] /= volume_[i];
    }

    incomplete_ = in.Ionisation == TIonisation::Incomplete;
    if (incomplete_) {
        const TDopantLevel donor = DopantLevel(model.Donor, in.DonorDensity);
        const TDopantLevel acceptor = DopantLevel(model.Acceptor, in.AcceptorDensity);
        logDonorFactor_ = std::log(donor.Degeneracy) + std::log(reference) -
                          std::log(s.ConductionBandDensityPerCm3) + donor.IonisationEnergyEv / vt_;
        logAcceptorFactor_ = std::log(acceptor.Degeneracy) + std::log(reference) -
                             std::log(s.ValenceBandDensityPerCm3) + acceptor.IonisationEnergyEv / vt_;
    }
    // The contacts' neutral potentials, from the bulk of Junction.h (either
    // ionisation model): ψ = ln(n/n_i) on the n side, −ln(p/n_i) on the p side.
    psiN_ = std::log(model.MajorityN) - s.LogIntrinsicDensity;
    psiP_ = s.LogIntrinsicDensity - std::log(model.MajorityP);
    ionisedDonors_ = model.IonisedDonors / reference;
    ionisedAcceptors_ = model.IonisedAcceptors / reference;
    if (schottky_) SetUpContact(model);
}

// The metal–semiconductor interface at node 0: the metal's Fermi level lies
// Φ_B below E_c (n-type) or above E_v (p-type) there, so at equilibrium
// n(0) = N_c e^(−Φ_B/V_T) (or p(0) = N_v e^(−Φ_B/V_T)), the other density
// n_i² over it, and ψ(0) follows; the ohmic contact at the far end is the
// bulk's neutral potential. Thermionic emission sets the recombination
// velocities v = A** T²/(q N_c) for electrons and A** T²/(q N_v) for holes
// (Sze and Ng, Physics of Semiconductor Devices, 3rd ed., Sec. 3.4).
void TNumericJunction::SetUpContact(const TJunctionModel &model) {
    const TMaterialState &s = model.State;
    const double barrier = model.BarrierHeightEv / vt_;
    const double logNc = std::log(s.ConductionBandDensityPerCm3),
                 logNv = std::log(s.ValenceBandDensityPerCm3);
    if (contactSign_ > 0) {
        psiP_ = logNc - s.LogIntrinsicDensity - barrier;
        psiN_ = std::log(model.MajorityN) - s.LogIntrinsicDensity;
    } else {
        psiP_ = barrier - (logNv - s.LogIntrinsicDensity);
        psiN_ = s.LogIntrinsicDensity - std::log(model.MajorityP);
    }
    interfaceN_ = Density(logDelta_ + psiP_);
    interfaceP_ = Density(logDelta_ - psiP_);
    // cm/s → m/s, then scaled by D/L_D.
    const double t2 = s.Temperature * s.Temperature, toScaled = 1e-2 * debye_ / diffusivityScale_;
    electronVelocity_ = model.Material->RichardsonNAPerCm2K2 * t2 /
                        (ElementaryCharge * s.ConductionBandDensityPerCm3) * toScaled;
    holeVelocity_ = model.Material->RichardsonPAPerCm2K2 * t2 /
                    (ElementaryCharge * s.ValenceBandDensityPerCm3) * toScaled;
}

// The current into the metal at node 0, scaled, along +x: J_n = q v_n (n(0) − n_0),
// J_p = −q v_p (p(0) − p_0); with `d`, d(J_n)/dψ, d(J_n)/dφ_n, d(J_p)/dψ, d(J_p)/dφ_p.
double TNumericJunction::InterfaceElectronCurrent(const TLocal &l, double *d) const {
    if (d) {
        d[0] = electronVelocity_ * l.N;
        d[1] = -electronVelocity_ * l.N;
    }
    return electronVelocity_ * (l.N - interfaceN_);
}

double TNumericJunction::InterfaceHoleCurrent(const TLocal &l, double *d) const {
    if (d) {
        d[0] = holeVelocity_ * l.P;
        d[1] = -holeVelocity_ * l.P;
    }
    return -holeVelocity_ * (l.P - interfaceP_);
}

TNumericJunction::TLocal TNumericJunction::LocalCharge(const TNumericSolution &s, std::size_t i) const {
    TLocal l;
    const double psi = s.Psi[i], phiN = s.PhiN[i], phiP = s.PhiP[i];
    l.N = Density(logDelta_ + psi - phiN);
    l.P = Density(logDelta_ + phiP - psi);
    double nd = donors_[i], ndPsi = 0, na = acceptors_[i], naPsi = 0;
    l.IonisedDonors = l.IonisedAcceptors = 1;
    if (incomplete_) {
        // N_D⁺ = N_D/(1 + K n): d N_D⁺/dψ = −N_D⁺ K n/(1 + K n); likewise N_A⁻ with p.
        const double kn = Density(logDonorFactor_ + logDelta_ + psi - phiN);
        const double kp = Density(logAcceptorFactor_ + logDelta_ + phiP - psi);
        l.IonisedDonors = 1 / (1 + kn);
        l.IonisedAcceptors = 1 / (1 + kp);
        nd *= l.IonisedDonors;
        na *= l.IonisedAcceptors;
        ndPsi = -nd * kn / (1 + kn);
        naPsi = na * kp / (1 + kp);
    }
    l.Rho = l.P - l.N + nd - na;
    l.RhoPsi = -l.P - l.N + ndPsi - naPsi;
    l.RhoPhiN = l.N - ndPsi;
    l.RhoPhiP = l.P - naPsi;
    return l;
}

TNumericJunction::TLocal TNumericJunction::Local(const TNumericSolution &s, std::size_t i) const {
    TLocal l = LocalCharge(s, i);
    // SRH with midgap traps, n₁ = p₁ = n_i: U = (np − n_i²)/(τ_p(n + n_i) + τ_n(p + n_i)),
    // np − n_i² = n_i² (e^(φ_p−φ_n) − 1) exactly zero at equilibrium.
    const double delta = delta_;
    const double excess = deltaSquared_ * std::expm1(std::min(s.PhiP[i] - s.PhiN[i], ExponentLimit));
    const double np = l.N * l.P;
    const double denominator = tauP_ * (l.N + delta) + tauN_ * (l.P + delta);
    l.R = excess / denominator;
    const double dPsi = tauP_ * l.N - tauN_ * l.P, dPhiN = -tauP_ * l.N, dPhiP = tauN_ * l.P;
    l.RPsi = -l.R * dPsi / denominator;
    l.RPhiN = (-np - l.R * dPhiN) / denominator;
    l.RPhiP = (np - l.R * dPhiP) / denominator;
    return l;
}

// Scharfetter–Gummel: J_n = D/h (n₊B(Δ) − n₋B(−Δ)), Δ = ψ₊ − ψ₋. With
// n₋e^Δ = n₊e^(φ₊−φ₋) it is −(D/h) B(Δ) n₊ (e^(φ₊−φ₋) − 1): no difference
// of two large drift and diffusion terms, so a majority current keeps its
// digits. With `d`, its derivatives by ψ₋, ψ₊, φ_n₋, φ_n₊.
double TNumericJunction::ElectronFlux(const TNumericSolution &s, std::size_t e, const TBernoulliPair &b,
                                      double n1, double *d) const {
    const double c = electronConductance_[e];
    const double growth = std::expm1(std::clamp(s.PhiN[e + 1] - s.PhiN[e], -ExponentLimit, ExponentLimit));
    if (d) {
        d[0] = c * b.DPlus * n1 * growth;
        d[1] = -c * (b.DPlus + b.Plus) * n1 * growth;
        d[2] = c * b.Plus * n1 * (growth + 1);
        d[3] = -c * b.Plus * n1;
    }
    return -c * b.Plus * n1 * growth;
}

// J_p = −D/h (p₊B(−Δ) − p₋B(Δ)) = (D/h) B(−Δ) p₊ (e^(φ₋−φ₊) − 1); with `d`,
// its derivatives by ψ₋, ψ₊, φ_p₋, φ_p₊. B(−Δ) and its derivative are the
// pair's Minus and DMinus.
double TNumericJunction::HoleFlux(const TNumericSolution &s, std::size_t e, const TBernoulliPair &b,
                                  double p1, double *d) const {
    const double c = holeConductance_[e];
    const double growth = std::expm1(std::clamp(s.PhiP[e] - s.PhiP[e + 1], -ExponentLimit, ExponentLimit));
    if (d) {
        d[0] = c * b.DMinus * p1 * growth;
        d[1] = -c * (b.DMinus + b.Minus) * p1 * growth;
        d[2] = c * b.Minus * p1 * (growth + 1);
        d[3] = -c * b.Minus * p1;
    }
    return c * b.Minus * p1 * growth;
}

namespace {

// The unknowns of node i: ψ alone (Poisson), or ψ, φ_n, φ_p (coupled).
// k is 0 for ψ, 1 for φ_n, 2 for φ_p; a node's unknowns are stored in the
// order φ_p, ψ, φ_n, which keeps every coupling within four places of the
// diagonal (ψ first would put the hole row five below it).
struct TLayout {
    bool Coupled;
    int Stride() const { return Coupled ? 3 : 1; }
    int Index(std::size_t node, int k) const {
        static constexpr int Place[] = {1, 2, 0};
        return static_cast<int>(node) * Stride() + (Coupled ? Place[k] : 0);
    }
    int Band() const { return Coupled ? 4 : 1; }
};

// One edge's terms: Poisson's 1/h and (ψ₊ − ψ₋)/h, the electron and hole
// fluxes and (for the Jacobian) their derivatives by ψ₋, ψ₊ and the
// carrier's φ₋, φ₊.
struct TEdgeTerms {
    double G = 0, Field = 0;
    double Jn = 0, Jp = 0;
    double Dn[4] = {}, Dp[4] = {};
};

// The current into a Schottky contact's metal and its derivatives by ψ and
// the carrier's φ: zero at every other node.
struct TInterfaceTerms {
    double Jn = 0, Jp = 0;
    double Dn[2] = {}, Dp[2] = {};
};

constexpr TEdgeTerms NoEdge{};
constexpr TInterfaceTerms NoInterface{};

// The factor that divides a row by its diagonal's magnitude (1 where that
// is 0 or not finite): the residual and the update are then both in V_T.
double RowScale(double diagonal) {
    const double magnitude = std::fabs(diagonal);
    return magnitude > 0 && std::isfinite(magnitude) ? 1 / magnitude : 1;
}

struct TEntry {
    int Column;
    double Value;
};

// Row `row` of the Jacobian, its entries (the diagonal among them) times `scale`.
template <std::size_t Count>
void StoreRow(TBandedLu &jacobian, int row, double scale, const TEntry (&entries)[Count]) {
    for (const TEntry &entry : entries) jacobian.At(row, entry.Column) = entry.Value * scale;
}

} // namespace

struct TNumericJunction::TNewtonWork {
    std::optional<TBandedLu> Jacobian; // factorised in place
    Eigen::VectorXd Residual, Update;
    std::vector<TLocal> Locals;    // per node
    std::vector<TEdgeTerms> Edges; // per edge
    Eigen::VectorXd RowScale;      // per row, of the last factorised Jacobian
    TInterfaceTerms Interface;     // node 0 of a Schottky contact

    void Prepare(int size, int band, std::size_t nodes) {
        if (!Jacobian || Jacobian->Size() != size) Jacobian.emplace(size, band, band);
        Residual.resize(size);
        Update.resize(size);
        Locals.resize(nodes);
        Edges.resize(nodes - 1);
        RowScale.setOnes(size);
    }
};

// Each edge's terms from the nodes' densities (Local).
void TNumericJunction::AssembleEdges(const TNumericSolution &s, TNewtonWork &w, bool coupled,
                                     bool jacobian) const {
    for (std::size_t e = 0; e + 1 < x_.size(); ++e) {
        TEdgeTerms &edge = w.Edges[e];
        edge.G = inverseSpacing_[e];
        edge.Field = (s.Psi[e + 1] - s.Psi[e]) * edge.G;
        if (!coupled) continue;
        const TBernoulliPair b = BernoulliPair(s.Psi[e + 1] - s.Psi[e]);
        edge.Jn = ElectronFlux(s, e, b, w.Locals[e + 1].N, jacobian ? edge.Dn : nullptr);
        edge.Jp = HoleFlux(s, e, b, w.Locals[e + 1].P, jacobian ? edge.Dp : nullptr);
    }
    if (coupled && schottky_) {
        TInterfaceTerms &in = w.Interface;
        in.Jn = InterfaceElectronCurrent(w.Locals[0], in.Dn);
        in.Jp = InterfaceHoleCurrent(w.Locals[0], in.Dp);
    }
}

// The residual (and with `jacobian` the Jacobian, each row divided by its
// diagonal) of every node's equations: Poisson, Σ (ψ_j − ψ_i)/h + V_i ρ_i =
// 0; electrons, J(i+½) − J(i−½) − V_i U_i = 0; holes, the same with + V_i
// U_i. Each entry is the sum of its edges' and its node's terms in a fixed
// order (the left edge, the right edge, the metal's emission, the node),
// starting from 0: the same sums, to the last bit, however the rows are
// visited. A missing left edge or emission contributes terms of +0: added
// negated (−0) or subtracted, they leave any sum as it is, signed zeros
// included.
void TNumericJunction::AssembleRows(TNewtonWork &w, bool coupled, bool jacobian) const {
    const std::size_t last = x_.size() - 1;
    const TLayout layout{coupled};
    TBandedLu &a = *w.Jacobian;
    double *residual = w.Residual.data();
    w.Residual.setZero();
    if (jacobian) {
        a.SetZero();
        // Contacts: the unknowns are fixed, their rows the identity.
        for (const std::size_t contact : {std::size_t{0}, last})
            for (int k = 0; k < (contact == 0 && schottky_ ? 1 : layout.Stride()); ++k)
                a.At(layout.Index(contact, k), layout.Index(contact, k)) = 1;
    }
    const std::size_t firstFree = schottky_ && coupled ? 0 : 1; // the first node with continuity rows
    for (std::size_t i = firstFree; i < last; ++i) {
        const TEdgeTerms &l = i > 0 ? w.Edges[i - 1] : NoEdge, &r = w.Edges[i];
        const TInterfaceTerms &m = i == 0 ? w.Interface : NoInterface;
        const TLocal &n = w.Locals[i];
        const double vol = volume_[i];
        const int psi = layout.Index(i, 0);
        if (i > 0) {
            if (jacobian) {
                const double diagonal = 0.0 + -l.G + -r.G + vol * n.RhoPsi;
                const double scale = w.RowScale[psi] = RowScale(diagonal);
                if (coupled)
                    StoreRow(a, psi, scale,
                             {{psi - 3, 0.0 + l.G},
                              {psi, diagonal},
                              {psi + 3, 0.0 + r.G},
                              {psi + 1, 0.0 + vol * n.RhoPhiN},
                              {psi - 1, 0.0 + vol * n.RhoPhiP}});
                else
                    StoreRow(a, psi, scale, {{psi - 1, 0.0 + l.G}, {psi, diagonal}, {psi + 1, 0.0 + r.G}});
            }
            residual[psi] = (0.0 + -l.Field + r.Field + vol * n.Rho) * w.RowScale[psi];
        }
        if (!coupled) continue;
        const int phiN = layout.Index(i, 1), phiP = layout.Index(i, 2);
        if (jacobian) {
            const double nDiagonal = 0.0 + -l.Dn[3] + r.Dn[2] + -m.Dn[1] + -vol * n.RPhiN;
            const double pDiagonal = 0.0 + -l.Dp[3] + r.Dp[2] + -m.Dp[1] + vol * n.RPhiP;
            const double nScale = w.RowScale[phiN] = RowScale(nDiagonal);
            const double pScale = w.RowScale[phiP] = RowScale(pDiagonal);
            if (i > 0) {
                StoreRow(a, phiN, nScale, {{psi - 3, 0.0 + -l.Dn[0]}, {phiN - 3, 0.0 + -l.Dn[2]}});
                StoreRow(a, phiP, pScale, {{psi - 3, 0.0 + -l.Dp[0]}, {phiP - 3, 0.0 + -l.Dp[2]}});
            }
            StoreRow(a, phiN, nScale,
                     {{psi, 0.0 + -l.Dn[1] + r.Dn[0] + -m.Dn[0] + -vol * n.RPsi},
                      {psi + 3, 0.0 + r.Dn[1]},
                      {phiN, nDiagonal},
                      {phiN + 3, 0.0 + r.Dn[3]},
                      {phiP, 0.0 + -vol * n.RPhiP}});
            StoreRow(a, phiP, pScale,
                     {{psi, 0.0 + -l.Dp[1] + r.Dp[0] + -m.Dp[0] + vol * n.RPsi},
                      {psi + 3, 0.0 + r.Dp[1]},
                      {phiP, pDiagonal},
                      {phiP + 3, 0.0 + r.Dp[3]},
                      {phiN, 0.0 + vol * n.RPhiN}});
        }
        residual[phiN] = (0.0 + -l.Jn + r.Jn - m.Jn - vol * n.R) * w.RowScale[phiN];
        residual[phiP] = (0.0 + -l.Jp + r.Jp - m.Jp + vol * n.R) * w.RowScale[phiP];
    }
}

TSolverReport TNumericJunction::Newton(TNumericSolution &s, double voltage, bool coupled,
                                       TNewtonWork &w) const {
    const std::size_t nodes = x_.size(), last = nodes - 1;
    const TLayout layout{coupled};
    const int size = static_cast<int>(nodes) * layout.Stride();
    const double v = voltage / vt_;
    // Contacts: the neutral potential shifted by the bias, φ_n = φ_p = bias;
    // at a metal the quasi-Fermi potentials are unknowns (thermionic emission).
    s.Psi[0] = psiP_ + contactSign_ * v;
    if (!schottky_) s.PhiN[0] = s.PhiP[0] = v;
    s.Psi[last] = psiN_;
    s.PhiN[last] = s.PhiP[last] = 0;

    w.Prepare(size, layout.Band(), nodes);
    TSolverReport report;
    report.Voltage = voltage;
    double previous = HUGE_VAL; // the update before
    bool chord = false;         // this iteration solves with the last iteration's factorised Jacobian
    for (int iteration = 1; iteration <= MaxIterations; ++iteration) {
        if (Cancelled()) {
            report.Cancelled = true;
            break;
        }
        report.Iterations = iteration;
        // Each node's densities once: its own rows and both its edges' fluxes use them.
        for (std::size_t i = 0; i < nodes; ++i) w.Locals[i] = coupled ? Local(s, i) : LocalCharge(s, i);
        AssembleEdges(s, w, coupled, !chord);
        AssembleRows(w, coupled, !chord);
        report.Residual = w.Residual.lpNorm<Eigen::Infinity>();
        if (!std::isfinite(report.Residual) || (!chord && !w.Jacobian->Factorize())) break;
        w.Update = -w.Residual;
        w.Jacobian->Solve(w.Update);
        const double largest = w.Update.lpNorm<Eigen::Infinity>();
        if (!std::isfinite(largest)) break;
        report.Update = largest;
        if (largest > 1) w.Update *= (1 + std::log(largest)) / largest;
        const std::size_t firstFree = schottky_ && coupled ? 0 : 1;
        for (std::size_t i = firstFree; i < last; ++i) {
            if (i > 0) s.Psi[i] += w.Update[layout.Index(i, 0)];
            if (!coupled) continue;
            s.PhiN[i] += w.Update[layout.Index(i, 1)];
            s.PhiP[i] += w.Update[layout.Index(i, 2)];
        }
        const bool quadratic = largest <= QuadraticTolerance && largest <= QuadraticRatio * previous &&
                               report.Residual <= QuadraticTolerance;
        if ((largest <= Tolerance && report.Residual <= Tolerance) || quadratic) {
            report.Converged = true;
            break;
        }
        // Close to the solution the Jacobian hardly changes: the next
        // iteration keeps this one's factorisation.
        chord = coupled && !chord && largest <= ChordTolerance && largest <= QuadraticRatio * previous;
        previous = largest;
    }
    if (!report.Converged) report.FailedVoltage = voltage;
    return report;
}

void TSolverReport::Then(const TSolverReport &step) {
    Iterations += step.Iterations;
    Update = step.Update;
    Residual = step.Residual;
    Voltage = step.Voltage;
    Cancelled = Cancelled || step.Cancelled;
    if (!step.Converged) {
        if (Converged && !FailedVoltage) FailedVoltage = step.FailedVoltage;
        Converged = false;
    }
}

TSolverReport TNumericJunction::SolveEquilibrium(TNumericSolution &solution) const {
    const std::size_t nodes = x_.size();
    solution = TNumericSolution{};
    solution.Psi.assign(nodes, 0);
    solution.PhiN.assign(nodes, 0);
    solution.PhiP.assign(nodes, 0);
    // The neutral guess: n − p = N_D − N_A node by node, every dopant ionised.
    const double delta = std::exp(logDelta_);
    for (std::size_t i = 0; i < nodes; ++i) {
        const double net = donors_[i] - acceptors_[i];
        const double majority = std::fabs(net) / 2 + std::hypot(net / 2, delta);
        solution.Psi[i] = (net >= 0 ? 1 : -1) * (std::log(majority) - logDelta_);
    }
    thread_local TNewtonWork work; // see SolveBias
    TSolverReport report = Newton(solution, 0, false, work);
    if (!report.Converged) solution = TNumericSolution{};
    return report;
}

TSolverReport TNumericJunction::SolveBias(TNumericSolution &solution, double voltage) const {
    CheckNumericVoltage(voltage);
    TSolverReport total;
    if (!solution.Solved()) {
        total = SolveEquilibrium(solution);
        if (!total.Converged) return total;
    }
    double step = voltage - solution.Voltage;
    // Newton's buffers (some 200 kB on a normal mesh) stay with the thread:
    // a sweep's biases then neither ask the allocator for them again nor
    // fault in the pages the heap gave back to the system after the last one.
    thread_local TNewtonWork work;
    TNumericSolution trial; // its vectors too are reused from step to step
    total.Converged = true;
    total.Voltage = solution.Voltage;
    while (solution.Voltage != voltage) {
        // Reverse steps may grow with the bias: the layer widens as √(V_bi − V).
        const double limit = solution.Voltage + step > 0
                                 ? LargestForwardStep
                                 : std::max(LargestReverseStep, std::fabs(solution.Voltage));
        step = std::clamp(step, -limit, limit);
        const double target =
            std::fabs(voltage - solution.Voltage) <= std::fabs(step) ? voltage : solution.Voltage + step;
        const double ratio = (target - solution.Voltage) / solution.StepVoltage;
        const bool extrapolate = solution.StepVoltage != 0 && ratio > 0 && ratio <= MaxExtrapolation;
        TSolverReport report;
        for (const bool along : {true, false}) {
            if (along && !extrapolate) continue;
            trial = solution;
            if (along)
                for (std::size_t i = 0; i < trial.Psi.size(); ++i) {
                    trial.Psi[i] += ratio * solution.StepPsi[i];
                    trial.PhiN[i] += ratio * solution.StepPhiN[i];
                    trial.PhiP[i] += ratio * solution.StepPhiP[i];
                }
            report = Newton(trial, target, true, work);
            total.Iterations += report.Iterations;
            if (report.Converged || report.Cancelled) break;
        }
        total.Update = report.Update;
        total.Residual = report.Residual;
        if (report.Converged) {
            trial.Voltage = target;
            trial.StepVoltage = target - solution.Voltage;
            trial.StepPsi.resize(trial.Psi.size());
            trial.StepPhiN.resize(trial.Psi.size());
            trial.StepPhiP.resize(trial.Psi.size());
            for (std::size_t i = 0; i < trial.Psi.size(); ++i) {
                trial.StepPsi[i] = trial.Psi[i] - solution.Psi[i];
                trial.StepPhiN[i] = trial.PhiN[i] - solution.PhiN[i];
                trial.StepPhiP[i] = trial.PhiP[i] - solution.PhiP[i];
            }
            std::swap(solution, trial);
            total.Voltage = target;
            step *= 2;
            continue;
        }
        step /= 2;
        if (report.Cancelled || std::fabs(step) < SmallestStep) {
            total.Cancelled = report.Cancelled;
            total.Converged = false;
            total.FailedVoltage = target;
            break;
        }
    }
    return total;
}

} // namespace physics
