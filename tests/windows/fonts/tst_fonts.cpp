// The control fonts resolve to an installed Japanese font: the one the
// environment names (TAVRELO_EXPECT_PGOTHIC, TAVRELO_EXPECT_GOTHIC), since
// each run of this test sees a font set of its own.

#include "desktop/fonts.h"
#include "tests/support/windows_fixture.h"
#include "widgets/gap_caption_label.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void japaneseFacesResolve_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ＭＳ Ｐゴシック") << kPGothic << qEnvironmentVariable("TAVRELO_EXPECT_PGOTHIC");
        QTest::newRow("MS PGothic") << u"MS PGothic"_qs << qEnvironmentVariable("TAVRELO_EXPECT_PGOTHIC");
        QTest::newRow("ＭＳ ゴシック") << kGothic << qEnvironmentVariable("TAVRELO_EXPECT_GOTHIC");
    }
    void japaneseFacesResolve()
    {
        QFETCH(QString, family);
        QFETCH(QString, expected);
        QVERIFY(installFontSubstitutions());
        QCOMPARE(QFontInfo(controlFont(family, 9)).family(), expected);
    }

    // Each name's substitutes list the installed families first, exactly
    // those the font database says it has, so Qt takes the first of them.
    void substitutesInstalledFirst()
    {
        QVERIFY(installFontSubstitutions());
        for (const QString& name : {kPGothic, u"MS PGothic"_qs, kGothic, u"MS Gothic"_qs, kTimes}) {
            const QStringList substitutes = QFont::substitutes(name);
            QVERIFY2(substitutes.size() >= 2, qPrintable(name));
            bool installedPart = true;
            for (const QString& family : substitutes) {
                const bool installed = QFontDatabase::hasFamily(family);
                QVERIFY2(installedPart || !installed,
                         qPrintable(name + QStringLiteral(": ") + substitutes.join(u", ")));
                installedPart = installedPart && installed;
            }
        }
    }

    // Every caption of the main and the polar window fits its label in the
    // face found: nothing is clipped ("si", "°)" lost with a Latin fallback).
    void captionsFit()
    {
        QVERIFY(installFontSubstitutions());
        InputWindows windows;
        for (QWidget* window : {static_cast<QWidget*>(&windows.mainWindow), static_cast<QWidget*>(&windows.polarWindow)}) {
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->text().isEmpty())
                    continue;
                QVERIFY2(label->sizeHint().width() <= label->width() || label->objectName() == u"Label32",
                         qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
            }
        }
        // The result row's caption is wider than the window; its text ends
        // inside the window.
        const QLabel* resultCaption = windows.polarWindow.Label3[2];
        QVERIFY(resultCaption->x() + resultCaption->sizeHint().width() <= windows.polarWindow.width());
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
