#include "LayoutTable.h"

const TControlSpec *FindControlSpec(const TWindowLayout &layout, std::string_view name) {
    for (const TControlSpec &control : layout.Controls)
        if (name == control.Name) return &control;
    return nullptr;
}

std::string DefaultFieldText(const TWindowLayout &layout, int editNumber) {
    const TControlSpec *field = FindControlSpec(layout, "Edit" + std::to_string(editNumber));
    return field != nullptr && field->Kind == TControlKind::Edit ? field->Text : "";
}
