#pragma once

#include "kit/CDialogEx.h"
#include "kit/CEdit.h"
#include "res/ResourceIds.h"

// The conversion window: decimal in box 1000, button 1001 writes its seven
// base-36 digits into box 1002; base-36 digits in box 1004, button 1003
// writes their decimal value (or the error text) into box 1005. The texts
// in the four boxes are the whole state: nothing carries over between presses.
class CMyQuandrelDlg : public CDialogEx {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT IDD = kMainDialogId;

    explicit CMyQuandrelDlg(CWnd* parent = nullptr);
    ~CMyQuandrelDlg() override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnConvertToBase36();
    void OnConvertToDecimal();

    HICON m_hIcon;
    // Boxes 1000, 1002, 1004 and 1005, in that order.
    CEdit m_edit[4];
};
