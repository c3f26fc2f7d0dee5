/*
 * Carries out dialog operations on handles that are the widgets themselves. Functions that need a
 * DialogWindow check with qobject_cast, so null or another kind of window gives null or no action.
 */
#include "kit/DialogManager.h"

#include "kit/DialogWindow.h"

HWND CreateDialogWindow(const DialogTemplate& dialogTemplate, WindowProcedure* procedure, HWND owner) {
    return DialogWindow::FromTemplate(dialogTemplate, procedure, owner);
}

// Deletes at once, controls included, so handles obtained from DialogItem dangle afterwards.
void DestroyDialogWindow(HWND dialog) { delete dialog; }

HWND DialogItem(HWND dialog, int id) {
    auto* window = qobject_cast<DialogWindow*>(dialog);
    return window ? window->FindControl(id) : nullptr;
}

void FocusFirstTabStop(HWND dialog) {
    if (auto* window = qobject_cast<DialogWindow*>(dialog))
        window->FocusFirstTabStop();
}

void CentreDialogWindow(HWND dialog, HWND owner) {
    if (auto* window = qobject_cast<DialogWindow*>(dialog))
        window->CentreOver(owner);
}

void ShowDialogWindow(HWND dialog) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ActivateWindow(HWND window) {
    if (window)
        window->activateWindow();
}
