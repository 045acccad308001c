// Text boxes, labels and result labels made as the layouts give them.

#include "windows/input_window_kit.h"

#include "core/number_step.h"
#include "desktop/fonts.h"
#include "plane/layout_colors.h"
#include "widgets/step_keys.h"
#include "widgets/value_box.h"
#include "widgets/value_label.h"
#include "windows/twips.h"

#include <QLabel>

namespace {

// Height of a value label, twips.
constexpr int kValueLabelHeight = 255;

} // namespace

ValueBox* makeTextBox(QWidget* parent, const char* objectName, int x, int y, int width, int height,
                       const QString& text, const QString& accessibleName)
{
    auto* box = new ValueBox(text, parent);
    box->setObjectName(QLatin1String(objectName));
    box->setGeometry(twipsRect(x, y, width, height));
    box->setAccessibleName(accessibleName);
    installStepKeys(*box, steppedNumberText);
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
    // The layout fixes the white ground; the text on it is the platform's
    // default black unless a colour of its own is set, whatever text colour
    // a dark desktop palette would hand over.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setDescription(accessibleDescription);
    label->setValue(caption);
    return label;
}

ValueLabel* makeResultLabel(QWidget* parent, const char* objectName, int x, int y, int width,
                            const QString& accessibleDescription)
{
    ValueLabel* label = makeValueLabel(parent, objectName, x, y, width, kValueLabelHeight, QStringLiteral("0"),
                                       accessibleDescription);
    label->setLayoutFont(controlFont(kPGothic, kValueFontPoints, true));
    setTextColor(label, QColor(kResultTextColor));
    return label;
}

void setTextColor(QWidget* widget, QColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, color);       // text boxes
    palette.setColor(QPalette::WindowText, color); // labels
    // A text box's ground is the desktop's, dark under a dark palette: the
    // colour is meant to be read on white, so the box is white too.
    palette.setColor(QPalette::Base, Qt::white);
    widget->setPalette(palette);
}
