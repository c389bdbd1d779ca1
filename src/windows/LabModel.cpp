#include "LabModel.h"

TLabSnapshot ComputeSnapshot(const physics::TMaterialTable &table, const physics::TJunctionInputs &inputs,
                             const std::vector<double> &cvVoltages, const std::vector<double> &ivVoltages) {
    TLabSnapshot snapshot;
    snapshot.Model = physics::BuildJunction(table, inputs);
    const physics::TJunctionModel &model = snapshot.Model;
    snapshot.Point = physics::OperatingPoint(model);
    snapshot.EquilibriumProfile = physics::Profile(model, 0.0, LabProfilePoints);
    snapshot.BiasedProfile = physics::Profile(model, inputs.Voltage, LabProfilePoints);
    snapshot.Cv = physics::CvSeries(model, cvVoltages);
    snapshot.Iv = physics::IvSeries(model, ivVoltages);
    snapshot.CvAtVoltage = physics::CvSeries(model, {inputs.Voltage}).front();
    return snapshot;
}
