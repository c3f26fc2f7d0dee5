"""The program as a screen reader finds it over AT-SPI (Debian's
python3-pyatspi): its application, its windows, their controls."""

import pyatspi

from harness import Failure, expect, wait_for

# The role a screen reader gives each class of control in a dialog template.
ROLES = {"Button": "push button", "Edit": "text", "Static": "label"}


def role_of(control):
    """The role a template control (harness.Control) should have: a static
    that shows an icon is an image."""
    return "image" if control.kind == "Static" and control.icon else ROLES[control.kind]


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def application(name=None, pid=None):
    """The application on the desktop with that name or process id, or None."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app is not None and (app.name == name if pid is None else app.get_process_id() == pid):
            return app
    return None


def window(app, title):
    """The showing window titled `title` of an application, or None."""
    if app is None:
        return None
    for child in children(app):
        if child is not None and child.name == title and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def described(control):
    return (control.getRoleName(), control.name)


def control_named(dialog, role, name):
    """The control of a dialog with that role and name, or None."""
    for control in children(dialog) if dialog is not None else []:
        if control is not None and described(control) == (role, name):
            return control
    return None


def find_control(dialog, role, name):
    control = control_named(dialog, role, name)
    if control is None:
        raise Failure("no %s named %r" % (role, name))
    return control


def text_of(control):
    text = control.queryText()
    return text.getText(0, text.characterCount)


def wait_for_window(title, what, app_name="Quandrel"):
    """The application's window titled `title`, once it shows."""
    return wait_for(lambda: window(application(app_name), title), what + " over AT-SPI",
                    interval=0.1)


def expect_modal_dialog(dialog, what):
    expect(dialog.getRoleName(), "dialog", what + ": role")
    if not dialog.getState().contains(pyatspi.STATE_MODAL):
        raise Failure(what + ": not modal")


def expect_controls(dialog, template, what):
    """Every control of the template is there, with its role and name."""
    seen = [described(c) for c in children(dialog)]
    for control in template.controls:
        expected = (role_of(control), control.name)
        if expected not in seen:
            raise Failure("%s: %r missing; seen %r" % (what, expected, seen))


def text_lines(template):
    """The lines of a dialog template's static texts, in template order."""
    return [control.text for control in template.controls
            if control.kind == "Static" and not control.icon and control.text]


def expect_dialog_text(dialog, template, what):
    """The dialog's description is its text, the lines of its static texts
    in order; each of those labels tells that it belongs to the dialog (it
    labels the dialog), so a screen reader reads it there, not as a stray
    label, whatever its number of words."""
    expect(dialog.description, " ".join(text_lines(template)), what + ": description")
    for line in text_lines(template):
        label = find_control(dialog, "label", line)
        labelled = [relation.getTarget(i) for relation in label.getRelationSet()
                    if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                    for i in range(relation.getNTargets())]
        if dialog not in labelled:
            raise Failure("%s: the label %r is a label for %r, not the dialog"
                          % (what, line, [target.name for target in labelled]))
