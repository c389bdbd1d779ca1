#include "WorksheetDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Explain.h"
#include "Moodle.h"
#include "PagedDocument.h"
#include "SheetHtml.h"
#include "WorksheetJson.h"

using namespace worksheets;

namespace {

enum class TText {
    Menu,
    Title,
    Topic,
    Problems,
    Variants,
    Seed,
    Level,
    Language,
    SheetTitle,
    UseJunction,
    NoJunction,
    SheetPdf,
    KeyPdf,
    Json,
    Moodle,
    Browse,
    Create,
    Close,
    NoOutput,
    BadSeed,
    Written,
    CannotWrite,
    Refused,
};
struct TTextRow {
    TText Id;
    const char *Japanese, *English;
};
constexpr TTextRow Texts[] = {
    {TText::Menu, "演習問題を作成(&W)…", "Create &worksheet…"},
    {TText::Title, "演習問題を作成", "Create worksheet"},
    {TText::Topic, "分野", "Topic"},
    {TText::Problems, "問題数", "Problems"},
    {TText::Variants, "バリアント数", "Variants"},
    {TText::Seed, "シード", "Seed"},
    {TText::Level, "レベル", "Level"},
    {TText::Language, "言語", "Language"},
    {TText::SheetTitle, "授業名", "Course title"},
    {TText::UseJunction, "ラボの現在の接合を第 1 問にする", "Ask about the lab's current junction first"},
    {TText::NoJunction, "（ラボの入力が計算できないため使えません）",
     "(not available: the lab's inputs are refused)"},
    {TText::SheetPdf, "問題 PDF", "Sheet PDF"},
    {TText::KeyPdf, "解答 PDF", "Key PDF"},
    {TText::Json, "JSON", "JSON"},
    {TText::Moodle, "Moodle XML", "Moodle XML"},
    {TText::Browse, "参照…", "Browse…"},
    {TText::Create, "作成", "Create"},
    {TText::Close, "閉じる", "Close"},
    {TText::NoOutput, "出力するファイルを一つ以上指定してください", "Name at least one file to write"},
    {TText::BadSeed, "シードは 0 以上の整数です", "The seed is a whole number from 0"},
    {TText::Written, "書き出しました: %1", "Written: %1"},
    {TText::CannotWrite, "%1 を書き出せません: %2", "Cannot write %1: %2"},
    {TText::Refused, "ラボの接合を使えません: %1", "The lab's junction cannot be used: %1"},
};

QString Text(TText id, TLabLanguage language) {
    for (const TTextRow &row : Texts)
        if (row.Id == id)
            return QString::fromUtf8(language == TLabLanguage::Japanese ? row.Japanese : row.English);
    return {};
}

// The names of the topics and levels, in the order of TopicNames and LevelNames.
constexpr const char *TopicWords[][2] = {{"pn 接合", "pn junction"},
                                         {"ショットキー接合", "Schottky contact"},
                                         {"C–V 測定", "C–V"},
                                         {"キャリア密度", "carriers"},
                                         {"すべて", "mixed"}};
constexpr const char *LevelWords[][2] = {{"基礎", "basic"}, {"標準", "standard"}, {"発展", "advanced"}};

std::vector<TDocumentPart> DocumentParts(const std::vector<TSheetPart> &parts) {
    std::vector<TDocumentPart> document;
    for (const TSheetPart &part : parts) document.push_back({part.Header, part.Html});
    return document;
}

} // namespace

QString WorksheetMenuText(TLabLanguage language) {
    return Text(TText::Menu, language);
}

TWorksheetDialog::TWorksheetDialog(QWidget *parent, TLabLanguage language,
                                   std::optional<physics::TJunctionInputs> junction)
    : QDialog(parent), language_(language), junction_(std::move(junction)) {
    setObjectName(QStringLiteral("worksheetDialog"));
    setWindowTitle(Text(TText::Title, language));
    const bool ja = language == TLabLanguage::Japanese;
    auto *form = new QFormLayout;
    auto combo = [this](const char *name, auto words, int count, int current) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromUtf8(name));
        for (int i = 0; i < count; ++i)
            box->addItem(QString::fromUtf8(words[i][language_ == TLabLanguage::English]));
        box->setCurrentIndex(current);
        return box;
    };
    auto spin = [this](const char *name, int maximum, int value) {
        auto *box = new QSpinBox(this);
        box->setObjectName(QString::fromUtf8(name));
        box->setRange(1, maximum);
        box->setValue(value);
        return box;
    };
    topic_ = combo("topic", TopicWords, 5, static_cast<int>(TTopic::Mixed));
    level_ = combo("level", LevelWords, 3, static_cast<int>(TLevel::Standard));
    problems_ = spin("problems", MaxProblems, 5);
    variants_ = spin("variants", MaxVariants, 1);
    seed_ = new QLineEdit(QStringLiteral("1"), this);
    seed_->setObjectName(QStringLiteral("seed"));
    sheetLanguage_ = new QComboBox(this);
    sheetLanguage_->setObjectName(QStringLiteral("language"));
    sheetLanguage_->addItems({QStringLiteral("日本語"), QStringLiteral("English")});
    sheetLanguage_->setCurrentIndex(ja ? 0 : 1);
    title_ = new QLineEdit(this);
    title_->setObjectName(QStringLiteral("title"));
    useJunction_ =
        new QCheckBox(Text(TText::UseJunction, language) +
                          (junction_ ? QString() : QStringLiteral(" ") + Text(TText::NoJunction, language)),
                      this);
    useJunction_->setObjectName(QStringLiteral("useJunction"));
    useJunction_->setEnabled(junction_.has_value());
    useJunction_->setChecked(junction_.has_value());
    form->addRow(Text(TText::Topic, language), topic_);
    form->addRow(Text(TText::Level, language), level_);
    form->addRow(Text(TText::Problems, language), problems_);
    form->addRow(Text(TText::Variants, language), variants_);
    form->addRow(Text(TText::Seed, language), seed_);
    form->addRow(Text(TText::Language, language), sheetLanguage_);
    form->addRow(Text(TText::SheetTitle, language), title_);
    form->addRow(useJunction_);
    const struct {
        TWorksheetOutput Output;
        TText Label;
        const char *Name, *Filter;
    } outputs[] = {{TWorksheetOutput::Sheet, TText::SheetPdf, "sheetFile", "PDF (*.pdf)"},
                   {TWorksheetOutput::Key, TText::KeyPdf, "keyFile", "PDF (*.pdf)"},
                   {TWorksheetOutput::Json, TText::Json, "jsonFile", "JSON (*.json)"},
                   {TWorksheetOutput::Moodle, TText::Moodle, "moodleFile", "Moodle XML (*.xml)"}};
    for (const auto &output : outputs) {
        QLineEdit *&field = OutputField(output.Output);
        field = new QLineEdit(this);
        field->setObjectName(QString::fromUtf8(output.Name));
        auto *browse = new QPushButton(Text(TText::Browse, language), this);
        const QString filter = QString::fromUtf8(output.Filter);
        const QString caption = Text(output.Label, language);
        connect(browse, &QPushButton::clicked, this, [this, &field, filter, caption] {
            const QString path = QFileDialog::getSaveFileName(this, caption, field->text(), filter);
            if (!path.isEmpty()) field->setText(path);
        });
        auto *row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(browse);
        form->addRow(caption, row);
    }
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(Text(TText::Close, language));
    QPushButton *create = buttons->addButton(Text(TText::Create, language), QDialogButtonBox::AcceptRole);
    create->setObjectName(QStringLiteral("create"));
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(create, &QPushButton::clicked, this, [this] { Create(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message_);
    layout->addWidget(buttons);
}

QLineEdit *&TWorksheetDialog::OutputField(TWorksheetOutput output) {
    switch (output) {
    case TWorksheetOutput::Sheet:
        return sheet_;
    case TWorksheetOutput::Key:
        return key_;
    case TWorksheetOutput::Json:
        return json_;
    case TWorksheetOutput::Moodle:
        break;
    }
    return moodle_;
}

void TWorksheetDialog::SetOutput(TWorksheetOutput output, const QString &path) {
    OutputField(output)->setText(path);
}

QString TWorksheetDialog::Message() const {
    return message_->text();
}

void TWorksheetDialog::Show(const QString &text, bool problem) {
    message_->setText(text);
    message_->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

std::optional<TWorksheetOptions> TWorksheetDialog::Options() {
    TWorksheetOptions options;
    options.Topic = static_cast<TTopic>(topic_->currentIndex());
    options.Level = static_cast<TLevel>(level_->currentIndex());
    options.Problems = problems_->value();
    options.Variants = variants_->value();
    bool ok = false;
    options.Seed = seed_->text().trimmed().toULongLong(&ok);
    if (!ok) {
        Show(Text(TText::BadSeed, language_), true);
        return std::nullopt;
    }
    options.Language = sheetLanguage_->currentIndex() == 0 ? TLabLanguage::Japanese : TLabLanguage::English;
    options.Title = title_->text().toStdString();
    if (useJunction_->isChecked() && junction_) options.Junction = junction_;
    return options;
}

bool TWorksheetDialog::Create() {
    const std::optional<TWorksheetOptions> options = Options();
    if (!options) return false;
    if (sheet_->text().isEmpty() && key_->text().isEmpty() && json_->text().isEmpty() &&
        moodle_->text().isEmpty()) {
        Show(Text(TText::NoOutput, language_), true);
        return false;
    }
    TWorksheet sheet;
    try {
        sheet = BuildWorksheet(*options);
    } catch (const physics::EJunctionInputError &error) {
        Show(Text(TText::Refused, language_)
                 .arg(QString::fromStdString(physics::RefusalText(error, options->Language))),
             true);
        return false;
    }
    const std::string title = sheet.Options.Title.empty() ? "diodelab" : sheet.Options.Title;
    const std::pair<QLineEdit *, std::function<std::string()>> files[] = {
        {sheet_, [&] { return EncodeDocumentPdf(title, DocumentParts(SheetParts(sheet))); }},
        {key_, [&] { return EncodeDocumentPdf(title, DocumentParts(KeyParts(sheet))); }},
        {json_, [&] { return WorksheetJson(sheet); }},
        {moodle_, [&] { return MoodleXml(sheet); }}};
    QStringList written;
    for (const auto &[field, make] : files) {
        const QString path = field->text();
        if (path.isEmpty()) continue;
        const std::string bytes = make();
        QSaveFile file(path);
        if (bytes.empty() || !file.open(QIODevice::WriteOnly) ||
            file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !file.commit()) {
            Show(Text(TText::CannotWrite, language_).arg(path, file.errorString()), true);
            return false;
        }
        written.push_back(path);
    }
    Show(Text(TText::Written, language_).arg(written.join(QStringLiteral(", "))), false);
    return true;
}
