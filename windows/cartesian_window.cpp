// The Cartesian window's controls, live redraw, busy pointer and "=".

#include "windows/cartesian_window.h"

#include "core/number_text.h"
#include "core/point_text.h"
#include "core/result_text.h"
#include "desktop/fonts.h"
#include "plane/layout_colors.h"
#include "widgets/value_box.h"
#include "widgets/value_label.h"
#include "windows/input_messages.h"
#include "windows/input_window_kit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// Point size of the "i" after each operand's imaginary box. It is a qreal, so controlFont gets
// 11.25 as it stands.
constexpr qreal kUnitFontPoints = 11.25;
constexpr qreal kResultUnitFontPoints = 12;

} // namespace

CartesianWindow::CartesianWindow(QWidget& mainWindow, PlaneHost& plane)
    : InputWindow(mainWindow, plane, QStringLiteral("直交形式"), QRect(1080, 6315, 2460, 2595),
                  QStringLiteral(":/icons/inbox1.png"))
{
    const QFont unitFont = controlFont(kPGothic, kUnitFontPoints);
    // Taken after InputWindow's constructor has run, so the three "+" signs share whatever font
    // the window has by then.
    const QFont plusFont = font();

    // The z and w rows differ only in their second coordinate (120 and 1260) and in colour.
    // readOperands reports an empty box by its accessible name.
    RealBox[0] = makeTextBox(this, "RealBox0", 120, 120, 500, 315, QStringLiteral("0"), QStringLiteral("z の実部"));
    setTextColor(RealBox[0], QColor(kZTextColor));
    Plus[0] = makeAutoSizeLabel(this, "Plus0", 720, 240, QStringLiteral("+"), plusFont);
    ImBox[0] = makeTextBox(this, "ImBox0", 900, 120, 500, 315, QStringLiteral("0"), QStringLiteral("z の虚部"));
    setTextColor(ImBox[0], QColor(kZTextColor));
    ImUnit[0] = makeAutoSizeLabel(this, "ImUnit0", 1500, 180, QStringLiteral("i"), unitFont);

    addOperatorGroup(2235, {180, 660, 1140, 1620});

    RealBox[1] = makeTextBox(this, "RealBox1", 120, 1260, 500, 315, QStringLiteral("0"), QStringLiteral("w の実部"));
    setTextColor(RealBox[1], QColor(kWTextColor));
    Plus[1] = makeAutoSizeLabel(this, "Plus1", 720, 1380, QStringLiteral("+"), plusFont);
    ImBox[1] = makeTextBox(this, "ImBox1", 900, 1260, 500, 315, QStringLiteral("0"), QStringLiteral("w の虚部"));
    setTextColor(ImBox[1], QColor(kWTextColor));
    ImUnit[1] = makeAutoSizeLabel(this, "ImUnit1", 1500, 1320, QStringLiteral("i"), unitFont);

    addCalcButton(QRect(180, 1740, 1455, 315));

    RealResult = makeResultLabel(this, "RealResult", 120, 2220, 705, QStringLiteral("結果の実部"));
    Plus[2] = makeAutoSizeLabel(this, "Plus2", 900, 2280, QStringLiteral("+"), plusFont);
    ImResult = makeResultLabel(this, "ImResult", 1080, 2220, 705, QStringLiteral("結果の虚部"));
    ImUnit[2] = makeAutoSizeLabel(this, "ImUnit2", 1920, 2220, QStringLiteral("i"),
                                  controlFont(kTimes, kResultUnitFontPoints, true, true));

    setFocusOrder({RealBox[0], ImBox[0]}, {RealBox[1], ImBox[1]});

    // Connected last: setting the start texts above must not draw.
    for (QLineEdit* box : {RealBox[0], ImBox[0], RealBox[1], ImBox[1]})
        connect(box, &QLineEdit::textChanged, this, &CartesianWindow::redrawOperands);
    connectCommands();
}

QString CartesianWindow::resultLine() const
{
    // Built from the result the window shows, not recomputed from the boxes, which may have been
    // edited since.
    return cartesianLine(shownResult().r3, shownResult().i3);
}

QString CartesianWindow::copiedLine() const
{
    return cartesianNumber(shownResult().r3, shownResult().i3);
}

std::array<QString, 2> CartesianWindow::pointTexts(double x, double y, bool snap) const
{
    // std::round takes halves away from zero: x = 2.5 and y = -2.5 snap to 3 and -3 before
    // formatting.
    if (snap)
        return {boxValueText(std::round(x)), boxValueText(std::round(y))};
    return {boxValueText(x), boxValueText(y)};
}

void CartesianWindow::SetBusy(int flag)
{
    // The order is the main window, this one, then the polar window. The polar window is skipped
    // until setPolarWindow is called, since m_polarWindow starts null.
    for (QWidget* window : {&m_mainWindow, static_cast<QWidget*>(this), m_polarWindow}) {
        if (!window)
            continue;
        // The arrow with a wait sign, not the hourglass: while an animation
        // plays the program still takes every click and key.
        if (flag != 0)
            window->setCursor(Qt::BusyCursor);
        else
            window->unsetCursor(); // back to the default pointer, not a fixed arrow
    }
}

void CartesianWindow::redrawOperands()
{
    // ValueOf, not the strict reading of "=", so the redraw follows every keystroke. The boxes are
    // read r1, r2, i1, i2 but passed as z's pair, then w's.
    const double r1 = ValueOf(RealBox[0]->text());
    const double r2 = ValueOf(RealBox[1]->text());
    const double i1 = ValueOf(ImBox[0]->text());
    const double i2 = ValueOf(ImBox[1]->text());
    drawOperands(r1, i1, r2, i2);
}

std::optional<std::array<double, 4>> CartesianWindow::readOperands()
{
    // A text that is not a number stops "=" here, before anything is drawn or
    // computed: the result labels and the plane stay as they were.
    std::array<double, 4> values{};
    // This order decides which bad box is reported. With both ImBox[0] and RealBox[1] unreadable,
    // RealBox[1] is named and focused, and one click shows at most one message.
    const std::array<QLineEdit*, 4> readOrder{RealBox[0], RealBox[1], ImBox[0], ImBox[1]};
    for (std::size_t n = 0; n < readOrder.size(); ++n) {
        QLineEdit* box = readOrder[n];
        const std::optional<double> value = StrictValueOf(box->text());
        if (!value) {
            // CalcButton_Click has set the busy pointer and returns at once on nullopt, so the
            // pointer is reset on this path.
            SetBusy(0);
            // Blanks alone count as empty and get the empty-box message. Any other rejected text
            // is quoted back in the unreadable-number message.
            if (box->text().trimmed().isEmpty())
                showEmptyBoxMessage(this, box->accessibleName());
            else
                showUnreadableNumberMessage(this, box->text());
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            return std::nullopt;
        }
        values[n] = *value;
    }
    return values;
}

void CartesianWindow::CalcButton_Click()
{
    SetBusy(1);
    const std::optional<std::array<double, 4>> operands = readOperands();
    if (!operands)
        return;
    // Unpacked in the read order r1, r2, i1, i2, then paired as z and w for drawing.
    const auto [r1, r2, i1, i2] = *operands;
    drawOperands(r1, i1, r2, i2);

    // When calculateAndShow returns true, resetting the pointer is left to its second callback.
    // When it returns false, the pointer is reset below instead.
    const bool shown = calculateAndShow(
        r1, i1, r2, i2,
        [this](const Calculation& result) {
            RealResult->setValue(cartesianPartText(result.r3));
            ImResult->setValue(cartesianPartText(result.i3));
            // Both labels carry the same polar line, so either one's tooltip or accessible
            // description gives the whole result in the other form.
            const QString polar = QStringLiteral("極形式: ") + polarLine(result.modulus, result.degrees);
            RealResult->setOtherForm(polar);
            ImResult->setOtherForm(polar);
        },
        [this] { SetBusy(0); });
    if (!shown)
        SetBusy(0);
}
