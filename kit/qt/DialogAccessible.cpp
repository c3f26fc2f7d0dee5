/*
 * Supplies Qt's accessibility layer with interfaces for the kit's dialog windows and the labels
 * directly in them. Install records the class name and registers Create, which Qt then calls for
 * objects that need an interface. The name is shared by all dialogs, and until it is set Create
 * declines everything.
 */
#include "kit/qt/DialogAccessible.h"

#include "kit/qt/StaticControlAccessible.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace {
// Only the pointer is kept, so the string must outlive every later query; a meta-object's class
// name does.
const char* dialogWindowClass = nullptr;
} // namespace

DialogAccessible::DialogAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Dialog) {}

QAccessible::State DialogAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.modal = widget()->isModal();
    return state;
}

QString DialogAccessible::text(QAccessible::Text what) const {
    if (what != QAccessible::Description || !widget()->accessibleDescription().isEmpty())
        return QAccessibleWidget::text(what);
    QStringList lines;
    for (const QLabel* label : widget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // isHidden() is true only for a label hidden explicitly, so the text is complete even
        // before the window is shown.
        if (StaticControlAccessible::IsStaticText(label) && !label->isHidden())
            lines.append(label->text());
    }
    return lines.join(QLatin1Char(' '));
}

void DialogAccessible::Install(const char* windowClassName) {
    dialogWindowClass = windowClassName;
    QAccessible::installFactory(&DialogAccessible::Create);
}

bool DialogAccessible::IsDialogWindow(const QWidget* window) {
    return dialogWindowClass && window &&
           qstrcmp(window->metaObject()->className(), dialogWindowClass) == 0;
}

QAccessibleInterface* DialogAccessible::Create(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!dialogWindowClass || !widget)
        return nullptr;
    if (className == QLatin1String(dialogWindowClass))
        return new DialogAccessible(widget);
    auto* label = qobject_cast<QLabel*>(widget);
    if (label && className == QLatin1String("QLabel") && !label->isWindow() &&
        IsDialogWindow(label->parentWidget()))
        return new StaticControlAccessible(label);
    // A null answer lets Qt go on to its other factories.
    return nullptr;
}
