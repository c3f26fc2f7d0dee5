/*
 * Presents a dialog window to assistive technology with its current modal state, through a factory
 * that Qt calls when it needs an interface.
 */
#include "kit/DialogAccessible.h"

#include "kit/DialogWindow.h"

DialogAccessible::DialogAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Dialog) {}

QAccessible::State DialogAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

void DialogAccessible::Install() {
    QAccessible::installFactory(&DialogAccessible::Create);
}

QAccessibleInterface* DialogAccessible::Create(const QString& className, QObject* object) {
    // Qt also asks with base class names; null lets its search go on.
    if (className != QLatin1String(DialogWindow::staticMetaObject.className()))
        return nullptr;
    auto* window = qobject_cast<DialogWindow*>(object);
    return window ? new DialogAccessible(window) : nullptr;
}
