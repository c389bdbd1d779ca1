#include "LabInputs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <stdexcept>

#include "Dispatch.h"
#include "LabFields.h"

using physics::TInput;

namespace {

struct TFieldRow {
    TInput Input;
    TNumberFieldDesc Desc;
    TLabText Caption;
};

// The numeric inputs, from the lab's table of fields.
const std::vector<TFieldRow> &FieldRows() {
    static const std::vector<TFieldRow> rows = [] {
        std::vector<TFieldRow> made;
        for (const TLabInputField &field : LabInputFields())
            made.push_back({field.Input,
                            {QString::fromUtf8(field.Name), QString::fromUtf8(field.Unit), field.Default,
                             field.Scale, field.SliderFrom, field.SliderTo, field.SliderSteps},
                            field.Caption});
        return made;
    }();
    return rows;
}

const TFieldRow &FieldRow(TInput input) {
    for (const TFieldRow &row : FieldRows())
        if (row.Input == input) return row;
    throw std::logic_error("no field row for an input");
}

// The models' items: the command line's word as the item's data, and its caption.
struct TChoiceItem {
    const char *Word;
    TLabText Caption;
};
const TChoiceItem BarrierItems[] = {{"measured", TLabText::BarrierMeasured},
                                    {"mott", TLabText::BarrierMott},
                                    {"given", TLabText::BarrierGiven}};
const TChoiceItem IonisationItems[] = {{"full", TLabText::IonisationFull},
                                       {"incomplete", TLabText::IonisationIncomplete}};

void AddItems(QComboBox &combo, const auto &items) {
    for (const TChoiceItem &item : items) combo.addItem(QString(), QString::fromUtf8(item.Word));
}

void CaptionItems(QComboBox &combo, const auto &items, TLabLanguage language) {
    int i = 0;
    for (const TChoiceItem &item : items) combo.setItemText(i++, LabText(item.Caption, language));
}

// Selects the item whose data is `word`, or the first.
void SelectWord(QComboBox &combo, const QString &word) {
    combo.setCurrentIndex(std::max(0, combo.findData(word)));
}

// "P (0.045 eV)": a species with its ionisation energy, the depth of its level.
void FillDopants(QComboBox &combo, const std::vector<physics::TDopant> &dopants) {
    const QString chosen = combo.currentData().toString();
    combo.clear();
    for (const physics::TDopant &dopant : dopants)
        combo.addItem(QString::fromStdString(dopant.Key) + QStringLiteral(" (") +
                          FieldText(dopant.IonisationEnergyEv) + QStringLiteral(" eV)"),
                      QString::fromStdString(dopant.Key));
    SelectWord(combo, chosen);
    combo.setEnabled(!dopants.empty());
}

} // namespace

void TLabInputPanel::TChoice::SetVisible(bool visible) const {
    for (QWidget *widget :
         {static_cast<QWidget *>(Label), static_cast<QWidget *>(Combo), static_cast<QWidget *>(Reason)})
        widget->setVisible(visible);
}

TLabInputPanel::TLabInputPanel(const physics::TMaterialTable &table, QWidget *parent)
    : QWidget(parent), table_(table) {
    setObjectName(QStringLiteral("labInputs"));
    grid_ = new QGridLayout(this);
    grid_->setColumnStretch(3, 1);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    grid_->addWidget(title_, nextRow_++, 0, 1, 4);

    auto addCombo = [this](QLabel *&label, QComboBox *&combo, const char *name) {
        label = new QLabel(this);
        combo = new QComboBox(this);
        combo->setObjectName(QString::fromUtf8(name));
        label->setBuddy(combo);
        grid_->addWidget(label, nextRow_, 0);
        grid_->addWidget(combo, nextRow_++, 1, 1, 3);
        connect(combo, &QComboBox::currentIndexChanged, this, Guarded([this] { Changed(); }));
    };
    addCombo(kindLabel_, kind_, "junction");
    addCombo(materialLabel_, material_, "material");
    addCombo(metalLabel_, metal_, "metal");
    kind_->addItems({QString(), QString(), QString()});
    for (const physics::TSemiconductor &semiconductor : table_.Semiconductors)
        material_->addItem(QString(), QString::fromStdString(semiconductor.Key));
    for (const physics::TMetal &metal : table_.Metals)
        metal_->addItem(QString(), QString::fromStdString(metal.Key));
    connect(kind_, &QComboBox::currentIndexChanged, this, Guarded([this] { KindChanged(); }));

    for (const TFieldRow &row : FieldRows())
        if (row.Input != TInput::Barrier && row.Input != TInput::SeriesResistance) AddField(row.Input);

    override_ = new QCheckBox(this);
    override_->setObjectName(QStringLiteral("potentialOverride"));
    derived_ = new QLabel(this);
    derived_->setObjectName(QStringLiteral("derivedPotential"));
    derived_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid_->addWidget(override_, nextRow_, 1);
    grid_->addWidget(derived_, nextRow_++, 2, 1, 2);
    connect(override_, &QCheckBox::toggled, this, Guarded([this](bool on) {
                // Ticked, the field starts from the value the physics derived, so
                // nothing changes until it is edited.
                if (on && derivedPotential_) Field(TInput::BuiltInPotential)->SetValue(*derivedPotential_);
                OverrideToggled();
            }));

    modelsTitle_ = new QLabel(this);
    modelsTitle_->setFont(bold);
    grid_->addWidget(modelsTitle_, nextRow_++, 0, 1, 4);
    AddModels();
    grid_->setRowStretch(nextRow_, 1);
    // A new material brings its own lifetimes and dopant species.
    connect(material_, &QComboBox::currentIndexChanged, this,
            Guarded([this](int index) { MaterialChanged(index); }));

    const physics::TJunctionInputs defaults;
    material_->setCurrentIndex(std::max(0, material_->findData(QString::fromStdString(defaults.Material))));
    metal_->setCurrentIndex(std::max(0, metal_->findData(QString::fromStdString(defaults.Metal))));
    FillSpecies();
    OverrideToggled();
    KindChanged();
    Retranslate(language_);
}

TLabInputPanel::TChoice TLabInputPanel::AddChoice(const char *name, TLabText caption) {
    TChoice choice{new QLabel(this), new QComboBox(this), new TReasonLabel(this), caption};
    choice.Combo->setObjectName(QString::fromUtf8(name));
    choice.Label->setBuddy(choice.Combo);
    choice.Reason->setObjectName(QString::fromUtf8(name) + QStringLiteral("Reason"));
    grid_->addWidget(choice.Label, nextRow_, 0);
    grid_->addWidget(choice.Combo, nextRow_, 1, 1, 2);
    grid_->addWidget(choice.Reason, nextRow_++, 3);
    connect(choice.Combo, &QComboBox::currentIndexChanged, this, Guarded([this] { Changed(); }));
    return choice;
}

// The models, top to bottom: the Schottky barrier (and its height when
// given), the ionisation and the species, recombination, series resistance.
void TLabInputPanel::AddModels() {
    barrierModel_ = AddChoice("barrierModel", TLabText::BarrierModelLabel);
    AddItems(*barrierModel_.Combo, BarrierItems);
    connect(barrierModel_.Combo, &QComboBox::currentIndexChanged, this, Guarded([this] { KindChanged(); }));
    AddField(TInput::Barrier);
    ionisation_ = AddChoice("ionisation", TLabText::IonisationLabel);
    AddItems(*ionisation_.Combo, IonisationItems);
    donorSpecies_ = AddChoice("donorSpecies", TLabText::DonorSpeciesLabel);
    acceptorSpecies_ = AddChoice("acceptorSpecies", TLabText::AcceptorSpeciesLabel);
    recombination_ = new QCheckBox(this);
    recombination_->setObjectName(QStringLiteral("recombination"));
    recombination_->setChecked(physics::TJunctionInputs().Recombination);
    grid_->addWidget(recombination_, nextRow_++, 0, 1, 4);
    connect(recombination_, &QCheckBox::toggled, this, Guarded([this] { Changed(); }));
    AddField(TInput::SeriesResistance);
}

void TLabInputPanel::AddField(TInput input) {
    auto *field = new TLabNumberField(FieldRow(input).Desc, *grid_, nextRow_, 0, this);
    nextRow_ += field->Rows();
    field->OnChange = [this](TChangeSource source) {
        if (OnChange) OnChange(source);
    };
    fields_[input] = field;
}

void TLabInputPanel::Changed() {
    if (OnChange) OnChange(TChangeSource::Typed);
}

TLabNumberField *TLabInputPanel::Field(TInput input) const {
    const auto found = fields_.find(input);
    return found == fields_.end() ? nullptr : found->second;
}

std::vector<const TLabInputPanel::TChoice *> TLabInputPanel::Choices() const {
    return {&barrierModel_, &ionisation_, &donorSpecies_, &acceptorSpecies_};
}

const TLabInputPanel::TChoice *TLabInputPanel::ChoiceOf(TInput input) const {
    return input == TInput::DonorSpecies      ? &donorSpecies_
           : input == TInput::AcceptorSpecies ? &acceptorSpecies_
                                              : nullptr;
}

TLabKind TLabInputPanel::Kind() const {
    return static_cast<TLabKind>(std::max(0, kind_->currentIndex()));
}

bool TLabInputPanel::Uses(TInput input) const {
    const TLabKind kind = Kind();
    switch (input) {
    case TInput::AcceptorDensity:
    case TInput::AcceptorSpecies:
        return kind != TLabKind::SchottkyN;
    case TInput::DonorDensity:
    case TInput::DonorSpecies:
        return kind != TLabKind::SchottkyP;
    case TInput::ElectronLifetime:
    case TInput::HoleLifetime:
        return kind == TLabKind::Pn;
    case TInput::Barrier:
        return kind != TLabKind::Pn &&
               barrierModel_.Combo->currentData().toString() == QLatin1String("given");
    default:
        return true;
    }
}

void TLabInputPanel::KindChanged() {
    const TLabKind kind = Kind();
    for (const auto &[input, field] : fields_) field->SetVisible(Uses(input));
    metalLabel_->setVisible(kind != TLabKind::Pn);
    metal_->setVisible(kind != TLabKind::Pn);
    barrierModel_.SetVisible(kind != TLabKind::Pn);
    donorSpecies_.SetVisible(Uses(TInput::DonorSpecies));
    acceptorSpecies_.SetVisible(Uses(TInput::AcceptorSpecies));
    recombination_->setVisible(kind == TLabKind::Pn);
}

void TLabInputPanel::MaterialChanged(int index) {
    if (index < 0 || index >= static_cast<int>(table_.Semiconductors.size())) return;
    const physics::TSemiconductor &semiconductor = table_.Semiconductors[static_cast<std::size_t>(index)];
    const std::function<void(TChangeSource)> onChange = std::move(OnChange);
    OnChange = nullptr;
    Field(TInput::ElectronLifetime)->SetValue(semiconductor.ElectronLifetimeS);
    Field(TInput::HoleLifetime)->SetValue(semiconductor.HoleLifetimeS);
    FillSpecies();
    OnChange = onChange;
    Changed();
}

// The species of the chosen material; a species that it has too stays chosen.
void TLabInputPanel::FillSpecies() {
    const physics::TSemiconductor *semiconductor =
        table_.FindSemiconductor(material_->currentData().toString().toStdString());
    static const std::vector<physics::TDopant> none;
    FillDopants(*donorSpecies_.Combo, semiconductor ? semiconductor->Donors : none);
    FillDopants(*acceptorSpecies_.Combo, semiconductor ? semiconductor->Acceptors : none);
}

void TLabInputPanel::OverrideToggled() {
    TLabNumberField *potential = Field(TInput::BuiltInPotential);
    potential->SetEnabled(override_->isChecked());
    if (!override_->isChecked()) potential->MarkInvalid(QString());
    Changed();
}

std::optional<physics::TJunctionInputs> TLabInputPanel::Inputs() const {
    bool complete = true;
    physics::TJunctionInputs inputs = Gather(complete);
    if (!complete) return std::nullopt;
    return inputs;
}

physics::TJunctionInputs TLabInputPanel::PartialInputs() const {
    bool complete = true;
    return Gather(complete);
}

// The inputs the fields hold; a field without a number leaves its input at
// the default and `complete` false.
physics::TJunctionInputs TLabInputPanel::Gather(bool &complete) const {
    physics::TJunctionInputs inputs;
    const TLabKind kind = Kind();
    inputs.Junction = kind == TLabKind::Pn ? physics::TJunctionType::Pn : physics::TJunctionType::Schottky;
    inputs.Type = kind == TLabKind::SchottkyP ? physics::TCarrierType::P : physics::TCarrierType::N;
    inputs.Material = material_->currentData().toString().toStdString();
    inputs.Metal = metal_->currentData().toString().toStdString();
    struct TTarget {
        TInput Input;
        double *Value;
    };
    const TTarget targets[] = {
        {TInput::Temperature, &inputs.Temperature},
        {TInput::AcceptorDensity, &inputs.AcceptorDensity},
        {TInput::DonorDensity, &inputs.DonorDensity},
        {TInput::Voltage, &inputs.Voltage},
        {TInput::Area, &inputs.AreaMm2},
        {TInput::Ideality, &inputs.Ideality},
        {TInput::Barrier, &inputs.GivenBarrierEv},
        {TInput::SeriesResistance, &inputs.SeriesResistance},
    };
    if (kind == TLabKind::Pn) {
        inputs.ElectronLifetime = Field(TInput::ElectronLifetime)->Value();
        inputs.HoleLifetime = Field(TInput::HoleLifetime)->Value();
        if (!inputs.ElectronLifetime || !inputs.HoleLifetime) complete = false;
        inputs.Recombination = recombination_->isChecked();
    } else {
        const QString barrier = barrierModel_.Combo->currentData().toString();
        inputs.BarrierModel = barrier == QLatin1String("given")  ? physics::TBarrierModel::Given
                              : barrier == QLatin1String("mott") ? physics::TBarrierModel::Mott
                                                                 : physics::TBarrierModel::Measured;
    }
    for (const TTarget &target : targets) {
        if (!Uses(target.Input)) continue;
        const std::optional<double> value = Field(target.Input)->Value();
        if (value)
            *target.Value = *value;
        else
            complete = false;
    }
    if (override_->isChecked()) {
        const std::optional<double> potential = Field(TInput::BuiltInPotential)->Value();
        if (!potential) complete = false;
        inputs.BuiltInPotential = potential;
    }
    inputs.Ionisation = ionisation_.Combo->currentData().toString() == QLatin1String("incomplete")
                            ? physics::TIonisation::Incomplete
                            : physics::TIonisation::Full;
    // The species of a doping the kind has no use for stay the material's first.
    if (Uses(TInput::DonorSpecies))
        inputs.DonorSpecies = donorSpecies_.Combo->currentData().toString().toStdString();
    if (Uses(TInput::AcceptorSpecies))
        inputs.AcceptorSpecies = acceptorSpecies_.Combo->currentData().toString().toStdString();
    return inputs;
}

void TLabInputPanel::SetInputs(const physics::TJunctionInputs &inputs) {
    const TLabKind kind = inputs.Junction == physics::TJunctionType::Pn ? TLabKind::Pn
                          : inputs.Type == physics::TCarrierType::P     ? TLabKind::SchottkyP
                                                                        : TLabKind::SchottkyN;
    const std::function<void(TChangeSource)> onChange = std::move(OnChange);
    OnChange = nullptr;
    kind_->setCurrentIndex(static_cast<int>(kind));
    const int material = material_->findData(QString::fromStdString(inputs.Material));
    if (material >= 0) material_->setCurrentIndex(material);
    const int metal = metal_->findData(QString::fromStdString(inputs.Metal));
    if (metal >= 0) metal_->setCurrentIndex(metal);
    Field(TInput::Temperature)->SetValue(inputs.Temperature);
    Field(TInput::AcceptorDensity)->SetValue(inputs.AcceptorDensity);
    Field(TInput::DonorDensity)->SetValue(inputs.DonorDensity);
    Field(TInput::Voltage)->SetValue(inputs.Voltage);
    Field(TInput::Area)->SetValue(inputs.AreaMm2);
    // Absent lifetimes are the material's defaults.
    const physics::TSemiconductor *semiconductor = table_.FindSemiconductor(inputs.Material);
    if (semiconductor) {
        Field(TInput::ElectronLifetime)
            ->SetValue(inputs.ElectronLifetime.value_or(semiconductor->ElectronLifetimeS));
        Field(TInput::HoleLifetime)->SetValue(inputs.HoleLifetime.value_or(semiconductor->HoleLifetimeS));
    }
    Field(TInput::Ideality)->SetValue(inputs.Ideality);
    {
        const QSignalBlocker blocker(override_);
        override_->setChecked(inputs.BuiltInPotential.has_value());
    }
    if (inputs.BuiltInPotential) Field(TInput::BuiltInPotential)->SetValue(*inputs.BuiltInPotential);
    SelectWord(*barrierModel_.Combo,
               QString::fromUtf8(BarrierItems[static_cast<int>(inputs.BarrierModel)].Word));
    if (inputs.BarrierModel == physics::TBarrierModel::Given)
        Field(TInput::Barrier)->SetValue(inputs.GivenBarrierEv);
    SelectWord(*ionisation_.Combo,
               QString::fromUtf8(IonisationItems[static_cast<int>(inputs.Ionisation)].Word));
    // An empty species is the material's first.
    SelectWord(*donorSpecies_.Combo, QString::fromStdString(inputs.DonorSpecies));
    SelectWord(*acceptorSpecies_.Combo, QString::fromStdString(inputs.AcceptorSpecies));
    recombination_->setChecked(inputs.Recombination);
    Field(TInput::SeriesResistance)->SetValue(inputs.SeriesResistance);
    OverrideToggled();
    OnChange = onChange;
}

void TLabInputPanel::SetKind(TLabKind kind) {
    kind_->setCurrentIndex(static_cast<int>(kind));
}

void TLabInputPanel::ShowDerivedPotential(std::optional<double> potential) {
    derivedPotential_ = potential;
    derived_->setText(potential ? LabText(TLabText::DerivedPotential, language_).arg(FieldText(*potential))
                                : QString());
}

void TLabInputPanel::MarkInputs(const std::vector<std::pair<TInput, QString>> &marks) {
    // The physics' marks are made anew; a field whose text is no number keeps its own.
    for (const auto &[key, field] : fields_)
        if (field->Value()) field->MarkInvalid(QString());
    for (const TChoice *choice : Choices()) choice->Reason->SetReason(QString());
    for (const auto &[input, reason] : marks) {
        if (TLabNumberField *field = Field(input)) field->MarkInvalid(reason);
        if (const TChoice *choice = ChoiceOf(input)) choice->Reason->SetReason(reason);
    }
}

QStringList TLabInputPanel::Reasons() const {
    QStringList reasons;
    for (const auto &[input, field] : fields_) reasons << field->CaptionedReason();
    for (const TChoice *choice : Choices())
        if (!choice->Reason->text().isEmpty() && !choice->Combo->isHidden())
            reasons << choice->Label->text() + QStringLiteral(": ") + choice->Reason->text();
    reasons.removeAll(QString());
    return reasons;
}

void TLabInputPanel::FillNames() {
    for (int i = 0; i < material_->count(); ++i)
        material_->setItemText(
            i, QString::fromStdString(physics::DisplayName(table_.Semiconductors[i], language_)) +
                   QStringLiteral(" (") + material_->itemData(i).toString() + QLatin1Char(')'));
    for (int i = 0; i < metal_->count(); ++i)
        metal_->setItemText(i, QString::fromStdString(physics::DisplayName(table_.Metals[i], language_)) +
                                   QStringLiteral(" (") + metal_->itemData(i).toString() + QLatin1Char(')'));
}

void TLabInputPanel::Retranslate(TLabLanguage language) {
    language_ = language;
    title_->setText(LabText(TLabText::InputsTitle, language));
    modelsTitle_->setText(LabText(TLabText::ModelsTitle, language));
    kindLabel_->setText(LabText(TLabText::JunctionLabel, language));
    materialLabel_->setText(LabText(TLabText::MaterialLabel, language));
    metalLabel_->setText(LabText(TLabText::MetalLabel, language));
    kind_->setItemText(0, LabText(TLabText::KindPn, language));
    kind_->setItemText(1, LabText(TLabText::KindSchottkyN, language));
    kind_->setItemText(2, LabText(TLabText::KindSchottkyP, language));
    FillNames();
    for (const TChoice *choice : Choices()) choice->Label->setText(LabText(choice->Caption, language));
    CaptionItems(*barrierModel_.Combo, BarrierItems, language);
    CaptionItems(*ionisation_.Combo, IonisationItems, language);
    recombination_->setText(LabText(TLabText::RecombinationLabel, language));
    for (const TFieldRow &row : FieldRows()) {
        TLabNumberField *field = Field(row.Input);
        field->SetCaption(LabText(row.Caption, language));
        field->NotANumberReason = [language](TFieldReading reading) {
            return ReadingReason(reading, language);
        };
        if (!field->Value()) field->MarkInvalid(field->NotANumberReason(field->Reading()));
    }
    override_->setText(LabText(TLabText::PotentialOverride, language));
    ShowDerivedPotential(derivedPotential_);
}
