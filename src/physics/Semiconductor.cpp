#include "Semiconductor.h"

#include <cmath>

#include "PhysicalConstants.h"

namespace physics {

double BandGapAt(const TSemiconductor &material, double temperature) {
    return material.BandGap0KeV -
           material.VarshniAlphaEvPerK * temperature * temperature / (temperature + material.VarshniBetaK);
}

double EffectiveDensityAt(double densityAt300, double temperature) {
    return densityAt300 * std::pow(temperature / ReferenceTemperature, 1.5);
}

double IntrinsicDensityAt(const TSemiconductor &material, double temperature) {
    // The exponent is zero at 300 K, so the table's n_i(300) comes back
    // unchanged; elsewhere n_i follows T^1.5 exp(−E_g(T)/2kT).
    const double exponent =
        BandGapAt(material, ReferenceTemperature) / (2 * ThermalVoltage(ReferenceTemperature)) -
        BandGapAt(material, temperature) / (2 * ThermalVoltage(temperature));
    return material.IntrinsicDensity300PerCm3 * std::pow(temperature / ReferenceTemperature, 1.5) *
           std::exp(exponent);
}

double MobilityAt(const TMobilityModel &model, double densityPerCm3) {
    return model.MinCm2PerVs + (model.MaxCm2PerVs - model.MinCm2PerVs) /
                                   (1 + std::pow(densityPerCm3 / model.ReferenceDensityPerCm3, model.Alpha));
}

TMaterialState MaterialStateAt(const TSemiconductor &material, double temperature) {
    TMaterialState state;
    state.Temperature = temperature;
    state.RelativePermittivity = material.RelativePermittivity;
    state.BandGapEv = BandGapAt(material, temperature);
    state.IntrinsicDensityPerCm3 = IntrinsicDensityAt(material, temperature);
    state.ConductionBandDensityPerCm3 =
        EffectiveDensityAt(material.ConductionBandDensity300PerCm3, temperature);
    state.ValenceBandDensityPerCm3 = EffectiveDensityAt(material.ValenceBandDensity300PerCm3, temperature);
    state.ThermalVoltage = ThermalVoltage(temperature);
    return state;
}

} // namespace physics
