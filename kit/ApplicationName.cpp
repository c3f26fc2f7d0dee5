#include "kit/ApplicationName.h"

#include "kit/ExecutableFile.h"
#include "kit/Platform.h"

namespace {
// The application object gives the name while static objects are built.
CString& GivenName() {
    static CString name;
    return name;
}
} // namespace

CString AfxGetAppName() {
    if (!GivenName().IsEmpty())
        return GivenName();
    return WithoutExtension(platform::ExecutableFileName());
}

void SetApplicationName(const CString& name) { GivenName() = name; }
