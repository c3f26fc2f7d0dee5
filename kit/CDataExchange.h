#pragma once

#include "kit/PlatformTypes.h"

class CWnd;

// The context of one data-exchange run: which dialog, and which direction
// (loading the controls, or saving from them).
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

// Binds `control` to the dialog's control with that id, once; on later runs
// it is already bound and nothing changes. A template without that control
// is a programming error: std::logic_error naming the id.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
