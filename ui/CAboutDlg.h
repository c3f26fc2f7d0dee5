#pragma once

#include "kit/CDialogEx.h"
#include "res/ResourceIds.h"

// The About box: the icon, the name with its version, a copyright notice and
// OK. It shows information only.
class CAboutDlg : public CDialogEx {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT IDD = kAboutDialogId;

    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
};
