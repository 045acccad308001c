/*
 * Main window holding the plane's view, a field-size box starting at 10, an animate check box and
 * a 0–20 speed slider set to 10. The view is handed to the drawing surface before the colours and
 * the field scale are set. The scale is read from the box's text. The input windows are only
 * stored.
 */
#include "windows/form1.h"

#include "plane/animations.h"
#include "plane/field_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSlider>

// Placeholder until the real window lands: enough for the input windows to link.
Form1::Form1(QWidget* parent) : QMainWindow(parent)
{
    Field = new FieldView(m_surface, this);
    FieldSizeBox = new QLineEdit(QStringLiteral("10"), this);
    AnimateCheck = new QCheckBox(this);
    SpeedSlider = new QSlider(Qt::Horizontal, this);
    SpeedSlider->setRange(0, 20);
    SpeedSlider->setValue(10);
    m_surface.setView(Field);
    InitColors(m_plane);
    SetFieldScale(m_plane, FieldSizeBox->text());
}

Form1::~Form1() = default;

void Form1::setInputWindows(InBox1* cartesian, InBox2* polar)
{
    m_inBox1 = cartesian;
    m_inBox2 = polar;
}

int Form1::CurrentStepCount() const
{
    // A partly checked box counts as animating. If StepCount gives no count, 2 is used.
    return StepCount(AnimateCheck->checkState() != Qt::Unchecked, SpeedSlider->maximum(), SpeedSlider->value())
        .value_or(2);
}

void Form1::Exit() { QCoreApplication::exit(0); }
bool Form1::event(QEvent* event) { return QMainWindow::event(event); }
void Form1::closeEvent(QCloseEvent* event) { event->accept(); }
void Form1::FieldSizeBox_Change() {}
