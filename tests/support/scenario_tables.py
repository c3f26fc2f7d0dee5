"""What the end-to-end scenarios of the Windows program and of the web page
both say of Quandrel, once: the texts the user sees, pinned as the user
reads them, and tables of what the boxes keep of typed and pasted text.
Each platform's script (tests/windows/scenarios.py, tests/web/scenarios.py)
drives the same rows with its own driver.
"""

CAPTION = "Quandrel"
ABOUT_CAPTION = "关于 Quandrel"
ERROR_TEXT = "请确保您输入的字符在0--9，A--Z范围"
HELP_FAILED = "启动帮助失败。"
OUT_OF_MEMORY = "内存不足。"

# (box, typed, what it holds), typed in this order into one dialog: digits
# only in 1000 and 1005, ten and seven characters in 1000 and 1004, no
# limit in 1002 and 1005.
TYPED = [
    (1000, "12ab中345678901234", "1234567890"),
    (1005, "9x8Y7中6", "9876"),
    (1004, "abcdefghij", "abcdefg"),
    (1002, "zz中文12345678", "zz中文12345678"),
    (1005, "123456789012345", "9876123456789012345"),
]

# (box, pasted, what it holds), pasted in this order into one dialog: a
# paste into a digits-only box is not filtered, but the limits cut it. Then
# button 1001 gives "000000C" and button 1003 "4294967295".
PASTED = [
    (1000, " 12abc", " 12abc"),
    (1005, "中文xyz", "中文xyz"),
    (1004, "1Z141Z3ABC", "1Z141Z3"),
]
