#include "windows/input_window.h"

#include "windows/form1.h"
#include "windows/input_messages.h"
#include "windows/input_window_kit.h"
#include "windows/result_announcer.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

InputWindow::InputWindow(Form1& main, const QString& caption, const QRect& twips, const QString& iconResource)
    : m_main(main)
{
    setUpInputWindow(*this, m_main, caption, twips.x(), twips.y(), twips.width(), twips.height(), iconResource);
    m_operators = new QButtonGroup(this);
    m_announcer = new ResultAnnouncer(this);
}

void InputWindow::addOperatorGroup(int frameWidth, const std::array<int, 4>& lefts)
{
    Frame1 = makeOperatorGroup(this, frameWidth, lefts, Operater, *m_operators);
}

void InputWindow::addCalcButton(const QRect& twips)
{
    CalcButton = makeCalcButton(this, twips.x(), twips.y(), twips.width(), twips.height());
}

void InputWindow::setFocusOrder(const std::array<QLineEdit*, 2>& zBoxes, const std::array<QLineEdit*, 2>& wBoxes)
{
    const std::array<QWidget*, 9> order{zBoxes[0],   zBoxes[1],   Operater[0], Operater[1], Operater[2],
                                        Operater[3], wBoxes[0],   wBoxes[1],   CalcButton};
    for (std::size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
    zBoxes[0]->setFocus(); // where the caret is when the window first opens
}

void InputWindow::connectCommands()
{
    connect(m_operators, &QButtonGroup::buttonClicked, this, [this] { redrawOperands(); });
    connect(CalcButton, &QPushButton::clicked, this, [this] { CalcButton_Click(); });
    pressOnReturn(*this, *CalcButton);
    copyOnCtrlShiftC(*this, [this] { return resultLine(); });
}

bool InputWindow::calculateAndShow(double r1, double i1, double r2, double i2,
                                   const std::function<void(const Calculation&)>& show,
                                   std::function<void()> whenShown)
{
    const Calculation result = calculate(r1, i1, r2, i2, m_operators->checkedId());
    if (result.refused) {
        showDivisionMessage(this);
        return false;
    }
    show(result);
    m_announcer->announce(resultLine());
    m_main.showResult(r1, i1, r2, i2, result.r3, result.i3, result.operater, std::move(whenShown));
    return true;
}
