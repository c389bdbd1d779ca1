// Every text the junction lab shows of its own, in Japanese and in English.
//
// The physics words its own results, formulas and warnings (Explain.h); this
// table holds the rest: menus, input labels and reasons, plot titles, axes
// and series names. A "%1" in a text is filled in by the caller.
#pragma once

#include <QString>

#include "Explain.h"

using TLabLanguage = physics::TLanguage;

enum class TLabText {
    WindowTitle,
    MenuFile,
    OpenPreset,
    SavePreset,
    ExportPlot,
    ExportCsv,
    SendToClassic,
    CloseWindow,
    MenuEdit,
    CopyResults,
    MenuView,
    PlotsInTabs,
    PlotsInGrid,
    MenuLanguage,
    LanguageJapanese,
    LanguageEnglish,
    InputsTitle,
    JunctionLabel,
    KindPn,
    KindSchottkyN,
    KindSchottkyP,
    MaterialLabel,
    MetalLabel,
    TemperatureLabel,
    AcceptorLabel,
    DonorLabel,
    VoltageLabel,
    AreaLabel,
    ElectronLifetimeLabel,
    HoleLifetimeLabel,
    IdealityLabel,
    PotentialLabel,
    PotentialOverride,
    DerivedPotential,
    ReasonEmpty,
    ReasonNotNumber,
    ReasonRefused,
    ReasonRangeStep,
    ReasonRangeTooLong,
    RangeFrom,
    RangeTo,
    RangeStep,
    BandTab,
    ProfilesTab,
    CvTab,
    IvTab,
    ResultsTitle,
    ResultQuantity,
    ResultValue,
    ExplainTitle,
    AxisX,
    AxisEnergy,
    AxisCharge,
    AxisField,
    AxisPotential,
    AxisVoltage,
    AxisCapacitance,
    AxisInverseCapacitanceSquared,
    AxisCurrent,
    AxisCurrentMagnitude,
    BandTitle,
    ChargeTitle,
    FieldTitle,
    PotentialTitle,
    CvTitle,
    InverseCvTitle,
    IvLinearTitle,
    IvLogTitle,
    SeriesEquilibrium,
    SeriesForward,
    SeriesReverse,
    SeriesConduction,
    SeriesValence,
    SeriesFermi,
    SeriesFermiN,
    SeriesFermiP,
    SeriesEdges,
    SeriesBuiltIn,
    SeriesBiasedBarrier,
    SeriesMaxField,
    SeriesOperatingPoint,
    SeriesCapacitance,
    SeriesInverseCapacitanceSquared,
    SeriesCurrent,
    NoDepletion,
    StatusReady,
    StatusCannotCompute,
    StatusInvalidInput,
    StatusSentPn,
    StatusSentSchottky,
    StatusSaved,
    StatusOpened,
    StatusFileError,
    StatusCopied,
    FilterPreset,
    FilterPlot,
    FilterCsv,
    Count
};

// The text in `language`; the Japanese one is the lab's default.
QString LabText(TLabText id, TLabLanguage language);

// The language's name as a settings value ("ja", "en") and back; anything
// else reads as Japanese.
QString LanguageCode(TLabLanguage language);
TLabLanguage LanguageFromCode(const QString &code);
