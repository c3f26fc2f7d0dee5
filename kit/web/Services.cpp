// The web layer's services: string resources, message boxes, help and
// restart. The page has no help viewer and no restart service.

#include "kit/Platform.h"
#include "kit/ResourceTable.h"
#include "kit/web/Dom.h"
#include "kit/web/MessageQueue.h"
#include "kit/web/WebWindow.h"

#include <algorithm>
#include <utility>

CString platform::LoadStringResource(UINT id) {
    for (const StringResource& string : AfxGetResourceSet().strings)
        if (string.id == static_cast<int>(id) && string.text)
            return CString(string.text);
    return CString();
}

namespace {

// The sign a message box shows for its type: 1 an error, 2 an exclamation
// mark, 0 none.
int SignOf(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONERROR:
        return 1;
    case MB_ICONEXCLAMATION:
        return 2;
    default:
        return 0;
    }
}

// Centred over the owner's frame, or on the page without one, and kept on
// the page.
void Centre(WebWindow* box, WebWindow* owner) {
    int frame[4] = {};
    int area[4] = {};
    int work[4] = {};
    qdom_window_frame(box->number, frame);
    qdom_work_area(work);
    std::copy(work, work + 4, area);
    if (owner && !owner->minimised)
        qdom_window_frame(owner->number, area);
    const int width = frame[2] - frame[0];
    const int height = frame[3] - frame[1];
    const int x =
        std::max(std::min(area[0] + (area[2] - area[0] - width) / 2, work[2] - width), work[0]);
    const int y =
        std::max(std::min(area[1] + (area[3] - area[1] - height) / 2, work[3] - height), work[1]);
    qdom_move(box->number, x, y);
}

} // namespace

// A modal box over the active dialog, which is disabled meanwhile; its
// loop runs nested on the wasm stack, as a dialog's does, until the box is
// answered.
int platform::ShowMessageBox(const CString& text, const CString& caption, UINT type) {
    WebWindow* owner = WebWindow::Active();
    WebWindow* box = WebWindow::Create(WebWindow::Kind::MessageBox, nullptr);
    WebWindow* button = WebWindow::Create(WebWindow::Kind::Control, box);
    button->controlId = IDOK;
    const CString ok(u"确定");
    qdom_message_box(box->number, owner ? owner->number : 0, text.GetString(), text.GetLength(),
                     caption.GetString(), caption.GetLength(), ok.GetString(), ok.GetLength(),
                     button->number, SignOf(type));
    const bool ownerWasEnabled = owner && !Enable(owner->Handle(), false);
    Centre(box, owner);
    qdom_show(box->number);
    MessageQueue::RunUntil(box->ended);
    if (ownerWasEnabled)
        Enable(owner->Handle(), true);
    WebWindow::Destroy(box);
    if (owner)
        ActivateWindow(owner->Handle());
    return IDOK;
}

namespace platform {

// No help viewer exists on the page: nothing is shown, and the kit reports
// that help could not start.
bool ShowHelp(const CString& /*helpFile*/, DWORD /*context*/) {
    return false;
}

} // namespace platform

bool platform::ShowHelp(DWORD context) {
    return ShowHelp(CString(), context);
}

// The page has no restart service: registration does nothing.
void platform::RegisterForRestart(std::function<void()> /*endDialogs*/) {}
