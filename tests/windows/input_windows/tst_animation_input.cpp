// The user's input while an animation plays: the first input that acts (a
// key, a click on a control, a wheel turn over the speed slider or a box,
// the close box) ends the animation at once with exactly the picture its last frame
// leaves, and then that input, and all that follows, is handled in order.
// Animations here play paced, from the event loop, as in the program.

#include "plane/field_view.h"
#include "tests/support/windows_fixture.h"
#include "widgets/result_announcer.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

class TestAnimationInput : public WindowsFixture
{
    Q_OBJECT

private:
    void resetWindows() override
    {
        WindowsFixture::resetWindows();
        main().AnimateCheck->setChecked(true);
        main().SpeedSlider->setValue(10); // 90 frames, 1.5 s
    }

    void enter(int operater)
    {
        typeInto(cartesian().RealBox[0], u"1"_qs);
        typeInto(cartesian().ImBox[0], u"2"_qs);
        typeInto(cartesian().RealBox[1], u"3"_qs);
        typeInto(cartesian().ImBox[1], u"4"_qs);
        QTest::mouseClick(cartesian().Operater[std::size_t(operater)], Qt::LeftButton);
    }

    // The picture an uninterrupted "=" leaves: every frame, then the result.
    QImage finalPicture()
    {
        main().setFramePacing(false);
        cartesian().CalcButton->click();
        main().setFramePacing(true);
        return main().surface().image();
    }

    // "=" with the frames paced; true once the animation plays.
    bool startAnimation()
    {
        QTest::mouseClick(cartesian().CalcButton, Qt::LeftButton);
        return main().animationPlaying();
    }

    QString results() { return cartesian().RealResult->text() + u' ' + cartesian().ImResult->text(); }

    QWidget* target(const QString& name)
    {
        if (name == u"Cartesian")
            return &cartesian();
        if (name == u"RealBox1")
            return cartesian().RealBox[1];
        if (name == u"RealResult")
            return cartesian().RealResult;
        if (name == u"menu bar")
            return main().menuBar();
        auto* found = main().findChild<QWidget*>(name);
        if (!found)
            qFatal("no widget %s", qPrintable(name));
        return found;
    }

    // A spot of the widget where none of its children lies, nearest its
    // bottom-right corner.
    static QPoint bareSpot(QWidget* widget)
    {
        for (int y = widget->height() - 3; y > 0; --y)
            for (int x = widget->width() - 3; x > 0; --x)
                if (!widget->childAt(x, y))
                    return {x, y};
        return {};
    }

    void press(QString input)
    {
        const bool right = input.startsWith(u"right ");
        QWidget* widget = target(input.mid(input.indexOf(u"press ") + 6));
        QPoint where = widget->rect().center();
        if (widget == main().menuBar())
            where = main().menuBar()->actionGeometry(main().FileMenu->menuAction()).center();
        else if (!widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            where = bareSpot(widget);
        QVERIFY(!widget->childAt(where) || widget == main().menuBar());
        const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
        QTest::mousePress(widget, button, {}, where);
        QTest::mouseRelease(widget, button, {}, where);
    }

    void pressKey(const QString& name)
    {
        QWidget* focused = cartesian().RealBox[0];
        if (name == u"F5")
            QTest::keyClick(focused, Qt::Key_F5);
        else if (name == u"Ctrl+Shift+C")
            QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        else
            pressAlone(focused, name == u"Shift" ? Qt::Key_Shift
                                : name == u"Ctrl"  ? Qt::Key_Control
                                : name == u"AltGr" ? Qt::Key_AltGr
                                                   : Qt::Key_CapsLock);
    }

    // A key pressed and released alone, as the window system delivers it:
    // first the question whether a control claims it, then press, release.
    // (QTest cannot type every modifier.)
    static void pressAlone(QWidget* focused, Qt::Key key)
    {
        for (const QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier);
            QSpontaneKeyEvent::setSpontaneous(&event);
            QApplication::sendEvent(focused, &event);
        }
    }

    // A key event as the window system delivers it at `time` (ms): a press
    // first asks whether a control claims it before any shortcut, and goes
    // on as a press unless a shortcut takes it.
    static void sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool repeat,
                        ulong time)
    {
        const QString text = type == QEvent::KeyPress ? QString(u'\r') : QString();
        if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(target, time, key, modifiers, text, repeat))
            return;
        QKeyEvent event(type, key, modifiers, text, repeat);
        event.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(target, &event);
    }

    // A repeat of a held key while Qt's accessibility bridge listens: the
    // window system's press first asks whether a control claims it; the
    // bridge takes the release and, unless a shortcut took the press, the
    // press, and sends copies of both to the window a moment later, not
    // spontaneous and without their times.
    static void sendCopiedRepeat(QWidget* target, int key, Qt::KeyboardModifiers modifiers, ulong time)
    {
        const QString text(u'\r');
        const bool shortcut = qt_sendShortcutOverrideEvent(target, time, key, modifiers, text, false);
        QWindow* window = target->window()->windowHandle();
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), false);
        QApplication::sendEvent(window, &release);
        if (shortcut)
            return;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text, false);
        QApplication::sendEvent(window, &press);
    }

    static void turnWheel(QWidget* widget)
    {
        const QPoint centre = widget->rect().center();
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::sendEvent(widget, &wheel);
    }

    static void closeMenus()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    bool pointersDefault()
    {
        return hasDefaultPointer(main()) && hasDefaultPointer(cartesian()) && hasDefaultPointer(polar());
    }

private slots:
    // The example of a user who goes on typing: nothing is lost, in order.
    void typingDuringAnAnimationIsKept()
    {
        QVERIFY(activate(cartesian()));
        QLineEdit* box = cartesian().RealBox[0];
        typeInto(box, u"4"_qs);
        main().setFramePacing(true);
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(main().animationPlaying());
        QVERIFY(!hasDefaultPointer(cartesian()));

        QTest::keyClicks(box, u"12345"_qs);
        QVERIFY(!main().animationPlaying());
        QVERIFY(pointersDefault());
        QCOMPARE(box->text(), u"412345"_qs);
        QCOMPARE(results(), u"4.00 0.00"_qs);
        QTest::keyClicks(box, u"678"_qs);
        QCOMPARE(box->text(), u"412345678"_qs);
    }

    // Input that acts ends the animation with the final picture, before it
    // is handled; a touch that acts on nothing (a modifier alone, a click to
    // bring a window to the front) is delivered and leaves the animation
    // playing. A wheel turn over the plane zooms, so it ends the animation
    // too, and changes the picture (tst_plane_control).
    void onlyInputThatActsEndsIt_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("ends");
        QTest::newRow("-, a key that does nothing here") << 1 << "key F5" << true;
        QTest::newRow("*, Ctrl+Shift+C") << 2 << "key Ctrl+Shift+C" << true;
        QTest::newRow("+, a press on a push button") << 0 << "press Command3" << true;
        QTest::newRow("/, a press on a text box") << 3 << "press RealBox1" << true;
        QTest::newRow("+, a press on the menu bar") << 0 << "press menu bar" << true;
        QTest::newRow("*, a wheel turn over the speed slider") << 2 << "wheel SpeedSlider" << true;
        QTest::newRow("/, a wheel turn over a text box") << 3 << "wheel RealBox1" << true;

        QTest::newRow("+, Shift alone") << 0 << "key Shift" << false;
        QTest::newRow("*, Ctrl alone") << 2 << "key Ctrl" << false;
        QTest::newRow("-, AltGr alone") << 1 << "key AltGr" << false;
        QTest::newRow("/, Caps Lock") << 3 << "key Caps Lock" << false;
        QTest::newRow("+, a click on the plane") << 0 << "press Field" << false;
        QTest::newRow("-, a click on the plane") << 1 << "press Field" << false;
        QTest::newRow("*, a click on the plane") << 2 << "press Field" << false;
        QTest::newRow("/, a click on the plane") << 3 << "press Field" << false;
        QTest::newRow("*, a right click on the plane") << 2 << "right press Field" << false;
        QTest::newRow("+, a click on the main window's empty area") << 0 << "press ClientArea" << false;
        QTest::newRow("+, a click on a frame's background") << 0 << "press Frame2" << false;
        QTest::newRow("-, a click on a caption") << 1 << "press Label1" << false;
        QTest::newRow("+, a press on a value label, which selects") << 0 << "press RealResult" << true;
        QTest::newRow("*, a click on the Cartesian window's background") << 2 << "press Cartesian" << false;
    }
    void onlyInputThatActsEndsIt()
    {
        QFETCH(int, operater);
        QFETCH(QString, input);
        QFETCH(bool, ends);
        enter(operater);
        const QImage expected = finalPicture();
        const QString expectedResults = results();
        QVERIFY(startAnimation());

        if (input.startsWith(u"key "))
            pressKey(input.mid(4));
        else if (input.startsWith(u"wheel "))
            turnWheel(target(input.mid(6)));
        else
            press(input);
        QCOMPARE(main().animationPlaying(), !ends);
        QCOMPARE(hasDefaultPointer(cartesian()), ends);
        closeMenus();
        main().finishAnimation();
        QCOMPARE(main().surface().image(), expected);
        QCOMPARE(results(), expectedResults);
        QVERIFY(pointersDefault());
    }

    // A held Return or Enter is one press of "=", wherever the focus is: its
    // repeats neither press "=" again (which would start the animation over
    // and announce the result again) nor end the animation the first press
    // started. A window system repeats a key as a release and a press at the
    // same time, which Qt marks as repeats or (as under X, mostly) not; or
    // as presses alone, each at its later time. Once a screen reader
    // listens, Qt's accessibility bridge takes the presses and releases and
    // sends copies without their times ("copied pairs"); where the program
    // sees the times before the bridge takes the events, the copy of each
    // release may come only once the next release is in ("pairs, late
    // copies").
    void aHeldKeyPressesOnce_data()
    {
        QTest::addColumn<QString>("focus"); // the control's accessible name
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("repeats"); // how the window system and the bridge deliver them
        for (const char* repeats : {"marked pairs", "pairs", "presses", "copied pairs", "pairs, late copies"}) {
            QTest::addRow("Return in z's real part, %s", repeats) << "z の実部" << int(Qt::Key_Return) << repeats;
            QTest::addRow("keypad Enter in w's imaginary part, %s", repeats)
                << "w の虚部" << int(Qt::Key_Enter) << repeats;
            QTest::addRow("Return on the = button, %s", repeats) << "計算" << int(Qt::Key_Return) << repeats;
            QTest::addRow("keypad Enter on the = button, %s", repeats) << "計算" << int(Qt::Key_Enter) << repeats;
            QTest::addRow("Return on an operator button, %s", repeats) << "乗算" << int(Qt::Key_Return) << repeats;
        }
    }
    void aHeldKeyPressesOnce()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, repeats);
        enter(2);
        const QImage expected = finalPicture();
        QVERIFY(activate(cartesian())); // a window's keys go to the active window
        QWidget* target = byAccessibleName<QWidget>(&cartesian(), focus);
        QVERIFY(target);
        target->setFocus();
        QSignalSpy announced(cartesian().findChild<ResultAnnouncer*>(), &ResultAnnouncer::announced);
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;

        // The first press at 1 s, the repeats from 1.5 s every 40 ms.
        sendKey(target, QEvent::KeyPress, key, modifiers, false, 1000);
        QVERIFY(main().animationPlaying());
        const int framesShown = main().surface().refreshCount();
        const bool marked = repeats == u"marked pairs";
        for (ulong time = 1500; time < 1700; time += 40) {
            if (repeats == u"copied pairs") {
                sendCopiedRepeat(target, key, modifiers, time);
                continue;
            }
            if (repeats != u"presses")
                sendKey(target, QEvent::KeyRelease, key, modifiers, marked, time);
            if (repeats == u"pairs, late copies") {
                QKeyEvent copy(QEvent::KeyRelease, key, modifiers, QString(), false);
                QApplication::sendEvent(target->window()->windowHandle(), &copy);
            }
            sendKey(target, QEvent::KeyPress, key, modifiers, marked, time);
        }
        sendKey(target, QEvent::KeyRelease, key, modifiers, false, 1750);

        QVERIFY(main().animationPlaying());
        QCOMPARE(announced.count(), 1);
        QCOMPARE(main().surface().refreshCount(), framesShown); // started over, it would show its first frame
        main().finishAnimation();
        QCOMPARE(main().surface().image(), expected);
        QVERIFY(pointersDefault());

        // Let go, the key presses again.
        sendKey(target, QEvent::KeyPress, key, modifiers, false, 3000);
        sendKey(target, QEvent::KeyRelease, key, modifiers, false, 3100);
        QCOMPARE(announced.count(), 2);
        main().finishAnimation();
    }

    // While it plays, the pointer says the program is busy but takes input:
    // the arrow with a wait sign, not the hourglass, on the main and the
    // Cartesian window and on the polar one.
    void theBusyPointerIsTheArrowWithAWaitSign()
    {
        enter(2);
        main().setFramePacing(true);
        QVERIFY(startAnimation());
        for (const QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian()),
                                      static_cast<QWidget*>(&polar())})
            QCOMPARE(window->cursor().shape(), Qt::BusyCursor);
        QTRY_VERIFY_WITH_TIMEOUT(!main().animationPlaying(), 10'000);
        QVERIFY(pointersDefault());
    }

    void pointerMovementAndPaintingKeepItPlaying()
    {
        enter(2);
        const QImage expected = finalPicture();
        QVERIFY(startAnimation());
        QTest::mouseMove(main().Field, main().Field->rect().center());
        QTest::mouseMove(cartesian().RealBox[0]);
        for (QWidget* window : {static_cast<QWidget*>(&main()), static_cast<QWidget*>(&cartesian())})
            window->repaint();
        QVERIFY(main().animationPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!main().animationPlaying(), 10'000);
        QCOMPARE(main().surface().image(), expected);
        QVERIFY(pointersDefault());
    }

    // Each press of "=" ends the animation before it and starts its own.
    void everyEqualsStartsItsOwnAnimation()
    {
        enter(3);
        const QImage expected = finalPicture();
        const int framesBefore = main().surface().refreshCount();
        for (int press = 0; press < 3; ++press) {
            QVERIFY(startAnimation());
            QVERIFY(!hasDefaultPointer(cartesian()));
        }
        // Each showed its first frame at once.
        QVERIFY(main().surface().refreshCount() - framesBefore >= 3);
        main().finishAnimation();
        QCOMPARE(main().surface().image(), expected);
        QVERIFY(pointersDefault());
    }

    // The close box of the polar window, pressed while the Cartesian
    // window's animation plays: the animation ends, then the window closes.
    void closeBoxEndsItThenCloses()
    {
        enter(0);
        const QImage expected = finalPicture();
        QVERIFY(startAnimation());
        QWindow* polarWindow = polar().windowHandle();
        QVERIFY(polarWindow);
        QCloseEvent closeBox;
        QSpontaneKeyEvent::setSpontaneous(&closeBox);
        QApplication::sendEvent(polarWindow, &closeBox);
        QVERIFY(!main().animationPlaying());
        QVERIFY(polar().isHidden());
        QCOMPARE(main().surface().image(), expected);
        polar().show();
    }
};

QTEST_MAIN(TestAnimationInput)
#include "tst_animation_input.moc"
