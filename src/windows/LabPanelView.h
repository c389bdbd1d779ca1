// A lab panel description (LabPanels.h) drawn on a chart view: its chart,
// then its tick labels, shading and notes.
#pragma once

#include "LabPanels.h"

class TLabChartView;

// The view's notes 0, 1, … take the panel's notes; notes beyond them are
// left as they are.
void ShowLabPanel(TLabChartView &view, const TLabPanel &panel, bool dragging);
