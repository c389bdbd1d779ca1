#include "LabOverlay.h"

#include <ostream>

#include "NumberFormat.h"
#include "OptionWord.h"
#include "Subcommand.h"
#include "VisibleText.h"

using namespace physics;

namespace {

// The inputs --compare can vary: the lab option, its symbol and unit in the
// legend (a name without a symbol is shown as it is typed).
struct TCompareKey {
    const char *Option, *Symbol, *Unit;
};
constexpr TCompareKey CompareKeys[] = {
    {"temperature", "T", " K"},  {"acceptor", "N_A", " cm⁻³"}, {"donor", "N_D", " cm⁻³"},
    {"area", "A", " mm²"},       {"ideality", "n", ""},        {"series-resistance", "R_s", " Ω"},
    {"lifetime-n", "τ_n", " s"}, {"lifetime-p", "τ_p", " s"},  {"potential", "V_bi", " V"},
    {"permittivity", "ε_r", ""}, {"material", "", ""},         {"metal", "", ""},
};
constexpr std::size_t MaxCompared = 8;

const TCompareKey *FindKey(const std::string &key) {
    for (const TCompareKey &entry : CompareKeys)
        if (key == entry.Option) return &entry;
    return nullptr;
}

std::string KeyList() {
    std::string list;
    for (const TCompareKey &entry : CompareKeys)
        list += (list.empty() ? "" : ", ") + std::string(entry.Option);
    return list;
}

} // namespace

TCompareRequest ParseCompare(const std::string &text) {
    const std::size_t equals = text.find('=');
    TCompareRequest request;
    request.Key = text.substr(0, equals);
    if (equals == std::string::npos || !FindKey(request.Key))
        throw TUsageError{"--compare takes KEY=V1,V2,… with KEY one of " + KeyList() + ", not '" +
                              VisibleText(text) + "'",
                          "--compare には KEY=V1,V2,… を指定します（KEY は " + KeyList() + " のどれか。'" +
                              VisibleText(text) + "' は使えません）"};
    std::string value;
    for (std::size_t i = equals + 1; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ',') {
            value += text[i];
            continue;
        }
        if (value.empty())
            throw TUsageError{"--compare: an empty value in '" + VisibleText(text) + "'",
                              "--compare: '" + VisibleText(text) + "' に空の値があります"};
        request.Values.push_back(value);
        value.clear();
    }
    if (request.Values.size() > MaxCompared)
        throw TUsageError{"--compare takes at most " + std::to_string(MaxCompared) + " values",
                          "--compare の値は " + std::to_string(MaxCompared) + " 個までです"};
    return request;
}

std::string CompareLabel(const std::string &key, const std::string &value) {
    const TCompareKey *entry = FindKey(key);
    if (!entry || !*entry->Symbol) return VisibleText(value);
    return std::string(entry->Symbol) + " = " + VisibleText(value) + entry->Unit;
}

std::vector<TChartPanel> MergeCompared(const std::vector<std::vector<TChartPanel>> &runs,
                                       const std::vector<std::string> &labels) {
    if (runs.empty()) return {};
    std::vector<TChartPanel> merged = runs.front();
    for (std::size_t p = 0; p < merged.size(); ++p) {
        merged[p].Series.clear();
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (p >= runs[r].size() || runs[r][p].Series.empty()) continue;
            TChartSeries series = runs[r][p].Series.front();
            series.Name = labels[r];
            merged[p].Series.push_back(series);
        }
    }
    return merged;
}

void ReportModelDeviation(std::ostream &err, const measure::TMeasuredCurve &curve,
                          const std::vector<TJunctionModel> &models, const std::vector<std::string> &labels,
                          TLanguage language) {
    const bool ja = language == TLanguage::Japanese;
    const char *quantity = curve.Quantity == measure::TQuantity::Current ? "ln |I|" : "ln C";
    for (std::size_t m = 0; m < models.size(); ++m) {
        const measure::TModelDeviation deviation = measure::ModelDeviation(curve, models[m]);
        const std::string which = models.size() > 1 ? " (" + labels[m] + ")" : std::string();
        err << "diodelab-cli: ";
        if (deviation.Compared == 0) {
            err << (ja ? "モデルと比べられる測定点がありません"
                       : "no measured point can be compared with the model")
                << which << "\n";
            continue;
        }
        const std::string rms = FormatSignificant(deviation.RmsLogDeviation, 3);
        const std::string count = std::to_string(deviation.Compared);
        err << (ja ? "モデルと測定値の " + std::string(quantity) + " の二乗平均平方根偏差" + which + ": " +
                         rms + "（" + count + " 点）"
                   : "rms deviation of " + std::string(quantity) + " between model and measurement" + which +
                         ": " + rms + " (" + count + " points)")
            << "\n";
    }
}
