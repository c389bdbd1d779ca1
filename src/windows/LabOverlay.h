// The lab's measured points: File → 測定データを重ねる… reads a C–V or I–V
// table with the reader fit-cv and fit-iv use, and the lab draws it over its
// C–V and 1/C², or I–V and |I|, plots until it is removed.
#pragma once

#include <QString>

#include <optional>

#include "DataReader.h"
#include "LabTexts.h"
#include "Overlay.h"

// The table at `path` as measured points of one device: capacitance where
// the header names a capacitance column, current where it names a current
// one, and by position the quantity of `preferred` (the plot on show);
// per-area tables times `areaMm2`. Throws measure::EReadError.
measure::TMeasuredCurve ReadOverlayTable(const QString &path, measure::TQuantity preferred, double areaMm2);

// The menu entries' and the status line's words.
enum class TOverlayText { Overlay, Remove, DialogTitle, Filter, Loaded, Removed, CannotRead, Measured };
QString OverlayText(TOverlayText id, TLabLanguage language);
