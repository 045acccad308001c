// The polar input window, one of the three windows of the layout.

#pragma once

#include "windows/input_window.h"

#include <array>

class QLabel;
class ValueBox;
class ValueLabel;

// The polar input window: z and w as r (cos θ° + i sin θ°), the operator, "="
// and the result as modulus and angle.
class PolarWindow : public InputWindow
{
    Q_OBJECT
public:
    PolarWindow(QWidget& mainWindow, PlaneHost& plane);

    // z and w from the modulus and angle texts (lenient), as the angles stand.
    void ReadPolarInputs(double& r1, double& i1, double& r2, double& i2) const;
    // Rounds both angle texts to whole degrees folded into −180…180.
    void NormalizeAngles();

    // Index 0 is z, 1 is w; Label3 has the result row at 2. The operator
    // group and "=" are InputWindow's.
    std::array<ValueBox*, 2> rBox{};
    std::array<ValueBox*, 2> CosTBox{};
    std::array<ValueLabel*, 2> SinTBox{};
    std::array<QLabel*, 3> Label3{};
    // Modulus at 0, the angle after "cos" at 1 and after "sin" at 2.
    std::array<ValueLabel*, 3> KyokuRsltText{};

    void CalcButton_Click() override;
    QString resultLine() const override; // polarLine of the shown result
    // The modulus with two decimals and the angle in whole degrees as "="
    // leaves it; snapped to whole moduli and multiples of 15°.
    std::array<QString, 2> pointTexts(double x, double y, bool snap) const override;
    std::array<ValueBox*, 2> operandBoxes(std::size_t k) const override { return {rBox.at(k), CosTBox.at(k)}; }

private:
    void redrawOperands() override;
    // The angle of row k changed: the label after "sin" repeats it verbatim.
    void CosTBox_Change(std::size_t k);
};
