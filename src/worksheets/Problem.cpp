#include "Problem.h"

#include <stdexcept>

#include "NumberFormat.h"

using namespace physics;

namespace worksheets {

namespace {

// "1.5e16" as mantissa "1.5" and exponent "16"; exponent empty for plain numbers.
void SplitExponent(const std::string &text, std::string &mantissa, std::string &exponent) {
    const std::size_t e = text.find_first_of("eE");
    mantissa = e == std::string::npos ? text : text.substr(0, e);
    exponent = e == std::string::npos ? std::string() : text.substr(e + 1);
    if (!exponent.empty() && exponent[0] == '+') exponent.erase(0, 1);
}

std::string Superscript(const std::string &digits) {
    static const char *const Digits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
    std::string text;
    for (char c : digits) text += c == '-' ? std::string("⁻") : Digits[c - '0'];
    return text;
}

std::string PowerOfTen(const std::string &text) {
    std::string mantissa, exponent;
    SplitExponent(text, mantissa, exponent);
    if (exponent.empty()) return text;
    const std::string power = "10" + Superscript(exponent);
    return mantissa == "1" ? power : mantissa + "×" + power;
}

// The lab options that set a number of the junction.
struct TNumberField {
    const char *Name;
    double TJunctionInputs::*Field;
};
constexpr TNumberField NumberFields[] = {
    {"temperature", &TJunctionInputs::Temperature},
    {"acceptor", &TJunctionInputs::AcceptorDensity},
    {"donor", &TJunctionInputs::DonorDensity},
    {"voltage", &TJunctionInputs::Voltage},
    {"area", &TJunctionInputs::AreaMm2},
};

void SetInput(TJunctionInputs &in, const std::string &name, const std::string &text) {
    for (const TNumberField &field : NumberFields)
        if (name == field.Name) {
            in.*field.Field = std::stod(text);
            return;
        }
    if (name == "material")
        in.Material = text;
    else if (name == "metal")
        in.Metal = text;
    else if (name == "type")
        in.Type = text == "n" ? TCarrierType::N : TCarrierType::P;
    else if (name == "barrier" && (text == "mott" || text == "measured"))
        in.BarrierModel = text == "mott" ? TBarrierModel::Mott : TBarrierModel::Measured;
    else if (name == "barrier") {
        in.BarrierModel = TBarrierModel::Given;
        in.GivenBarrierEv = std::stod(text);
    } else if (name == "lifetime-n")
        in.ElectronLifetime = std::stod(text);
    else if (name == "lifetime-p")
        in.HoleLifetime = std::stod(text);
    else if (name == "permittivity")
        in.RelativePermittivity = std::stod(text);
    else if (name == "potential")
        in.BuiltInPotential = std::stod(text);
    else if (name == "ionisation")
        in.Ionisation = text == "full" ? TIonisation::Full : TIonisation::Incomplete;
    else
        throw std::logic_error("no lab option " + name);
}

bool IsNumberOption(const std::string &name) {
    for (const TNumberField &field : NumberFields)
        if (name == field.Name) return true;
    return false;
}

} // namespace

std::string PlainNumber(const std::string &text) {
    return PowerOfTen(text);
}

std::string GivenWords(const TGiven &given) {
    if (!given.Value) return given.Text;
    return PlainNumber(given.Text) + (given.Unit.empty() ? "" : " " + given.Unit);
}

std::string StepNumber(double value, const std::string &unit) {
    return FormatSignificant(value, 6) + (unit.empty() ? "" : " " + unit);
}

TProblemBuilder::TProblemBuilder(std::string templateName, TLanguage language) : Language(language) {
    Problem.Template = std::move(templateName);
}

void TProblemBuilder::Junction(TJunctionType type) {
    Inputs = type == TJunctionType::Pn ? TJunctionInputs() : DefaultSchottkyInputs();
    Problem.Command = {"lab", type == TJunctionType::Pn ? "pn" : "schottky"};
}

const TGiven &TProblemBuilder::Option(const std::string &name, const std::string &text,
                                      const std::string &unit) {
    SetInput(Inputs, name, text);
    Problem.Command.push_back("--" + name);
    Problem.Command.push_back(text);
    return Value(name, text, unit);
}

void TProblemBuilder::Model(const std::string &name, const std::string &text) {
    SetInput(Inputs, name, text);
    Problem.Command.push_back("--" + name);
    Problem.Command.push_back(text);
}

const TGiven &TProblemBuilder::Value(const std::string &name, const std::string &text,
                                     const std::string &unit) {
    TGiven given{name, text, unit, std::nullopt};
    if (IsNumberOption(name) || !unit.empty()) given.Value = std::stod(text);
    Problem.Given.push_back(given);
    return Problem.Given.back();
}

double TProblemBuilder::Number(const std::string &name) const {
    for (const TGiven &given : Problem.Given)
        if (given.Name == name && given.Value) return *given.Value;
    throw std::logic_error("no given number " + name);
}

const std::string &TProblemBuilder::Text(const std::string &name) const {
    for (const TGiven &given : Problem.Given)
        if (given.Name == name) return given.Text;
    throw std::logic_error("no given value " + name);
}

const std::string &TProblemBuilder::Pick(const std::string &ja, const std::string &en) const {
    return Language == TLanguage::Japanese ? ja : en;
}

void TProblemBuilder::Ask(const std::string &symbol, const std::string &labelJa, const std::string &labelEn,
                          const std::string &key, const std::string &unit, double value, int digits) {
    TAsked asked;
    asked.Symbol = symbol;
    asked.Label = Pick(labelJa, labelEn);
    asked.Key = key;
    asked.Unit = unit;
    asked.Text = FormatSignificant(value, digits);
    asked.Answer = std::stod(asked.Text);
    asked.Digits = digits;
    Problem.Asked.push_back(asked);
}

void TProblemBuilder::Statement(const std::string &patternJa, const std::string &patternEn) {
    const std::string &pattern = Pick(patternJa, patternEn);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            text += pattern[i];
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        const std::string name = pattern.substr(i + 1, close - i - 1);
        bool found = false;
        for (const TGiven &given : Problem.Given)
            if (given.Name == name) {
                text += GivenWords(given);
                found = true;
                break;
            }
        if (!found) throw std::logic_error("no given value " + name + " for the statement");
        i = close;
    }
    Problem.Statement = text;
}

void TProblemBuilder::Explained(const TJunctionModel &model, const TOperatingPoint &point,
                                const std::vector<std::string> &symbols) {
    std::vector<TExplainEntry> kept;
    for (const TExplainEntry &entry : Explain(model, point, Language))
        for (const std::string &symbol : symbols)
            if (entry.Symbol == symbol) kept.push_back(entry);
    Problem.Solution += ExplainText(kept);
}

void TProblemBuilder::Worked(const std::string &symbol, const std::string &labelJa,
                             const std::string &labelEn, const std::string &formula,
                             const std::string &substituted, double value, const std::string &unit,
                             int digits) {
    Problem.Solution += ExplainText({TExplainEntry{
        symbol, Pick(labelJa, labelEn), formula,
        symbol + " = " + substituted + " = " + FormatSignificant(value, digits) + " " + unit, value, unit}});
}

} // namespace worksheets
