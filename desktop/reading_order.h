// The order in which a screen reader reads a window's controls: rows from
// top to bottom, left to right, whatever the widgets' stacking order.

#pragma once

#include <QAccessible>
#include <QList>
#include <QRect>

#include <vector>

class QAccessibleInterface;
class QWidget;

// The order in which a reader reads boxes laid out on a page: in rows from
// top to bottom, and left to right within a row. Two boxes share a row when
// they are of like height (neither more than twice the other) and each one's
// vertical centre lies within the other's height: a caption and the text box
// beside it, though their tops differ. A tall box beside a column of smaller
// ones (the plane beside the buttons and frames) keeps a row of its own.
// Returns the indexes of `rects` in that order; equal places keep their
// order.
std::vector<qsizetype> readingOrder(const QList<QRect>& rects);

// A control that a screen reader reads as several pieces, each where it is
// drawn, with other controls between them (a caption whose gaps other
// controls cover). Its widget class inherits this beside QWidget.
class AccessiblePieces
{
public:
    // One accessible interface per piece, kept while the control lives.
    virtual QList<QAccessibleInterface*> accessiblePieces() const = 0;

protected:
    ~AccessiblePieces() = default;
};

// An accessible widget with the given role whose children come in reading
// order, whatever the order of the widget's QObject children (which is
// their stacking order): each child keeps its own interface, and a child
// made of AccessiblePieces is replaced by its pieces, read between the
// controls that lie among them.
QAccessibleInterface* readingOrderInterface(QWidget* widget, QAccessible::Role role);
