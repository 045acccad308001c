// The polar window's controls, angle folding, live redraw and "=".

#include "windows/polar_window.h"

#include "core/angles.h"
#include "core/complex_ops.h"
#include "core/number_text.h"
#include "core/point_text.h"
#include "core/result_text.h"
#include "desktop/fonts.h"
#include "widgets/gap_caption_label.h"
#include "widgets/value_box.h"
#include "widgets/value_label.h"
#include "windows/input_window_kit.h"
#include "windows/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

PolarWindow::PolarWindow(QWidget& mainWindow, PlaneHost& plane)
    : InputWindow(mainWindow, plane, QStringLiteral("極形式"), QRect(3675, 6315, 3630, 2595),
                  QStringLiteral(":/icons/inbox2.png"))
{
    // The captions are backgrounds: the runs of half-width blanks after "cos"
    // and "sin" are the gaps that the angle boxes and labels cover. Made
    // first, they lie below every control (a widget made later is stacked
    // above); a screen reader reads the controls in their gaps between their
    // pieces all the same (reading_order.h).
    const QFont captionFont = controlFont(kPGothic, kValueFontPoints);
    const QString inputCaption = QStringLiteral("( cos           °+ i sin           °)");
    const QString resultCaption = QStringLiteral("( cos             °+ i sin            °)");
    const auto makeCaption = [&](const char* name, int x, int y, int width, const QString& caption) {
        auto* label = new GapCaptionLabel(caption, this);
        label->setObjectName(QLatin1String(name));
        label->setFont(captionFont);
        label->setGeometry(twipsRect(x, y, width, 255));
        return label;
    };
    Label3[0] = makeCaption("Label30", 720, 180, 2715, inputCaption);
    Label3[1] = makeCaption("Label31", 720, 1320, 2715, inputCaption);
    Label3[2] = makeCaption("Label32", 660, 2220, 3375, resultCaption);

    rBox[0] = makeTextBox(this, "rBox0", 120, 120, 555, 315, QStringLiteral("0"), QStringLiteral("z の絶対値"));
    CosTBox[0] = makeTextBox(this, "CosTBox0", 1200, 120, 555, 315, QStringLiteral("0"),
                             QStringLiteral("z の偏角（度）"));
    SinTBox[0] = makeValueLabel(this, "SinTBox0", 2580, 180, 555, 255, QStringLiteral("0"),
                                QStringLiteral("z の偏角（度）、sin の後の繰り返し"));

    addOperatorGroup(2295, {120, 660, 1140, 1680});

    rBox[1] = makeTextBox(this, "rBox1", 120, 1260, 555, 315, QStringLiteral("0"), QStringLiteral("w の絶対値"));
    CosTBox[1] = makeTextBox(this, "CosTBox1", 1200, 1260, 555, 315, QStringLiteral("0"),
                             QStringLiteral("w の偏角（度）"));
    SinTBox[1] = makeValueLabel(this, "SinTBox1", 2580, 1320, 555, 255, QStringLiteral("0"),
                                QStringLiteral("w の偏角（度）、sin の後の繰り返し"));

    addCalcButton(QRect(180, 1740, 1635, 315));

    KyokuRsltText[0] = makeResultLabel(this, "KyokuRsltText0", 60, 2220, 555, QStringLiteral("結果の絶対値"));
    KyokuRsltText[1] = makeResultLabel(this, "KyokuRsltText1", 1110, 2220, 705, QStringLiteral("結果の偏角（度）"));
    KyokuRsltText[2] = makeResultLabel(this, "KyokuRsltText2", 2595, 2220, 705,
                                       QStringLiteral("結果の偏角（度）、sin の後の繰り返し"));

    setFocusOrder({rBox[0], CosTBox[0]}, {rBox[1], CosTBox[1]});

    // Connected last: setting the start texts above must not draw.
    for (ValueBox* box : rBox)
        connect(box, &QLineEdit::textChanged, this, &PolarWindow::redrawOperands);
    for (std::size_t k = 0; k < CosTBox.size(); ++k)
        connect(CosTBox[k], &QLineEdit::textChanged, this, [this, k] { CosTBox_Change(k); });
    connectCommands();
}

QString PolarWindow::resultLine() const
{
    return polarLine(shownResult().modulus, shownResult().degrees);
}

std::array<QString, 2> PolarWindow::pointTexts(double x, double y, bool snap) const
{
    // The snapping grid of the polar window: whole moduli, and angles in
    // steps of 15° (the common angles, 30°, 45°, 60° and 90°, among them).
    constexpr double kSnapDegrees = 15;
    double length = modulus(x, y);
    double degrees = radiansToDegrees(argOf(x, y));
    if (snap) {
        length = std::round(length);
        degrees = std::round(degrees / kSnapDegrees) * kSnapDegrees;
    }
    return {boxValueText(length), boxAngleText(degrees)};
}

void PolarWindow::ReadPolarInputs(double& r1, double& i1, double& r2, double& i2) const
{
    const double modulusZ = ValueOf(rBox[0]->text());
    const double degreesZ = ValueOf(CosTBox[0]->text());
    const double modulusW = ValueOf(rBox[1]->text());
    const double degreesW = ValueOf(CosTBox[1]->text());
    PolarToRect(r1, i1, modulusZ, degreesZ);
    PolarToRect(r2, i2, modulusW, degreesW);
}

void PolarWindow::redrawOperands()
{
    double r1 = 0, i1 = 0, r2 = 0, i2 = 0;
    ReadPolarInputs(r1, i1, r2, i2);
    drawOperands(r1, i1, r2, i2);
}

void PolarWindow::CosTBox_Change(std::size_t k)
{
    SinTBox[k]->setValue(CosTBox[k]->text());
    redrawOperands();
}

void PolarWindow::NormalizeAngles()
{
    for (ValueBox* box : CosTBox) {
        // Setting the text runs the box's change handling: the label after
        // "sin" follows and the plane is redrawn with the folded angle.
        box->setValue(SignedText(foldedAngle(ValueOf(box->text()))));
        box->repaint(); // seen at once, even when an animation follows
    }
}

void PolarWindow::CalcButton_Click()
{
    NormalizeAngles();
    double r1 = 0, i1 = 0, r2 = 0, i2 = 0;
    ReadPolarInputs(r1, i1, r2, i2);
    drawOperands(r1, i1, r2, i2);

    calculateAndShow(r1, i1, r2, i2, [this](const Calculation& result) {
        // The angle is shown after both "cos" and "sin".
        const QString angle = polarPartText(result.degrees);
        KyokuRsltText[0]->setValue(polarPartText(result.modulus));
        KyokuRsltText[1]->setValue(angle);
        KyokuRsltText[2]->setValue(angle);
        const QString cartesian = QStringLiteral("直交形式: ") + cartesianLine(result.r3, result.i3);
        for (ValueLabel* label : KyokuRsltText)
            label->setOtherForm(cartesian);
    });
}
