// Reading order of rectangles, and an accessible widget that follows it.

#include "desktop/reading_order.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <numeric>

namespace {

bool centreWithin(const QRect& box, const QRect& other)
{
    const int centre = box.top() + box.height() / 2;
    return centre >= other.top() && centre <= other.top() + other.height();
}

// Boxes of one line are of like height, neither more than twice the other.
bool shareRow(const QRect& a, const QRect& b)
{
    const int low = std::min(a.height(), b.height());
    const int high = std::max(a.height(), b.height());
    return high <= 2 * low && centreWithin(a, b) && centreWithin(b, a);
}

class ReadingOrderWidget : public QAccessibleWidget
{
public:
    ReadingOrderWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return int(orderedChildren().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QAccessibleInterface*> children = orderedChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return int(orderedChildren().indexOf(child));
    }

private:
    // Qt's own children of the widget, the captions split into their
    // pieces, in reading order.
    QList<QAccessibleInterface*> orderedChildren() const
    {
        QList<QAccessibleInterface*> children;
        for (int k = 0; k < QAccessibleWidget::childCount(); ++k) {
            QAccessibleInterface* face = QAccessibleWidget::child(k);
            if (const auto* pieces = dynamic_cast<const AccessiblePieces*>(face ? face->object() : nullptr))
                children << pieces->accessiblePieces();
            else if (face)
                children << face;
        }
        QList<QRect> places;
        for (const QAccessibleInterface* face : children)
            places << face->rect();
        QList<QAccessibleInterface*> ordered;
        for (const qsizetype k : readingOrder(places))
            ordered << children.at(k);
        return ordered;
    }
};

} // namespace

std::vector<qsizetype> readingOrder(const QList<QRect>& rects)
{
    std::vector<qsizetype> order(std::size_t(rects.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rects.at(a).top() < rects.at(b).top(); });
    // Each row starts with its topmost box and takes the boxes that share a
    // row with it; then left to right.
    auto rowStart = order.begin();
    while (rowStart != order.end()) {
        const QRect& first = rects.at(*rowStart);
        const auto rowEnd = std::stable_partition(rowStart, order.end(),
                                                  [&](qsizetype k) { return shareRow(rects.at(k), first); });
        std::stable_sort(rowStart, rowEnd,
                         [&](qsizetype a, qsizetype b) { return rects.at(a).left() < rects.at(b).left(); });
        rowStart = rowEnd;
    }
    return order;
}

QAccessibleInterface* readingOrderInterface(QWidget* widget, QAccessible::Role role)
{
    return new ReadingOrderWidget(widget, role);
}
