#pragma once

#include <QWidget>

#include <array>
#include <optional>

class Form1;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResultAnnouncer;
class ValueLabel;

// The Cartesian input window: z and w as a + b·i, the operator, "=" and the
// result in Cartesian form. Owns the busy pointer of all three windows.
class InBox1 : public QWidget
{
    Q_OBJECT
public:
    explicit InBox1(Form1& main, QWidget* parent = nullptr);

    // Busy pointer (flag ≠ 0) or the default one on the main window, this
    // window and the polar window, in that order.
    void SetBusy(int flag);

    // Live redraw: the operands as typed (lenient), no result.
    void redrawOperands();
    void CalcButton_Click();

    // The result as the window shows it, on one line: "-5.00 + 10.00i".
    QString resultLine() const;

    // Index 0 is z, 1 is w; Plus and ImUnit have the result row at 2.
    std::array<QLineEdit*, 2> RealBox{};
    std::array<QLineEdit*, 2> ImBox{};
    std::array<QLabel*, 3> Plus{};
    std::array<QLabel*, 3> ImUnit{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 4> Operater{}; // indexed by OperatorCode
    QPushButton* CalcButton = nullptr;
    ValueLabel* RealResult = nullptr;
    ValueLabel* ImResult = nullptr;

private:
    // The four texts read strictly, in the order r1, r2, i1, i2; nullopt
    // after telling the user which box is empty or cannot be read, with the
    // caret back in that box.
    std::optional<std::array<double, 4>> readOperands();

    Form1& m_main;
    QButtonGroup* m_operators = nullptr; // ids are the operator codes
    ResultAnnouncer* m_announcer = nullptr;
};
