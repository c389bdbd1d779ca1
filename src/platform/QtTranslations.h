// Qt's own texts (the file dialog's columns and places, the standard
// buttons, an edit field's context menu) in the language of the window in
// use. A top-level window names its language with SetQtLanguage; a window
// that names none speaks Japanese, the classic windows' language, and a
// dialog speaks its parent's. The texts come from Qt's own translations,
// qtbase_<code>.qm in Qt's translations folder (Debian's
// qt6-translations-l10n); where the file is missing they stay English.
#pragma once

class QString;
class QWidget;

// Starts following the active window (the first call; later ones do
// nothing). Needs the QApplication.
void FollowWindowLanguages();

// Names the language of `window` and its dialogs, "ja" or "en", and applies
// it at once where the active window is `window` or one of its dialogs.
void SetQtLanguage(QWidget &window, const QString &code);

// The language Qt's texts are in now: "ja", or "en" where no translation is
// loaded.
QString QtLanguage();
