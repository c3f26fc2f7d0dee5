#pragma once

class CWnd;

// The context of one data-exchange run: which dialog. Binding a control is
// the only exchange there is, and it is the same in either direction.
class CDataExchange {
public:
    explicit CDataExchange(CWnd* dialog) : m_pDlgWnd(dialog) {}

    CWnd* m_pDlgWnd;
};

// Binds `control` to the dialog's control with that id, once; on later runs
// it is already bound and nothing changes. A template without that control
// is a programming error: std::logic_error naming the id.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
