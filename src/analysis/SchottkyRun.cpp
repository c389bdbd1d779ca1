#include "SchottkyRun.h"

#include "CanvasBase.h"
#include "Constants.h"
#include "Extended.h"
#include "Kansu.h"
#include "NumberText.h"
#include "Pixels.h"
#include "RunHost.h"
#include "SquareRoot.h"

// Extended-precision evaluation in the grouping written; `Store` marks every
// rounding to double. The pixel quantities are truncated from the extended
// products: 0.6 V × 50 gives 29 px, not 30.

namespace {

using namespace schottky_fields;

// 1 px = 5 nm: the extended real nearest to 0.2, just above it, 0xc.ccccccccccccccdp-6.
constexpr Ext NanometresToPixels = Ext::FromParts(0xcccccccccccccccdULL, -66);

// What differs between the two semiconductor types.
struct TJunctionType {
    int DensityField;
    double TSchottkyState::*Density;
    double VoltsToPixels; // 50 px per volt for n-type, 100 for p-type
    void (*DrawMetalSide)(TCanvasBase &);
    void (*DrawBands)(TCanvasBase &, TBandGeometry);
};

constexpr TJunctionType NType{Donor, &TSchottkyState::DonorDensity, 50, DrawNTypeMetalSide, DrawNTypeBands};
constexpr TJunctionType PType{Acceptor, &TSchottkyState::AcceptorDensity, 100, DrawPTypeMetalSide,
                              DrawPTypeBands};

double Root(double argument, TRunHost &host) {
    return Store(SquareRoot(argument, [&] { host.ShowSquareRootDomainError(); }));
}

// The constants and the inputs both types share, each stored (and converted
// to SI units) as it is read. The density is read later, after the guard, by
// its type.
void ReadCommonInputs(TSchottkyState &s, TRunHost &host) {
    s.VacuumPermittivity = Epsilon0;
    s.ElectronCharge = ElementaryCharge;
    s.ElectrodeArea = ReadField(host, Area);
    s.ElectrodeArea = Store(Ext(s.ElectrodeArea) * SquareMillimetresToSquareMetres);
    s.RelativePermittivity = ReadField(host, Permittivity);
    s.DiffusionPotential = ReadField(host, Potential);
    s.AppliedVoltage = ReadField(host, Voltage);
    s.Permittivity = Store(Ext(s.RelativePermittivity) * s.VacuumPermittivity);
}

// W₀ = √(((2ε) × V_bi) / (q × N)), in metres, then nanometres.
void EquilibriumWidth(TSchottkyState &s, double density, TRunHost &host) {
    const Ext numerator = (Ext(2) * s.Permittivity) * s.DiffusionPotential;
    const Ext denominator = Ext(s.ElectronCharge) * density;
    s.EquilibriumWidth = Root(Store(numerator / denominator), host);
    s.EquilibriumWidth = Store(Ext(s.EquilibriumWidth) * MetresToNanometres);
}

// W = √(((2ε) / (q × N)) × (V_bi − V)) and C = (ε / W) × A, with W still in
// metres; then W in nanometres and C in picofarads.
void BiasedWidthAndCapacitance(TSchottkyState &s, double density, TRunHost &host) {
    const Ext twoEpsilon = Ext(2) * s.Permittivity;
    const Ext charge = Ext(s.ElectronCharge) * density;
    const Ext quotient = twoEpsilon / charge;
    const Ext potential = Ext(s.DiffusionPotential) - s.AppliedVoltage;
    s.BiasedWidth = Root(Store(quotient * potential), host);
    s.Capacitance = Store((Ext(s.Permittivity) / s.BiasedWidth) * s.ElectrodeArea);
    s.BiasedWidth = Store(Ext(s.BiasedWidth) * MetresToNanometres);
    s.Capacitance = Store(Ext(s.Capacitance) * FaradsToPicofarads);
}

void DrawDiagram(const TJunctionType &type, const TSchottkyState &s, TCanvasBase &canvas) {
    type.DrawBands(canvas, {.DepletionWidthPx = s.DepletionWidthPx, .BandOffsetPx = s.BandOffsetPx});
    DrawDepletionEdgeLine(canvas, s.DepletionWidthPx);
}

// One junction type from its density to the biased diagram: the equilibrium
// width and its diagram in black, then the biased width, the capacitance and
// their diagram over it. The p-type case draws its metal side before it
// computes anything; the n-type case after its equilibrium pixel quantities.
void RunType(const TJunctionType &type, TSchottkyState &s, TRunHost &host) {
    const bool pType = &type == &PType;
    double &density = s.*type.Density;
    density = ReadField(host, type.DensityField);
    density = Store(Ext(density) * PerCubicCentimetreToPerCubicMetre);
    if (pType) type.DrawMetalSide(host.Canvas());

    EquilibriumWidth(s, density, host);
    WriteResult(host, schottky_fields::EquilibriumWidth, s.EquilibriumWidth);
    s.EquilibriumDepletionWidthPx = ToPixels(NanometresToPixels * s.EquilibriumWidth);
    s.EquilibriumBandOffsetPx = ToPixels(Ext(s.DiffusionPotential) * type.VoltsToPixels);
    s.DepletionWidthPx = s.EquilibriumDepletionWidthPx;
    s.BandOffsetPx = s.EquilibriumBandOffsetPx;
    if (!pType) type.DrawMetalSide(host.Canvas());
    DrawDiagram(type, s, host.Canvas()); // in black

    BiasedWidthAndCapacitance(s, density, host);
    WriteResult(host, BiasedWidth, s.BiasedWidth);
    WriteResult(host, Capacitance, s.Capacitance);
    s.DepletionWidthPx = ToPixels(NanometresToPixels * s.BiasedWidth);
    s.BandOffsetPx = ToPixels((Ext(s.DiffusionPotential) - s.AppliedVoltage) * type.VoltsToPixels);
    // Red for a forward voltage; blue for a reverse one and for zero.
    host.Canvas().Pen.Color = Greater(s.AppliedVoltage, 0.0) ? clRed : clBlue;
    DrawDiagram(type, s, host.Canvas());
}

} // namespace

void RunSchottky(TSchottkyState &s, TRunHost &host) {
    ReadCommonInputs(s, host);
    // The guard refuses equality too, and comes before the density is read:
    // a density text that is not a number goes unreported when refused here.
    if (GreaterOrEqual(s.AppliedVoltage, s.DiffusionPotential)) {
        host.ShowCannotComputeNotice();
        return;
    }
    // Two separate tests of the radio buttons; they form one group, so
    // exactly one case runs.
    if (host.RadioButtonChecked(NTypeButton)) RunType(NType, s, host);
    if (host.RadioButtonChecked(PTypeButton)) RunType(PType, s, host);
}
