#include "windows/input_window_kit.h"

#include "windows/fonts.h"
#include "windows/twips.h"
#include "windows/value_label.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

const QColor kResultTextColor(255, 0, 0);
const QColor kCalcButtonColor(192, 192, 192);
// Height of a value label, twips.
constexpr int kValueLabelHeight = 255;

// An input window's load handling: the first time it is shown, the main
// window is shown too. Removes itself afterwards.
class ShowMainWindowOnFirstShow : public QObject
{
public:
    ShowMainWindowOnFirstShow(QWidget& window, QWidget& mainWindow) : QObject(&window), m_mainWindow(mainWindow)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            if (!m_mainWindow.isVisible())
                m_mainWindow.show();
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_mainWindow;
};

} // namespace

void setUpInputWindow(QWidget& window, QWidget& mainWindow, const QString& caption, int x, int y, int width,
                      int height, const QString& iconResource)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
    window.setWindowTitle(caption);
    window.setWindowIcon(QIcon(iconResource));
    // Controls without a font of their own use the layout's default face.
    window.setFont(controlFont(kPGothic, kDefaultFontPoints));
    // A top-level widget's geometry is its client area, frame excluded.
    window.setGeometry(twipsRect(x, y, width, height));
    window.setFixedSize(twipsSize(width, height));
    // Closing an input window hides it; it must not count as the last window
    // when the main window happens to be hidden, or the process would end.
    window.setAttribute(Qt::WA_QuitOnClose, false);
    auto* close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &window);
    close->setContext(Qt::WindowShortcut);
    QObject::connect(close, &QShortcut::activated, &window, &QWidget::close);
    new ShowMainWindowOnFirstShow(window, mainWindow);
}

void pressOnReturn(QWidget& window, QPushButton& button)
{
    // A window shortcut wins over the focused control (line edits do not
    // claim Return), so this works from every box and button alike.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &button, &QPushButton::click);
    }
}

void copyOnCtrlShiftC(QWidget& window, std::function<QString()> line)
{
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &window);
    copy->setContext(Qt::WindowShortcut);
    QObject::connect(copy, &QShortcut::activated, &window,
                     [line = std::move(line)] { QGuiApplication::clipboard()->setText(line()); });
}

QLineEdit* makeTextBox(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                       const QString& text, const QString& accessibleName)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QLatin1String(objectName));
    box->setGeometry(twipsRect(x, y, width, height));
    box->setAccessibleName(accessibleName);
    return box;
}

QLabel* makeAutoSizeLabel(QWidget* parent, const char* objectName, int x, int y, const QString& caption,
                          const QFont& font)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setFont(font);
    label->move(twipsPoint(x, y));
    label->adjustSize();
    return label;
}

ValueLabel* makeValueLabel(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                           const QString& caption, const QString& accessibleDescription)
{
    auto* label = new ValueLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    label->setGeometry(twipsRect(x, y, width, height));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    label->setAccessibleDescription(accessibleDescription);
    label->setValue(caption);
    return label;
}

ValueLabel* makeResultLabel(QWidget* parent, const char* objectName, int x, int y, int width,
                            const QString& accessibleDescription)
{
    ValueLabel* label = makeValueLabel(parent, objectName, x, y, width, kValueLabelHeight, QStringLiteral("0"),
                                       accessibleDescription);
    label->setLayoutFont(controlFont(kPGothic, kValueFontPoints, true));
    setTextColor(label, kResultTextColor);
    return label;
}

QGroupBox* makeOperatorGroup(QWidget* window, int frameWidth, const std::array<int, 4>& lefts,
                             std::array<QRadioButton*, 4>& operater, QButtonGroup& group)
{
    auto* frame = new QGroupBox(window);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(120, 540, frameWidth, 495));
    frame->setAccessibleName(QStringLiteral("演算子"));
    // Indexed by OperatorCode.
    const std::array<const char*, 4> captions{"+", "-", "*", "/"};
    const std::array<QString, 4> names{QStringLiteral("加算"), QStringLiteral("減算"), QStringLiteral("乗算"),
                                       QStringLiteral("除算")};
    for (std::size_t k = 0; k < operater.size(); ++k) {
        auto* button = new QRadioButton(QLatin1String(captions[k]), frame);
        button->setObjectName(QStringLiteral("Operater%1").arg(k));
        button->setFont(controlFont(kGothic, 12));
        button->setGeometry(twipsRect(lefts[k], 180, 500, 240));
        button->setAccessibleName(names[k]);
        group.addButton(button, int(k));
        operater[k] = button;
    }
    operater[0]->setChecked(true);
    return frame;
}

QPushButton* makeCalcButton(QWidget* parent, int x, int y, int width, int height)
{
    auto* button = new QPushButton(QStringLiteral("="), parent);
    button->setObjectName(QStringLiteral("CalcButton"));
    button->setFont(controlFont(kPGothic, 12));
    button->setGeometry(twipsRect(x, y, width, height));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, kCalcButtonColor);
    button->setPalette(palette);
    button->setAccessibleName(QStringLiteral("計算"));
    return button;
}

void setTextColor(QWidget* widget, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);       // text boxes
    palette.setColor(QPalette::WindowText, color); // labels
    widget->setPalette(palette);
}
