// The web layer's services: string resources, message boxes, help and
// restart. The page has no help viewer and no restart service.

#include "kit/Platform.h"
#include "kit/ResourceLookup.h"
#include "kit/WindowPlacement.h"
#include "kit/web/Dom.h"
#include "kit/web/MessageQueue.h"
#include "kit/web/WebWindow.h"

CString platform::LoadStringResource(UINT id) { return StringResourceText(static_cast<int>(id)); }

namespace {

// The sign a message box shows for its type.
dom::MessageBoxSign SignOf(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return dom::kErrorSign;
    case MB_ICONEXCLAMATION:
        return dom::kExclamationSign;
    default:
        return dom::kNoSign;
    }
}

} // namespace

// A modal box over the active dialog, which is disabled meanwhile; its
// loop runs nested on the wasm stack, as a dialog's does, until the box is
// answered.
int platform::ShowMessageBox(const CString& text, const CString& caption, UINT type) {
    WebWindow* owner = WebWindow::Active();
    WebWindow* box = WebWindow::Create(WebWindow::Kind::MessageBox, nullptr);
    box->owner = owner ? owner->number : 0;
    WebWindow* button = WebWindow::Create(WebWindow::Kind::Control, box);
    button->controlId = IDOK;
    button->controlClass = ControlClass::Button;
    button->style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
    const CString ok(u"确定");
    qdom_message_box(box->number, text.GetString(), text.GetLength(), caption.GetString(),
                     caption.GetLength(), ok.GetString(), ok.GetLength(), button->number,
                     dom::CaptionBoxesOf(MESSAGE_BOX_STYLE), SignOf(type));
    const bool ownerWasEnabled = owner && !Enable(owner->Handle(), false);
    CentreWindow(box->Handle(), owner ? owner->Handle() : nullptr);
    qdom_show(box->number);
    box->Activate();
    MessageQueue::RunUntil(box->ended);
    // The owner is found again: whatever the loop did, a window that is
    // gone is never touched.
    owner = WebWindow::Find(box->owner);
    if (owner && ownerWasEnabled)
        Enable(owner->Handle(), true);
    WebWindow::Destroy(box);
    if (owner)
        ActivateWindow(owner->Handle());
    return IDOK;
}

// No help viewer exists on the page: nothing is shown, and the kit reports
// that help could not start.
bool platform::ShowHelp(const CString& /*helpFile*/, DWORD /*context*/) { return false; }

// The page has no restart service: registration does nothing. The other
// layers keep the callback, hence the interface takes it by value.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void platform::RegisterForRestart(std::function<void()> /*endDialogs*/) {}
