#pragma once

#include <QAccessibleWidget>

class QLabel;

// What assistive technologies see of a dialog's static control: an image
// for an icon, else a label of its text, which is part of the dialog's own
// text (DialogAccessible's description), so that a screen reader reads it
// as the dialog opens, as Windows' screen readers read a dialog's static
// texts.
//
// A static text reports that it labels its dialog. Orca reads a dialog's
// labels that label nothing, but only those of three words or more
// (shorter ones it takes for labels of controls it was not told of), and
// it counts words by spaces: most Chinese lines, such as "Quandrel，1.0 版",
// count as one or two. A label that labels something it leaves out, and it
// reads the dialog's description instead, every line of it. (Qt 6.4 has no
// "description for" relation, which would say it more exactly.)
class StaticControlAccessible : public QAccessibleWidget {
public:
    explicit StaticControlAccessible(QLabel* label);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text what) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;

    // Whether `widget` is a static text: a label showing a text, not an
    // icon, that labels no control.
    static bool IsStaticText(const QWidget* widget);

private:
    const QLabel* Label() const;
};
