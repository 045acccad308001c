// The accessibility factory for the program's windows and controls.

#include "windows/accessible_roles.h"

#include "desktop/reading_order.h"
#include "plane/field_view.h"
#include "widgets/result_announcer.h"
#include "windows/input_window.h"
#include "windows/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface* programRoles(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // The windows and the plain widgets that hold controls list them as they
    // are read on the screen, not in their stacking order.
    if (qobject_cast<InputWindow*>(object) || qobject_cast<MainWindow*>(object))
        return readingOrderInterface(widget, QAccessible::Window);
    if (object->metaObject() == &QWidget::staticMetaObject && !widget->isWindow())
        return readingOrderInterface(widget, QAccessible::Client);
    if (qobject_cast<FieldView*>(object))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    if (qobject_cast<ResultAnnouncer*>(object))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programRoles);
}
