#include "kit/HelpService.h"

#include "kit/CDialog.h"
#include "kit/CWinApp.h"
#include "kit/QtText.h"

#include <QCoreApplication>
#include <QDir>

namespace {
HelpRequest lastRequest;
} // namespace

DWORD ActiveHelpContext() {
    const CDialog* top = CDialog::TopModalDialog();
    return top ? 0x20000 + top->GetTemplateId() : 0;
}

bool WinHelp(DWORD context) {
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(ToQString(AfxGetAppName()) + QStringLiteral(".HLP"));
    lastRequest = {FromQString(file), context};
    return false;
}

const HelpRequest& LastHelpRequest() { return lastRequest; }

void ForgetLastHelpRequest() { lastRequest = {}; }
