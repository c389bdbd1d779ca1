#include "PnRun.h"

#include "CanvasBase.h"
#include "Constants.h"
#include "Extended.h"
#include "Kansu.h"
#include "NumberText.h"
#include "Pixels.h"
#include "RunHost.h"
#include "SquareRoot.h"

// Every expression below is evaluated in extended precision (Ext) in exactly
// the grouping written; `Store` marks each point where a value is rounded to
// double: where a member is stored and where a square root's argument is
// formed. Where both operands of an operation could fault, they are computed
// as separate statements so that the first fault in reading order is the one
// reported.

namespace {

using namespace pn_fields;

constexpr double VoltsToPixels = 100; // 1 V = 100 px
// 1 px = 10 nm: the extended real nearest to 0.1, 0xc.ccccccccccccccdp-7.
constexpr Ext NanometresToPixels = Ext::FromParts(0xcccccccccccccccdULL, -67);

// Kp = N_D / ((N_A + N_D) × N_A)
Ext Kp(const TPnState &s) {
    return Ext(s.DonorDensity) / ((Ext(s.AcceptorDensity) + s.DonorDensity) * s.AcceptorDensity);
}

// Kn = N_A / ((N_A + N_D) × N_D)
Ext Kn(const TPnState &s) {
    return Ext(s.AcceptorDensity) / ((Ext(s.AcceptorDensity) + s.DonorDensity) * s.DonorDensity);
}

// G = (2ε) / q
Ext G(const TPnState &s) {
    return (Ext(2) * s.Permittivity) / s.ElectronCharge;
}

// √(kg × potential): the argument rounded to double, the root stored at once.
double SideWidth(Ext kg, Ext potential, TRunHost &host) {
    const double argument = Store(kg * potential);
    return Store(SquareRoot(argument, [&] { host.ShowSquareRootDomainError(); }));
}

// (K × G) with K computed before G.
Ext TimesG(Ext k, const TPnState &s) {
    return k * G(s);
}

// The constants and the six inputs in field order, each stored (and converted
// to SI units) as it is read; a text that is not a number stops the Run there.
void ReadInputs(TPnState &s, TRunHost &host) {
    s.VacuumPermittivity = Epsilon0;
    s.ElectronCharge = ElementaryCharge;
    s.JunctionArea = ReadField(host, Area);
    s.JunctionArea = Store(Ext(s.JunctionArea) * SquareMillimetresToSquareMetres);
    s.RelativePermittivity = ReadField(host, Permittivity);
    s.DiffusionPotential = ReadField(host, Potential);
    s.DonorDensity = ReadField(host, Donor);
    s.DonorDensity = Store(Ext(s.DonorDensity) * PerCubicCentimetreToPerCubicMetre);
    s.AcceptorDensity = ReadField(host, Acceptor);
    s.AcceptorDensity = Store(Ext(s.AcceptorDensity) * PerCubicCentimetreToPerCubicMetre);
    s.Permittivity = Store(Ext(s.RelativePermittivity) * s.VacuumPermittivity);
    s.AppliedVoltage = ReadField(host, Voltage);
}

// The widths at equilibrium, in metres, then scaled once to nanometres. The
// total is the stored sum in metres, scaled; not the sum of the two scaled
// widths.
void EquilibriumWidths(TPnState &s, TRunHost &host) {
    s.PSideWidth = SideWidth(TimesG(Kp(s), s), s.DiffusionPotential, host);
    s.NSideWidth = SideWidth(TimesG(Kn(s), s), s.DiffusionPotential, host);
    s.EquilibriumWidth = Store(Ext(s.NSideWidth) + s.PSideWidth);
    s.PSideWidth = Store(Ext(s.PSideWidth) * MetresToNanometres);
    s.NSideWidth = Store(Ext(s.NSideWidth) * MetresToNanometres);
    s.EquilibriumWidth = Store(Ext(s.EquilibriumWidth) * MetresToNanometres);
}

// The equilibrium diagram in black: the p-side bands and Fermi level, the
// bands across the depletion layer, its two edges, and the junction line in
// green at the p-side width.
void DrawEquilibrium(TPnState &s, TCanvasBase &canvas) {
    const std::int32_t o = s.BandOffsetPx;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    canvas.TextOut(220, 95, "Ec");
    canvas.TextOut(220, 195, "Ev");
    Line(canvas, 250, 100, 300, 100); // p-side conduction band
    Line(canvas, 250, 200, 300, 200); // p-side valence band
    canvas.Pen.Style = psDashDot;
    Line(canvas, 250, PlusPx(120, o), 300, PlusPx(120, o)); // p-side Fermi level
    canvas.TextOut(220, PlusPx(115, o), "Ef");
    DrawPnBands(canvas, {.DepletionWidthPx = s.DepletionWidthPx, .BandOffsetPx = s.BandOffsetPx});
    canvas.Pen.Style = psDot;
    Line(canvas, 300, 50, 300, 400); // p-side depletion edge
    Line(canvas, PlusPx(300, s.DepletionWidthPx), 50, PlusPx(300, s.DepletionWidthPx), 400);
    canvas.Pen.Color = clGreen;
    s.JunctionPx = ToPixels(NanometresToPixels * s.PSideWidth);
    DrawPnJunctionLine(canvas, s.JunctionPx);
}

// Widths and capacitance under bias. The capacitance takes the total
// width in metres, before it is scaled to nanometres.
void BiasedWidths(TPnState &s, TRunHost &host) {
    {
        const Ext kpg = TimesG(Kp(s), s);
        s.PSideWidth = SideWidth(kpg, Ext(s.DiffusionPotential) - s.AppliedVoltage, host);
    }
    {
        const Ext kng = TimesG(Kn(s), s);
        s.NSideWidth = SideWidth(kng, Ext(s.DiffusionPotential) - s.AppliedVoltage, host);
    }
    s.BiasedWidth = Store(Ext(s.NSideWidth) + s.PSideWidth);
    s.Capacitance = Store((Ext(s.Permittivity) / s.BiasedWidth) * s.JunctionArea);
    s.Capacitance = Store(Ext(s.Capacitance) * FaradsToPicofarads);
    s.PSideWidth = Store(Ext(s.PSideWidth) * MetresToNanometres);
    s.NSideWidth = Store(Ext(s.NSideWidth) * MetresToNanometres);
    s.BiasedWidth = Store(Ext(s.BiasedWidth) * MetresToNanometres);
}

// The biased diagram over the equilibrium one, red for a forward
// (or zero) voltage and blue for a reverse one; the junction line in aqua.
void DrawBiased(TPnState &s, TCanvasBase &canvas) {
    canvas.Pen.Color = GreaterOrEqual(s.AppliedVoltage, 0.0) ? clRed : clBlue;
    s.BandOffsetPx = s.BiasedBandOffsetPx;
    s.DepletionWidthPx = s.BiasedDepletionWidthPx;
    DrawPnBands(canvas, {.DepletionWidthPx = s.DepletionWidthPx, .BandOffsetPx = s.BandOffsetPx});
    canvas.Pen.Style = psDot;
    Line(canvas, PlusPx(300, s.BiasedDepletionWidthPx), 50, PlusPx(300, s.BiasedDepletionWidthPx), 400);
    canvas.Pen.Color = clAqua;
    s.BiasedJunctionPx = ToPixels(NanometresToPixels * s.PSideWidth);
    s.JunctionPx = s.BiasedJunctionPx;
    DrawPnJunctionLine(canvas, s.JunctionPx);
}

} // namespace

void RunPn(TPnState &s, TRunHost &host) {
    ReadInputs(s, host);
    // The guard refuses equality too: only V < V_bi is analysed.
    if (GreaterOrEqual(s.AppliedVoltage, s.DiffusionPotential)) {
        host.ShowCannotComputeNotice();
        return;
    }

    EquilibriumWidths(s, host);
    WriteResult(host, EquilibriumWidth, s.EquilibriumWidth);
    WriteResult(host, EquilibriumPWidth, s.PSideWidth);
    WriteResult(host, EquilibriumNWidth, s.NSideWidth);
    // Truncated from the extended products: 0.6 V × 100 gives 59 px, not 60.
    s.BandOffsetPx = ToPixels(Ext(s.DiffusionPotential) * VoltsToPixels);
    s.DepletionWidthPx = ToPixels(NanometresToPixels * s.EquilibriumWidth);
    DrawEquilibrium(s, host.Canvas());

    BiasedWidths(s, host);
    s.BiasedBandOffsetPx = ToPixels((Ext(s.DiffusionPotential) - s.AppliedVoltage) * VoltsToPixels);
    s.BiasedDepletionWidthPx = ToPixels(NanometresToPixels * s.BiasedWidth);
    DrawBiased(s, host.Canvas());
    WriteResult(host, BiasedWidth, s.BiasedWidth);
    WriteResult(host, Capacitance, s.Capacitance);
    WriteResult(host, BiasedPWidth, s.PSideWidth);
    WriteResult(host, BiasedNWidth, s.NSideWidth);
}
