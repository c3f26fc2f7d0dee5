#pragma once

#include <QAbstractNativeEventFilter>

// Keeps the keyboard with the topmost modal box on X11. Some window
// managers give the focus to the window the user clicks, or that a taskbar
// names, even while a modal box that window owns runs (KWin, mutter); Qt
// then asks for the box to be activated with the time of the last event it
// saw, which such a window manager, and the X server itself, may refuse as
// older than the focus change. The relay sees the focus arrive on a window
// of the modal chain below its top, and activates the window the kit's rule
// names (ActivationTarget) as a direct user action. Elsewhere (Wayland,
// offscreen) it is not installed.
class ModalFocusRelay : public QAbstractNativeEventFilter {
public:
    // Installs the one relay of the application, once, on Qt's xcb platform.
    static void Install();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
