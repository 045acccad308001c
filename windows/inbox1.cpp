/*
 * Builds the Cartesian input window over Form1. Editing a box or clicking an operator redraws both
 * operands at once through DrawParameters, with the boxes read leniently. "=" reads the four boxes
 * strictly, draws them and computes with CalcIt for the checked operator. It stops with a message
 * when isNearZeroDivisor holds for w. Otherwise it writes the result labels, then animates and
 * draws the result inside an InputGuard. SetBusy brackets all of "=", and each early return resets
 * it first.
 */
#include "windows/inbox1.h"

#include "core/complex_ops.h"
#include "core/number_text.h"
#include "plane/animations.h"
#include "plane/plane.h"
#include "windows/fonts.h"
#include "windows/form1.h"
#include "windows/inbox2.h"
#include "windows/input_guard.h"
#include "windows/input_messages.h"
#include "windows/input_window_kit.h"
#include "windows/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Text colours for z's boxes, w's boxes and the result labels.
const QColor kZTextColor(0, 0, 255);
const QColor kWTextColor(0, 192, 0);
const QColor kResultTextColor(255, 0, 0);

} // namespace

InBox1::InBox1(Form1& main, QWidget* parent) : QWidget(parent), m_main(main)
{
    setUpInputWindow(*this, m_main, QStringLiteral("直交形式"), 1080, 6315, 2460, 2595,
                     QStringLiteral(":/icons/inbox1.png"));

    const QFont unitFont = controlFont(kPGothic, 11.25);
    const QFont plusFont = font();

    RealBox[0] = makeTextBox(this, "RealBox0", 120, 120, 500, 315, QStringLiteral("0"), QStringLiteral("z の実部"));
    setTextColor(RealBox[0], kZTextColor);
    Plus[0] = makeAutoSizeLabel(this, "Plus0", 720, 240, QStringLiteral("+"), plusFont);
    ImBox[0] = makeTextBox(this, "ImBox0", 900, 120, 500, 315, QStringLiteral("0"), QStringLiteral("z の虚部"));
    setTextColor(ImBox[0], kZTextColor);
    ImUnit[0] = makeAutoSizeLabel(this, "ImUnit0", 1500, 180, QStringLiteral("i"), unitFont);

    // makeOperatorGroup fills Operater. A button's index is the OperatorCode that CalcButton_Click
    // passes to CalcIt, and code 3 is the one checked for division.
    Frame1 = makeOperatorGroup(this, 2235, {180, 660, 1140, 1620}, Operater);

    RealBox[1] = makeTextBox(this, "RealBox1", 120, 1260, 500, 315, QStringLiteral("0"), QStringLiteral("w の実部"));
    setTextColor(RealBox[1], kWTextColor);
    Plus[1] = makeAutoSizeLabel(this, "Plus1", 720, 1380, QStringLiteral("+"), plusFont);
    ImBox[1] = makeTextBox(this, "ImBox1", 900, 1260, 500, 315, QStringLiteral("0"), QStringLiteral("w の虚部"));
    setTextColor(ImBox[1], kWTextColor);
    ImUnit[1] = makeAutoSizeLabel(this, "ImUnit1", 1500, 1320, QStringLiteral("i"), unitFont);

    CalcButton = makeCalcButton(this, 180, 1740, 1455, 315);

    RealResult = makeValueLabel(this, "RealResult", 120, 2220, 705, 255, QStringLiteral("0"),
                                QStringLiteral("結果の実部"));
    Plus[2] = makeAutoSizeLabel(this, "Plus2", 900, 2280, QStringLiteral("+"), plusFont);
    ImResult = makeValueLabel(this, "ImResult", 1080, 2220, 705, 255, QStringLiteral("0"),
                              QStringLiteral("結果の虚部"));
    for (QLabel* result : {RealResult, ImResult}) {
        // Set after makeValueLabel, so the result labels end with this 9.75 pt bold face.
        result->setFont(controlFont(kPGothic, 9.75, true));
        setTextColor(result, kResultTextColor);
    }
    ImUnit[2] = makeAutoSizeLabel(this, "ImUnit2", 1920, 2220, QStringLiteral("i"),
                                  controlFont(kTimes, 12, true, true));

    // Tab runs through z's real and imaginary boxes, the four operators in order, w's two boxes,
    // then "=".
    setTabOrder(RealBox[0], ImBox[0]);
    setTabOrder(ImBox[0], Operater[0]);
    for (std::size_t k = 1; k < Operater.size(); ++k)
        setTabOrder(Operater[k - 1], Operater[k]);
    setTabOrder(Operater[3], RealBox[1]);
    setTabOrder(RealBox[1], ImBox[1]);
    setTabOrder(ImBox[1], CalcButton);
    RealBox[0]->setFocus(); // the caret starts here when the window first opens

    // Connected last: setting the start texts above must not draw.
    for (QLineEdit* box : {RealBox[0], ImBox[0], RealBox[1], ImBox[1]})
        connect(box, &QLineEdit::textChanged, this, &InBox1::redrawOperands);
    for (QRadioButton* button : Operater)
        connect(button, &QRadioButton::clicked, this, &InBox1::redrawOperands);
    connect(CalcButton, &QPushButton::clicked, this, &InBox1::CalcButton_Click);
    pressOnReturn(*this, *CalcButton);
}

void InBox1::SetBusy(int flag)
{
    for (QWidget* window : {static_cast<QWidget*>(&m_main), static_cast<QWidget*>(this),
                            static_cast<QWidget*>(m_polar)}) {
        if (!window)
            continue;
        if (flag != 0)
            window->setCursor(Qt::WaitCursor);
        else
            window->unsetCursor(); // back to the default pointer, not a fixed arrow
    }
}

void InBox1::redrawOperands()
{
    const double r1 = ValueOf(RealBox[0]->text());
    const double r2 = ValueOf(RealBox[1]->text());
    const double i1 = ValueOf(ImBox[0]->text());
    const double i2 = ValueOf(ImBox[1]->text());
    m_main.DrawParameters(r1, i1, r2, i2);
}

void InBox1::CalcButton_Click()
{
    SetBusy(1);

    // Strict reading, in the order r1, r2, i1, i2. A text that is not a
    // number stops here, before anything is drawn or computed: the result
    // labels and the plane stay as they were.
    const std::array<QLineEdit*, 4> readOrder{RealBox[0], RealBox[1], ImBox[0], ImBox[1]};
    std::array<double, 4> values{};
    for (std::size_t n = 0; n < readOrder.size(); ++n) {
        QLineEdit* box = readOrder[n];
        const std::optional<double> value = StrictValueOf(box->text());
        // The first unreadable box in read order stops the click. Its text is quoted back, and it
        // gets the focus with all of it selected, so typing replaces it.
        if (!value) {
            SetBusy(0);
            showUnreadableNumberMessage(this, box->text());
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return;
        }
        values[n] = *value;
    }
    const double r1 = values[0];
    const double r2 = values[1];
    const double i1 = values[2];
    const double i2 = values[3];

    // The operands are drawn from the strict values before computing, so they show even when the
    // division is then refused.
    m_main.DrawParameters(r1, i1, r2, i2);

    double r3 = 0;
    double i3 = 0;
    OperatorCode operater = 0;
    // Every checked button runs CalcIt. If none is checked, r3, i3 and operater all stay 0.
    for (OperatorCode k = 0; k < OperatorCode(Operater.size()); ++k) {
        if (Operater[std::size_t(k)]->isChecked()) {
            CalcIt(r1, i1, r2, i2, r3, i3, k);
            operater = k;
        }
    }

    // Tested after CalcIt has run, on w's parts. The quotient is dropped, and the result labels
    // keep their previous values.
    if (operater == 3 && isNearZeroDivisor(r2, i2)) {
        showDivisionMessage(this);
        SetBusy(0);
        return;
    }

    // The labels change before the animation starts, so they already show the result while it
    // plays.
    setValueText(RealResult, FormatFixed(r3, u"##0.00"));
    setValueText(ImResult, FormatFixed(i3, u"##0.00"));
    {
        // The guard spans only the animation and the final draw. It is released before the pointer
        // is reset.
        InputGuard guard;
        AnimateResult(m_main.plane(), m_main.currentStepCount(), r1, i1, r2, i2, r3, i3, operater);
        // Drawn after the last animation frame, so the plane ends on the full result picture.
        m_main.DrawResult(r1, i1, r2, i2, r3, i3, operater);
    }
    SetBusy(0);
}
