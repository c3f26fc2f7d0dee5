#include "kit/ApplicationName.h"

#include "kit/Platform.h"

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
    return platform::ExecutableName();
}

void SetApplicationName(const CString& name) { GivenName() = name; }
