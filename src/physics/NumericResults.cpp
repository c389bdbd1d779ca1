// What a numerical solution gives: the potential drop, the width by the
// half-doping criterion, the fields, the charges, the current, the
// capacitance and the profile. Part of TNumericJunction (NumericJunction.h).
#include <algorithm>
#include <cmath>

#include "Bernoulli.h"
#include "NumericJunction.h"
#include "PhysicalConstants.h"

namespace physics {

namespace {
constexpr double CapacitanceStep = 1e-3; // V, each side of the bias
constexpr double SquareMetreInCm2 = 1e4;
} // namespace

// ρ at a node (its local terms `l`) with the doping of the cell on one side of it, scaled.
double TNumericJunction::CellCharge(const TLocal &l, std::size_t cell) const {
    return l.P - l.N + cellDonors_[cell] * l.IonisedDonors - cellAcceptors_[cell] * l.IonisedAcceptors;
}

// E at a node, scaled: each neighbouring edge's E = −Δψ/h carried to the
// node by Gauss's law over the half cell between them (dE/dx = ρ), averaged.
double TNumericJunction::NodeField(const TNumericSolution &s, std::size_t i, const TLocal &l) const {
    const std::size_t last = x_.size() - 1;
    double sum = 0;
    int count = 0;
    if (i > 0) {
        const std::size_t e = i - 1;
        sum += -(s.Psi[i] - s.Psi[e]) / h_[e] + CellCharge(l, e) * h_[e] / 2;
        ++count;
    }
    if (i < last) {
        sum += -(s.Psi[i + 1] - s.Psi[i]) / h_[i] - CellCharge(l, i) * h_[i] / 2;
        ++count;
    }
    return sum / count;
}

TNumericResult TNumericJunction::Evaluate(const TNumericSolution &s) const {
    TNumericResult r;
    const std::size_t nodes = x_.size(), last = nodes - 1;
    const std::size_t junction =
        static_cast<std::size_t>(std::find(positions_.begin(), positions_.end(), 0.0) - positions_.begin());
    r.Voltage = s.Voltage;
    r.PotentialDropV = contactSign_ * (s.Psi[last] - s.Psi[0]) * vt_;
    r.JunctionPotentialV = (s.Psi[junction] - s.Psi[0]) * vt_;
    const double fieldScale = vt_ / debye_ * PerCentimetre; // scaled E → V/cm
    // Each node's densities and charge once (the recombination is not needed).
    std::vector<TLocal> locals;
    locals.reserve(nodes);
    for (std::size_t i = 0; i < nodes; ++i) locals.push_back(LocalCharge(s, i));
    double largest = 0;
    for (std::size_t i = 0; i < nodes; ++i)
        largest = std::max(largest, std::fabs(NodeField(s, i, locals[i])));
    for (std::size_t e = 0; e < last; ++e)
        largest = std::max(largest, std::fabs((s.Psi[e + 1] - s.Psi[e]) / h_[e]));
    r.MaxFieldVPerCm = largest * fieldScale;
    r.JunctionFieldVPerCm = NodeField(s, junction, locals[junction]) * fieldScale;

    // Charges per area: Σ ρ V_i, the junction node's right half on the n side.
    const double chargeScale = ElementaryCharge * densityScale_ * debye_ / SquareMetreInCm2; // → C/cm²
    double nSide = CellCharge(locals[junction], junction) * h_[junction] / 2, net = 0;
    for (std::size_t i = 0; i < nodes; ++i) {
        const TLocal &l = locals[i];
        const double rho = l.P - l.N + donors_[i] * l.IonisedDonors - acceptors_[i] * l.IonisedAcceptors;
        net += rho * volume_[i];
        if (i > junction) nSide += rho * volume_[i];
    }
    r.NSideChargeCPerCm2 = nSide * chargeScale;
    r.NetChargeCPerCm2 = net * chargeScale;

    // The layer's edges: where |ρ| first reaches half the ionised doping,
    // coming from each contact towards the junction (linear between nodes);
    // a Schottky contact's layer has its one edge in the semiconductor.
    auto edge = [&](bool pSide) -> std::optional<double> {
        const bool acceptorSide = schottky_ ? contactSign_ < 0 : pSide;
        const double half = (acceptorSide ? ionisedAcceptors_ : ionisedDonors_) / 2;
        double previous = 0;
        const std::size_t count = pSide ? junction : last - junction;
        for (std::size_t k = 0; k <= count; ++k) {
            const std::size_t i = pSide ? k : last - k;
            const std::size_t cell = pSide ? std::min(i, junction - 1) : std::max(i, junction + 1) - 1;
            const double charge = (acceptorSide ? -1 : 1) * CellCharge(locals[i], cell);
            if (charge >= half) {
                if (k == 0) return positions_[i];
                const std::size_t j = pSide ? i - 1 : i + 1;
                const double f = (half - previous) / (charge - previous);
                return positions_[j] + f * (positions_[i] - positions_[j]);
            }
            previous = charge;
        }
        return std::nullopt;
    };
    const std::optional<double> left = schottky_ ? std::nullopt : edge(true), right = edge(false);
    if (schottky_) {
        if (right) r.WidthNm = *right / Nanometre;
    } else if (left || right) {
        const double xp = -left.value_or(0), xn = right.value_or(0);
        r.PWidthNm = std::max(0.0, xp) / Nanometre;
        r.NWidthNm = std::max(0.0, xn) / Nanometre;
        r.WidthNm = *r.PWidthNm + *r.NWidthNm;
    }

    // Current: q D N/L_D (Ĵ_n + Ĵ_p), A/m², times the area.
    const double currentScale = ElementaryCharge * diffusivityScale_ * densityScale_ / debye_ * areaM2_;
    // A Schottky contact's current counts positive forward (into a p-type
    // semiconductor's metal), and its emission current at the interface is
    // compared too.
    auto total = [&](std::size_t e) {
        const TBernoulliPair b = BernoulliPair(s.Psi[e + 1] - s.Psi[e]);
        return contactSign_ *
               (ElectronFlux(s, e, b, locals[e + 1].N, nullptr) +
                HoleFlux(s, e, b, locals[e + 1].P, nullptr)) *
               currentScale;
    };
    r.CurrentA = total(last - 1);
    for (std::size_t e = 0; e < last; ++e)
        r.CurrentSpread = std::max(r.CurrentSpread, std::fabs(total(e) - r.CurrentA));
    if (schottky_) {
        const TLocal &l = locals[0];
        const double interface = contactSign_ *
                                 (InterfaceElectronCurrent(l, nullptr) + InterfaceHoleCurrent(l, nullptr)) *
                                 currentScale;
        r.CurrentSpread = std::max(r.CurrentSpread, std::fabs(interface - r.CurrentA));
    }
    return r;
}

std::vector<TNumericProfilePoint> TNumericJunction::Profile(const TNumericSolution &s) const {
    std::vector<TNumericProfilePoint> profile;
    const TMaterialState &state = model_->State;
    const double toCm3 = densityScale_ / PerCubicCentimetre;
    const double rateScale = diffusivityScale_ / (debye_ * debye_) * toCm3;
    const double fieldScale = vt_ / debye_ * PerCentimetre;
    // E_c − E_i = E_g/2 + (kT/2) ln(N_c/N_v)·(−1)…: E_i sits (kT/2) ln(N_v/N_c) above midgap.
    const double midgapToIntrinsic =
        vt_ / 2 * std::log(state.ValenceBandDensityPerCm3 / state.ConductionBandDensityPerCm3);
    const double conductionAboveIntrinsic = state.BandGapEv / 2 - midgapToIntrinsic;
    const double valenceBelowIntrinsic = state.BandGapEv / 2 + midgapToIntrinsic;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const TLocal l = Local(s, i);
        TNumericProfilePoint p;
        p.XNm = positions_[i] / Nanometre;
        p.PotentialV = (s.Psi[i] - s.Psi[0]) * vt_;
        p.FieldVPerCm = NodeField(s, i, l) * fieldScale;
        p.ChargeCPerCm3 = ElementaryCharge * toCm3 *
                          (l.P - l.N + donors_[i] * l.IonisedDonors - acceptors_[i] * l.IonisedAcceptors);
        p.Electrons = l.N * toCm3;
        p.Holes = l.P * toCm3;
        p.RecombinationPerCm3S = l.R * rateScale;
        // Electron energies, eV: −qψ, −qφ_n, −qφ_p, shifted so the p contact's
        // (the metal's) Fermi level is 0.
        const double intrinsic = contactSign_ * s.Voltage - s.Psi[i] * vt_;
        p.ConductionEv = intrinsic + conductionAboveIntrinsic;
        p.ValenceEv = intrinsic - valenceBelowIntrinsic;
        p.FermiNEv = contactSign_ * s.Voltage - s.PhiN[i] * vt_;
        p.FermiPEv = contactSign_ * s.Voltage - s.PhiP[i] * vt_;
        profile.push_back(p);
    }
    return profile;
}

// The small-signal charge is what the field's change encloses: δE(x) =
// (1/ε)∫δρ vanishes at both contacts, and its largest magnitude, at the
// plane where δρ changes sign, is the charge added to either plate over ε.
// So C = εA max|δE|/δV over the edges; the charge right of the junction
// would count the heavy side's Debye tail, which hardly moves, as a plate.
std::optional<double> TNumericJunction::CapacitancePf(const TNumericSolution &solution) const {
    if (!(solution.Voltage - CapacitanceStep >= LowestNumericVoltage &&
          solution.Voltage + CapacitanceStep <= HighestNumericVoltage))
        return std::nullopt;
    TNumericSolution below = solution, above = solution;
    if (!SolveBias(below, solution.Voltage - CapacitanceStep).Converged) return std::nullopt;
    if (!SolveBias(above, solution.Voltage + CapacitanceStep).Converged) return std::nullopt;
    double largest = 0; // scaled δE
    for (std::size_t e = 0; e < h_.size(); ++e)
        largest = std::max(largest,
                           std::fabs((above.Psi[e + 1] - above.Psi[e]) - (below.Psi[e + 1] - below.Psi[e])) /
                               h_[e]);
    const double field = largest * vt_ / debye_; // V/m
    return permittivity_ * areaM2_ * field / (2 * CapacitanceStep) / Picofarad;
}

} // namespace physics
