#pragma once

#include "kit/CCmdTarget.h"
#include "kit/CMenu.h"
#include "kit/CString.h"
#include "kit/WindowProcedure.h"

#include <vector>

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
    void GetClientRect(RECT* rect) const;
    // The wrapper of the child control with that id, or nullptr; a plain
    // window has no controls, a dialog has those of its template.
    virtual CWnd* GetDlgItem(int id) const;
    // Binds a wrapper to the child control with that id for the life of the
    // window (data exchange uses it). Throws std::logic_error for an id the
    // window has no control for; a plain window has none.
    virtual void BindControl(int id, CWnd& wrapper);
    // The system menu, a copy of its own that the window may change, with
    // its handle wrapped in the CMenu the window keeps; nullptr for a window
    // without one.
    CMenu* GetSystemMenu(BOOL revert);

    // Binds this wrapper to a window (and unbinds it).
    void Attach(HWND window) override { m_hWnd = window; }
    void Detach() { m_hWnd = nullptr; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The lower layer's way in, for messages from the window system: like
    // SendMessage, but an exception that leaves a handler is reported in a
    // message box and the window stays as it is.
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers that the window's own class can map, with default processing.
    void OnPaint() { Default(); }

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default processing of a message: what happens to it when no
    // message map handles it.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message now being handled, with its parameters
    // unchanged.
    LRESULT Default();

private:
    struct Message {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    HWND m_hWnd = nullptr;
    std::vector<Message> m_messages; // the messages being handled, innermost last
    CMenu m_systemMenu;
};
