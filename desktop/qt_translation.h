// Qt's own texts in Japanese, loaded once at start.

#pragma once

#include <QLibraryInfo>
#include <QString>

// Qt's own texts (a box's context menu, the buttons of a message box) in
// Japanese like every caption, whatever the user's locale: loads Qt's
// Japanese translation (qtbase_ja.qm, Debian package qt6-translations-l10n)
// from `folder` into the application. Call it once the QApplication exists
// and before the first widget; calling it again changes nothing. Without
// the file those texts stay English: then it says so in one line on
// standard error, naming the package to install, and returns false; the
// program goes on.
bool installQtTranslation(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
