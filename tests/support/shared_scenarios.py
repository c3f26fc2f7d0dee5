"""What the end-to-end scenarios of the Linux program, the Windows program
and the web page say alike, written once: the texts the user sees, tables
of conversions and of typed and pasted text, and the scenarios that drive
them. Each platform's script registers SCENARIOS beside its own, and runs
them with its own driver (tests/linux/e2e.py, tests/windows/scenarios.py,
tests/web/scenarios.py).

A driver `d` gives:
  d.open_dialog()                  the program started, its dialog shown, the focus on button 1
  d.click(control_id)              a click on a control of the main dialog
  d.click_box(box)                 a click into a box, which takes the focus
  d.click_close_box()              the main dialog's close box
  d.type(text)                     text typed at the focus, key by key
  d.key(*names)                    keys pressed one after another, named as xdotool names
                                   them ("Tab", "shift+Tab", "Return", "alt+F4", ...)
  d.type_into(box, text, replace=False)   typed after the box's text, or over all
  d.paste_into(box, text, replace=False)  of it; each returns what the box holds then,
                                   and leaves the focus where its way of reading puts it
  d.expect_texts({box: text}, what) the boxes hold these texts
  d.expect_ended(what)             the dialog ended, and the program with it
  d.expect_message_box(title, text, what)  a message box over the main dialog
  d.answer_message_box()           Enter closes it; the main dialog has the focus again
  d.expect_no_message_box(what)    none shows
  d.system_menu_ways               the ways the platform opens the system menu, by name
  d.open_about_by(way)             the system menu opened one way, its About entry chosen
  d.expect_about_closed(what)      the About box gone; the main dialog has the focus again
Where a platform cannot read something (the Linux driver reads no message
box's text), its driver says so where it leaves it out. A driver that
types and pastes with keys places the caret with caret_into below.
"""

import random

from harness import expect

# The texts the user reads, written out character for character and never
# taken from the program's resources, so that a changed character fails the
# scenarios that read it (the C++ tests' table is PinnedTexts.h).
CAPTION = "Quandrel"
OK = "确定"
CANCEL = "取消"
TITLE_LINE = "36进制转化工具"
TO_BASE36 = "转为36进制数"
TO_DECIMAL = "转为10进制数"
ABOUT_CAPTION = "关于 Quandrel"
ABOUT_VERSION_LINE = "Quandrel\uff0c1.0 版"  # the comma is the full-width U+FF0C
ABOUT_TEXTS = [ABOUT_VERSION_LINE, OK]
ERROR_TEXT = "请确保您输入的字符在0--9，A--Z范围"
HELP_FAILED = "启动帮助失败。"
OUT_OF_MEMORY = "内存不足。"

BASE36_DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


# --- an independent model of the conversions ---------------------------------
def read_decimal(text):
    """strtoul with base 10, on 32 bits: leading white space, a sign that
    wraps ("-1" reads as 4294967295), digits up to the first other
    character, saturated at 4294967295."""
    i = 0
    while i < len(text) and text[i] in " \t\n\v\f\r":
        i += 1
    negative = False
    if i < len(text) and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    digits = ""
    while i < len(text) and "0" <= text[i] <= "9":
        digits += text[i]
        i += 1
    magnitude = min(int(digits or "0"), 4294967295)
    return (2 ** 32 - magnitude) % 2 ** 32 if negative else magnitude


def base36_seven(value):
    """The lowest seven base-36 digits of `value`, with leading zeros."""
    value %= 36 ** 7
    digits = ""
    for _ in range(7):
        digits = BASE36_DIGITS[value % 36] + digits
        value //= 36
    return digits


def base36_to_decimal(text):
    if any(c not in BASE36_DIGITS for c in text):
        return ERROR_TEXT
    return str(int(text, 36)) if text else "0"


# --- for the drivers ---------------------------------------------------------
def caret_into(d, box, replace):
    """What a driver does before typing or pasting into a box with keys: a
    click into it, then the caret after its text, or all of it selected to
    be replaced."""
    d.click_box(box)
    if replace:
        d.key("End", "shift+Home")
    else:
        d.key("End")


# --- tables ------------------------------------------------------------------
# Typed into box 1000 and converted with button 1001: the box keeps ten digits.
_rng = random.Random(36)
DECIMALS = ["0", "1295", "4294967295", "4294967296", "99999999999", "0000000036"]
DECIMALS += [str(_rng.randrange(2 ** 32)) for _ in range(3)]
# Typed into box 1004 and converted with button 1003, in this order: "1Z"
# replaces the error text that "zz" left.
BASE36 = ["0", "ZZ", "ZZZZZZZ", "1Z141Z3", "1Z141Z4", "10", "zz", "1Z"]
BASE36 += ["".join(_rng.choice(BASE36_DIGITS) for _ in range(7)) for _ in range(3)]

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


# --- conversions -------------------------------------------------------------
def both_conversions(d):
    """Each text converted as the model says; the box typed into keeps it."""
    d.open_dialog()
    for typed in DECIMALS:
        held = typed[:10]
        d.type_into(1000, typed, replace=True)
        d.click(1001)
        d.expect_texts({1000: held, 1002: base36_seven(read_decimal(held))},
                       "%r typed and converted" % typed)
    for text in BASE36:
        d.type_into(1004, text, replace=True)
        d.click(1003)
        d.expect_texts({1004: text, 1005: base36_to_decimal(text)}, "%r converted" % text)
    d.click_close_box()
    d.expect_ended("the close box")


# --- what the boxes take -----------------------------------------------------
def typing_is_filtered_and_limited(d):
    d.open_dialog()
    for box, typed, held in TYPED:
        expect(d.type_into(box, typed), held, "box %d after typing %r" % (box, typed))
    d.click(1003)
    d.expect_texts({1005: ERROR_TEXT}, "box 1005 after converting 'abcdefg'")
    # Typing over a selection has the selection's room.
    expect(d.type_into(1004, "XY", replace=True), "XY", "box 1004 typed over all its text")
    d.key("Escape")
    d.expect_ended("Escape")


def pasting_is_limited_not_filtered(d):
    d.open_dialog()
    for box, pasted, held in PASTED:
        expect(d.paste_into(box, pasted), held, "box %d after pasting %r" % (box, pasted))
    d.click(1001)
    d.expect_texts({1002: "000000C"}, "box 1002 after pasting ' 12abc'")
    d.click(1003)
    d.expect_texts({1005: "4294967295"}, "box 1005 after pasting '1Z141Z3ABC'")
    expect(d.paste_into(1000, "12345678901234", replace=True), "1234567890",
           "box 1000 after pasting fourteen digits over its text")
    expect(d.paste_into(1004, "中", replace=True), "中", "box 1004 after pasting Chinese")
    d.click(1003)
    d.expect_texts({1005: ERROR_TEXT}, "box 1005 after converting Chinese")
    d.click(2)
    d.expect_ended("button 2")


# --- the keyboard alone ------------------------------------------------------
def keyboard_only(d):
    d.open_dialog()
    # The focus starts on button 1: Tab twice reaches box 1000, once more
    # button 1001, where Return and space press it.
    d.key("Tab", "Tab")
    d.type("35")
    d.key("Tab", "Return")
    d.key("Tab", "Tab", "Tab")
    d.type("ZZ")
    d.key("shift+Tab", "space")
    d.expect_texts({1002: "000000Z", 1005: "1295"}, "the boxes from the keyboard")
    d.click_box(1000)
    d.key("Return")
    d.expect_ended("Enter in box 1000")


# --- each way of ending the dialog ---------------------------------------------
def ending(end, what):
    """The dialog ends by `end`, and the program with it; what the boxes
    hold changes nothing."""
    def scenario(d):
        d.open_dialog()
        d.type_into(1004, "ZZ")
        end(d)
        d.expect_ended(what)
    return scenario


def enter_in_a_box(d):
    d.click_box(1000)
    d.type("12")
    d.key("Return")


# No test desktop has a window manager, and the browser passes the key on:
# Alt+F4 reaches the program itself.
ENDINGS = {
    "enter_in_a_box_ends": ending(enter_in_a_box, "Enter in box 1000"),
    "button_1_ends": ending(lambda d: d.click(1), "a click on button 1"),
    "button_2_ends": ending(lambda d: d.click(2), "a click on button 2"),
    "escape_ends": ending(lambda d: d.key("Escape"), "Escape"),
    "alt_f4_ends": ending(lambda d: d.key("alt+F4"), "Alt+F4"),
    "close_box_ends": ending(lambda d: d.click_close_box(), "the close box"),
}


# --- the system menu and the About box ---------------------------------------
def system_menu_and_about(d):
    """Each way of opening the system menu leads to the About box; closing
    it leaves the dialog as it was."""
    d.open_dialog()
    d.type_into(1004, "Z")
    for way in d.system_menu_ways:
        d.open_about_by(way)
        d.key("Escape")
        d.expect_about_closed("Escape, the menu opened by " + way)
    d.expect_texts({1004: "Z"}, "box 1004 after the About box")
    d.click_close_box()
    d.expect_ended("the close box")


# --- F1 ----------------------------------------------------------------------
def f1_shows_help_failure(d):
    """There is no help file: F1 shows the kit's box, and the dialog keeps
    what it held."""
    d.open_dialog()
    d.type_into(1000, "42")
    d.key("F1")
    d.expect_message_box(CAPTION, HELP_FAILED, "F1")
    d.answer_message_box()
    d.expect_texts({1000: "42"}, "box 1000 after the help box")
    d.key("Escape")
    d.expect_ended("Escape")


def f1_with_a_modifier_shows_nothing(d):
    d.open_dialog()
    for keys in ("shift+F1", "ctrl+F1", "alt+F1"):
        d.click_box(1000)
        d.key(keys)
        d.expect_no_message_box(keys)
    d.click_box(1000)
    d.key("F1")  # and without, the box: the keys did reach the dialog
    d.expect_message_box(CAPTION, HELP_FAILED, "F1 after F1 with modifiers")
    d.answer_message_box()
    d.key("Escape")
    d.expect_ended("Escape")


SCENARIOS = {
    "both_conversions": both_conversions,
    "typing_is_filtered_and_limited": typing_is_filtered_and_limited,
    "pasting_is_limited_not_filtered": pasting_is_limited_not_filtered,
    "keyboard_only": keyboard_only,
    **ENDINGS,
    "system_menu_and_about": system_menu_and_about,
    "f1_shows_help_failure": f1_shows_help_failure,
    "f1_with_a_modifier_shows_nothing": f1_with_a_modifier_shows_nothing,
}
