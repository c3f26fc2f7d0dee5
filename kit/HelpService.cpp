#include "kit/HelpService.h"

#include "kit/CDialog.h"
#include "kit/CWinApp.h"
#include "kit/QtText.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace {

bool PlatformViewer(const CString&, DWORD) { return false; }

HelpViewer& Viewer() {
    static HelpViewer viewer = PlatformViewer;
    return viewer;
}

} // namespace

DWORD ActiveHelpContext() {
    const CDialog* top = CDialog::TopModalDialog();
    return top ? 0x20000 + top->GetTemplateId() : 0;
}

bool WinHelp(DWORD context) {
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(ToQString(AfxGetAppName()) + QStringLiteral(".HLP"));
    return Viewer()(FromQString(file), context);
}

HelpViewer SetHelpViewer(HelpViewer viewer) {
    return std::exchange(Viewer(), viewer ? std::move(viewer) : HelpViewer(PlatformViewer));
}
