#include "kit/CWnd.h"

#include "kit/CIcon.h"
#include "kit/CMenu.h"
#include "kit/DeviceContext.h"
#include "kit/CWinThread.h"
#include "kit/DialogWindow.h"
#include "kit/EditControl.h"
#include "kit/MessageBox.h"
#include "kit/QtText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWindow>

#include <stdexcept>
#include <string>

namespace {

QString WidgetText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    return widget->windowTitle();
}

} // namespace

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
    if (!m_widget)
        return 0;
    switch (message) {
    case EM_LIMITTEXT:
        if (auto* edit = qobject_cast<EditControl*>(m_widget))
            edit->SetLimit(wParam == 0 || wParam > EditControl::kNoLimit
                               ? EditControl::kNoLimit
                               : static_cast<int>(wParam));
        return 0;
    case WM_SETICON:
        // The window shows the icon at the small and large window sizes for
        // its screen's pixel ratio; the same handle serves both.
        if (lParam) {
            const QIcon icon =
                reinterpret_cast<HICON>(lParam)->WindowIcon(m_widget->devicePixelRatioF());
            if (icon.cacheKey() != m_widget->windowIcon().cacheKey())
                m_widget->setWindowIcon(icon);
        }
        return 0;
    case WM_ICONERASEBKGND:
        if (wParam)
            reinterpret_cast<HDC>(wParam)->FillBackground();
        return 1;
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
        return 0;
    }
}

void CWnd::DefSysCommand(UINT command) {
    QWindow* window = m_widget->windowHandle();
    switch (command) {
    case SC_CLOSE:
        SendMessage(WM_CLOSE);
        break;
    case SC_MINIMIZE:
        m_widget->showMinimized();
        break;
    case SC_RESTORE:
        m_widget->showNormal();
        break;
    case SC_MOVE:
        if (window)
            window->startSystemMove();
        break;
    case SC_SIZE:
        if (window)
            window->startSystemResize(Qt::RightEdge | Qt::BottomEdge);
        break;
    default:
        break;
    }
}

CWnd* CWnd::FindChild(int) const { return nullptr; }

CWnd* CWnd::GetDlgItem(int id) const { return FindChild(id); }

void CWnd::BindControl(int id, CWnd&) {
    throw std::logic_error("no control with id " + std::to_string(id) + " in this window");
}

void CWnd::GetWindowText(CString& text) const {
    text = m_widget ? FromQString(WidgetText(m_widget)) : CString();
}

int CWnd::GetWindowTextLength() const {
    return m_widget ? static_cast<int>(WidgetText(m_widget).size()) : 0;
}

void CWnd::SetWindowText(const CString& text) {
    if (!m_widget)
        return;
    const QString qtext = ToQString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget)) {
        // A text the program sets is not limited, and it shows from its
        // first character, the caret before it, as the platform's edit box
        // does; QLineEdit would leave the caret after it and show its end.
        edit->setText(qtext);
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(m_widget)) {
        button->setText(qtext);
    } else if (auto* label = qobject_cast<QLabel*>(m_widget)) {
        label->setText(qtext);
    } else {
        m_widget->setWindowTitle(qtext);
    }
}

// Returns whether the window was disabled before.
BOOL CWnd::EnableWindow(BOOL enable) {
    const BOOL wasDisabled = !IsWindowEnabled();
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(m_widget))
        dialogWindow->SetInputBlocked(!enable);
    else if (m_widget)
        m_widget->setEnabled(enable);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    if (auto* dialogWindow = qobject_cast<DialogWindow*>(m_widget))
        return !dialogWindow->IsInputBlocked();
    return m_widget && m_widget->isEnabled();
}

BOOL CWnd::IsIconic() const { return m_widget && m_widget->isMinimized() ? TRUE : FALSE; }

void CWnd::GetClientRect(RECT* rect) const {
    *rect = RECT{};
    if (m_widget) {
        rect->right = m_widget->width();
        rect->bottom = m_widget->height();
    }
}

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
