// The junction lab's own texts (LabTextTable.h) as the window shows them.
#pragma once

#include <QString>

#include "Explain.h"
#include "LabTextTable.h"

// The text in `language`; the Japanese one is the lab's default.
QString LabText(TLabText id, TLabLanguage language);

// Why a field's text gives no number, in `language`.
enum class TFieldReading;
QString ReadingReason(TFieldReading reading, TLabLanguage language);

// A reason of the physics as the window shows it: units in their proper
// signs (cm⁻³ rather than the command line's plain cm-3).
QString WindowReason(const std::string &reason);

// The language's name as a settings value ("ja", "en") and back; anything
// else reads as Japanese.
QString LanguageCode(TLabLanguage language);
TLabLanguage LanguageFromCode(const QString &code);
