#pragma once

#include <QWidget>

#include <array>

class Form1;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResultAnnouncer;
class ValueLabel;

// The polar input window: z and w as r (cos θ° + i sin θ°), the operator, "="
// and the result as modulus and angle.
class InBox2 : public QWidget
{
    Q_OBJECT
public:
    explicit InBox2(Form1& main, QWidget* parent = nullptr);

    // z and w from the modulus and angle texts (lenient), as the angles stand.
    void ReadPolarInputs(double& r1, double& i1, double& r2, double& i2) const;
    // Rounds both angle texts to whole degrees folded into −180…180.
    void NormalizeAngles();
    void CalcButton_Click();

    // The result as the window shows it, on one line:
    // "6.0 (cos 90.0° + i sin 90.0°)".
    QString resultLine() const;

    // Index 0 is z, 1 is w; Label3 has the result row at 2.
    std::array<QLineEdit*, 2> rBox{};
    std::array<QLineEdit*, 2> CosTBox{};
    std::array<ValueLabel*, 2> SinTBox{};
    std::array<QLabel*, 3> Label3{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 4> Operater{}; // indexed by OperatorCode
    QPushButton* CalcButton = nullptr;
    // Modulus at 0, the angle after "cos" at 1 and after "sin" at 2.
    std::array<ValueLabel*, 3> KyokuRsltText{};

private:
    // Live redraw: z and w from the four texts, no result.
    void redrawOperands();
    // The angle of row k changed: the label after "sin" repeats it verbatim.
    void CosTBox_Change(std::size_t k);

    Form1& m_main;
    QButtonGroup* m_operators = nullptr; // ids are the operator codes
    ResultAnnouncer* m_announcer = nullptr;
};
