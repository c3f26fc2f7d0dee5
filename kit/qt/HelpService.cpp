/*
 * Sends help requests through one replaceable function object that is never left empty, so a
 * request can call it without checking.
 */
#include "kit/qt/HelpService.h"

#include <utility>

namespace {

bool NoViewer(const CString&, DWORD) { return false; }

HelpViewer& Viewer() {
    static HelpViewer viewer = NoViewer;
    return viewer;
}

} // namespace

bool AskHelpViewer(const CString& helpFile, DWORD context) { return Viewer()(helpFile, context); }

HelpViewer SetHelpViewer(HelpViewer viewer) {
    return std::exchange(Viewer(), viewer ? std::move(viewer) : HelpViewer(NoViewer));
}
