#include "core/result_text.h"
#include "desktop/fonts.h"
#include "tests/support/pixel_probes.h"
#include "tests/support/windows_fixture.h"
#include "widgets/result_announcer.h"
#include "windows/input_messages.h"
#include "windows/twips.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

class TestCartesianWindow : public WindowsFixture
{
    Q_OBJECT

private:
    CartesianWindow& box() { return m_windows->cartesianWindow; }
    QLineEdit* input(const char* accessibleName)
    {
        return byAccessibleName<QLineEdit>(&box(), QString::fromUtf8(accessibleName));
    }
    static QWidget* shownToolTip()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                return widget;
        }
        return nullptr;
    }
    QRadioButton* operatorButton(int code) { return box().Operater[std::size_t(code)]; }
    void enterOperands(const QString& r1, const QString& i1, const QString& r2, const QString& i2)
    {
        typeInto(input("z の実部"), r1);
        typeInto(input("z の虚部"), i1);
        typeInto(input("w の実部"), r2);
        typeInto(input("w の虚部"), i2);
    }
    void pressEquals() { QTest::mouseClick(byAccessibleName<QPushButton>(&box(), u"計算"_qs), Qt::LeftButton); }

    // Whether a message box's text is drawn left to right: empty if so,
    // else what is wrong. A label whose text can be selected draws it as a
    // document; one that cannot, by its text's own direction.
    static QString drawnLeftToRight(const QDialog& dialog)
    {
        const auto* label = dialog.findChild<QLabel*>(u"qt_msgbox_label"_qs);
        if (!label)
            return u"no label in the box"_qs;
        const QString text = label->text();
        const QList<QTextDocument*> documents = label->findChildren<QTextDocument*>();
        if (documents.isEmpty())
            return text.isRightToLeft() ? u"drawn right to left"_qs : QString();
        const QTextLayout* layout = documents.first()->firstBlock().layout();
        if (!layout || layout->lineCount() != 1)
            return u"not one line"_qs;
        const QTextLine line = layout->lineAt(0);
        const qreal start = line.cursorToX(0); // before 「
        const qreal end = line.cursorToX(int(text.size())); // after the final "."
        if (start > end || !qFuzzyCompare(end - start + 1, line.naturalTextWidth() + 1))
            return u"「 at %1 and the end at %2 of a line %3 wide"_qs.arg(start).arg(end).arg(line.naturalTextWidth());
        return {};
    }
    QString results() const { return m_windows->cartesianWindow.RealResult->text() + u' ' + m_windows->cartesianWindow.ImResult->text(); }
    bool allPointersDefault()
    {
        return hasDefaultPointer(m_windows->mainWindow) && hasDefaultPointer(box()) && hasDefaultPointer(m_windows->polarWindow);
    }

    // A caret that does not blink, for as long as a test needs it.
    struct SteadyCaret
    {
        int flashTime = QApplication::cursorFlashTime();
        SteadyCaret() { QApplication::setCursorFlashTime(0); }
        ~SteadyCaret() { QApplication::setCursorFlashTime(flashTime); }
    };
    // A selection drawn in the text's own colours: with it, a grab shows
    // where the glyphs lie whatever is selected.
    struct GlyphsOnly
    {
        QWidget& widget;
        QPalette palette = widget.palette();
        explicit GlyphsOnly(QWidget& w) : widget(w)
        {
            QPalette plain = palette;
            plain.setColor(QPalette::Highlight, plain.color(QPalette::Base));
            plain.setColor(QPalette::HighlightedText, plain.color(QPalette::Text));
            widget.setPalette(plain);
        }
        ~GlyphsOnly() { widget.setPalette(palette); }
    };
    // Where the text area of the two pictures of a box differs, the
    // focused box's caret left out; empty where it does not.
    static QString glyphFault(ValueBox& target, const QImage& atRest, const QImage& focused)
    {
        const qreal ratio = focused.devicePixelRatio();
        const QRect caret = target.inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-1, 0, 1, 0);
        const QRect area = target.rect().adjusted(3, 3, -3, -3);
        QStringList differing;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (!caret.contains(x, y)
                    && atRest.pixel(int(x * ratio), int(y * ratio)) != focused.pixel(int(x * ratio), int(y * ratio)))
                    differing << QStringLiteral("%1,%2").arg(x).arg(y);
        return differing.isEmpty() ? QString() : u"differs at "_qs + differing.mid(0, 8).join(u' ');
    }
    // Why the caret of a focused box is not seen inside `area`: where it
    // lies, and whether its column holds the text's ink.
    static QString caretFault(ValueBox& target, const QRectF& area)
    {
        const qreal x = target.shownCursorX(target.cursorPosition());
        if (x < area.left() || x > area.right())
            return QStringLiteral("caret at x %1, outside %2…%3").arg(x).arg(area.left()).arg(area.right());
        // The caret inverts what it covers: the box's white turns black,
        // the text's blue yellow, its edges something dark.
        const QImage image = target.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QRgb yellow = ~target.palette().color(QPalette::Text).rgb() | 0xff000000;
        const QRect caret = target.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int column = int(std::round(x * ratio));
        int inked = 0;
        for (int y = int(caret.top() * ratio); y <= int(caret.bottom() * ratio); ++y) {
            const QRgb pixel = image.pixel(column, y) | 0xff000000;
            inked += pixel == yellow || qGray(pixel) < 100;
        }
        return 2 * inked >= caret.height() * ratio
                   ? QString()
                   : QStringLiteral("caret at x %1 drawn on %2 of %3 rows").arg(x).arg(inked).arg(caret.height());
    }

    // One row for each input window.
    static void addWindowRows()
    {
        QTest::addColumn<bool>("polar");
        QTest::newRow("Cartesian window") << false;
        QTest::newRow("polar window") << true;
    }

private slots:

    // First: nothing has moved the focus since start-up.
    void caretStartsInRealPartOfZ() { QCOMPARE(QApplication::focusWidget(), box().RealBox[0]); }

    // The operator group is one stop, on the button last used.
    void tabFollowsTheLayoutOrder()
    {
        QVERIFY(activate(box()));
        QTest::mouseClick(box().Operater[2], Qt::LeftButton);
        QCOMPARE(tabWalk(box().RealBox[0], 6), (QStringList{"RealBox0", "ImBox0", "Operater2", "RealBox1", "ImBox1", "CalcButton",
                                       "RealBox0"}));
    }

    void windowFrame()
    {
        QCOMPARE(box().windowTitle(), u"直交形式"_qs);
        QCOMPARE(box().geometry(), twipsRect(1080, 6315, 2460, 2595));
        QCOMPARE(box().minimumSize(), box().maximumSize());
        const Qt::WindowFlags flags = box().windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
        QVERIFY(!box().windowIcon().pixmap(16, 16).isNull());
    }

    void calculate_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("i1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("i2");
        QTest::addColumn<QString>("expected");
        QTest::newRow("add") << 0 << "1" << "2" << "3" << "4" << "4.00 6.00";
        QTest::newRow("subtract") << 1 << "1" << "2" << "3" << "4" << "-2.00 -2.00";
        QTest::newRow("multiply") << 2 << "1" << "2" << "3" << "4" << "-5.00 10.00";
        QTest::newRow("divide") << 3 << "1" << "2" << "3" << "4" << "0.44 0.08";
        QTest::newRow("divide by w at the threshold (|w|² = 0.0001)") << 3 << "1" << "2" << "0.01" << "0"
                                                                        << "100.00 200.00";
        QTest::newRow("negative and decimal texts") << 0 << "-1.5" << ".25" << "-0.5" << "-0.25" << "-2.00 0.00";
    }
    void calculate()
    {
        QFETCH(int, operater);
        QFETCH(QString, r1);
        QFETCH(QString, i1);
        QFETCH(QString, r2);
        QFETCH(QString, i2);
        QFETCH(QString, expected);
        enterOperands(r1, i1, r2, i2);
        QTest::mouseClick(operatorButton(operater), Qt::LeftButton);
        pressEquals();
        QCOMPARE(results(), expected);
        // The labels tell a screen reader the same value.
        QCOMPARE(box().RealResult->accessibleName(), box().RealResult->text());
        QCOMPARE(box().ImResult->accessibleName(), box().ImResult->text());
        QVERIFY(allPointersDefault());
    }

    // Each result label shows its whole value: in its font where that fits,
    // smaller where not, cut and marked only beyond the legible size.
    void resultsShowWholeValues_data()
    {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("r2");
        QTest::addColumn<QString>("real");
        QTest::addColumn<bool>("atLayoutFont");
        QTest::addColumn<bool>("cut");
        QTest::newRow("4 digits fit") << "1" << "2" << "3.00" << true << false;
        QTest::newRow("1000 + 2 shrinks to show its leading 1") << "1000" << "2" << "1002.00" << false << false;
        QTest::newRow("12345.678 + 2 shrinks") << "12345.678" << "2" << "12347.68" << false << false;
        QTest::newRow("-123456 + 0 shrinks") << "-123456" << "0" << "-123456.00" << false << false;
        QTest::newRow("-1234567 + 0 is cut and marked") << "-1234567" << "0" << "-1234567.00" << false << true;
        QTest::newRow("1e15 is cut and marked") << "1e15" << "0" << "1000000000000000.00" << false << true;
        QTest::newRow("1e308 is cut and marked")
            << "1e308" << "0" << cartesianPartText(1e308) << false << true;
    }
    void resultsShowWholeValues()
    {
        QFETCH(QString, r1);
        QFETCH(QString, r2);
        QFETCH(QString, real);
        QFETCH(bool, atLayoutFont);
        QFETCH(bool, cut);
        enterOperands(r1, u"0"_qs, r2, u"0"_qs);
        pressEquals();
        ValueLabel& label = *box().RealResult;
        const QString fault = valueLabelFault(label, real, cut);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(label.isCut(), cut);
        QCOMPARE(label.font().pointSizeF() == label.layoutFont().pointSizeF(), atLayoutFont);
        QCOMPARE(label.geometry(), twipsRect(120, 2220, 705, 255)); // in its place, at its size
    }

    void divisionByNearZeroIsRefused()
    {
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        pressEquals(); // "+" leaves 4.00 6.00 in the labels
        const QString before = results();
        bool busyDuringBox = false;
        m_watchdog->onDialog([&](QDialog*) {
            busyDuringBox = !hasDefaultPointer(m_windows->mainWindow) && !hasDefaultPointer(box())
                            && !hasDefaultPointer(m_windows->polarWindow);
        });

        typeInto(input("w の実部"), u"0.009"_qs);
        typeInto(input("w の虚部"), u"0"_qs);
        QTest::mouseClick(operatorButton(3), Qt::LeftButton);
        pressEquals();

        const QString fault = oneWarningFault(m_watchdog->takeSeen(), u"0による除算ｴﾗｰ"_qs,
                                              u"0+0i による除算はできません."_qs);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY(busyDuringBox);
        QCOMPARE(results(), before);
        QVERIFY(allPointersDefault());
        QVERIFY(planeShows(m_windows->mainWindow.surface(), 0.5, 1, m_windows->mainWindow.plane().palette.ColorZ));
    }

    void unreadableTextIsNamedAndSelected_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "w の実部" << "abc" << "「\u2068abc\u2069」は数値として読めません.";
        QTest::newRow("empty box") << "z の虚部" << "" << "z の虚部が入力されていません.";
        QTest::newRow("only blanks") << "w の実部" << "   " << "w の実部が入力されていません.";
        QTest::newRow("lone minus sign") << "w の虚部" << "-" << "「\u2068-\u2069」は数値として読めません.";
        QTest::newRow("trailing letters") << "z の実部" << "12abc" << "「\u206812abc\u2069」は数値として読めません.";
        QTest::newRow("20 characters are quoted whole")
            << "z の実部" << "abcdefghijklmnopqrst" << "「\u2068abcdefghijklmnopqrst\u2069」は数値として読めません.";
        QTest::newRow("21 characters are cut at 20")
            << "z の実部" << "abcdefghijklmnopqrstu" << "「\u2068abcdefghijklmnopqrst…\u2069」は数値として読めません.";
        QTest::newRow("cut counts characters, not UTF-16 units")
            << "w の実部" << QStringLiteral("𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧")
            << QStringLiteral("「\u2068𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧𝑧…\u2069」は数値として読めません.");
        QTest::newRow("a right-to-left override left open by the cut is closed")
            << "z の実部" << QStringLiteral("\u202Eabcdefghijklmnopqrstuvwxyz")
            << QStringLiteral("「\u2068\u202Eabcdefghijklmnopqrs\u202C…\u2069」は数値として読めません.");
    }
    void unreadableTextIsNamedAndSelected()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, message);
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        pressEquals();
        const QString before = results();
        bool defaultDuringBox = false;
        m_watchdog->onDialog([&](QDialog*) { defaultDuringBox = allPointersDefault(); });

        QLineEdit* bad = byAccessibleName<QLineEdit>(&box(), boxName);
        QVERIFY(bad);
        // The window the user works in, with the focus: a message box of an
        // earlier test may still be handing the focus back.
        QVERIFY(activate(box()));
        bad->setText(text);
        operatorButton(2)->setChecked(true); // would change the picture if anything were drawn
        byAccessibleName<QLineEdit>(&box(), u"z の実部"_qs)->setFocus();
        const QImage planeBefore = m_windows->mainWindow.surface().image();
        pressEquals();

        const auto boxes = m_watchdog->takeSeen();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, u"入力エラー"_qs);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(boxes[0].icon, QMessageBox::Warning);
        QVERIFY(defaultDuringBox);
        QVERIFY(allPointersDefault());
        QCOMPARE(results(), before);
        QCOMPARE(m_windows->mainWindow.surface().image(), planeBefore);
        QTRY_VERIFY(bad->hasFocus());
        QCOMPARE(bad->selectedText(), text);
    }

    // No text the user types can move or split the message's own words: the
    // quote is isolated, its line breaks and controls are marks, and what
    // its directional formatting leaves open is closed where it is cut.
    // Laid out as a label lays it out, the message's own words after the
    // quote run left to right on one line, behind it.
    void quotedTextStaysInItsPlace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quote"); // between 「 and 」, isolates included
        QTest::newRow("a right-to-left override, closed")
            << u"\u202E12.5\u202C"_qs << u"\u2068\u202E12.5\u202C\u2069"_qs;
        QTest::newRow("a right-to-left override left open")
            << u"\u202E12.5"_qs << u"\u2068\u202E12.5\u202C\u2069"_qs;
        QTest::newRow("an override cut open at 20 characters")
            << u"12345678901234567890\u202Ex"_qs << u"\u206812345678901234567890…\u2069"_qs;
        QTest::newRow("an override and an isolate open at the cut, closed innermost first")
            << u"\u202Bab\u2067cdefghijklmnopqrstuvwxyz"_qs
            << u"\u2068\u202Bab\u2067cdefghijklmnopqr\u2069\u202C…\u2069"_qs;
        QTest::newRow("a PDI of its own would end the quote's isolate")
            << u"ab\u2069\u202Ecd"_qs << u"\u2068ab\u202Ecd\u202C\u2069"_qs;
        QTest::newRow("a PDI that ends an isolate of its own stays")
            << u"\u2067אב\u2069 12"_qs << u"\u2068\u2067אב\u2069 12\u2069"_qs;
        QTest::newRow("Hebrew with digits at its end") << u"שלום 12"_qs << u"\u2068שלום 12\u2069"_qs;
        QTest::newRow("line feeds, CR LF and a line separator")
            << u"1\n2\r\n3\u20284"_qs << u"\u20681␤2␤3␤4\u2069"_qs;
        QTest::newRow("a tab, an escape and DEL") << u"1\t2\u001B3\u007F"_qs << u"\u20681␉2␛3␡\u2069"_qs;
        QTest::newRow("a C1 control") << u"1\u00852\u00903"_qs << u"\u20681␤2\uFFFD3\u2069"_qs;
        QTest::newRow("marks count as one character at the cut")
            << u"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n"_qs
            << u"\u2068␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤␤…\u2069"_qs;
    }
    void quotedTextStaysInItsPlace()
    {
        QFETCH(QString, text);
        QFETCH(QString, quote);
        const QString suffix = u"」は数値として読めません."_qs;
        const QString message = unreadableNumberText(text);
        QCOMPARE(message, u'「' + quote + suffix);

        QTextLayout layout(message, box().font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(10'000);
        QVERIFY(!layout.createLine().isValid()); // one line
        layout.endLayout();
        // Where each of the message's own characters is drawn, left to right.
        qreal last = line.cursorToX(0);
        for (qsizetype k = message.size() - suffix.size(); k < message.size(); ++k) {
            const qreal x = line.cursorToX(int(k));
            QVERIFY2(x >= last, qPrintable(u"「 or 」… moved left at %1"_qs.arg(k)));
            last = x;
        }
        QCOMPARE(line.cursorToX(int(message.size())), line.naturalTextWidth()); // 」… ends the line
    }

    // The message as its box draws it: whatever the quote holds, the
    // message's own words run left to right, 「 at the left end of the line
    // and "." at the right, with the quote between them.
    void theMessageReadsLeftToRight_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("Latin letters") << u"abc"_qs;
        QTest::newRow("one Hebrew letter") << u"\u05D0"_qs;
        QTest::newRow("an Arabic ligature") << u"\uFDFA"_qs;
        QTest::newRow("Arabic letters and digits") << u"\u0633\u0644\u0627\u0645 12"_qs;
        QTest::newRow("a right-to-left override left open") << u"\u202Eabc"_qs;
        QTest::newRow("a right-to-left embedding and a Hebrew letter") << u"\u202B\u05D0\u202C"_qs;
    }
    void theMessageReadsLeftToRight()
    {
        QFETCH(QString, text);
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        QVERIFY(activate(box()));
        box().RealBox[0]->setText(text);
        QString fault = u"no message box"_qs;
        m_watchdog->onDialog([&](QDialog* dialog) { fault = drawnLeftToRight(*dialog); });
        pressEquals();
        QCOMPARE(m_watchdog->takeSeen().size(), 1);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void firstUnreadableTextInReadingOrderIsNamed()
    {
        // r1, r2, i1, i2: RealBox(1) is read before ImBox(0).
        enterOperands(u"1"_qs, u"x"_qs, u"y"_qs, u"4"_qs);
        pressEquals();
        const auto boxes = m_watchdog->takeSeen();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, u"「\u2068y\u2069」は数値として読めません."_qs);
        QTRY_VERIFY(box().RealBox[1]->hasFocus());
    }

    void typingRedrawsOperands_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QPointF>("zMid"); // midpoint of z's segment after typing
        // z = 4 + 2i, w = -2 + 4i before typing.
        QTest::newRow("lone minus in z's real part reads as 0") << "z の実部" << "-" << QPointF(0, 1);
        QTest::newRow("lone minus in z's imaginary part reads as 0") << "z の虚部" << "-" << QPointF(2, 0);
        QTest::newRow("a number with trailing text reads its start") << "z の実部" << "-4abc" << QPointF(-2, 1);
    }
    void typingRedrawsOperands()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QPointF, zMid);
        enterOperands(u"4"_qs, u"2"_qs, u"-2"_qs, u"4"_qs);
        const Palette& palette = m_windows->mainWindow.plane().palette;
        const DrawingSurface& surface = m_windows->mainWindow.surface();
        QVERIFY(planeShows(surface, 2, 1, palette.ColorZ));

        QLineEdit* edited = byAccessibleName<QLineEdit>(&box(), boxName);
        edited->selectAll();
        QTest::keyClick(edited, Qt::Key_Backspace);
        QTest::keyClicks(edited, typed);

        QVERIFY(planeShows(surface, zMid.x(), zMid.y(), palette.ColorZ));
        QVERIFY(!planeShows(surface, 2, 1, palette.ColorZ)); // the old z is gone
        QVERIFY(planeShows(surface, -1, 2, palette.ColorW));
    }

    void choosingAnotherOperatorRemovesTheResult()
    {
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        pressEquals();
        const Palette& palette = m_windows->mainWindow.plane().palette;
        const DrawingSurface& surface = m_windows->mainWindow.surface();
        QVERIFY(planeShows(surface, 2, 3, palette.ColorResult)); // midpoint of z + w = 4 + 6i

        QTest::mouseClick(operatorButton(2), Qt::LeftButton);
        QVERIFY(!planeShows(surface, 2, 3, palette.ColorResult));
        QVERIFY(planeShows(surface, 0.5, 1, palette.ColorZ));
        QVERIFY(planeShows(surface, 1.5, 2, palette.ColorW));
        QCOMPARE(results(), u"4.00 6.00"_qs); // the labels keep the last result
    }

    void returnPressesEquals_data()
    {
        QTest::addColumn<QString>("focusName");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return in z's real part") << "z の実部" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Return in w's imaginary part") << "w の虚部" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter in w's real part") << "w の実部" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Return on an operator button") << "乗算" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("Return on the = button") << "計算" << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter on the = button") << "計算" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void returnPressesEquals()
    {
        QFETCH(QString, focusName);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        QVERIFY(activate(box())); // keys go to the active window
        QWidget* target = byAccessibleName<QWidget>(&box(), focusName);
        QVERIFY(target);
        target->setFocus();
        QSignalSpy announced(box().findChild<ResultAnnouncer*>(), &ResultAnnouncer::announced);
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(results(), u"4.00 6.00"_qs);
        QCOMPARE(announced.count(), 1); // one "=", whoever took the key
    }

    // The operators lie in one row: Up and Down move to the one before and
    // after and select it, as Left and Right do; at either end they stay.
    void arrowKeysMoveAmongOperators_data()
    {
        QTest::addColumn<bool>("polar");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Cartesian: Down from +") << false << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Cartesian: Up from /") << false << 3 << int(Qt::Key_Up) << 2;
        QTest::newRow("Cartesian: Right from -, as before") << false << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Cartesian: Up from + stays") << false << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("polar: Down from *") << true << 2 << int(Qt::Key_Down) << 3;
        QTest::newRow("polar: Up from -") << true << 1 << int(Qt::Key_Up) << 0;
        QTest::newRow("polar: Down from / stays") << true << 3 << int(Qt::Key_Down) << 3;
    }
    void arrowKeysMoveAmongOperators()
    {
        QFETCH(bool, polar);
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        InputWindow& window = polar ? static_cast<InputWindow&>(m_windows->polarWindow) : box();
        QVERIFY(activate(window));
        QRadioButton* start = window.Operater[std::size_t(from)];
        QTest::mouseClick(start, Qt::LeftButton);
        start->setFocus();
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), window.Operater[std::size_t(to)]);
        QVERIFY(window.Operater[std::size_t(to)]->isChecked());
    }

    // Ctrl+Shift+C copies the window's whole result as shown, on one line,
    // wherever the focus is; Ctrl+C in a result label copies its selection.
    void resultsCanBeCopied()
    {
        QVERIFY(activate(box()));
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        QTest::mouseClick(operatorButton(2), Qt::LeftButton);
        pressEquals();
        QApplication::clipboard()->clear();
        QTest::keyClick(box().RealBox[1], Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"-5.00+10.00i"_qs);
        QCOMPARE(box().RealBox[1]->text(), u"3"_qs); // the box took no key

        ValueLabel& label = *box().ImResult;
        QVERIFY(label.textInteractionFlags() & Qt::TextSelectableByMouse);
        QCOMPARE(label.focusPolicy(), Qt::ClickFocus); // never a Tab stop
        label.setSelection(0, int(label.text().size()));
        label.setFocus();
        QTest::keyClick(&label, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), u"10.00"_qs);
    }

    // The copied line is one number with its sign between the parts and no
    // blank inside, so that it pastes into whatever reads complex numbers; a
    // part that rounds to zero has no sign, an infinity is written so that
    // number readers take it. A screen reader hears it with the blanks.
    void copiedLineReadsBack_data()
    {
        QTest::addColumn<QStringList>("operands"); // r1, i1, r2, i2
        QTest::addColumn<int>("operater");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("(1 + 2i) - (3 + 5i)")
            << QStringList{"1", "2", "3", "5"} << 1 << u"-2.00-3.00i"_qs << u"-2.00 - 3.00i"_qs;
        QTest::newRow("(1 + 2i) + (3 + 4i)")
            << QStringList{"1", "2", "3", "4"} << 0 << u"4.00+6.00i"_qs << u"4.00 + 6.00i"_qs;
        QTest::newRow("(2 - 1i) / (0 + 1i)")
            << QStringList{"2", "-1", "0", "1"} << 3 << u"-1.00-2.00i"_qs << u"-1.00 - 2.00i"_qs;
        QTest::newRow("negative parts rounding to zero")
            << QStringList{"-0.001", "-0.004", "0", "0"} << 0 << u"0.00+0.00i"_qs << u"0.00 + 0.00i"_qs;
        QTest::newRow("a part beyond a double")
            << QStringList{"1e308", "-1", "10", "0"} << 2 << u"Inf-10.00i"_qs << u"Inf - 10.00i"_qs;
    }
    void copiedLineReadsBack()
    {
        QFETCH(QStringList, operands);
        QFETCH(int, operater);
        QFETCH(QString, copied);
        QFETCH(QString, spoken);
        QVERIFY(activate(box()));
        enterOperands(operands[0], operands[1], operands[2], operands[3]);
        QTest::mouseClick(operatorButton(operater), Qt::LeftButton);
        QSignalSpy announced(box().findChild<ResultAnnouncer*>(), &ResultAnnouncer::announced);
        pressEquals();
        QApplication::clipboard()->clear();
        QTest::keyClick(box().CalcButton, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::clipboard()->text(), copied);
        QCOMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), spoken);
    }

    // A right click on a result opens the menu a selectable text has, in
    // Japanese as Qt's translation words a box's menu: a user with only a
    // mouse selects the whole value and copies it from there.
    void resultsOfferCopyAndSelectAll()
    {
        enterOperands(u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs);
        QTest::mouseClick(operatorButton(1), Qt::LeftButton);
        pressEquals();
        ValueLabel* label = box().RealResult;
        const QPoint where = label->rect().center();
        QTest::mouseClick(label, Qt::LeftButton, {}, where); // no selection yet
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, where, label->mapToGlobal(where));
        QSpontaneKeyEvent::setSpontaneous(&rightClick);
        QApplication::sendEvent(label, &rightClick);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QMap<QString, QAction*> entries;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                entries[action->text().section(u'\t', 0, 0)] = action;
        QCOMPARE(entries.keys(), (QStringList{u"すべてを選択"_qs, u"コピー(&C)"_qs}));

        entries[u"すべてを選択"_qs]->trigger();
        menu->close();
        QCOMPARE(label->selectedText(), u"-2.00"_qs);
        QApplication::clipboard()->clear();
        QApplication::sendEvent(label, &rightClick);
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto copy = std::find_if(actions.begin(), actions.end(),
                                       [](QAction* action) { return action->text().startsWith(u"コピー"); });
        QVERIFY(copy != actions.end());
        QVERIFY((*copy)->isEnabled());
        (*copy)->trigger();
        menu->close();
        QCOMPARE(QApplication::clipboard()->text(), u"-2.00"_qs);
    }

    // A double click takes the whole value, sign and point included, not
    // the "word" under the pointer.
    void doubleClickSelectsTheWholeValue_data()
    {
        QTest::addColumn<QString>("r1");
        QTest::addColumn<QString>("real");
        QTest::newRow("negative value") << "-5" << "-5.00";
        QTest::newRow("cut value") << "-1234567" << "-1234567.00";
    }
    void doubleClickSelectsTheWholeValue()
    {
        QFETCH(QString, r1);
        QFETCH(QString, real);
        QVERIFY(activate(box()));
        enterOperands(r1, u"0"_qs, u"0"_qs, u"0"_qs);
        pressEquals();
        ValueLabel& label = *box().RealResult;
        QCOMPARE(label.text(), real);
        // On the digits right of the point, as a user aims at "00".
        QTest::mouseDClick(&label, Qt::LeftButton, {}, QPoint(label.width() * 3 / 4, label.height() / 2));
        QCOMPARE(label.selectedText(), real);
    }

    // Each part of the result offers the whole result in polar form, with
    // the digits the polar window shows, in its tooltip (after the whole
    // value where that is cut) and after what it is in its description.
    void resultOffersThePolarForm_data()
    {
        QTest::addColumn<QStringList>("operands"); // r1, i1, r2, i2 added
        QTest::addColumn<QString>("polarForm");
        QTest::addColumn<QString>("realToolTip");
        QTest::newRow("3 + 4i") << QStringList{"3", "4", "0", "0"} << u"極形式: 5.0 (cos 53.1° + i sin 53.1°)"_qs
                                << u"極形式: 5.0 (cos 53.1° + i sin 53.1°)"_qs;
        QTest::newRow("from the unrounded result: -0.004 - 0.004i")
            << QStringList{"-0.004", "-0.004", "0", "0"} << u"極形式: 0.0 (cos -135.0° + i sin -135.0°)"_qs
            << u"極形式: 0.0 (cos -135.0° + i sin -135.0°)"_qs;
        QTest::newRow("cut: the whole value first")
            << QStringList{"1e15", "0", "0", "0"} << u"極形式: 1000000000000000.0 (cos 0.0° + i sin 0.0°)"_qs
            << u"1000000000000000.00\n極形式: 1000000000000000.0 (cos 0.0° + i sin 0.0°)"_qs;
    }
    void resultOffersThePolarForm()
    {
        QFETCH(QStringList, operands);
        QFETCH(QString, polarForm);
        QFETCH(QString, realToolTip);
        enterOperands(operands[0], operands[1], operands[2], operands[3]);
        pressEquals();
        QCOMPARE(box().RealResult->toolTip(), realToolTip);
        QCOMPARE(box().ImResult->toolTip(), polarForm);
        QCOMPARE(box().RealResult->accessibleDescription(), u"結果の実部。"_qs + polarForm);
        QCOMPARE(box().ImResult->accessibleDescription(), u"結果の虚部。"_qs + polarForm);
    }

    // A box without the focus shows its value from the first character:
    // smaller where it does not fit, cut and marked only beyond the legible
    // size. Whatever the caret scrolled to while it was edited.
    void boxesAtRestShowTheirFirstCharacter_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("atLayoutFont");
        QTest::addColumn<bool>("cut");
        QTest::newRow("0 as it is") << "z の実部" << "0" << true << false;
        QTest::newRow("-1.00 shrinks, its whole minus sign shown") << "w の実部" << "-1.00" << false << false;
        QTest::newRow("12345.678 is cut after its leading digits") << "z の実部" << "12345.678" << false << true;
        QTest::newRow("-123456789012.25 is cut and marked") << "w の虚部" << "-123456789012.25" << false << true;
    }
    void boxesAtRestShowTheirFirstCharacter()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(bool, atLayoutFont);
        QFETCH(bool, cut);
        QVERIFY(activate(box()));
        auto* target = byAccessibleName<ValueBox>(&box(), boxName);
        QVERIFY(target);
        const QRect place = target->geometry();
        target->setFocus(Qt::TabFocusReason);
        typeInto(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
        const QString fault = valueBoxFault(*target, text, cut);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(target->shownFit().cut, cut);
        QCOMPARE(target->shownFit().points == target->font().pointSizeF(), atLayoutFont);
        QCOMPARE(target->geometry(), place);
        QCOMPARE(target->accessibleName(), boxName);
    }

    // A click on a box drawn at rest edits the character drawn under the
    // pointer: the caret goes to the nearer edge of that character as the
    // resting view draws it, not where the editing view would have it.
    void pressOnRestingBoxPlacesCaretThere_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("character"); // pressed on, -1: the box's left edge
        QTest::addColumn<bool>("rightHalf");
        QTest::addColumn<QString>("afterTyping7");
        QTest::newRow("-123.456, left half of the 2") << "-123.456" << 2 << false << "-1723.456";
        QTest::newRow("-123.456, right half of the 2") << "-123.456" << 2 << true << "-1273.456";
        QTest::newRow("-123.456, the box's left edge") << "-123.456" << -1 << false << "7-123.456";
        QTest::newRow("-123.456, left half of the 4") << "-123.456" << 5 << false << "-123.7456";
        QTest::newRow("-12345.678 (cut), right half of the 2") << "-12345.678" << 2 << true << "-127345.678";
        QTest::newRow("-12345.678 (cut), left half of the 5") << "-12345.678" << 5 << false << "-123475.678";
        QTest::newRow("-3.25, right half of the 3") << "-3.25" << 1 << true << "-37.25";
    }
    void pressOnRestingBoxPlacesCaretThere()
    {
        QFETCH(QString, text);
        QFETCH(int, character);
        QFETCH(bool, rightHalf);
        QFETCH(QString, afterTyping7);
        QVERIFY(activate(box()));
        ValueBox* target = box().RealBox[0];
        target->setFocus(Qt::TabFocusReason);
        typeInto(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
        target->repaint();
        QVERIFY(!target->hasFocus());
        qreal x = 1;
        if (character >= 0) {
            const qreal left = target->shownCursorX(character);
            const qreal right = target->shownCursorX(character + 1);
            x = rightHalf ? right - (right - left) / 4 : left + (right - left) / 4;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(qRound(x), target->height() / 2));
        QVERIFY(target->hasFocus());
        QTest::keyClick(target, Qt::Key_7);
        QCOMPARE(target->text(), afterTyping7);
    }

    // A drag from the resting view selects what it was drawn over; a double
    // click selects the word drawn under it, as a line edit does.
    void dragAndDoubleClickOnRestingBox()
    {
        QVERIFY(activate(box()));
        ValueBox* target = box().RealBox[0];
        auto restAt = [&](const QString& text) {
            target->setFocus(Qt::TabFocusReason);
            typeInto(target, text);
            QTest::keyClick(target, Qt::Key_Tab);
            target->repaint();
        };
        auto middleOf = [&](int character) {
            return QPoint(qRound((target->shownCursorX(character) + target->shownCursorX(character + 1)) / 2),
                          target->height() / 2);
        };
        restAt(u"-12345.678"_qs);
        QTest::mousePress(target, Qt::LeftButton, {}, middleOf(1) - QPoint(1, 0));
        QMouseEvent move(QEvent::MouseMove, middleOf(4) + QPoint(1, 0), target->mapToGlobal(middleOf(4)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        QTest::mouseRelease(target, Qt::LeftButton, {}, middleOf(4) + QPoint(1, 0));
        QCOMPARE(target->selectedText(), u"1234"_qs);
        QTest::keyClick(target, Qt::Key_9);
        QCOMPARE(target->text(), u"-95.678"_qs);

        restAt(u"-12345.678 + 1"_qs);
        QTest::mouseDClick(target, Qt::LeftButton, {}, middleOf(3));
        QCOMPARE(target->selectedText(), u"12345"_qs);
    }

    // A right-to-left text is drawn from its start, at the right, and a
    // press there puts the caret at its start.
    void rightToLeftTextRestsFromItsStart()
    {
        QVERIFY(activate(box()));
        ValueBox* target = box().RealBox[0];
        const QString hebrew = u"אבגדהוזחטי"_qs.repeated(6);
        target->setText(hebrew);
        target->setCursorPosition(int(hebrew.size()));
        QTest::keyClick(target, Qt::Key_Tab);
        target->repaint();
        QVERIFY(target->shownFit().cut);
        QVERIFY(target->shownCursorX(0) > target->width() - 8);
        QVERIFY(target->shownCursorX(1) < target->shownCursorX(0));
        const InkColumns ink = inkColumns(*target, target->palette().color(QPalette::Text));
        QVERIFY2(ink.last >= target->width() - 8, qPrintable(QString::number(ink.last)));
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 5, target->height() / 2));
        QCOMPARE(target->cursorPosition(), 0);
    }

    // However long the value, its tooltip lies within the screen: the value
    // whole while it fits, otherwise its beginning and end around the count
    // of the characters left out. Fitted only when the tooltip is asked for.
    void toolTipStaysOnTheScreen_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("whole");
        QTest::newRow("40 digits") << 40 << true;
        QTest::newRow("704 digits, eleven lines") << 704 << true;
        QTest::newRow("705 digits") << 705 << false;
        QTest::newRow("5,000 digits") << 5000 << false;
        QTest::newRow("32,767 digits") << 32767 << false;
    }
    void toolTipStaysOnTheScreen()
    {
        QFETCH(int, digits);
        QFETCH(bool, whole);
        QVERIFY(activate(box()));
        ValueBox* target = box().ImBox[1];
        QString value;
        for (int i = 0; i < digits; ++i)
            value += QChar(u'0' + (i * 7 + i / 10) % 10);
        target->setText(value);
        QVERIFY(target->toolTip().isEmpty() || target->toolTip() != value); // not fitted on the change
        const QPoint centre = target->rect().center();
        QHelpEvent ask(QEvent::ToolTip, centre, target->mapToGlobal(centre));
        QCoreApplication::sendEvent(target, &ask);
        QCOMPARE(target->toolTip().remove(u'\n') == value, whole);
        QWidget* tip = nullptr;
        QTRY_VERIFY((tip = shownToolTip()) != nullptr);
        const QRect screen = target->screen()->availableGeometry();
        QVERIFY2(screen.contains(tip->frameGeometry()),
                 qPrintable(QStringLiteral("tooltip %1×%2 at %3,%4")
                                .arg(tip->width()).arg(tip->height()).arg(tip->x()).arg(tip->y())));
        QToolTip::hideText();
        target->setText(u"0"_qs);
    }

    // One picture for a box, at rest and while edited: however the focus
    // comes (a click, a Tab, a program's write into the focused box, typing
    // the value afresh), every glyph keeps its size and place.
    void focusMovesNoGlyph_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("way");
        const QString texts[] = {u"0"_qs, u"12345"_qs, u"-23.45"_qs, u"0.125"_qs, u"-12345.678"_qs,
                                 u"1234567890"_qs.repeated(4)};
        for (const QString& text : texts)
            for (const char* way : {"click", "Tab", "program's write", "typed"})
                // Typed to its end, a value cut even at the smallest size
                // scrolls as the caret goes.
                if (text.size() < 10 || way != std::string_view("typed"))
                    QTest::addRow("%d characters, %s", int(text.size()), way) << text << QString::fromLatin1(way);
    }
    void focusMovesNoGlyph()
    {
        QFETCH(QString, text);
        QFETCH(QString, way);
        QVERIFY(activate(box()));
        ValueBox* target = box().RealBox[0];
        const SteadyCaret steady;
        const GlyphsOnly glyphsOnly(*target);
        box().ImBox[1]->setFocus();
        target->setText(text);
        const QImage atRest = target->grab().toImage();
        const TextFit fit = target->shownFit();
        const qreal start = target->shownCursorX(0);
        if (way == u"click") {
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        } else if (way == u"Tab") {
            box().CalcButton->setFocus();
            QTest::keyClick(box().CalcButton, Qt::Key_Tab);
        } else {
            target->setFocus();
            target->setText(u"0"_qs);
            if (way == u"typed")
                typeInto(target, text);
            else
                target->setValue(text);
        }
        QVERIFY(target->hasFocus());
        QCOMPARE(target->text(), text);
        if (way == u"Tab")
            QCOMPARE(target->selectedText(), text); // as a line edit selects on a Tab
        QCOMPARE(target->shownFit().points, fit.points);
        QCOMPARE(target->shownFit().cut, fit.cut);
        QCOMPARE(target->shownCursorX(0), start);
        const QString fault = glyphFault(*target, atRest, target->grab().toImage());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A value cut even at the smallest size scrolls while it is edited, only
    // as far as the caret needs, and never under a press: the character
    // clicked or the selection dragged stays where it was drawn.
    void longValueScrollsOnlyForTheCaret_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("End") << QList<int>{Qt::Key_End};
        QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home};
        QTest::newRow("typing at the end") << QList<int>{Qt::Key_End, Qt::Key_5, Qt::Key_6, Qt::Key_7};
        QList<int> back(13, Qt::Key_Left);
        back[0] = Qt::Key_End;
        QTest::newRow("End, then back 12 characters") << back;
        QTest::newRow("typing from the click") << QList<int>{Qt::Key_8, Qt::Key_8, Qt::Key_8, Qt::Key_8, Qt::Key_8,
                                                            Qt::Key_8, Qt::Key_8, Qt::Key_8, Qt::Key_8, Qt::Key_8};
    }
    void longValueScrollsOnlyForTheCaret()
    {
        QFETCH(QList<int>, keys);
        QVERIFY(activate(box()));
        ValueBox* target = box().RealBox[0];
        const SteadyCaret steady;
        box().ImBox[1]->setFocus();
        target->setText(u"1234567890"_qs.repeated(4));
        QVERIFY(target->shownFit().cut);
        const QRectF area = target->rect().adjusted(3, 0, -3, 0);
        // A drag over "234" selects it where it is drawn, and it stays there.
        const qreal drawnAt[2] = {target->shownCursorX(1), target->shownCursorX(4)};
        const int y = target->height() / 2;
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(qRound(drawnAt[0] + 1), y));
        QMouseEvent drag(QEvent::MouseMove, QPointF(drawnAt[1] - 1, y), target->mapToGlobal(QPointF(drawnAt[1] - 1, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drag);
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(qRound(drawnAt[1] - 1), y));
        target->repaint();
        QCOMPARE(target->selectedText(), u"234"_qs);
        QCOMPARE(target->shownCursorX(1), drawnAt[0]);
        QCOMPARE(target->shownCursorX(4), drawnAt[1]);
        for (int key : keys) {
            QTest::keyClick(target, Qt::Key(key));
            target->repaint();
            const QString fault = caretFault(*target, area);
            QVERIFY2(fault.isEmpty(), qPrintable(QKeySequence(key).toString() + u": "_qs + fault));
        }
    }

    // Ctrl+W does what the close box does: hides the window, ends nothing.
    void ctrlWHidesTheWindow_data() { addWindowRows(); }
    void ctrlWHidesTheWindow()
    {
        QFETCH(bool, polar);
        QWidget& window = polar ? static_cast<QWidget&>(m_windows->polarWindow) : static_cast<QWidget&>(box());
        QVERIFY(activate(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(window.isHidden());
        QVERIFY(m_windows->mainWindow.isVisible());
        QVERIFY(activate(window));
    }

    void closingHidesAndNeverQuits()
    {
        // The application's own event loop: only there does closing the last
        // window end the program.
        QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
        m_windows->mainWindow.hide();
        QTimer::singleShot(0, qApp, [this] {
            box().close();
            m_windows->polarWindow.close();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        QCoreApplication::exec();
        QVERIFY(box().isHidden());
        QVERIFY(m_windows->polarWindow.isHidden());
        QCOMPARE(lastClosed.count(), 0);

        m_windows->mainWindow.show();
        m_windows->polarWindow.show();
        QVERIFY(activate(box()));
    }

    void showingAnInputWindowShowsTheMainWindow_data() { addWindowRows(); }
    void showingAnInputWindowShowsTheMainWindow()
    {
        QFETCH(bool, polar);
        MainWindow main;
        QVERIFY(main.isHidden());
        if (polar)
            main.polarWindow().show();
        else
            main.cartesianWindow().show();
        QVERIFY(main.isVisible());
    }
};

QTEST_MAIN(TestCartesianWindow)
#include "tst_cartesian_window.moc"
