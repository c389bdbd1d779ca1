#include "LabModel.h"

#include <algorithm>
#include <cmath>

#include "SweepRange.h"

namespace {

// The doped side whose carriers the freeze-out curve shows: the donors of a
// pn junction's n side or of an n-type contact, else the acceptors.
struct TCarrierSide {
    const physics::TSemiconductor *Material;
    bool PType;
    const physics::TDopant *Species;
    double Density;
    bool operator==(const TCarrierSide &) const = default;
};

TCarrierSide CarrierSide(const physics::TJunctionModel &model) {
    const physics::TJunctionInputs &in = model.Inputs;
    const bool pType = in.Junction == physics::TJunctionType::Schottky && in.Type == physics::TCarrierType::P;
    return {model.Material, pType, pType ? model.Acceptor : model.Donor,
            pType ? in.AcceptorDensity : in.DonorDensity};
}

std::vector<physics::TCarrierPoint> SemiconductorCarriers(const physics::TJunctionModel &model) {
    const TCarrierSide side = CarrierSide(model);
    if (side.Species == nullptr) return {}; // the table has no species for this material
    return side.PType ? physics::CarrierSeries(*side.Material, nullptr, 0, side.Species, side.Density,
                                               LabCarrierTemperatures())
                      : physics::CarrierSeries(*side.Material, side.Species, side.Density, nullptr, 0,
                                               LabCarrierTemperatures());
}

// Puts `input` back to its default of `defaults`; false for an input that
// has none to go back to (a name the table does not know).
bool ResetInput(physics::TJunctionInputs &in, const physics::TJunctionInputs &defaults,
                physics::TInput input) {
    using physics::TInput;
    switch (input) {
    case TInput::Temperature:
        in.Temperature = defaults.Temperature;
        return true;
    case TInput::AcceptorDensity:
        in.AcceptorDensity = defaults.AcceptorDensity;
        return true;
    case TInput::DonorDensity:
        in.DonorDensity = defaults.DonorDensity;
        return true;
    case TInput::Voltage:
        in.Voltage = defaults.Voltage;
        return true;
    case TInput::Area:
        in.AreaMm2 = defaults.AreaMm2;
        return true;
    case TInput::ElectronLifetime:
        in.ElectronLifetime.reset();
        return true;
    case TInput::HoleLifetime:
        in.HoleLifetime.reset();
        return true;
    case TInput::Ideality:
        in.Ideality = defaults.Ideality;
        return true;
    case TInput::BuiltInPotential:
        in.BuiltInPotential.reset();
        return true;
    case TInput::RelativePermittivity:
        in.RelativePermittivity.reset();
        return true;
    case TInput::Barrier:
        in.GivenBarrierEv = defaults.GivenBarrierEv;
        return true;
    case TInput::DonorSpecies:
        in.DonorSpecies.clear();
        return true;
    case TInput::AcceptorSpecies:
        in.AcceptorSpecies.clear();
        return true;
    case TInput::SeriesResistance:
        in.SeriesResistance = defaults.SeriesResistance;
        return true;
    default:
        return false;
    }
}

} // namespace

std::vector<physics::EJunctionInputError> RefusedInputs(const physics::TMaterialTable &table,
                                                        physics::TJunctionInputs inputs) {
    const physics::TJunctionInputs defaults = inputs.Junction == physics::TJunctionType::Pn
                                                  ? physics::TJunctionInputs{}
                                                  : physics::DefaultSchottkyInputs();
    std::vector<physics::EJunctionInputError> refusals;
    for (;;) {
        try {
            physics::BuildJunction(table, inputs);
            return refusals;
        } catch (const physics::EJunctionInputError &error) {
            for (const physics::EJunctionInputError &earlier : refusals)
                if (earlier.Input == error.Input) return refusals; // its default is refused too
            refusals.push_back(error);
            if (!ResetInput(inputs, defaults, error.Input)) return refusals;
        }
    }
}

const std::vector<double> &LabCarrierTemperatures() {
    static const std::vector<double> temperatures = DecimalSweepVoltages(MakeSweep(20, 800, 5));
    return temperatures;
}

TLabSnapshot ComputeSnapshot(const physics::TMaterialTable &table, const physics::TJunctionInputs &inputs,
                             const std::vector<double> &cvVoltages, const std::vector<double> &ivVoltages,
                             const TLabSnapshot *previous) {
    TLabSnapshot snapshot;
    snapshot.Model = physics::BuildJunction(table, inputs);
    const physics::TJunctionModel &model = snapshot.Model;
    snapshot.Point = physics::OperatingPoint(model);
    snapshot.EquilibriumProfile = physics::Profile(model, 0.0, LabProfilePoints);
    snapshot.BiasedProfile = physics::Profile(model, inputs.Voltage, LabProfilePoints);
    if (inputs.Junction == physics::TJunctionType::Pn && inputs.Voltage != 0) {
        // Far enough for the split of the quasi-Fermi levels to fall to
        // about e^(−LabTailLengths) kT: forward it falls by kT per diffusion
        // length while the excess density is large, ln(1 + (e^(V/V_T) − 1)
        // e^(−d/L)); reverse it is gone within a few lengths.
        const double lengths = LabTailLengths + std::max(0.0, inputs.Voltage) / model.State.ThermalVoltage;
        const double centimetresInNm = 1e7;
        snapshot.BiasedTails =
            physics::Profile(model, inputs.Voltage, LabProfilePoints,
                             std::make_pair(lengths * model.ElectronDiffusionLength * centimetresInNm,
                                            lengths * model.HoleDiffusionLength * centimetresInNm));
    }
    snapshot.Cv = physics::CvSeries(model, cvVoltages);
    snapshot.Iv = physics::IvSeries(model, ivVoltages);
    snapshot.CvAtVoltage = physics::CvSeries(model, {inputs.Voltage}).front();
    physics::TJunctionInputs ideal = inputs;
    ideal.Recombination = false;
    ideal.SeriesResistance = 0;
    snapshot.IdealIv = physics::IvSeries(physics::BuildJunction(table, ideal), ivVoltages);
    snapshot.Carriers =
        previous && previous->Model.Material && CarrierSide(previous->Model) == CarrierSide(model)
            ? previous->Carriers
            : SemiconductorCarriers(model);
    return snapshot;
}
