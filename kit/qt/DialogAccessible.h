#pragma once

#include <QAccessibleWidget>

// What assistive technologies see of a dialog's window: a dialog, modal
// while its modal loop runs, whose description is the dialog's own text:
// the lines of its static text controls, in template order. Qt reports
// any other top-level widget as a plain client area ("filler" over
// AT-SPI), which screen readers do not announce as a window of its own.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* window);

    QAccessible::State state() const override;
    QString text(QAccessible::Text what) const override;

    // Makes Qt describe every window of that class (the kit's dialog
    // window) this way, and the static controls in them as
    // StaticControlAccessible; installing again changes nothing.
    static void Install(const char* windowClassName);

private:
    static bool IsDialogWindow(const QWidget* window);
    static QAccessibleInterface* Create(const QString& className, QObject* object);
};
