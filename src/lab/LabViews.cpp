#include "LabViews.h"

#include <functional>
#include <optional>

#include "JsonText.h"
#include "LabFields.h"
#include "LabOutput.h"
#include "LabTextTable.h"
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

// A JSON array of one column of `rows`.
template <typename Row>
std::string Column(const std::vector<Row> &rows,
                   const std::function<std::optional<double>(const Row &)> &value) {
    std::string json = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) json += (i ? "," : "") + Number(value(rows[i]));
    return json + "]";
}

std::string ProfileColumns(const std::vector<TProfilePoint> &profile) {
    using P = TProfilePoint;
    auto column = [&](std::function<std::optional<double>(const P &)> value) {
        return Column<P>(profile, value);
    };
    return "{\"x_nm\": " + column([](const P &p) { return p.XNm; }) +
           ", \"charge_C_per_cm3\": " + column([](const P &p) { return p.ChargeCPerCm3; }) +
           ", \"field_V_per_cm\": " + column([](const P &p) { return p.FieldVPerCm; }) +
           ", \"potential_V\": " + column([](const P &p) { return p.PotentialV; }) +
           ", \"conduction_eV\": " + column([](const P &p) { return p.ConductionEv; }) +
           ", \"valence_eV\": " + column([](const P &p) { return p.ValenceEv; }) +
           ", \"fermi_n_eV\": " + column([](const P &p) { return p.FermiNEv; }) +
           ", \"fermi_p_eV\": " + column([](const P &p) { return p.FermiPEv; }) + "}";
}

std::string CvColumns(const std::vector<TCvPoint> &cv) {
    using P = TCvPoint;
    auto column = [&](std::function<std::optional<double>(const P &)> value) { return Column<P>(cv, value); };
    return "{\"voltage_V\": " + column([](const P &p) { return p.Voltage; }) +
           ", \"capacitance_pF\": " + column([](const P &p) { return p.CapacitancePf; }) +
           ", \"inverse_capacitance_squared_per_pF2\": " +
           column([](const P &p) { return p.InverseCapacitanceSquared; }) + "}";
}

std::string IvColumns(const std::vector<TIvPoint> &iv, const std::vector<TIvPoint> &ideal) {
    using P = TIvPoint;
    auto column = [](const std::vector<P> &rows, std::function<std::optional<double>(const P &)> value) {
        return Column<P>(rows, value);
    };
    return "{\"voltage_V\": " + column(iv, [](const P &p) { return p.Voltage; }) +
           ", \"current_A\": " + column(iv, [](const P &p) { return p.Current; }) +
           ", \"diffusion_current_A\": " + column(iv, [](const P &p) { return p.Diffusion; }) +
           ", \"recombination_current_A\": " + column(iv, [](const P &p) { return p.Recombination; }) +
           ", \"ideal_current_A\": " + column(ideal, [](const P &p) { return p.Current; }) + "}";
}

std::string CarrierColumns(const std::vector<TCarrierPoint> &carriers) {
    using P = TCarrierPoint;
    auto column = [&](std::function<std::optional<double>(const P &)> value) {
        return Column<P>(carriers, value);
    };
    return "{\"temperature_K\": " + column([](const P &p) { return p.Temperature; }) +
           ", \"electron_per_cm3\": " + column([](const P &p) { return p.Electrons; }) +
           ", \"hole_per_cm3\": " + column([](const P &p) { return p.Holes; }) +
           ", \"intrinsic_per_cm3\": " + column([](const P &p) { return p.Intrinsic; }) + "}";
}

std::string ResultsJson(const TLabSnapshot &s, TLanguage language) {
    std::string json = "[";
    const char *comma = "";
    for (const TResultLine &line : ResultLines(s.Model, s.Point, language)) {
        json += comma;
        json += "{\"key\": " + JsonString(line.Key) + ", \"label\": " + JsonString(line.Label) +
                ", \"text\": " + JsonString(line.Text) + ", \"unit\": " + JsonString(line.Unit) +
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

std::string LabViewsJson(const std::string &junction, const std::string &inputsJson, TLanguage language) {
    TJunctionInputs inputs;
    try {
        inputs = LabInputs(junction, ParseJson(inputsJson));
    } catch (const ELabRequestError &error) {
        return "{\"refused\": [{\"input\": " + JsonString(error.Key) + ", \"message\": " +
               JsonString(language == TLanguage::Japanese ? error.Japanese : error.English) + "}]}";
    } catch (const EJsonError &error) {
        return "{\"refused\": [{\"input\": \"\", \"message\": " + JsonString(error.what()) + "}]}";
    }
    const std::vector<EJunctionInputError> refused = RefusedInputs(BuiltInMaterials(), inputs);
    if (!refused.empty()) return RefusedJson(refused, language);
    const TLabSnapshot s = ComputeSnapshot(BuiltInMaterials(), inputs, RangeVoltages(DefaultCvRange),
                                           RangeVoltages(DefaultIvRange));
    std::string json = "{\"answer\": " + OperatingPointJson(s.Model, s.Point, language, false);
    json.pop_back(); // its newline
    json += ", \"results\": " + ResultsJson(s, language);
    json += ", \"explain\": " + ExplainJson(Explain(s.Model, s.Point, language));
    json += ", \"warnings\": " + WarningsJson(s, language);
    json += ", \"band\": {\"equilibrium\": " + ProfileColumns(s.EquilibriumProfile) +
            ", \"biased\": " + ProfileColumns(s.BiasedProfile) + "}";
    json += ", \"cv\": " + CvColumns(s.Cv) + ", \"iv\": " + IvColumns(s.Iv, s.IdealIv) +
            ", \"carriers\": " + CarrierColumns(s.Carriers);
    json += ", \"csv\": {\"band\": " + JsonString(ProfileCsv(s.BiasedProfile)) +
            ", \"profiles\": " + JsonString(ProfileCsv(s.BiasedProfile)) +
            ", \"cv\": " + JsonString(CvCsv(s.Cv)) +
            ", \"iv\": " + JsonString(IvCsv(s.Iv, TLanguage::English)) +
            ", \"carriers\": " + JsonString(CarrierCsv(s.Carriers)) + "}";
    return json + "}";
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
    for (const TLabField &f : LabFields()) {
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
    json += "], \"views\": [";
    for (std::size_t i = 0; i < std::size(LabViews); ++i) json += (i ? ", " : "") + JsonString(LabViews[i]);
    return json + "]}";
}

} // namespace lab
