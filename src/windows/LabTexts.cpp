#include "LabTexts.h"

#include "LabNumberField.h"
#include "LabValidity.h"

QString LabText(TLabText id, TLabLanguage language) {
    return QString::fromUtf8(LabTextUtf8(id, language));
}

QString LanguageCode(TLabLanguage language) {
    return language == TLabLanguage::English ? QStringLiteral("en") : QStringLiteral("ja");
}

TLabLanguage LanguageFromCode(const QString &code) {
    return code == QLatin1String("en") ? TLabLanguage::English : TLabLanguage::Japanese;
}

QString ReadingReason(TFieldReading reading, TLabLanguage language) {
    switch (reading) {
    case TFieldReading::Empty:
        return LabText(TLabText::ReasonEmpty, language);
    case TFieldReading::FullWidth:
        return LabText(TLabText::ReasonFullWidth, language);
    case TFieldReading::OutOfRange:
        return LabText(TLabText::ReasonOutOfRange, language);
    case TFieldReading::NotNumber:
        return LabText(TLabText::ReasonNotNumber, language);
    case TFieldReading::Number:
        break;
    }
    return QString();
}

QString WindowReason(const std::string &reason) {
    return QString::fromStdString(lab::LabReason(reason));
}
