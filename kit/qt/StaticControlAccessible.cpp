/*
 * Chooses the role, name and relations reported for a QLabel from what the label holds at the
 * moment of the call. Nothing is cached, so a pixmap or text set later shows in the next query.
 */
#include "kit/qt/StaticControlAccessible.h"

#include <QLabel>

StaticControlAccessible::StaticControlAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::StaticText) {}

const QLabel* StaticControlAccessible::Label() const {
    // The cast holds because the constructor takes nothing but a QLabel.
    return static_cast<const QLabel*>(widget());
}

QAccessible::Role StaticControlAccessible::role() const {
    return Label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
}

QString StaticControlAccessible::text(QAccessible::Text what) const {
    // An accessible name set on the widget wins over the label's text.
    if (what == QAccessible::Name && widget()->accessibleName().isEmpty())
        return Label()->text();
    return QAccessibleWidget::text(what);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
StaticControlAccessible::relations(QAccessible::Relation match) const {
    auto related = QAccessibleWidget::relations(match);
    // `match` is a set of flags, so the dialog is added only when the caller asks for Labelled.
    if ((match & QAccessible::Labelled) && IsStaticText(widget())) {
        if (QAccessibleInterface* dialog =
                QAccessible::queryAccessibleInterface(widget()->window()))
            related.append({dialog, QAccessible::Labelled});
    }
    return related;
}

bool StaticControlAccessible::IsStaticText(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->pixmap().isNull() && !label->text().isEmpty() && !label->buddy();
}
