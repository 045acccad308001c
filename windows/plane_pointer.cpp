// Reading, dragging, zooming and copying on the plane.

#include "windows/plane_pointer.h"

#include "core/number_step.h"
#include "core/point_text.h"
#include "plane/field_view.h"
#include "widgets/result_announcer.h"
#include "windows/input_window.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineF>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// How far the pointer must move from a press before it drags, logical
// pixels: a hand that trembles on a click writes nothing.
constexpr double kStillDistance = 2;
// Where the readout sits from the pointer, logical pixels, as a tooltip does.
constexpr int kReadoutOffset = 16;
// One notch of a wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

const QString& operandName(std::size_t k)
{
    static const std::array<QString, 2> names{QStringLiteral("z"), QStringLiteral("w")};
    return names.at(k);
}

// Esc anywhere in the program while a drag is held: the drag may begin in
// the main window while another window has the keyboard.
class EscapeWatch : public QObject
{
public:
    EscapeWatch(QObject* parent, std::function<void()> onEscape) : QObject(parent), m_onEscape(std::move(onEscape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_onEscape();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onEscape;
};

} // namespace

PlanePointer::PlanePointer(MainWindow& window) : m_window(window)
{
    FieldView& field = *m_window.Field;
    field.setMouseTracking(true);
    field.installEventFilter(this);

    // A window of its own, as a tooltip is: it lies over the plane without
    // being one of the main window's controls, and near the plane's edges
    // it may reach beyond the window.
    m_readout = new QLabel(&window, Qt::ToolTip);
    m_readout->setObjectName(QStringLiteral("PointReadout"));
    m_readout->setTextFormat(Qt::PlainText);
    m_readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_readout->setForegroundRole(QPalette::ToolTipText);
    m_readout->setBackgroundRole(QPalette::ToolTipBase);
    m_readout->setAutoFillBackground(true);
    m_readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_readout->setMargin(2);
    m_readout->hide();

    m_announcer = new ResultAnnouncer(&window);
}

QPointF PlanePointer::planePoint(QPointF widgetPosition) const
{
    const FieldView& field = *m_window.Field;
    return m_window.surface().fromLogical(widgetPosition - QPointF(field.contentsRect().topLeft()));
}

QPointF PlanePointer::widgetPosition(QPointF planePoint) const
{
    const FieldView& field = *m_window.Field;
    return QPointF(field.contentsRect().topLeft()) + m_window.surface().toLogical(planePoint.x(), planePoint.y());
}

bool PlanePointer::inField(QPointF planePoint) const
{
    const double f = m_window.plane().FieldSize;
    return std::abs(planePoint.x()) <= f && std::abs(planePoint.y()) <= f;
}

std::optional<std::size_t> PlanePointer::dragged() const
{
    return m_drag ? std::optional<std::size_t>(m_drag->operand) : std::nullopt;
}

QPointF PlanePointer::operandPoint(std::size_t k) const
{
    const FieldPicture& picture = m_window.fieldPicture();
    return k == 0 ? QPointF(picture.r1, picture.i1) : QPointF(picture.r2, picture.i2);
}

std::optional<std::size_t> PlanePointer::operandAt(QPointF position) const
{
    if (m_window.fieldPicture().shows == FieldPicture::AxesOnly || !m_window.operandSource()
        || m_window.animationPlaying())
        return std::nullopt;
    std::optional<std::size_t> nearest;
    double nearestDistance = kGrabRadius;
    for (std::size_t k = 0; k < 2; ++k) {
        const double distance = QLineF(position, widgetPosition(operandPoint(k))).length();
        // Strictly nearer: z, looked at first, wins a tie.
        if (distance < nearestDistance || (!nearest && distance <= kGrabRadius)) {
            nearest = k;
            nearestDistance = distance;
        }
    }
    return nearest;
}

bool PlanePointer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.Field)
        return planeEvent(event);
    return QObject::eventFilter(watched, event);
}

bool PlanePointer::planeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (!m_drag) {
            hover(mouse.position());
            return false;
        }
        moveDrag(mouse);
        return true;
    }
    case QEvent::MouseButtonPress:
        return press(*static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        if (!m_drag || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        release();
        hover(static_cast<QMouseEvent*>(event)->position());
        return true;
    case QEvent::Leave:
        if (!m_drag) {
            hideReadout();
            setPointerShape(std::nullopt);
        }
        return false;
    case QEvent::Wheel:
        wheel(*static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::ContextMenu:
        contextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void PlanePointer::hover(QPointF position)
{
    const QPointF point = planePoint(position);
    if (m_window.animationPlaying() || !inField(point)) {
        hideReadout();
        setPointerShape(std::nullopt);
        return;
    }
    if (const std::optional<std::size_t> k = operandAt(position)) {
        const QPointF tip = operandPoint(*k);
        showReadout(namedPointReadout(operandName(*k), tip.x(), tip.y()), position);
        setPointerShape(Qt::OpenHandCursor);
        return;
    }
    showReadout(pointReadout(point.x(), point.y()), position);
    setPointerShape(std::nullopt);
}

bool PlanePointer::press(const QMouseEvent& event)
{
    // During an animation the press goes on as before and leaves it playing.
    if (event.button() != Qt::LeftButton || m_drag)
        return false;
    const std::optional<std::size_t> k = operandAt(event.position());
    if (!k)
        return false;
    InputWindow* window = m_window.operandSource();
    m_drag = Drag{*k, window, window->operandTexts(*k), event.position()};
    setPointerShape(Qt::ClosedHandCursor);
    m_escapeWatch = new EscapeWatch(this, [this] { cancelDrag(); });
    qApp->installEventFilter(m_escapeWatch);
    return true;
}

void PlanePointer::moveDrag(const QMouseEvent& event)
{
    Drag& drag = *m_drag;
    if (!drag.moved && QLineF(event.position(), drag.pressedAt).length() < kStillDistance)
        return;
    const double f = m_window.plane().FieldSize;
    const QPointF point = planePoint(event.position());
    const double x = std::clamp(point.x(), -f, f);
    const double y = std::clamp(point.y(), -f, f);
    const bool snap = event.modifiers() & Qt::ShiftModifier;
    // The readout waits for the release: the moving segment and the boxes
    // show the value meanwhile, and laying out and painting the readout's
    // text would make each move cost half as much again as a keystroke.
    hideReadout();
    drag.window->writeOperand(drag.operand, drag.window->pointTexts(x, y, snap));
    drag.moved = true;
}

void PlanePointer::release()
{
    if (m_drag->moved) {
        const QPointF tip = operandPoint(m_drag->operand);
        m_announcer->announce(namedPointReadout(operandName(m_drag->operand), tip.x(), tip.y()));
    }
    endDrag();
}

void PlanePointer::cancelDrag()
{
    if (!m_drag)
        return;
    if (m_drag->moved)
        m_drag->window->writeOperand(m_drag->operand, m_drag->before);
    endDrag();
    hover(m_window.Field->mapFromGlobal(QCursor::pos()));
}

void PlanePointer::endDrag()
{
    m_drag.reset();
    if (m_escapeWatch) {
        qApp->removeEventFilter(m_escapeWatch);
        // Later: the watch may be the caller, reporting an Esc.
        m_escapeWatch->deleteLater();
        m_escapeWatch = nullptr;
    }
    setPointerShape(std::nullopt);
}

void PlanePointer::wheel(const QWheelEvent& event)
{
    if (m_drag)
        return;
    m_wheelRemainder += event.angleDelta().y();
    const int notches = m_wheelRemainder / kWheelNotch;
    m_wheelRemainder -= notches * kWheelNotch;
    if (notches == 0)
        return;
    // Turning the wheel away from the user zooms in: a smaller field size.
    const double current = m_window.plane().FieldSize;
    const int size = steppedFieldSize(current, -notches, kLargestFieldSize);
    if (size != current)
        m_window.FieldSizeBox->setText(QString::number(size));
    hover(event.position());
}

void PlanePointer::contextMenu(QPoint globalPosition)
{
    hideReadout();
    QMenu menu(m_window.Field);
    menu.setObjectName(QStringLiteral("PlaneMenu"));
    menu.addAction(m_window.CopyPictureAction);
    menu.exec(globalPosition);
}

void PlanePointer::showReadout(const QString& text, QPointF position)
{
    m_readout->setText(text);
    m_readout->adjustSize();
    const QPoint pointer = m_window.Field->mapToGlobal(position.toPoint());
    const QRect screen = m_window.screen()->availableGeometry();
    QPoint at = pointer + QPoint(kReadoutOffset, kReadoutOffset);
    // Kept on the screen: left of or above the pointer near its edges.
    if (at.x() + m_readout->width() > screen.right())
        at.setX(std::max(screen.left(), pointer.x() - kReadoutOffset / 2 - m_readout->width()));
    if (at.y() + m_readout->height() > screen.bottom())
        at.setY(std::max(screen.top(), pointer.y() - kReadoutOffset / 2 - m_readout->height()));
    m_readout->move(at);
    m_readout->show();
    m_readout->raise();
}

void PlanePointer::hideReadout()
{
    m_readout->hide();
}

void PlanePointer::setPointerShape(std::optional<Qt::CursorShape> shape)
{
    if (shape)
        m_window.Field->setCursor(*shape);
    else
        m_window.Field->unsetCursor();
}
