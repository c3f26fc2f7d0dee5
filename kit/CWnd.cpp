#include "kit/CWnd.h"

#include "kit/CMenu.h"
#include "kit/CWinThread.h"
#include "kit/MessageBox.h"
#include "kit/WindowSystem.h"

#include <stdexcept>
#include <string>

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::CallWindowProcReporting(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return WindowProc(message, wParam, lParam);
    } catch (...) {
        AfxReportHandlerException();
    }
    return 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    m_messages.push_back({message, wParam, lParam});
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
    if (!m_hWnd)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        DefSysCommand(static_cast<UINT>(wParam) & 0xFFF0);
        return 0;
    case WM_COMMAND:
        // Commands no window handled go on to the thread's object, the
        // application object.
        if (CWinThread* thread = AfxGetThread();
            thread && LOWORD(wParam) >= 0x8000 && LOWORD(wParam) <= 0xEFFF)
            thread->OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
        return 0;
    default:
        return DefaultWindowProc(m_hWnd, message, wParam, lParam);
    }
}

void CWnd::DefSysCommand(UINT command) {
    if (command == SC_CLOSE)
        SendMessage(WM_CLOSE);
    else
        DefaultSysCommand(m_hWnd, command);
}

CWnd* CWnd::GetDlgItem(int) const { return nullptr; }

void CWnd::BindControl(int id, CWnd&) {
    throw std::logic_error("no control with id " + std::to_string(id) + " in this window");
}

void CWnd::GetWindowText(CString& text) const { text = ::WindowText(m_hWnd); }

int CWnd::GetWindowTextLength() const { return ::WindowText(m_hWnd).GetLength(); }

void CWnd::SetWindowText(const CString& text) { ::SetWindowText(m_hWnd, text); }

// Returns whether the window was disabled before.
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable) ? TRUE : FALSE; }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) ? TRUE : FALSE; }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd) ? TRUE : FALSE; }

void CWnd::GetClientRect(RECT* rect) const { *rect = ClientRect(m_hWnd); }

CMenu* CWnd::GetSystemMenu(BOOL revert) {
    if (!m_systemMenu)
        return nullptr;
    if (revert)
        m_systemMenu->Revert();
    return m_systemMenu.get();
}

CWnd::CWnd() = default;
CWnd::~CWnd() = default;

void CWnd::SetSystemMenu(std::unique_ptr<CMenu> menu) { m_systemMenu = std::move(menu); }
