// DialogWindow, from a dialog template: the window and its controls.

#include "kit/qt/DialogWindow.h"

#include "kit/DialogTemplate.h"
#include "kit/Platform.h"
#include "kit/qt/DialogFont.h"
#include "kit/qt/EditControl.h"
#include "kit/qt/Handles.h"
#include "kit/qt/LoadedIcon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// The parent owns the control returned, so the caller never deletes it.
QWidget* CreateControl(const DialogControl& control, QWidget* parent) {
    const QString text = control.text ? QString::fromUtf16(control.text) : QString();
    switch (control.kind) {
    case ControlClass::Button: {
        auto* button = new QPushButton(text, parent);
        button->setAutoDefault(false);
        // The low four bits are a number, not flags: a check box of type 3 would pass a plain test
        // for BS_DEFPUSHBUTTON (1), but 3 == 1 fails.
        button->setDefault((control.style & 0xF) == BS_DEFPUSHBUTTON);
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new EditControl(control.style & ES_NUMBER, parent);
        edit->setFrame(control.style & WS_BORDER);
        edit->setReadOnly(control.style & ES_READONLY);
        // Right alignment comes from the extended style, not from the ES_ bits.
        edit->setAlignment((control.extendedStyle & WS_EX_RIGHT)
                               ? Qt::AlignRight | Qt::AlignVCenter
                               : Qt::AlignLeft | Qt::AlignVCenter);
        return edit;
    }
    case ControlClass::Static: {
        auto* label = new QLabel(parent);
        // The static type is a number as well: SS_ICON (3) contains the bit of SS_CENTER (1), so
        // the masked value is compared whole.
        if ((control.style & SS_TYPEMASK) == SS_ICON) {
            // An icon that cannot be found leaves an empty label, which still takes its place in
            // the layout.
            if (const LoadedIcon* icon =
                    IconOf(platform::LoadIconResource(static_cast<UINT>(control.iconId)))) {
                const int size = platform::SystemMetric(SM_CXICON);
                // The pixel ratio goes along with the size so that the icon can suit a scaled
                // screen.
                label->setPixmap(icon->Pixmap(size, parent->devicePixelRatioF()));
            }
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else {
            label->setText(text);
            // Left to itself, QLabel guesses the format, and text that looks like markup would
            // lose its tags.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            label->setAlignment(
                ((control.style & SS_TYPEMASK) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                Qt::AlignTop);
        }
        return label;
    }
    }
    return nullptr;
}

// A window without a resizing frame keeps its size. So does one without a
// maximise box on Wayland, where a client cannot refuse maximising: Qt's
// own title bar (mutter, weston) offers a maximise button whatever the
// window's flags, and KWin offers one on every window it may resize.
bool KeepsItsSize(DWORD style) {
    if (!(style & WS_THICKFRAME))
        return true;
    // With WS_THICKFRAME but no WS_MAXIMIZEBOX, the window is fixed on Wayland and resizable on
    // X11.
    return !(style & WS_MAXIMIZEBOX) &&
           QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The window manager moves, sizes and maximises a window when asked; one
// that keeps its size offers no Size.
WindowMenu::Abilities MenuAbilities(DWORD style) {
    return {.move = true, .size = !KeepsItsSize(style), .maximise = true, .followsState = true};
}

} // namespace

// An owner deletes the window with its other children; with a null owner, that is up to the
// caller.
DialogWindow* DialogWindow::FromTemplate(const DialogTemplate& dialogTemplate,
                                         WindowProcedure* procedure, QWidget* owner) {
    auto* window = new DialogWindow(procedure, owner, dialogTemplate.style,
                                    MenuAbilities(dialogTemplate.style));
    // Modality has to be set while the window is still hidden, as Qt ignores a change on a visible
    // one.
    window->setWindowModality(Qt::ApplicationModal);
    window->setWindowTitle(QString::fromUtf16(dialogTemplate.caption));
    const DialogFont font(dialogTemplate);
    // The controls inherit this font, the same one the dialog units are measured from, so their
    // texts fit the converted sizes.
    window->setFont(font.Font());
    const QSize clientSize = font.ToPixelSize(dialogTemplate.width, dialogTemplate.height);
    window->resize(clientSize);
    if (KeepsItsSize(dialogTemplate.style))
        window->setFixedSize(clientSize);

    // Template order matters beyond layout: AddControl records it for Tab and the first focus, and
    // DialogAccessible reads the labels in the order they were created.
    for (const DialogControl& control : dialogTemplate.controls) {
        QWidget* widget = CreateControl(control, window);
        widget->setGeometry(QRect(font.ToPixelPoint(control.x, control.y),
                                  font.ToPixelSize(control.width, control.height)));
        if (control.accessibleName)
            widget->setAccessibleName(QString::fromUtf16(control.accessibleName));
        widget->setEnabled(!(control.style & WS_DISABLED));
        // A visible control appears only with the window; one hidden here stays hidden when the
        // window is shown.
        widget->setVisible(control.style & WS_VISIBLE);
        // The default flag is kept apart from the button's own state because
        // ShowFocusedButtonAsDefault changes that state as the focus moves and restores it from
        // this flag.
        window->AddControl(
            {widget, control.id, bool(control.style & WS_TABSTOP),
             control.kind == ControlClass::Button && (control.style & 0xF) == BS_DEFPUSHBUTTON});
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // A command carries 16 bits of id, so -1 is sent as 65535.
            const auto id = static_cast<WORD>(control.id);
            // Mouse clicks and the click() calls made for Enter both arrive here, so each press
            // sends one command. With the window as context, the connection ends when the window
            // does.
            QObject::connect(button, &QPushButton::clicked, window,
                             [window, id] { window->SendCommand(id); });
        }
    }
    return window;
}
