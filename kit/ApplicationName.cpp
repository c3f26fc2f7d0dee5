#include "kit/ApplicationName.h"

#include "kit/QtText.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
// The application object gives the name while static objects are built.
CString& GivenName() {
    static CString name;
    return name;
}
} // namespace

CString ApplicationName() {
    if (!GivenName().IsEmpty())
        return GivenName();
    // Qt gives the file the process runs, with links resolved: started as
    // `quandrel`, a link to `Quandrel`, the name is still "Quandrel", while a
    // renamed copy takes its own name.
    return FromQString(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

void SetApplicationName(const CString& name) { GivenName() = name; }
