#pragma once

#include "kit/CWinApp.h"

// The application object: runs the conversion dialog modally and ends the
// process when it closes, whatever its end code.
class CMyQuandrelApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CMyQuandrelApp();
    ~CMyQuandrelApp() override;

    BOOL InitInstance() override;
};
