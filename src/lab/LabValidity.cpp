#include "LabValidity.h"

#include "LabTextTable.h"

using namespace physics;

namespace lab {

bool OutsideTheModel(const TWarning &warning) {
    switch (warning.Kind) {
    case TWarningKind::HighInjection:
    case TWarningKind::FreezeOut:
    case TWarningKind::Intrinsic:
    case TWarningKind::Degenerate:
    case TWarningKind::Tunnelling:
    case TWarningKind::IdealityOutOfRange:
        return true;
    default:
        return false;
    }
}

std::string LabReason(std::string reason) {
    for (std::size_t at; (at = reason.find("cm-3")) != std::string::npos;) reason.replace(at, 4, "cm⁻³");
    return reason;
}

std::string OutsideModelText(const std::vector<TWarning> &warnings, TLanguage language) {
    std::string reasons;
    for (const TWarning &warning : warnings) {
        if (!OutsideTheModel(warning)) continue;
        const std::string text = LabReason(WarningText(warning, language));
        if (text.empty()) continue;
        reasons += (reasons.empty() ? "" : " / ") + text;
    }
    if (reasons.empty()) return "";
    std::string mark = LabTextUtf8(TLabText::OutsideModel, language);
    mark.replace(mark.find("%1"), 2, reasons);
    return mark;
}

} // namespace lab
