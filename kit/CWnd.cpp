/*
 * Runs a window's messages through its message map and then default processing, and passes the
 * other window calls to the platform layer with the attached handle. SendMessage and Deliver both
 * enter WindowProc, which stacks the message so that Default can process it again from inside a
 * handler.
 */
#include "kit/CWnd.h"

#include "kit/CWinThread.h"
#include "kit/MessageBox.h"
#include "kit/Platform.h"

#include <stdexcept>
#include <string>

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxReportHandlerException();
    }
    return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_messages.push_back({message, wParam, lParam});
    // Pops on return and on exception alike. If a WM_PAINT handler sends WM_COMMAND, the stack
    // holds two messages until that send ends, then Default sees WM_PAINT again.
    struct PopOnExit {
        std::vector<Message>& messages;
        ~PopOnExit() { messages.pop_back(); }
    } pop{m_messages};

    LRESULT result = 0;
    if (DispatchToMap(message, wParam, lParam, result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::Default() {
    if (m_messages.empty())
        return 0;
    const Message current = m_messages.back();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Without a handle even commands stop here, before the thread object is asked.
    if (!m_hWnd)
        return 0;
    // Commands no window handled go on to the thread's object, the
    // application object.
    if (message == WM_COMMAND && LOWORD(wParam) >= 0x8000 && LOWORD(wParam) <= 0xEFFF) {
        // Id 0x8001 gets here, while IDOK (1) is below the range and takes the platform's default
        // processing. The result is 0 whether or not the thread handles the command.
        if (CWinThread* thread = AfxGetThread())
            thread->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return platform::DefaultProcessing(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

void CWnd::BindControl(int id, CWnd&) {
    throw std::logic_error("no control with id " + std::to_string(id) + " in this window");
}

void CWnd::GetWindowText(CString& text) const { text = platform::GetText(m_hWnd); }

int CWnd::GetWindowTextLength() const { return platform::GetText(m_hWnd).GetLength(); }

void CWnd::SetWindowText(const CString& text) { platform::SetText(m_hWnd, text); }

// Returns whether the window was disabled before.
BOOL CWnd::EnableWindow(BOOL enable) { return platform::Enable(m_hWnd, enable) ? TRUE : FALSE; }

BOOL CWnd::IsIconic() const { return platform::IsMinimised(m_hWnd) ? TRUE : FALSE; }

void CWnd::GetClientRect(RECT* rect) const { *rect = platform::ClientArea(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    const HMENU menu = platform::SystemMenuOf(m_hWnd, revert);
    if (!menu)
        return nullptr;
    // The caller gets a pointer to a member, so it must not delete the menu or use it after this
    // window is gone.
    m_systemMenu.Attach(menu);
    return &m_systemMenu;
}

CWnd::CWnd() = default;
CWnd::~CWnd() = default;
