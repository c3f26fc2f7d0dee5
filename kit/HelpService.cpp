/*
 * Builds the help file's path afresh for each request and hands it to one replaceable viewer,
 * which starts as one that refuses everything.
 */
#include "kit/HelpService.h"

#include "kit/ApplicationName.h"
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

bool WinHelp(DWORD context) {
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(ToQString(ApplicationName()) + QStringLiteral(".HLP"));
    return Viewer()(FromQString(file), context);
}

HelpViewer SetHelpViewer(HelpViewer viewer) {
    // An empty `viewer` puts the refusing default back, so WinHelp has something to call; the
    // caller gets the previous viewer and can restore it.
    return std::exchange(Viewer(), viewer ? std::move(viewer) : HelpViewer(PlatformViewer));
}
