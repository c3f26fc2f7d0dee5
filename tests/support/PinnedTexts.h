#pragma once

// The texts a user reads, written out here character for character and never
// taken from the program's resources or constants, so that a changed
// character in the program fails every test that checks that text. The C++
// tests take each text they check from here.

namespace pinned {

// The main dialog (template 102).
inline constexpr char16_t kMainCaption[] = u"Quandrel";
inline constexpr char16_t kOkButton[] = u"确定";
inline constexpr char16_t kCancelButton[] = u"取消";
inline constexpr char16_t kTitleLine[] = u"36进制转化工具";
inline constexpr char16_t kToBase36Button[] = u"转为36进制数";
inline constexpr char16_t kToDecimalButton[] = u"转为10进制数";

// The About box (template 100). The comma is the full-width U+FF0C; an ASCII
// space stands before 版.
inline constexpr char16_t kAboutCaption[] = u"关于 Quandrel";
inline constexpr char16_t kAboutVersionLine[] = u"Quandrel，1.0 版";

// The system menu: the program's own last entry (string 101) and the kit's
// close entry, with its access key and shortcut.
inline constexpr char16_t kAboutEntry[] = u"关于 Quandrel(&A)...";
inline constexpr char16_t kCloseEntry[] = u"关闭(&C)\tAlt+F4";

// The start of the paste entry of an edit box's own menu (its text goes on
// with the access key and the shortcut).
inline constexpr char16_t kPasteEntryStart[] = u"粘贴";

// What the program writes into box 1005 for a text that is no base-36 number.
// The comma is the full-width U+FF0C; each range has two ASCII hyphens.
inline constexpr char16_t kErrorText[] = u"请确保您输入的字符在0--9，A--Z范围";

// The message boxes' texts: F1 without a help viewer, and memory that ran out
// in a message handler.
inline constexpr char16_t kHelpFailure[] = u"启动帮助失败。";
inline constexpr char16_t kOutOfMemory[] = u"内存不足。";

} // namespace pinned
