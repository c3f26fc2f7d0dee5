/*
 * Holds the layout of the About box and the main dialog as constant data: each template names its
 * array of controls, and the resource set carries both templates on to the script writer.
 * Positions and sizes are dialog units, which scale with the template's font. The header's extern
 * declarations give the const templates external linkage; without them other sources could not
 * link to them.
 */
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"
#include "res/VersionInfo.h"

namespace {

constexpr DWORD kChildVisible = WS_CHILD | WS_VISIBLE;

// A nonzero icon id makes the script writer emit that number in place of the text. SS_NOPREFIX
// shows an & in the version line as it stands.
const DialogControl kAboutControls[] = {
    {-1, ControlClass::Static, u"", kChildVisible | SS_ICON, 0, 14, 14, 21, 20, kApplicationIcon,
     u"Quandrel 图标"},
    {-1, ControlClass::Static, kVersionLine, kChildVisible | SS_NOPREFIX | WS_GROUP, 0, 42, 14, 114,
     8},
    {-1, ControlClass::Static, kLegalCopyright, kChildVisible | WS_GROUP, 0, 42, 26, 114, 8},
    {IDOK, ControlClass::Button, u"确定", kChildVisible | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP,
     0, 113, 41, 50, 14},
};

// The order of the rows is the tab order, so OK and Cancel come before the edit boxes. ES_NUMBER
// stops typed non-digits but not pasted ones; the base-36 boxes go without it because their digits
// include letters.
const DialogControl kMainControls[] = {
    {IDOK, ControlClass::Button, u"确定", kChildVisible | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 19, 112,
     50, 14},
    {IDCANCEL, ControlClass::Button, u"取消", kChildVisible | BS_PUSHBUTTON | WS_TABSTOP, 0, 194,
     112, 50, 14},
    {-1, ControlClass::Static, u"36进制转化工具", kChildVisible | SS_CENTER | WS_GROUP, 0, 79, 15,
     171, 15},
    {kDecimalInputBox, ControlClass::Edit, u"",
     kChildVisible | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_RIGHT, 19, 30, 70,
     16, 0, u"十进制数"},
    {kToBase36Button, ControlClass::Button, u"转为36进制数",
     kChildVisible | BS_PUSHBUTTON | WS_TABSTOP, 0, 107, 26, 58, 24},
    {kBase36ResultBox, ControlClass::Edit, u"",
     kChildVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_RIGHT, 177, 30, 70, 17, 0,
     u"36进制结果"},
    {kToDecimalButton, ControlClass::Button, u"转为10进制数",
     kChildVisible | BS_PUSHBUTTON | WS_TABSTOP, 0, 108, 60, 59, 21},
    {kBase36InputBox, ControlClass::Edit, u"",
     kChildVisible | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_RIGHT, 17, 63, 74, 14, 0,
     u"36进制数"},
    {kDecimalResultBox, ControlClass::Edit, u"",
     kChildVisible | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, WS_EX_RIGHT, 177, 61, 71,
     17, 0, u"十进制结果"},
};

} // namespace

// The OK button ends at 113 + 50 = 163 across and 41 + 14 = 55 down, which leaves 7 units to the
// right and bottom edges.
const DialogTemplate kAboutDialogTemplate = {
    .id = kAboutDialogId,
    .language = kLanguageChinesePrc,
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SHELLFONT,
    .extendedStyle = 0,
    .x = 0,
    .y = 0,
    .width = 170,
    .height = 62,
    .caption = u"关于 Quandrel",
    .fontName = u"MS Shell Dlg",
    .fontPointSize = 9,
    .fontWeight = 0,
    .fontItalic = false,
    .fontCharset = 1,
    .controls = kAboutControls,
};

// WS_EX_APPWINDOW gives the visible window a taskbar button.
const DialogTemplate kMainDialogTemplate = {
    .id = kMainDialogId,
    .language = kLanguageChinesePrc,
    .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
             DS_SHELLFONT,
    .extendedStyle = WS_EX_APPWINDOW,
    .x = 0,
    .y = 0,
    .width = 263,
    .height = 133,
    .caption = u"Quandrel",
    .fontName = u"MS Shell Dlg",
    .fontPointSize = 9,
    .fontWeight = 0,
    .fontItalic = false,
    .fontCharset = 1,
    .controls = kMainControls,
};
