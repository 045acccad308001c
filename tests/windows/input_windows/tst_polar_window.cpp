/*
 * Drives the polar-form window through WindowsFixture and checks its fixed frame, the layering of
 * controls over captions, tab order, how "=" rounds and folds the angle boxes, the results of the
 * four operations, copying, the offered Cartesian form, the refusal of division by near zero, and
 * redrawing the main window's plane while typing. The helpers find controls by accessible name or
 * by the window's member arrays, type the four operands, click the calculate button and read the
 * three result labels joined by blanks. The fixture's start-up hook reports whether activating the
 * polar window succeeded.
 */
#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"
#include "windows/twips.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestPolarWindow : public WindowsFixture
{
    Q_OBJECT

private:
    PolarWindow& box() { return m_windows->polarWindow; }
    // Finds the line edit by the accessible name a screen reader would hear, so a renamed
    // accessible name makes the lookup fail.
    QLineEdit* input(const QString& accessibleName) { return byAccessibleName<QLineEdit>(&box(), accessibleName); }
    // Types in the order z modulus, z angle, w modulus, w angle; tests that need only some boxes
    // call typeInto directly.
    void enterOperands(const QString& r1, const QString& a1, const QString& r2, const QString& a2)
    {
        typeInto(input(u"z の絶対値"_qs), r1);
        typeInto(input(u"z の偏角（度）"_qs), a1);
        typeInto(input(u"w の絶対値"_qs), r2);
        typeInto(input(u"w の偏角（度）"_qs), a2);
    }
    void pressEquals() { QTest::mouseClick(byAccessibleName<QPushButton>(&box(), u"計算"_qs), Qt::LeftButton); }
    // Modulus, angle after cos, angle after sin, separated by single blanks, as in the expected
    // strings such as "6.0 90.0 90.0".
    QString results()
    {
        return box().KyokuRsltText[0]->text() + u' ' + box().KyokuRsltText[1]->text() + u' '
               + box().KyokuRsltText[2]->text();
    }

    bool afterStartUp() override { return activate(box()); }

private slots:

    void windowFrame()
    {
        QCOMPARE(box().windowTitle(), u"極形式"_qs);
        // The expected rectangle is given in twips and converted by twipsRect; equal minimum and
        // maximum sizes mean the window cannot be resized.
        QCOMPARE(box().geometry(), twipsRect(3675, 6315, 3630, 2595));
        QCOMPARE(box().minimumSize(), box().maximumSize());
        QVERIFY(!(box().windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(!box().windowIcon().pixmap(16, 16).isNull());
        // The angle boxes and labels lie over the gaps of the captions.
        for (std::size_t k = 0; k < 2; ++k) {
            // childAt at a control's centre returns the control only when no caption label lies on
            // top of it there.
            QCOMPARE(box().childAt(box().CosTBox[k]->geometry().center()), box().CosTBox[k]);
            QCOMPARE(box().childAt(box().SinTBox[k]->geometry().center()), box().SinTBox[k]);
        }
        QCOMPARE(box().childAt(box().KyokuRsltText[1]->geometry().center()), box().KyokuRsltText[1]);
    }

    // Each caption's words show in the spans that no control covers: after
    // the angle box ("°+ i sin") and after the repeated angle ("°)"). With the
    // substitute font's narrow blanks the degree signs used to hide under the boxes.
    void captionWordsShowBetweenTheControls_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("z") << 0;
        QTest::newRow("w") << 1;
        QTest::newRow("result") << 2;
    }
    void captionWordsShowBetweenTheControls()
    {
        QFETCH(int, row);
        QLabel* caption = box().Label3[std::size_t(row)];
        // For z and w the spans are around the angle box and the label repeating it; for the
        // result row, around the second and third result labels. The cast gives both arms of the
        // conditional one type.
        QWidget* first = row < 2 ? static_cast<QWidget*>(box().CosTBox[std::size_t(row)]) : box().KyokuRsltText[1];
        QWidget* second = row < 2 ? box().SinTBox[std::size_t(row)] : box().KyokuRsltText[2];
        const QImage image = box().grab().toImage();
        // Counts dark pixels, gray below 128, over the caption's full height between the two x
        // bounds, both inclusive, in a grab of the whole window.
        const auto inkBetween = [&](int left, int right) {
            const QRect span(QPoint(left, caption->y()), QPoint(right, caption->geometry().bottom()));
            int ink = 0;
            for (int y = span.top(); y <= span.bottom(); ++y)
                for (int x = span.left(); x <= span.right(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            return ink;
        };
        QVERIFY(inkBetween(first->geometry().right() + 1, second->x() - 1) > 0);
        // The caption may extend past the window's right edge, so the end is clamped to keep pixel
        // reads inside the image.
        const int captionEnd = std::min(caption->geometry().right(), box().width() - 1);
        QVERIFY(inkBetween(second->geometry().right() + 1, captionEnd) > 0);
    }

    // The operator group is one stop, on the button last used.
    void tabFollowsTheLayoutOrder()
    {
        QVERIFY(activate(box()));
        // Clicking the fourth operator makes it the group's last used button, so the walk stops on
        // Operater3 alone; seven names for six steps include the start, and the walk wraps back to
        // rBox0.
        QTest::mouseClick(box().Operater[3], Qt::LeftButton);
        QCOMPARE(tabWalk(box().rBox[0], 6), (QStringList{"rBox0", "CosTBox0", "Operater3", "rBox1", "CosTBox1", "CalcButton", "rBox0"}));
    }

    // Each row sets one angle box, presses "=", and reads the box and the
    // label after "sin".
    void equalsFoldsAngles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folded");
        // Rows alternate between the z and w angle boxes. A non-negative result keeps a leading
        // blank. Halves round to even, then values fold into -180 to 180: 44.5 gives 44, 45.5
        // gives 46, 190 gives -170, and 540 gives 180.
        QTest::newRow("45.6 rounds up") << 0 << "45.6" << " 46";
        QTest::newRow("44.5 rounds to even below") << 1 << "44.5" << " 44";
        QTest::newRow("45.5 rounds to even above") << 0 << "45.5" << " 46";
        QTest::newRow("190 folds negative") << 1 << "190" << "-170";
        QTest::newRow("-190 folds positive") << 0 << "-190" << " 170";
        QTest::newRow("540 folds to 180") << 1 << "540" << " 180";
        QTest::newRow("-180 stays") << 0 << "-180" << "-180";
        QTest::newRow("180 stays") << 1 << "180" << " 180";
        QTest::newRow("360 folds to a negative zero shown as 0") << 0 << "360" << " 0";
        QTest::newRow("359.5 rounds to 360, then 0") << 1 << "359.5" << " 0";
        QTest::newRow("-359.5 rounds to -360, then 0") << 0 << "-359.5" << " 0";
        QTest::newRow("text that is not a number is 0") << 1 << "abc" << " 0";
        // 1e12 leaves 280 after whole turns of 360, which folds to -80; 2147483648.5 rounds to
        // even 2147483648, leaving 128.
        QTest::newRow("beyond 32 bits folds like any angle") << 0 << "1e12" << "-80";
        QTest::newRow("2^31 + 0.5 folds without overflow") << 1 << "2147483648.5" << " 128";
    }
    void equalsFoldsAngles()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, folded);
        // Both moduli are set so "=" calculates; the other angle box is untouched and must still
        // come out written as " 0".
        typeInto(input(u"z の絶対値"_qs), u"1"_qs);
        typeInto(input(u"w の絶対値"_qs), u"1"_qs);
        QLineEdit* angle = box().CosTBox[std::size_t(row)];
        typeInto(angle, typed);
        // Before "=" the repeating label copies the typed text; afterwards it and its accessible
        // name copy the folded text.
        QCOMPARE(box().SinTBox[std::size_t(row)]->text(), typed);
        pressEquals();
        QCOMPARE(angle->text(), folded);
        QCOMPARE(box().SinTBox[std::size_t(row)]->text(), folded);
        QCOMPARE(box().SinTBox[std::size_t(row)]->accessibleName(), folded);
        QCOMPARE(box().CosTBox[std::size_t(1 - row)]->text(), u" 0"_qs);
    }

    // The folded angle is written as a conversion writes its values: selected
    // with the caret at its start, so the next key replaces it.
    void foldedAngleIsReplacedByTheNextKey()
    {
        QVERIFY(activate(box()));
        typeInto(input(u"z の絶対値"_qs), u"1"_qs);
        QLineEdit* angle = box().CosTBox[0];
        // Focus is awaited with QTRY_VERIFY so the typed keys and Return reach this box.
        angle->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(angle->hasFocus());
        typeInto(angle, u"400"_qs);
        // Return acts as "=" here, and 400 folds to 40.
        QTest::keyClick(angle, Qt::Key_Return);
        QTRY_COMPARE(angle->text(), u" 40"_qs);
        QVERIFY(angle->hasFocus());
        QCOMPARE(angle->cursorPosition(), 0);
        QCOMPARE(angle->selectedText(), u" 40"_qs);
        QTest::keyClick(angle, Qt::Key_5);
        QCOMPARE(angle->text(), u"5"_qs);
    }

    void polarResult_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QStringList>("operands"); // r1, angle1, r2, angle2
        QTest::addColumn<QString>("expected");     // modulus, angle after cos, angle after sin
        // As these rows use them, operator 0 adds, 1 subtracts, 2 multiplies and 3 divides.
        QTest::newRow("multiplication adds the angles") << 2 << QStringList{"2", "30", "3", "60"} << "6.0 90.0 90.0";
        // 1∠0 plus 1∠180 leaves a tiny imaginary part from the approximate pi, so the modulus
        // shows 0.0 while the angle is 90.
        QTest::newRow("PI_APPROX leaves 6.5e-7 i of 1 + (-1)")
            << 0 << QStringList{"1", "0", "1", "180"} << "0.0 90.0 90.0";
        QTest::newRow("division subtracts the angles") << 3 << QStringList{"6", "90", "2", "30"} << "3.0 60.0 60.0";
        QTest::newRow("subtraction") << 1 << QStringList{"1", "90", "1", "0"} << "1.4 135.0 135.0";
    }
    void polarResult()
    {
        QFETCH(int, operater);
        QFETCH(QStringList, operands);
        QFETCH(QString, expected);
        enterOperands(operands[0], operands[1], operands[2], operands[3]);
        QTest::mouseClick(box().Operater[std::size_t(operater)], Qt::LeftButton);
        pressEquals();
        QCOMPARE(results(), expected);
        for (QLabel* label : box().KyokuRsltText)
            QCOMPARE(label->accessibleName(), label->text());
        // No busy pointer may remain after the calculation.
        QVERIFY(hasDefaultPointer(box()));
    }

    // The modulus label is the narrowest of the window's value labels.
    void resultsShowWholeValues_data()
    {
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<QString>("modulus");
        // 1000 times 50 gives 50000.0, which the modulus label must show whole; both angle labels
        // must show 0.0.
        QTest::newRow("1000 * 50 shrinks to show 50000.0") << QStringList{"1000", "0", "50", "0"} << "50000.0";
        QTest::newRow("123 * 1 fits") << QStringList{"123", "0", "1", "0"} << "123.0";
    }
    void resultsShowWholeValues()
    {
        QFETCH(QStringList, operands);
        QFETCH(QString, modulus);
        enterOperands(operands[0], operands[1], operands[2], operands[3]);
        QTest::mouseClick(box().Operater[2], Qt::LeftButton);
        pressEquals();
        const QString fault = valueLabelFault(*box().KyokuRsltText[0], modulus, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        for (std::size_t k : {1u, 2u}) {
            const QString angleFault = valueLabelFault(*box().KyokuRsltText[k], u"0.0"_qs, false);
            QVERIFY2(angleFault.isEmpty(), qPrintable(angleFault));
        }
    }

    // The label after "sin" repeats whatever is typed, shrunk to show it.
    void repeatedAngleShowsWhole()
    {
        // A long negative value in the angle box is repeated in the label after "sin", which must
        // show all of it.
        typeInto(box().CosTBox[0], u"-12345.5"_qs);
        const QString fault = valueLabelFault(*box().SinTBox[0], u"-12345.5"_qs, false);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void wholeResultCopiesAsOneLine()
    {
        enterOperands(u"2"_qs, u"30"_qs, u"3"_qs, u"60"_qs);
        QTest::mouseClick(box().Operater[2], Qt::LeftButton);
        pressEquals();
        // Clearing first keeps leftover clipboard text from passing; Ctrl+Shift+C on the calculate
        // button copies the polar result with degree signs on one line.
        QApplication::clipboard()->clear();
        QTest::keyClick(box().CalcButton, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"6.0 (cos 90.0° + i sin 90.0°)"_qs);
    }

    // Each part of the result offers the whole result in Cartesian form, with
    // the digits the Cartesian window shows, from the unrounded result.
    void resultOffersTheCartesianForm_data()
    {
        QTest::addColumn<QStringList>("operands"); // multiplied
        QTest::addColumn<QString>("cartesianForm");
        QTest::newRow("2∠30 × 3∠60") << QStringList{"2", "30", "3", "60"} << u"直交形式: 0.00 + 6.00i"_qs;
        QTest::newRow("2∠-30 × 1∠-60: the minus between the parts")
            << QStringList{"2", "-30", "1", "-60"} << u"直交形式: 0.00 - 2.00i"_qs;
        // "=" folds 44.6 to 45, and 1.54 times cos 45° gives 1.09, while the shown modulus 1.5
        // would give 1.06.
        QTest::newRow("1.54∠45 × 1∠0: from the result, not from the shown 1.5")
            << QStringList{"1.54", "44.6", "1", "0"} << u"直交形式: 1.09 + 1.09i"_qs;
    }
    void resultOffersTheCartesianForm()
    {
        QFETCH(QStringList, operands);
        QFETCH(QString, cartesianForm);
        enterOperands(operands[0], operands[1], operands[2], operands[3]);
        QTest::mouseClick(box().Operater[2], Qt::LeftButton);
        pressEquals();
        // Each label's accessible description is its own description, a Japanese full stop, then
        // the same Cartesian text as its tool tip.
        const std::array<QString, 3> descriptions{u"結果の絶対値"_qs, u"結果の偏角（度）"_qs,
                                                  u"結果の偏角（度）、sin の後の繰り返し"_qs};
        for (std::size_t k = 0; k < 3; ++k) {
            QCOMPARE(box().KyokuRsltText[k]->toolTip(), cartesianForm);
            QCOMPARE(box().KyokuRsltText[k]->accessibleDescription(), descriptions[k] + u'。' + cartesianForm);
        }
    }

    void divisionByNearZeroIsRefused()
    {
        // A first calculation with the current operator gives results that the refused division
        // must leave unchanged.
        enterOperands(u"2"_qs, u"30"_qs, u"3"_qs, u"60"_qs);
        pressEquals();
        const QString before = results();
        // Starts true, so the later check fails too if no dialog ever shows; the callback records
        // whether either window had a non-default pointer while the dialog was up.
        bool busyDuringBox = true;
        m_watchdog->onDialog([&](QDialog*) {
            busyDuringBox = !hasDefaultPointer(m_windows->mainWindow) || !hasDefaultPointer(box());
        });

        // A divisor modulus of 0.005 is refused as division by zero, yet the angles 45.6 and 190
        // still fold to 46 and -170.
        enterOperands(u"1"_qs, u"45.6"_qs, u"0.005"_qs, u"190"_qs);
        QTest::mouseClick(box().Operater[3], Qt::LeftButton);
        pressEquals();

        // Compares the dialogs the watchdog saw against one warning with this title and message; a
        // non-empty result names the mismatch.
        const QString fault = oneWarningFault(m_watchdog->takeSeen(), u"0による除算ｴﾗｰ"_qs,
                                              u"0+0i による除算はできません."_qs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(!busyDuringBox); // this window sets no busy pointer
        QCOMPARE(results(), before);
        // The angles were folded before the refusal.
        QCOMPARE(box().CosTBox[0]->text(), u" 46"_qs);
        QCOMPARE(box().CosTBox[1]->text(), u"-170"_qs);
    }

    void sinLabelRepeatsTheAngleText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("number") << "12.5";
        QTest::newRow("not a number") << "12abc";
        QTest::newRow("lone minus") << "-";
        QTest::newRow("markup stays text") << "<b>1</b>";
    }
    void sinLabelRepeatsTheAngleText()
    {
        QFETCH(QString, typed);
        typeInto(box().CosTBox[0], typed);
        QCOMPARE(box().SinTBox[0]->text(), typed);
        // Plain text format keeps typed markup from being rendered; the w row's label keeps its
        // initial "0".
        QCOMPARE(box().SinTBox[0]->textFormat(), Qt::PlainText);
        QCOMPARE(box().SinTBox[0]->accessibleName(), typed);
        QCOMPARE(box().SinTBox[1]->text(), u"0"_qs);
    }

    void typingRedrawsOperands()
    {
        // planeShows looks on the main window's drawing surface for a point of the given colour at
        // those plane coordinates.
        const Palette& palette = m_windows->mainWindow.plane().palette;
        const DrawingSurface& surface = m_windows->mainWindow.surface();
        enterOperands(u"4"_qs, u"45"_qs, u"4"_qs, u"135"_qs);
        QVERIFY(planeShows(surface, 1.414, 1.414, palette.ColorZ));
        QVERIFY(planeShows(surface, -1.414, 1.414, palette.ColorW));

        // Turning z's angle to -45 must move its point below the real axis and clear the old one.
        typeInto(box().CosTBox[0], u"-45"_qs); // z turns below the real axis
        QVERIFY(planeShows(surface, 1.414, -1.414, palette.ColorZ));
        QVERIFY(!planeShows(surface, 1.414, 1.414, palette.ColorZ));

        // A lone minus sign reads as modulus 0, so w's point disappears from its place.
        typeInto(box().rBox[1], u"-"_qs); // w's modulus reads as 0
        QVERIFY(!planeShows(surface, -1.414, 1.414, palette.ColorW));
    }

    void returnPressesEquals_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnPressesEquals()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // 60.4 folds to 60, so multiplying 2∠30 by 3∠60 gives 6.0 at 90.
        enterOperands(u"2"_qs, u"30"_qs, u"3"_qs, u"60.4"_qs);
        QVERIFY(activate(box())); // keys go to the active window
        QTest::mouseClick(box().Operater[2], Qt::LeftButton);
        box().CosTBox[1]->setFocus();
        // Keypad Enter arrives with KeypadModifier; either key must run "=" and fold the focused
        // angle box to " 60".
        QTest::keyClick(box().CosTBox[1], Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(results(), u"6.0 90.0 90.0"_qs);
        QCOMPARE(box().CosTBox[1]->text(), u" 60"_qs);
    }
};

QTEST_MAIN(TestPolarWindow)
#include "tst_polar_window.moc"
