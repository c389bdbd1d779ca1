#include "LabRequest.h"

#include <cmath>
#include <optional>

#include "Errors.h"
#include "JsonText.h"
#include "LabOutput.h"
#include "Materials.h"
#include "NumberText.h"
#include "Series.h"

using namespace physics;

namespace lab {

namespace {

// The number inputs: key, field, and which junctions take it.
struct TNumberKey {
    const char *Key;
    double TJunctionInputs::*Field;
    bool Pn, Schottky;
};
constexpr TNumberKey NumberKeys[] = {
    {"temperature_K", &TJunctionInputs::Temperature, true, true},
    {"acceptor_per_cm3", &TJunctionInputs::AcceptorDensity, true, true},
    {"donor_per_cm3", &TJunctionInputs::DonorDensity, true, true},
    {"voltage_V", &TJunctionInputs::Voltage, true, true},
    {"area_mm2", &TJunctionInputs::AreaMm2, true, true},
    {"ideality", &TJunctionInputs::Ideality, true, true},
    {"series_resistance_ohm", &TJunctionInputs::SeriesResistance, true, true},
};

// The inputs that may be absent (the material's or the doping's value).
struct TOptionalKey {
    const char *Key;
    std::optional<double> TJunctionInputs::*Field;
    bool Pn, Schottky;
};
constexpr TOptionalKey OptionalKeys[] = {
    {"lifetime_n_s", &TJunctionInputs::ElectronLifetime, true, false},
    {"lifetime_p_s", &TJunctionInputs::HoleLifetime, true, false},
    {"potential_V", &TJunctionInputs::BuiltInPotential, true, true},
    {"permittivity", &TJunctionInputs::RelativePermittivity, true, true},
};

// The keys of TInput, in its order.
constexpr const char *InputKeys[] = {"material",
                                     "metal",
                                     "type",
                                     "temperature_K",
                                     "acceptor_per_cm3",
                                     "donor_per_cm3",
                                     "voltage_V",
                                     "area_mm2",
                                     "lifetime_n_s",
                                     "lifetime_p_s",
                                     "ideality",
                                     "potential_V",
                                     "permittivity",
                                     "barrier",
                                     "donor_species",
                                     "acceptor_species",
                                     "series_resistance_ohm",
                                     "length_p_um",
                                     "length_n_um"};

[[noreturn]] void RefuseKind(const std::string &key, const char *english, const char *japanese) {
    throw ELabRequestError(key, "'" + key + "' takes " + english,
                           "'" + key + "' には" + japanese + "を指定します");
}

double NumberValue(const std::string &key, const TJsonValue &value) {
    if (value.Kind == TJsonValue::TKind::Number) return value.Number;
    if (value.Kind == TJsonValue::TKind::String) {
        try {
            return ReadNumber(value.String, '.');
        } catch (const Exception &) {
        }
    }
    RefuseKind(key, "a number", "数値");
}

std::string TextValue(const std::string &key, const TJsonValue &value) {
    if (value.Kind != TJsonValue::TKind::String) RefuseKind(key, "a text", "文字列");
    return value.String;
}

// A text among `words`; the index of the one given.
int WordValue(const std::string &key, const TJsonValue &value, const char *first, const char *second) {
    if (value.Kind == TJsonValue::TKind::String && (value.String == first || value.String == second))
        return value.String == first ? 0 : 1;
    const std::string words = std::string(first) + " or " + second;
    const std::string japanese = std::string(first) + " か " + second;
    RefuseKind(key, words.c_str(), japanese.c_str());
}

// barrier: "measured", "mott" or a height in eV.
void SetBarrier(TJunctionInputs &in, const TJsonValue &value) {
    if (value.Kind == TJsonValue::TKind::String && (value.String == "measured" || value.String == "mott")) {
        in.BarrierModel = value.String == "measured" ? TBarrierModel::Measured : TBarrierModel::Mott;
        return;
    }
    if (value.Kind != TJsonValue::TKind::Number && value.Kind != TJsonValue::TKind::String)
        RefuseKind("barrier", "measured, mott or a barrier height in eV",
                   "measured・mott・障壁の高さ（eV）のどれか");
    in.BarrierModel = TBarrierModel::Given;
    in.GivenBarrierEv = NumberValue("barrier", value);
}

// Sets the input `key`; false for a key the junction does not take.
bool SetInput(TJunctionInputs &in, const std::string &key, const TJsonValue &value) {
    const bool pn = in.Junction == TJunctionType::Pn;
    for (const TNumberKey &number : NumberKeys)
        if (key == number.Key && (pn ? number.Pn : number.Schottky)) {
            in.*number.Field = NumberValue(key, value);
            return true;
        }
    for (const TOptionalKey &optional : OptionalKeys)
        if (key == optional.Key && (pn ? optional.Pn : optional.Schottky)) {
            in.*optional.Field =
                value.Kind == TJsonValue::TKind::Null ? std::optional<double>() : NumberValue(key, value);
            return true;
        }
    if (key == "material") {
        in.Material = TextValue(key, value);
    } else if (key == "metal" && !pn) {
        in.Metal = TextValue(key, value);
    } else if (key == "type" && !pn) {
        in.Type = WordValue(key, value, "n", "p") == 0 ? TCarrierType::N : TCarrierType::P;
    } else if (key == "barrier" && !pn) {
        SetBarrier(in, value);
    } else if (key == "ionisation") {
        in.Ionisation =
            WordValue(key, value, "full", "incomplete") == 0 ? TIonisation::Full : TIonisation::Incomplete;
    } else if (key == "donor_species") {
        in.DonorSpecies = TextValue(key, value);
    } else if (key == "acceptor_species") {
        in.AcceptorSpecies = TextValue(key, value);
    } else if (key == "recombination" && pn) {
        if (value.Kind != TJsonValue::TKind::Bool) RefuseKind(key, "true or false", "true か false");
        in.Recombination = value.Bool;
    } else {
        return false;
    }
    return true;
}

std::string ErrorJson(const std::string &key, const std::string &message) {
    return "{\"error\": {\"input\": " + JsonString(key) + ", \"message\": " + JsonString(message) + "}}\n";
}

} // namespace

ELabRequestError::ELabRequestError(std::string key, std::string english, std::string japanese)
    : std::runtime_error(english), Key(std::move(key)), English(std::move(english)),
      Japanese(std::move(japanese)) {}

const char *InputKey(TInput input) {
    return InputKeys[static_cast<int>(input)];
}

TJunctionInputs LabInputs(const std::string &junction, const TJsonValue &inputs) {
    if (junction != "pn" && junction != "schottky")
        throw ELabRequestError("", "unknown junction '" + junction + "'; known: pn, schottky",
                               "知らない接合です: '" + junction + "'（使えるもの: pn, schottky）");
    TJunctionInputs in = junction == "pn" ? TJunctionInputs() : DefaultSchottkyInputs();
    if (inputs.Kind == TJsonValue::TKind::Null) return in;
    if (inputs.Kind != TJsonValue::TKind::Object)
        throw ELabRequestError("", "the inputs are an object of keys and values",
                               "入力はキーと値のオブジェクトで指定します");
    for (std::size_t i = 0; i < inputs.Keys.size(); ++i)
        if (!SetInput(in, inputs.Keys[i], inputs.Members[i]))
            throw ELabRequestError(inputs.Keys[i], "unknown input '" + inputs.Keys[i] + "' for " + junction,
                                   junction + " にない入力です: '" + inputs.Keys[i] + "'");
    return in;
}

std::string LabAnswerJson(const std::string &junction, const std::string &inputsJson,
                          const TLabAnswerOptions &options) {
    const bool ja = options.Language == TLanguage::Japanese;
    try {
        TJsonValue inputs;
        try {
            inputs = ParseJson(inputsJson);
        } catch (const EJsonError &error) {
            throw ELabRequestError("", std::string("the inputs are not JSON: ") + error.what(),
                                   std::string("入力が JSON ではありません: ") + error.what());
        }
        const TJunctionModel model = BuildJunction(BuiltInMaterials(), LabInputs(junction, inputs));
        const TOperatingPoint point = OperatingPoint(model);
        if (!options.Profile) return OperatingPointJson(model, point, options.Language, options.Explain);
        const std::vector<TProfilePoint> profile = physics::Profile(
            model, model.Inputs.Voltage, options.Points ? options.Points : DefaultProfilePoints);
        return OperatingPointJson(model, point, options.Language, options.Explain, &profile);
    } catch (const ELabRequestError &error) {
        return ErrorJson(error.Key, ja ? error.Japanese : error.English);
    } catch (const EJunctionInputError &error) {
        const char *key = error.Reason == TRefusalReason::NoSpecies ? "ionisation" : InputKey(error.Input);
        return ErrorJson(key, RefusalText(error, options.Language));
    }
}

} // namespace lab
