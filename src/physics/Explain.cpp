#include "Explain.h"

namespace physics {

std::vector<TExplainEntry> Explain(const TJunctionModel &, const TOperatingPoint &, TLanguage) {
    return {};
}
std::string ExplainText(const std::vector<TExplainEntry> &) {
    return {};
}
std::vector<TResultLine> ResultLines(const TJunctionModel &, const TOperatingPoint &, TLanguage) {
    return {};
}
std::string WarningText(const TWarning &, TLanguage) {
    return {};
}
const std::string &DisplayName(const TSemiconductor &material, TLanguage language) {
    return language == TLanguage::Japanese ? material.NameJa : material.NameEn;
}
const std::string &DisplayName(const TMetal &metal, TLanguage language) {
    return language == TLanguage::Japanese ? metal.NameJa : metal.NameEn;
}

} // namespace physics
