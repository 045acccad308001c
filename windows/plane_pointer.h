// The plane as a control: the pointer reads any point, drags z and w, the
// wheel zooms and a right click offers to copy the picture.

#pragma once

#include <QObject>
#include <QPointF>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

class InputWindow;
class MainWindow;
class QLabel;
class QMouseEvent;
class QWheelEvent;
class ResultAnnouncer;

// Watches the main window's plane. Everything it changes goes through the
// controls a user could change by hand: a drag writes the operand's boxes in
// the window that drew the operands last, the wheel writes FieldSizeBox, so
// the windows' own change handling redraws the plane as after typing. The
// picture itself is left as the plane procedures draw it; the readout is a
// label in a tooltip window laid over it.
//
// Pointer positions are logical pixels; plane points are user units (y up).
class PlanePointer : public QObject
{
    Q_OBJECT
public:
    explicit PlanePointer(MainWindow& window);

    // How near the pointer must be to an operand's tip to take hold of it,
    // logical pixels.
    static constexpr double kGrabRadius = 10;

    // The plane point under a position in the plane widget's coordinates,
    // and back; not clamped.
    QPointF planePoint(QPointF widgetPosition) const;
    QPointF widgetPosition(QPointF planePoint) const;
    // Whether a plane point lies in the drawn field, ±FieldSize on both axes.
    bool inField(QPointF planePoint) const;

    // The readout beside the pointer (hidden while nothing is read).
    const QLabel& readout() const { return *m_readout; }
    // The operand (0 z, 1 w) being dragged, if any.
    std::optional<std::size_t> dragged() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Drag
    {
        std::size_t operand;           // 0 z, 1 w
        InputWindow* window;           // whose boxes are written
        std::array<QString, 2> before; // the boxes' texts at the press, for Esc
        QPointF pressedAt;             // widget position of the press
        bool moved = false;            // a write has happened
    };

    // The operand whose tip is within kGrabRadius of the position, the nearer
    // one, z on a tie; none while nothing is drawn or during an animation.
    std::optional<std::size_t> operandAt(QPointF widgetPosition) const;
    QPointF operandPoint(std::size_t k) const;
    bool planeEvent(QEvent* event);
    void hover(QPointF widgetPosition);
    bool press(const QMouseEvent& event);
    void moveDrag(const QMouseEvent& event);
    void release();
    void cancelDrag();
    void endDrag();
    void wheel(const QWheelEvent& event);
    void contextMenu(QPoint globalPosition);
    void showReadout(const QString& text, QPointF widgetPosition);
    void hideReadout();
    void setPointerShape(std::optional<Qt::CursorShape> shape);

    MainWindow& m_window;
    QLabel* m_readout = nullptr;
    ResultAnnouncer* m_announcer = nullptr;
    std::optional<Drag> m_drag;
    QObject* m_escapeWatch = nullptr; // an application filter while a drag is held
    int m_wheelRemainder = 0; // eighths of a degree not yet a whole step
};
