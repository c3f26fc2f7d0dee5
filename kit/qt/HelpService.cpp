#include "kit/qt/HelpService.h"

#include "kit/Platform.h"
#include "kit/qt/QtText.h"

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

bool platform::ShowHelp(DWORD context) {
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(ToQString(ExecutableName()) + QStringLiteral(".HLP"));
    return Viewer()(FromQString(file), context);
}

HelpViewer SetHelpViewer(HelpViewer viewer) {
    return std::exchange(Viewer(), viewer ? std::move(viewer) : HelpViewer(PlatformViewer));
}
