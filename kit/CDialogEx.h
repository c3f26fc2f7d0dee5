#pragma once

#include "kit/CDialog.h"

// The dialog base that the program's dialogs derive from.
class CDialogEx : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
};
