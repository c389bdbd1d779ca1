#include "Materials.h"

#include <cmath>

#include "JsonValue.h"

namespace physics {

namespace {

template <typename T> const T *FindByKey(const std::vector<T> &entries, std::string_view key) {
    for (const T &entry : entries)
        if (entry.Key == key) return &entry;
    return nullptr;
}

template <typename T> std::string KeyList(const std::vector<T> &entries) {
    std::string list;
    for (const T &entry : entries) list += (list.empty() ? "" : ", ") + entry.Key;
    return list;
}

// Reads the fields of one entry, naming the entry in every fault.
class TEntryReader {
  public:
    TEntryReader(const TJsonValue &value, std::string where) : Value(value), Where(std::move(where)) {
        if (value.Kind != TJsonValue::TKind::Object) Fail("", "is not an object");
    }

    [[noreturn]] void Fail(const std::string &field, const std::string &what) const {
        throw EMaterialDataError("materials: " + Where + (field.empty() ? "" : "." + field) + " " + what);
    }

    const TJsonValue &Field(const std::string &field, TJsonValue::TKind kind) const {
        const TJsonValue *member = Value.Find(field);
        if (!member) Fail(field, "is missing");
        if (member->Kind != kind) Fail(field, "has the wrong type");
        return *member;
    }

    // A finite number ≥ `least` (or > `least` when `strict`).
    double Number(const std::string &field, double least = 0, bool strict = true) const {
        const double number = Field(field, TJsonValue::TKind::Number).Number;
        if (!std::isfinite(number) || number < least || (strict && number == least))
            Fail(field, "is out of range");
        return number;
    }

    std::string Text(const std::string &field) const {
        return Field(field, TJsonValue::TKind::String).String;
    }

    TEntryReader Object(const std::string &field) const {
        return TEntryReader(Field(field, TJsonValue::TKind::Object), Where + "." + field);
    }

    const TJsonValue &Value;
    std::string Where;
};

TMobilityModel ReadMobility(const TEntryReader &entry) {
    TMobilityModel model;
    model.MinCm2PerVs = entry.Number("min_cm2_per_Vs", 0, false);
    model.MaxCm2PerVs = entry.Number("max_cm2_per_Vs");
    model.ReferenceDensityPerCm3 = entry.Number("reference_density_per_cm3");
    model.Alpha = entry.Number("alpha");
    if (model.MinCm2PerVs > model.MaxCm2PerVs) entry.Fail("min_cm2_per_Vs", "exceeds max_cm2_per_Vs");
    return model;
}

TSemiconductor ReadSemiconductor(const std::string &key, const TJsonValue &value) {
    const TEntryReader entry(value, "semiconductors." + key);
    TSemiconductor s;
    s.Key = key;
    s.NameJa = entry.Text("name_ja");
    s.NameEn = entry.Text("name_en");
    s.RelativePermittivity = entry.Number("relative_permittivity", 1, false);
    s.BandGap0KeV = entry.Number("band_gap_0K_eV");
    s.VarshniAlphaEvPerK = entry.Number("varshni_alpha_eV_per_K", 0, false);
    s.VarshniBetaK = entry.Number("varshni_beta_K", 0, false);
    s.IntrinsicDensity300PerCm3 = entry.Number("intrinsic_density_300K_per_cm3");
    s.ConductionBandDensity300PerCm3 = entry.Number("conduction_band_density_300K_per_cm3");
    s.ValenceBandDensity300PerCm3 = entry.Number("valence_band_density_300K_per_cm3");
    s.ElectronAffinityEv = entry.Number("electron_affinity_eV");
    s.RichardsonNAPerCm2K2 = entry.Number("richardson_n_A_per_cm2_K2");
    s.RichardsonPAPerCm2K2 = entry.Number("richardson_p_A_per_cm2_K2");
    s.MobilityN = ReadMobility(entry.Object("mobility_n"));
    s.MobilityP = ReadMobility(entry.Object("mobility_p"));
    const TEntryReader sources = entry.Object("sources");
    for (std::size_t i = 0; i < sources.Value.Keys.size(); ++i) {
        const std::string &field = sources.Value.Keys[i];
        if (sources.Value.Members[i].Kind != TJsonValue::TKind::String) sources.Fail(field, "is not a text");
        s.Sources[field] = sources.Value.Members[i].String;
    }
    return s;
}

TMetal ReadMetal(const std::string &key, const TJsonValue &value) {
    const TEntryReader entry(value, "metals." + key);
    TMetal metal;
    metal.Key = key;
    metal.NameJa = entry.Text("name_ja");
    metal.NameEn = entry.Text("name_en");
    metal.WorkFunctionEv = entry.Number("work_function_eV");
    metal.Source = entry.Text("source");
    return metal;
}

} // namespace

const TSemiconductor *TMaterialTable::FindSemiconductor(std::string_view key) const {
    return FindByKey(Semiconductors, key);
}
const TMetal *TMaterialTable::FindMetal(std::string_view key) const {
    return FindByKey(Metals, key);
}
std::string TMaterialTable::SemiconductorKeys() const {
    return KeyList(Semiconductors);
}
std::string TMaterialTable::MetalKeys() const {
    return KeyList(Metals);
}

TMaterialTable ParseMaterialTable(std::string_view json) {
    TJsonValue document;
    try {
        document = ParseJson(json);
    } catch (const EJsonError &error) {
        throw EMaterialDataError(std::string("materials: ") + error.what());
    }
    const TEntryReader root(document, "(top)");
    TMaterialTable table;
    const TJsonValue &semiconductors = root.Object("semiconductors").Value;
    for (std::size_t i = 0; i < semiconductors.Keys.size(); ++i)
        table.Semiconductors.push_back(ReadSemiconductor(semiconductors.Keys[i], semiconductors.Members[i]));
    const TJsonValue &metals = root.Object("metals").Value;
    for (std::size_t i = 0; i < metals.Keys.size(); ++i)
        table.Metals.push_back(ReadMetal(metals.Keys[i], metals.Members[i]));
    if (table.Semiconductors.empty()) root.Fail("semiconductors", "is empty");
    return table;
}

const TMaterialTable &BuiltInMaterials() {
    static const TMaterialTable table = ParseMaterialTable(BuiltInMaterialsJson());
    return table;
}

} // namespace physics
