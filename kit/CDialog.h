#pragma once

#include "kit/CWnd.h"

#include <map>
#include <memory>
#include <vector>

class CDataExchange;
namespace platform {
class ModalLoop;
}

// A modal dialog built from a dialog template. DoModal creates the window
// and its controls, runs OnInitDialog, centres the window (over its owner,
// or on the screen) and runs a nested modal loop until EndDialog.
class CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Returns the end code, or -1 when the window cannot be created.
    virtual int DoModal();
    void EndDialog(int result);

    // DoModal in three steps, for callers that drive the dialog from their
    // own event loop (tests): BeginModal creates, initialises, centres and
    // shows the window (false when it cannot be created); HasEnded tells
    // when EndDialog has run; FinishModal destroys the window and returns
    // the end code.
    bool BeginModal();
    bool HasEnded() const { return m_ended; }
    int FinishModal();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_templateId; }
    void BindControl(int id, CWnd& wrapper) override;
    // The wrapper bound to the control, or else one made for it that lives
    // as long as the dialog's window.
    CWnd* GetDlgItem(int id) const override;
    // The innermost modal dialog now running, or nullptr.
    static CDialog* TopModalDialog();
    // Ends every running modal dialog with `result`, the innermost first.
    static void EndAllModal(int result);

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HWND OwnerWindow() const { return m_owner ? m_owner->GetSafeHwnd() : nullptr; }
    void DestroyDialog();

    UINT m_templateId;
    CWnd* m_pParentWnd;
    platform::ModalLoop* m_loop = nullptr;
    CWnd* m_owner = nullptr;
    bool m_ended = false;
    int m_result = 0;
    // The wrappers of the dialog's controls, by window: those bound with
    // BindControl, and those GetDlgItem made (kept in m_madeWrappers).
    mutable std::map<HWND, CWnd*> m_wrappers;
    mutable std::vector<std::unique_ptr<CWnd>> m_madeWrappers;
    CDialog* m_previousTop = nullptr;
};
