/*
 * Checks how an executable's file name loses its extension and how the help file's path is built,
 * by giving each row of one table to WithoutExtension and HelpFilePath; the rows cover both
 * Windows and Linux paths and share no state.
 */
#include "kit/ExecutableFile.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    // Ends with its separator or is empty, so the path is plain joining: u"/tmp/" and u"quandrel"
    // give u"/tmp/quandrel.HLP".
    const char16_t* folder;
    const char16_t* fileName;
    const char16_t* withoutExtension;
    const char16_t* helpFile;
};

const NameCase kNames[] = {
    {"Windows", u"C:\\Program Files\\Quandrel\\", u"Quandrel.exe", u"Quandrel",
     u"C:\\Program Files\\Quandrel\\Quandrel.HLP"},
    {"Linux", u"/usr/bin/", u"Quandrel", u"Quandrel", u"/usr/bin/Quandrel.HLP"},
    {"renamed copy", u"/tmp/", u"quandrel", u"quandrel", u"/tmp/quandrel.HLP"},
    {"a dot in the name: only the last extension goes", u"C:\\q\\", u"Quandrel.v2.exe",
     u"Quandrel.v2", u"C:\\q\\Quandrel.v2.HLP"},
    {"Chinese name", u"D:\\\u5de5\u5177\\", u"\u8fdb\u5236.exe", u"\u8fdb\u5236",
     u"D:\\\u5de5\u5177\\\u8fdb\u5236.HLP"},
    {"a leading dot is no extension", u"/opt/", u".quandrel", u".quandrel", u"/opt/.quandrel.HLP"},
    {"a dot at the end", u"/opt/", u"Quandrel.", u"Quandrel", u"/opt/Quandrel.HLP"},
    {"no folder", u"", u"Quandrel.exe", u"Quandrel", u"Quandrel.HLP"},
};

TEST(ExecutableFile, NameAndHelpFileFromTheExecutable) {
    for (const NameCase& c : kNames) {
        // The comparison is a bare true or false, so the row's name is what identifies a failing
        // case.
        EXPECT_TRUE(WithoutExtension(CString(c.fileName)) == CString(c.withoutExtension)) << c.name;
        EXPECT_TRUE(HelpFilePath(CString(c.folder), CString(c.fileName)) == CString(c.helpFile))
            << c.name;
    }
}

} // namespace
