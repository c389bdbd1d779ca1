#include "LabFields.h"

#include "Materials.h"

using physics::TInput;

// Sliders: temperature over the physics' 50–1000 K, doping over
// 10^12–10^21 cm⁻³ in steps of 0.01 decade, voltage from −5 V to 1.5 V in
// steps of 10 mV.
const std::vector<TLabInputField> &LabInputFields() {
    static const physics::TJunctionInputs d;
    // The default material's lifetimes, as the physics would choose them.
    static const physics::TSemiconductor &silicon =
        *physics::BuiltInMaterials().FindSemiconductor(d.Material);
    // clang-format off
    static const std::vector<TLabInputField> fields = {
        {TInput::Temperature,      "temperature",      "K",     d.Temperature,      TSliderScale::Linear,      50, 1000, 950, TLabText::TemperatureLabel},
        {TInput::AcceptorDensity,  "acceptor",         "cm⁻³",  d.AcceptorDensity,  TSliderScale::Logarithmic, 12, 21,   900, TLabText::AcceptorLabel},
        {TInput::DonorDensity,     "donor",            "cm⁻³",  d.DonorDensity,     TSliderScale::Logarithmic, 12, 21,   900, TLabText::DonorLabel},
        {TInput::Voltage,          "voltage",          "V",     d.Voltage,          TSliderScale::Linear,      -5, 1.5,  650, TLabText::VoltageLabel},
        {TInput::Area,             "area",             "mm²",   d.AreaMm2,          TSliderScale::None, 0, 0, 0, TLabText::AreaLabel},
        {TInput::ElectronLifetime, "lifetimeN",        "s",     silicon.ElectronLifetimeS, TSliderScale::None, 0, 0, 0, TLabText::ElectronLifetimeLabel},
        {TInput::HoleLifetime,     "lifetimeP",        "s",     silicon.HoleLifetimeS, TSliderScale::None, 0, 0, 0, TLabText::HoleLifetimeLabel},
        {TInput::Ideality,         "ideality",         "",      d.Ideality,         TSliderScale::None, 0, 0, 0, TLabText::IdealityLabel},
        {TInput::BuiltInPotential, "potential",        "V",     0.7,                TSliderScale::None, 0, 0, 0, TLabText::PotentialLabel},
        {TInput::Barrier,          "barrier",          "eV",    0.8,                TSliderScale::None, 0, 0, 0, TLabText::BarrierLabel},
        {TInput::SeriesResistance, "seriesResistance", "Ω",     d.SeriesResistance, TSliderScale::None, 0, 0, 0, TLabText::SeriesResistanceLabel},
    };
    // clang-format on
    return fields;
}
