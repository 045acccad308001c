// The Cartesian input window, one of the three windows of the layout.

#pragma once

#include "windows/input_window.h"

#include <array>
#include <optional>

class QLabel;
class ValueBox;
class ValueLabel;

// The Cartesian input window: z and w as a + b·i, the operator, "=" and the
// result in Cartesian form. Owns the busy pointer of all three windows.
class CartesianWindow : public InputWindow
{
    Q_OBJECT
public:
    CartesianWindow(QWidget& mainWindow, PlaneHost& plane);

    // Busy pointer (flag ≠ 0: the arrow with a wait sign) or the default
    // one on the main window, this window and the polar window, in that order.
    void SetBusy(int flag);
    // The polar window, whose pointer SetBusy sets too.
    void setPolarWindow(QWidget& polar) { m_polarWindow = &polar; }

    // Index 0 is z, 1 is w; Plus and ImUnit have the result row at 2. The
    // operator group and "=" are InputWindow's.
    std::array<ValueBox*, 2> RealBox{};
    std::array<ValueBox*, 2> ImBox{};
    std::array<QLabel*, 3> Plus{};
    std::array<QLabel*, 3> ImUnit{};
    ValueLabel* RealResult = nullptr;
    ValueLabel* ImResult = nullptr;

    void CalcButton_Click() override;
    QString resultLine() const override; // cartesianLine of the shown result
    QString copiedLine() const override; // cartesianNumber: no blanks, pastes as one number
    // Both parts with two decimals; snapped to whole units.
    std::array<QString, 2> pointTexts(double x, double y, bool snap) const override;
    std::array<ValueBox*, 2> operandBoxes(std::size_t k) const override { return {RealBox.at(k), ImBox.at(k)}; }

private:
    void redrawOperands() override;
    // The four texts read strictly, in the order r1, r2, i1, i2; nullopt
    // after telling the user which box is empty or cannot be read, with the
    // caret back in that box.
    std::optional<std::array<double, 4>> readOperands();

    QWidget* m_polarWindow = nullptr;
};
