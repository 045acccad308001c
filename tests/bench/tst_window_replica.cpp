// The start-up benchmark's reference, the replica of the three windows in
// Qt's stock widgets, copies the program's layout by hand: rendered, its
// windows must be the program's pixel for pixel, but for the polar
// window's captions, which the program draws with wider gaps.

#include "bench/replica_windows.h"
#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"
#include "widgets/gap_caption_label.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Both images with the same rectangles blanked out.
void blankOut(QImage& a, QImage& b, const QList<QRect>& rects)
{
    for (QImage* image : {&a, &b}) {
        QPainter painter(image);
        for (const QRect& r : rects)
            painter.fillRect(r, Qt::magenta);
    }
}

} // namespace

class TestWindowReplica : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(installFontSubstitutions());
        installApplicationFont();
        // A caret that blinks would differ between two renderings.
        QApplication::setCursorFlashTime(0);
    }

    void showsWhatTheProgramShows()
    {
        QList<QImage> program;
        QList<QRect> captions;
        {
            InputWindows windows;
            QVERIFY(windows.startUp());
            for (QWidget* w : {static_cast<QWidget*>(&windows.mainWindow), static_cast<QWidget*>(&windows.cartesianWindow),
                               static_cast<QWidget*>(&windows.polarWindow)})
                program << w->grab().toImage();
            for (const GapCaptionLabel* caption : windows.polarWindow.findChildren<GapCaptionLabel*>())
                captions << caption->geometry();
        }
        QCOMPARE(captions.size(), 3);

        ReplicaWindows replica;
        replica.show();
        QVERIFY(QTest::qWaitForWindowActive(&replica.cartesian));
        QList<QImage> copy;
        for (QWidget* w : {static_cast<QWidget*>(&replica.main), &replica.cartesian, &replica.polar})
            copy << w->grab().toImage();
        blankOut(program[2], copy[2], captions);

        const char* names[] = {"Tavrelo", "直交形式", "極形式"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(copy[i].size(), program[i].size());
            const int differing = differingPixels(program[i], copy[i]);
            QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1: %2 pixels differ")
                                                    .arg(QString::fromUtf8(names[i]))
                                                    .arg(differing)));
        }
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TestWindowReplica test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_replica.moc"
