#!/usr/bin/python3
"""What a screen reader sees: the real program under Xvfb, read and driven
over AT-SPI (pyatspi) inside a private D-Bus session. Finds both dialogs,
each a modal dialog while it runs, checks every control's role and name
against the dialog templates and each dialog's text (its description, the
lines of its static texts, each of them a label for the dialog), types
into the boxes, presses both conversion
buttons and reads the results.

Usage: a11y.py --program PATH --resources PATH --artifacts DIR
"""

import os
import sys

import accessible
import driver
import harness
from accessible import find_control, text_of
from harness import wait_for


class Session(driver.Session):
    """The program on Xvfb with its accessibility on; this process asks the
    accessibility bus of that display."""

    def start(self):
        self.start_x(QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        os.environ["DISPLAY"] = self.display
        self.program = self.launch()

    def finish(self):
        pass  # the scenario checks what it reads, not the program's HOME


def scenario_accessibility(s):
    main_template, about_template = s.resources.main, s.resources.about
    main = accessible.wait_for_window(main_template.caption, "the main dialog")
    accessible.expect_modal_dialog(main, "the main dialog")
    accessible.expect_controls(main, main_template, "main dialog")
    accessible.expect_dialog_text(main, main_template, "main dialog")

    def name(control_id):
        return main_template.control(control_id).name

    find_control(main, "text", name(1000)).queryEditableText().setTextContents("1295")
    find_control(main, "push button", name(1001)).queryAction().doAction(0)
    box = find_control(main, "text", name(1002))
    wait_for(lambda: text_of(box) == "00000ZZ", "00000ZZ in box 1002", interval=0.1)

    find_control(main, "text", name(1004)).queryEditableText().setTextContents("1z")
    find_control(main, "push button", name(1003)).queryAction().doAction(0)
    box = find_control(main, "text", name(1005))
    wait_for(lambda: text_of(box) == s.resources.error_text, "the error text in box 1005",
             interval=0.1)

    # The About box, opened from the system menu with the keyboard.
    s.window = s.find_window()
    s.focus()
    s.open_about_box(lambda: s.run("xdotool", "key", "alt+space"))
    about = accessible.wait_for_window(about_template.caption, "the About box")
    accessible.expect_modal_dialog(about, "the About box")
    accessible.expect_controls(about, about_template, "About box")
    accessible.expect_dialog_text(about, about_template, "About box")
    find_control(about, "push button", about_template.control(1).name).queryAction().doAction(0)
    app = accessible.application("Quandrel")
    wait_for(lambda: not accessible.window(app, about_template.caption), "the About box closing",
             interval=0.1)
    find_control(main, "push button", name(2)).queryAction().doAction(0)
    s.program.wait(timeout=harness.TIMEOUT)


if __name__ == "__main__":
    sys.exit(harness.run_scenarios(harness.scenarios_in(globals()), Session, "--resources"))
