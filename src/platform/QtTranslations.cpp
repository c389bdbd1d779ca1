#include "QtTranslations.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char LanguageProperty[] = "diodelabQtLanguage";
const QString English = QStringLiteral("en"), Japanese = QStringLiteral("ja");

// The language `widget` names, or the one of the nearest parent that names
// one; Japanese where none does.
QString LanguageOf(const QWidget *widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant code = widget->property(LanguageProperty);
        if (code.isValid()) return code.toString();
    }
    return Japanese;
}

// One translator of Qt's texts, replaced when the language in use changes.
// Installing or removing it sends every widget a LanguageChange, which
// Qt's dialogs answer by taking the new texts.
class TQtTranslations : public QObject {
  public:
    explicit TQtTranslations(QObject *parent) : QObject(parent) {}

    // The language of the active window, with its dialogs, or of `focus`'s
    // window where none is active.
    void FollowActive(const QWidget *focus) {
        const QWidget *active = QApplication::activeWindow();
        Apply(LanguageOf(active != nullptr ? active : focus));
    }

    QString Loaded() const { return loaded_ ? wanted_ : English; }

  private:
    void Apply(const QString &code) {
        if (code == wanted_) return;
        wanted_ = code;
        if (loaded_) QCoreApplication::removeTranslator(&translator_);
        loaded_ =
            code != English && translator_.load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                                                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (loaded_) QCoreApplication::installTranslator(&translator_);
    }

    QTranslator translator_;
    QString wanted_ = English; // Qt's texts without a translator
    bool loaded_ = false;
};

QPointer<TQtTranslations> Translations;

} // namespace

void FollowWindowLanguages() {
    if (Translations) return;
    Translations = new TQtTranslations(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, Translations,
                     [](QWidget *, QWidget *now) { Translations->FollowActive(now); });
    Translations->FollowActive(nullptr);
}

void SetQtLanguage(QWidget &window, const QString &code) {
    window.setProperty(LanguageProperty, code);
    if (Translations) Translations->FollowActive(nullptr);
}

QString QtLanguage() {
    return Translations ? Translations->Loaded() : English;
}
