// The junction lab's number fields: which input each sets, its name, unit,
// default and slider, and its caption. The lab window and the browser
// edition's lab build their fields from this one table.
#pragma once

#include <vector>

#include "Junction.h"
#include "LabTextTable.h"

enum class TSliderScale { None, Linear, Logarithmic };

struct TLabInputField {
    physics::TInput Input;
    const char *Name; // the field's name ("temperature"); the window's object name
    const char *Unit; // UTF-8: "K", "cm⁻³"
    double Default;
    TSliderScale Scale = TSliderScale::None;
    double SliderFrom = 0; // in the value's units; decades for a logarithmic slider
    double SliderTo = 0;
    int SliderSteps = 0; // slider positions between From and To
    TLabText Caption = TLabText::Count;
};

// The fields in the order they stand in the lab's input column; the barrier
// and the series resistance stand among the models.
const std::vector<TLabInputField> &LabInputFields();
