#include "LabViews.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "JsonText.h"
#include "LabBandPanels.h"
#include "LabCsv.h"
#include "LabFields.h"
#include "LabLineStyles.h"
#include "LabOutput.h"
#include "LabPanelJson.h"
#include "LabResults.h"
#include "LabTextTable.h"
#include "LabValidity.h"
#include "Materials.h"
#include "NumberFormat.h"
#include "SeriesCsv.h"
#include "SweepRange.h"

using namespace physics;

namespace lab {

const char *const LabViews[5] = {"band", "profiles", "cv", "iv", "carriers"};

namespace {

std::string Number(std::optional<double> value) {
    return value ? JsonNumber(*value) : "null";
}

// Columns appended to one array of doubles, each named by its place.
class TColumns {
  public:
    explicit TColumns(std::vector<double> &numbers) : numbers_(numbers) {}

    template <typename Row>
    TColumns &Add(const char *key, const std::vector<Row> &rows,
                  const std::function<std::optional<double>(const Row &)> &value) {
        json_ += (json_.empty() ? "{" : ", ") + JsonString(key) +
                 ": {\"at\": " + std::to_string(numbers_.size()) + ", \"n\": " + std::to_string(rows.size()) +
                 "}";
        for (const Row &row : rows) numbers_.push_back(value(row).value_or(std::nan("")));
        return *this;
    }
    std::string Close() const { return json_ + "}"; }

  private:
    std::vector<double> &numbers_;
    std::string json_;
};

std::string ProfileColumns(const std::vector<TProfilePoint> &profile, std::vector<double> &numbers) {
    using P = TProfilePoint;
    using F = std::function<std::optional<double>(const P &)>;
    return TColumns(numbers)
        .Add<P>("x_nm", profile, F([](const P &p) { return p.XNm; }))
        .Add<P>("charge_C_per_cm3", profile, F([](const P &p) { return p.ChargeCPerCm3; }))
        .Add<P>("field_V_per_cm", profile, F([](const P &p) { return p.FieldVPerCm; }))
        .Add<P>("potential_V", profile, F([](const P &p) { return p.PotentialV; }))
        .Add<P>("conduction_eV", profile, F([](const P &p) { return p.ConductionEv; }))
        .Add<P>("valence_eV", profile, F([](const P &p) { return p.ValenceEv; }))
        .Add<P>("fermi_n_eV", profile, F([](const P &p) { return p.FermiNEv; }))
        .Add<P>("fermi_p_eV", profile, F([](const P &p) { return p.FermiPEv; }))
        .Close();
}

std::string CvColumns(const std::vector<TCvPoint> &cv, std::vector<double> &numbers) {
    using P = TCvPoint;
    using F = std::function<std::optional<double>(const P &)>;
    return TColumns(numbers)
        .Add<P>("voltage_V", cv, F([](const P &p) { return p.Voltage; }))
        .Add<P>("capacitance_pF", cv, F([](const P &p) { return p.CapacitancePf; }))
        .Add<P>("inverse_capacitance_squared_per_pF2", cv,
                F([](const P &p) { return p.InverseCapacitanceSquared; }))
        .Close();
}

std::string IvColumns(const std::vector<TIvPoint> &iv, const std::vector<TIvPoint> &ideal,
                      std::vector<double> &numbers) {
    using P = TIvPoint;
    using F = std::function<std::optional<double>(const P &)>;
    return TColumns(numbers)
        .Add<P>("voltage_V", iv, F([](const P &p) { return p.Voltage; }))
        .Add<P>("current_A", iv, F([](const P &p) { return p.Current; }))
        .Add<P>("diffusion_current_A", iv, F([](const P &p) { return p.Diffusion; }))
        .Add<P>("recombination_current_A", iv, F([](const P &p) { return p.Recombination; }))
        .Add<P>("ideal_current_A", ideal, F([](const P &p) { return p.Current; }))
        .Close();
}

std::string CarrierColumns(const std::vector<TCarrierPoint> &carriers, std::vector<double> &numbers) {
    using P = TCarrierPoint;
    using F = std::function<std::optional<double>(const P &)>;
    return TColumns(numbers)
        .Add<P>("temperature_K", carriers, F([](const P &p) { return p.Temperature; }))
        .Add<P>("electron_per_cm3", carriers, F([](const P &p) { return p.Electrons; }))
        .Add<P>("hole_per_cm3", carriers, F([](const P &p) { return p.Holes; }))
        .Add<P>("intrinsic_per_cm3", carriers, F([](const P &p) { return p.Intrinsic; }))
        .Close();
}

std::string ResultsJson(const TLabSnapshot &s, TLanguage language) {
    std::string json = "[";
    const char *comma = "";
    for (const TResultLine &line : ResultLines(s.Model, s.Point, language)) {
        json += comma;
        json += "{\"key\": " + JsonString(line.Key) + ", \"label\": " + JsonString(line.Label) +
                ", \"text\": " + JsonString(LabResultText(line, false)) +
                ", \"digits\": " + JsonString(LabResultText(line, true)) +
                ", \"value\": " + Number(line.Value) + "}";
        comma = ", ";
    }
    return json + "]";
}

std::string WarningsJson(const TLabSnapshot &s, TLanguage language) {
    std::string json = "[";
    for (std::size_t i = 0; i < s.Point.Warnings.size(); ++i)
        json += (i ? ", " : "") + JsonString(WarningText(s.Point.Warnings[i], language));
    return json + "]";
}

std::vector<double> RangeVoltages(const TLabRange &range) {
    return DecimalSweepVoltages(MakeSweep(range.From, range.To, range.Step));
}

std::string RefusedJson(const std::vector<EJunctionInputError> &errors, TLanguage language) {
    std::string json = "{\"refused\": [";
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const EJunctionInputError &e = errors[i];
        const char *key = e.Reason == TRefusalReason::NoSpecies ? "ionisation" : InputKey(e.Input);
        json += (i ? ", " : "") + std::string("{\"input\": ") + JsonString(key) +
                ", \"message\": " + JsonString(RefusalText(e, language)) + "}";
    }
    return json + "]}";
}

} // namespace

namespace {

// The inputs, or the refusals as the views' JSON.
std::optional<TJunctionInputs> ReadInputs(const std::string &junction, const std::string &inputsJson,
                                          TLanguage language, std::string &refused) {
    TJunctionInputs inputs;
    try {
        inputs = LabInputs(junction, ParseJson(inputsJson));
    } catch (const ELabRequestError &error) {
        refused = "{\"refused\": [{\"input\": " + JsonString(error.Key) + ", \"message\": " +
                  JsonString(language == TLanguage::Japanese ? error.Japanese : error.English) + "}]}";
        return std::nullopt;
    } catch (const EJsonError &error) {
        refused = "{\"refused\": [{\"input\": \"\", \"message\": " + JsonString(error.what()) + "}]}";
        return std::nullopt;
    }
    const std::vector<EJunctionInputError> errors = RefusedInputs(BuiltInMaterials(), inputs);
    if (!errors.empty()) {
        refused = RefusedJson(errors, language);
        return std::nullopt;
    }
    return inputs;
}

// Each snapshot hands its freeze-out curve on to the next, which keeps it
// while the semiconductor side stays the same (a keystroke in the voltage or
// the temperature recomputes everything but that curve).
TLabSnapshot Snapshot(const TJunctionInputs &inputs) {
    thread_local TLabSnapshot last;
    last = ComputeSnapshot(BuiltInMaterials(), inputs, RangeVoltages(DefaultCvRange),
                           RangeVoltages(DefaultIvRange), &last);
    return last;
}

} // namespace

TLabViews LabViewsOf(const std::string &junction, const std::string &inputsJson, TLanguage language) {
    TLabViews views;
    const std::optional<TJunctionInputs> inputs = ReadInputs(junction, inputsJson, language, views.Json);
    if (!inputs) return views;
    const TLabSnapshot s = Snapshot(*inputs);
    std::string &json = views.Json;
    json = "{\"answer\": " + OperatingPointJson(s.Model, s.Point, language, false);
    json.pop_back(); // its newline
    json += ", \"results\": " + ResultsJson(s, language);
    json += ", \"explain\": " + ExplainJson(Explain(s.Model, s.Point, language));
    json += ", \"warnings\": " + WarningsJson(s, language);
    json += ", \"outsideModel\": " + JsonString(OutsideModelText(s.Point.Warnings, language));
    // One column group a statement: the numbers in the order of the JSON.
    json += ", \"band\": {\"equilibrium\": " + ProfileColumns(s.EquilibriumProfile, views.Numbers);
    json += ", \"biased\": " + ProfileColumns(s.BiasedProfile, views.Numbers) + "}";
    // The band diagram and the profiles as the lab window draws them.
    json += ", \"bandPanel\": " +
            LabPanelJson(LabBandPanel(s, language), LabBandLooks(), LabBandNoteIsDepletion, views.Numbers);
    const TLabProfilePanels profiles = LabProfilePanels(s, language);
    json += ", \"profilePanels\": {\"key\": " + JsonString(profiles.Key) + ", \"panels\": [";
    for (std::size_t i = 0; i < profiles.Panels.size(); ++i)
        json += (i ? ", " : "") +
                LabPanelJson(
                    profiles.Panels[i], LabProfileLooks(), [](std::size_t) { return true; }, views.Numbers);
    json += "]}";
    json += ", \"cv\": " + CvColumns(s.Cv, views.Numbers);
    json += ", \"iv\": " + IvColumns(s.Iv, s.IdealIv, views.Numbers);
    json += ", \"carriers\": " + CarrierColumns(s.Carriers, views.Numbers);
    json += "}";
    return views;
}

std::string LabViewCsv(const std::string &junction, const std::string &inputsJson, const std::string &view) {
    std::string refused;
    const std::optional<TJunctionInputs> inputs =
        ReadInputs(junction, inputsJson, TLanguage::English, refused);
    if (!inputs) return "";
    // The views in the order of the plots; an unknown view is the profiles.
    const auto *named = std::find(std::begin(LabViews), std::end(LabViews), view);
    const TLabPlot plot = named == std::end(LabViews) ? TLabPlot::Profiles
                                                      : static_cast<TLabPlot>(named - std::begin(LabViews));
    return LabCsv(Snapshot(*inputs), plot);
}

std::string NumericColumnJson(const TLabNumericSnapshot &numeric, TLanguage language) {
    if (!numeric.Solved()) return "[]";
    const TJunctionModel model = BuildJunction(BuiltInMaterials(), numeric.Inputs);
    std::string json = "[";
    const char *comma = "";
    for (const TLabNumericCell &cell :
         LabNumericColumn(ResultLines(model, OperatingPoint(model), language), numeric, numeric.Inputs)) {
        json += comma;
        json += "{\"key\": " + JsonString(cell.Key) + ", \"text\": " + JsonString(cell.Text) +
                ", \"digits\": " + JsonString(cell.AllDigits) + "}";
        comma = ", ";
    }
    return json + "]";
}

std::string LabPageJson() {
    std::string json = "{\"texts\": {";
    for (int i = 0; i < static_cast<int>(TLabText::Count); ++i) {
        const TLabText id = static_cast<TLabText>(i);
        json += (i ? ", " : "") + JsonString(LabTextName(id)) + ": [" +
                JsonString(LabTextUtf8(id, TLanguage::Japanese)) + ", " +
                JsonString(LabTextUtf8(id, TLanguage::English)) + "]";
    }
    json += "}, \"fields\": [";
    const char *comma = "";
    for (const TLabInputField &f : LabInputFields()) {
        const char *scale = f.Scale == TSliderScale::Linear        ? "linear"
                            : f.Scale == TSliderScale::Logarithmic ? "log"
                                                                   : "none";
        json += comma;
        json += "{\"name\": " + JsonString(f.Name) + ", \"key\": " + JsonString(InputKey(f.Input)) +
                ", \"unit\": " + JsonString(f.Unit) + ", \"default\": " + JsonNumber(f.Default) +
                ", \"scale\": " + JsonString(scale) + ", \"from\": " + JsonNumber(f.SliderFrom) +
                ", \"to\": " + JsonNumber(f.SliderTo) + ", \"steps\": " + std::to_string(f.SliderSteps) +
                ", \"caption\": " + JsonString(LabTextName(f.Caption)) + "}";
        comma = ", ";
    }
    json += "], \"materials\": [";
    const TMaterialTable &table = BuiltInMaterials();
    comma = "";
    for (const TSemiconductor &m : table.Semiconductors) {
        json += comma;
        json += "{\"key\": " + JsonString(m.Key) +
                ", \"ja\": " + JsonString(DisplayName(m, TLanguage::Japanese)) +
                ", \"en\": " + JsonString(DisplayName(m, TLanguage::English)) + "}";
        comma = ", ";
    }
    json += "], \"metals\": [";
    comma = "";
    for (const TMetal &m : table.Metals) {
        json += comma;
        json += "{\"key\": " + JsonString(m.Key) +
                ", \"ja\": " + JsonString(DisplayName(m, TLanguage::Japanese)) +
                ", \"en\": " + JsonString(DisplayName(m, TLanguage::English)) + "}";
        comma = ", ";
    }
    json += "], \"lines\": {";
    for (int i = 0; i < static_cast<int>(TLabLine::Count); ++i) {
        const TLabLineStyle &line = LabLineStyle(static_cast<TLabLine>(i));
        json += (i ? ", " : "") + JsonString(line.Name) +
                ": {\"colour\": " + JsonString(LabColourText(line.Color)) +
                ", \"dash\": " + JsonString(LabDashName(line.Dash)) +
                ", \"width\": " + JsonNumber(line.Width) + "}";
    }
    json += "}, \"views\": [";
    for (std::size_t i = 0; i < std::size(LabViews); ++i) json += (i ? ", " : "") + JsonString(LabViews[i]);
    return json + "]}";
}

} // namespace lab
