# The version block: the one place these values live. The build turns them
# into the program's version data, the project version, the desktop entry and
# the AppStream metainfo.
set(QUANDREL_FILE_VERSION "1.0.0.1")
set(QUANDREL_PRODUCT_VERSION "1.0.0.1")
set(QUANDREL_FILE_FLAGS_MASK 0x3F)
set(QUANDREL_FILE_FLAGS 0x0)
set(QUANDREL_FILE_OS 0x00040004)
set(QUANDREL_FILE_TYPE 0x1)
set(QUANDREL_FILE_SUBTYPE 0x0)
set(QUANDREL_STRING_TABLE_KEY "080404B0")
set(QUANDREL_COMPANY_NAME "Quandrel 开发者")
set(QUANDREL_FILE_DESCRIPTION "Quandrel")
set(QUANDREL_INTERNAL_NAME "Quandrel.exe")
# Shown whole on one line of the About box (114 dialog units), so kept short.
set(QUANDREL_LEGAL_COPYRIGHT "© 2026 ${QUANDREL_COMPANY_NAME}")
set(QUANDREL_ORIGINAL_FILENAME "Quandrel.exe")
set(QUANDREL_PRODUCT_NAME "Quandrel")
# The language of every resource but the manifest: Chinese (PRC), 2052.
set(QUANDREL_LANGUAGE 0x0804)
set(QUANDREL_TRANSLATION_LANGUAGE ${QUANDREL_LANGUAGE})
set(QUANDREL_TRANSLATION_CODE_PAGE 0x04B0)
set(QUANDREL_RELEASE_DATE "2026-12-15")

# How the desktop, software centres and the Debian package describe the
# program: each text in English, then in Simplified Chinese (zh_CN).
set(QUANDREL_APP_ID "org.quandrel.Quandrel")
set(QUANDREL_SUMMARY "Convert whole numbers between decimal and base 36")
set(QUANDREL_SUMMARY_ZH "在十进制与36进制之间转换整数")
set(QUANDREL_GENERIC_NAME "Base-36 Converter")
set(QUANDREL_GENERIC_NAME_ZH "36进制转化工具")
# Lists: the desktop entry joins them with ";", the metainfo makes elements.
set(QUANDREL_KEYWORDS "base36" "base 36" "decimal" "number" "convert" "converter")
set(QUANDREL_KEYWORDS_ZH "36进制" "十进制" "数字" "整数" "转换")
# The long description, one variable per paragraph.
set(QUANDREL_DESCRIPTION_ROWS
    "Quandrel converts whole numbers between decimal and base 36, whose digits are 0 to 9 followed by A to Z. \
Its one dialog has two rows: a decimal number typed in the upper row becomes exactly seven base-36 digits, \
and up to seven base-36 digits typed in the lower row become their decimal value, or an error text. \
Its texts are in Simplified Chinese.")
set(QUANDREL_DESCRIPTION_ROWS_ZH
    "Quandrel 在十进制与36进制（数字 0–9 之后是 A–Z）之间转换整数。\
它只有一个对话框，分上下两行：在上一行输入的十进制数变为恰好七位的36进制数；\
在下一行输入的最多七位36进制数变为它的十进制值，或一条错误提示。界面文字为简体中文。")
set(QUANDREL_DESCRIPTION_STORES_NOTHING
    "It stores nothing: it reads and writes no file and no setting, and its command-line arguments change nothing.")
set(QUANDREL_DESCRIPTION_STORES_NOTHING_ZH
    "它不保存任何东西：不读写任何文件或设置，命令行参数也不改变它的行为。")
set(QUANDREL_DESCRIPTION_WINDOW_MENU
    "The About box is in the window menu. Where the window manager keeps Alt+Space for its own menu, \
open the program's window menu with a right-click on the dialog's background, \
or with Shift+F10 or the Menu key while a button has the focus.")
set(QUANDREL_DESCRIPTION_WINDOW_MENU_ZH
    "“关于”对话框在窗口菜单中。如果窗口管理器占用了 Alt+Space，\
可在对话框的空白处单击右键，或在按钮获得焦点时按 Shift+F10 或菜单键，打开本程序的窗口菜单。")
set(QUANDREL_DEVELOPER_NAME "Quandrel developers")
set(QUANDREL_DEVELOPER_NAME_ZH "${QUANDREL_COMPANY_NAME}")
set(QUANDREL_LICENSE "MIT")
set(QUANDREL_MAINTAINER "Quandrel developers <quandrel-devel@lists.quandrel.org>")
