// Finding and installing Qt's Japanese translation.

#include "desktop/qt_translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>

namespace {

const QString kTranslatorName = QStringLiteral("qtbase_ja");

} // namespace

bool installQtTranslation(const QString& folder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    // Owned by the application, which must keep it as long as it translates.
    auto* translator = new QTranslator(app);
    translator->setObjectName(kTranslatorName);
    if (translator->load(kTranslatorName, folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    // As for a missing Japanese font: one line where a user who started the
    // program from a terminal looks first, since English menus among
    // Japanese captions would otherwise look like a fault of the program.
    std::fputs("tavrelo: Qt's Japanese translation was not found, so Qt's own menus and buttons show in English; "
               "install the Debian package qt6-translations-l10n\n",
               stderr);
    return false;
}
