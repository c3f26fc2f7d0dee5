/*
 * Pure text work on names: HelpFilePath strips the extension through WithoutExtension, then joins
 * the parts without looking at the disk.
 */
#include "kit/ExecutableFile.h"

#include <string>

CString WithoutExtension(const CString& fileName) {
    const std::u16string_view name = fileName.View();
    const size_t dot = name.find_last_of(u'.');
    if (dot == std::u16string_view::npos || dot == 0)
        return fileName;
    return CString(name.substr(0, dot));
}

CString HelpFilePath(const CString& folder, const CString& executableFileName) {
    // No separator is added: "/opt/app/" and "Quandrel.exe" give "/opt/app/Quandrel.HLP".
    std::u16string path(folder.View());
    path += WithoutExtension(executableFileName).View();
    path += u".HLP";
    return CString(std::u16string_view(path));
}
