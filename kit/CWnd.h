#pragma once

#include "kit/CCmdTarget.h"
#include "kit/CString.h"
#include "kit/WindowProcedure.h"

#include <memory>
#include <vector>

class CMenu;

// A window or control, and the procedure that handles its messages: first
// the message map of the window's class, then the default processing of its
// kind of window. What the window is made of is the lower layer's business.
class CWnd : public CCmdTarget, public WindowProcedure {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    // Sends the message straight to the window's procedure and returns its
    // result. Exceptions from handlers go back to the caller.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetWindowText(const CString& text);
    BOOL IsIconic() const;
    // A disabled window takes no mouse or keyboard input.
    BOOL EnableWindow(BOOL enable);
    BOOL IsWindowEnabled() const;
    void GetClientRect(RECT* rect) const;
    // The wrapper of the child control with that id, or nullptr; a plain
    // window has no controls, a dialog has those of its template.
    virtual CWnd* GetDlgItem(int id) const;
    // Binds a wrapper to the child control with that id for the life of the
    // window (data exchange uses it). Throws std::logic_error for an id the
    // window has no control for; a plain window has none.
    virtual void BindControl(int id, CWnd& wrapper);
    // The window menu: a copy of its own that the window may change, or
    // nullptr for a window without one.
    CMenu* GetSystemMenu(BOOL revert) override;

    // Binds this wrapper to a window (and unbinds it); used by the kit.
    void Attach(HWND window) { m_hWnd = window; }
    void Detach() { m_hWnd = nullptr; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The procedure that the kit calls for messages from the window system:
    // like SendMessage, but an exception that leaves a handler is reported
    // in a message box and the window stays as it is.
    LRESULT CallWindowProcReporting(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers that the window's own class can map, with default processing.
    void OnPaint() { Default(); }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of the message now being handled, with its
    // parameters unchanged.
    LRESULT Default();

    // The default handling of a system command (already masked with 0xFFF0).
    void DefSysCommand(UINT command);
    // Gives the window its window menu (windows with WS_SYSMENU).
    void SetSystemMenu(std::unique_ptr<CMenu> menu);

private:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    HWND m_hWnd = nullptr;
    std::vector<Message> m_messages; // the messages being handled, innermost last
    std::unique_ptr<CMenu> m_systemMenu;
};
