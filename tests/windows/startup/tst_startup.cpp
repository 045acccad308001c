// What main sets up before the first window, checked on real widgets: Qt's
// own texts come in Japanese once its translation is loaded (and the
// program carries on without it), and with the controls' face as the
// application's font the three windows look exactly as without it while
// Qt's pop-ups take that face.
//
// The functions run in order in one process: the application font cannot
// be taken back once set, so the comparison that needs both comes first.

#include "desktop/fonts.h"
#include "desktop/qt_translation.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

namespace {

// The entries of a box's standard context menu, without the shortcut that
// follows a tab and without the separators.
QStringList contextMenuTexts()
{
    QLineEdit box(QStringLiteral("12"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    return texts;
}

// The three windows as the program starts them, rendered.
QList<QImage> windowImages()
{
    InputWindows windows;
    if (!windows.startUp())
        return {};
    QList<QImage> images;
    for (QWidget* window :
         {static_cast<QWidget*>(&windows.mainWindow), static_cast<QWidget*>(&windows.cartesianWindow), static_cast<QWidget*>(&windows.polarWindow)})
        images << window->grab().toImage();
    return images;
}

QString familyShown(const QWidget& widget) { return QFontInfo(widget.font()).family(); }

} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installFontSubstitutions());
        // A caret that blinks would differ between two renderings.
        QApplication::setCursorFlashTime(0);
    }

    void windowsLookTheSameInTheControlsFace()
    {
        const QList<QImage> before = windowImages();
        QCOMPARE(before.size(), 3);
        installApplicationFont();
        const QList<QImage> after = windowImages();
        QCOMPARE(after.size(), 3);
        const char* names[] = {"Tavrelo", "直交形式", "極形式"};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(differingPixels(before[i], after[i]) == 0,
                     qPrintable(QStringLiteral("%1: %2 pixels differ")
                                    .arg(QString::fromUtf8(names[i]))
                                    .arg(differingPixels(before[i], after[i]))));
    }

    // Qt's pop-ups have no font of their own: they show the captions' face.
    void popupsShowTheControlsFace()
    {
        const QString face = QFontInfo(controlFont(kPGothic, kDefaultFontPoints)).family();
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QMessageBox message(QMessageBox::Warning, QStringLiteral("直交形式"), QStringLiteral("０で割ることはできません"));
        QCOMPARE(familyShown(box), face);
        QCOMPARE(familyShown(*menu), face);
        QCOMPARE(familyShown(message), face);
    }

    void qtTextsFollowTheTranslation()
    {
        const QStringList english{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
        QCOMPARE(contextMenuTexts(), english);

        // Without the file the program goes on in English.
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!installQtTranslation(empty.path()));
        QCOMPARE(contextMenuTexts(), english);

        QVERIFY(installQtTranslation());
        const QStringList japanese{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                                   "貼り付け(&P)", "削除",        "すべてを選択"};
        QCOMPARE(contextMenuTexts(), japanese);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));

        // A second call loads nothing more.
        QVERIFY(installQtTranslation());
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestStartUp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
