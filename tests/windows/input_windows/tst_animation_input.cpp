// The user's input while an animation plays: the first key, click, wheel
// turn or close box ends the animation at once with exactly the picture its
// last frame leaves, and then that input, and all that follows, is handled
// in order. Animations here play paced, from the event loop, as in the
// program.

#include "plane/field_view.h"
#include "tests/support/windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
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

    void firstInputLeavesTheFinalPicture_data()
    {
        QTest::addColumn<int>("operater");
        QTest::addColumn<QString>("input");
        QTest::newRow("+, a click on the plane") << 0 << "press";
        QTest::newRow("-, a click on the plane") << 1 << "press";
        QTest::newRow("*, a click on the plane") << 2 << "press";
        QTest::newRow("/, a click on the plane") << 3 << "press";
        QTest::newRow("*, a wheel turn over the plane") << 2 << "wheel";
        QTest::newRow("-, a key that does nothing here") << 1 << "key";
    }
    void firstInputLeavesTheFinalPicture()
    {
        QFETCH(int, operater);
        QFETCH(QString, input);
        enter(operater);
        const QImage expected = finalPicture();
        const QString expectedResults = results();
        QVERIFY(startAnimation());

        QWidget* plane = main().Field;
        const QPoint centre = plane->rect().center();
        if (input == u"press") {
            QTest::mousePress(plane, Qt::LeftButton, {}, centre);
            QTest::mouseRelease(plane, Qt::LeftButton, {}, centre);
        } else if (input == u"wheel") {
            QWheelEvent wheel(centre, plane->mapToGlobal(centre), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                              false);
            QSpontaneKeyEvent::setSpontaneous(&wheel);
            QApplication::sendEvent(plane, &wheel);
        } else {
            QTest::keyClick(cartesian().CalcButton, Qt::Key_F5);
        }
        QVERIFY(!main().animationPlaying());
        QCOMPARE(main().surface().image(), expected);
        QCOMPARE(results(), expectedResults);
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
