/*
 * Registers a factory with Qt's accessibility system that answers for one window class by name and
 * describes its windows as dialogs.
 */
#include "kit/qt/DialogAccessible.h"

#include <QWidget>

namespace {
// Only the pointer is kept, so the name passed to Install must outlive its use here.
const char* dialogWindowClass = nullptr;
} // namespace

DialogAccessible::DialogAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Dialog) {}

QAccessible::State DialogAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

void DialogAccessible::Install(const char* windowClassName) {
    dialogWindowClass = windowClassName;
    QAccessible::installFactory(&DialogAccessible::Create);
}

QAccessibleInterface* DialogAccessible::Create(const QString& className, QObject* object) {
    if (!dialogWindowClass || className != QLatin1String(dialogWindowClass))
        return nullptr;
    auto* window = qobject_cast<QWidget*>(object);
    return window ? new DialogAccessible(window) : nullptr;
}
