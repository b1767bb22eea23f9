"""Drives the running program through the accessibility bus (AT-SPI), as a screen reader or a
script would, and checks what it reads and where the keyboard goes under a window manager.

Run by scripts/a11y-bus.sh inside its own X server, D-Bus session and window manager; the
program runs in a data folder written by credora_sample_folder (branch set up, last consultant
M JONES, 2379.50 units on hand, client 1200001 MOKOENA, THANDI, no shift in progress).
"""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 15.0
MAIN = "Credora v1.0"
BOX = "Event notification"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.time() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.time() > end:
            raise Failure("timed out waiting for " + what)
        pump(0.05)


def pump(seconds):
    """Lets events from the bus arrive while waiting."""
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def application(name):
    def probe():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        return None

    return wait_for("the program on the bus", probe, timeout=60)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window(app, title):
    def probe():
        for node in app:
            if node is not None and node.name == title and showing(node):
                return node
        return None

    return wait_for('window "%s"' % title, probe)


def closed(app, title):
    def probe():
        try:
            return not any(node is not None and node.name == title and showing(node)
                           for node in app)
        except GLib.Error:  # the program has left the bus
            return True

    wait_for('window "%s" to close' % title, probe)


def find(node, test, depth=0):
    if node is None or depth > 12:
        return None
    if test(node):
        return node
    for child in node:
        found = find(child, test, depth + 1)
        if found is not None:
            return found
    return None


def control(parent, name, roles):
    found = find(parent, lambda n: n.name == name and n.getRoleName() in roles and showing(n))
    if found is None:
        raise Failure('no %s named "%s" in "%s"' % ("/".join(roles), name, parent.name))
    return found


def has_text(node):
    return "Text" in pyatspi.listInterfaces(node)


def value(parent, caption):
    """The text of the value shown beside its caption: the label named by the caption that
    carries text of its own (the caption itself reads out its name only)."""
    found = find(parent, lambda n: n.name == caption and n.getRoleName() == "label"
                 and has_text(n))
    if found is None:
        raise Failure('no value named "%s" in "%s"' % (caption, parent.name))
    return found


def text_of(node):
    return node.queryText().getText(0, -1)


def press(parent, name, role="push button"):
    """Presses a button through its accessible action; returns how long the call took."""
    button = control(parent, name, [role])
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    started = time.time()
    action.doAction(names.index("Press") if "Press" in names else 0)
    return time.time() - started


def type_into(parent, name, text):
    edit = control(parent, name, ["text", "password text"])
    edit.queryEditableText().setTextContents(text)
    return edit


def active_window():
    try:
        return subprocess.check_output(["xdotool", "getactivewindow", "getwindowname"],
                                       stderr=subprocess.DEVNULL, text=True).strip()
    except subprocess.CalledProcessError:
        return None


def becomes_active(title):
    wait_for('"%s" to be the active window (it is "%s")' % (title, active_window()),
             lambda: active_window() == title)
    print("ok: the active window is", title, flush=True)


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + list(keys), check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


def focused_in(node):
    return find(node, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)) is not None


class TextChanges:
    """Text changes announced on the bus, by the name of the object that changed."""

    def __init__(self):
        self.names = []
        pyatspi.Registry.registerEventListener(self.heard, "object:text-changed")

    def heard(self, event):
        try:
            self.names.append(event.source.name)
        except Exception:  # the source may be gone already
            pass


def shift_start(app, main):
    press(main, "Shift Start / End")
    shift = window(app, "Shift Start")
    becomes_active("Shift Start")
    check(text_of(value(shift, "Stock on Hand")) == " 2379.50", 'Stock on Hand reads " 2379.50"')
    check(text_of(value(shift, "Last Shift Rep Name")) == "M JONES", "the last consultant reads")

    # The keyboard in the name box, then a refusal: after the box, typing reaches the name box.
    name_box = control(shift, "Authorized Rep name :", ["text"])
    name_box.queryComponent().grabFocus()
    wait_for("the name box to take the keyboard",
             lambda: name_box.getState().contains(pyatspi.STATE_FOCUSED))
    press(shift, "Start Shift")
    window(app, BOX)
    becomes_active(BOX)
    key("Return")
    closed(app, BOX)
    becomes_active("Shift Start")
    typed("TM")
    wait_for("typing to reach the name box", lambda: text_of(name_box) == "TM")
    check(True, "typing after the box reaches the name box")

    consent = find(shift, lambda n: n.getRoleName() == "check box" and n.name.startswith(
        "I agree with the stock on hand"))
    check(consent is not None, "the consent box is named by its text")
    consent.queryAction().doAction(0)
    wait_for("the consent box to be ticked",
             lambda: consent.getState().contains(pyatspi.STATE_CHECKED))
    type_into(shift, "Authorized Rep name :", "T MOKOENA")
    press(shift, "Start Shift")
    closed(app, "Shift Start")
    becomes_active(MAIN)


def loan_find(app, main, changes):
    press(main, "Loan Transaction")
    loan = window(app, "Loan Transaction")
    becomes_active("Loan Transaction")
    check(text_of(value(loan, "Amount Avail :")) == " 2379.50", 'Amount Avail reads " 2379.50"')
    today = time.strftime("%Y%m%d")
    check(text_of(value(loan, "From Today :")) in (today, time.strftime("%Y%m%d",
          time.localtime(time.time() - 60))), "From Today reads today's date")
    calendar = control(loan, "up to", ["calendar", "table"])
    for arrow in ("Previous month", "Next month"):
        check(find(calendar, lambda n, a=arrow: n.name == a) is not None,
              "the calendar's arrow reads " + arrow)

    press(loan, "FIND Account")
    found = window(app, "Find Account Details")
    becomes_active("Find Account Details")
    type_into(found, "Account Number", "1200001")
    press(found, "FIND IT")
    box = window(app, BOX)
    check(find(box, lambda n: n.name == "Update Logged Successfully" or (
        has_text(n) and text_of(n) == "Update Logged Successfully")) is not None,
        "the find dialog says it found the client")
    becomes_active(BOX)
    key("Return")
    closed(app, "Find Account Details")
    becomes_active("Loan Transaction")
    wait_for("the keyboard in the loan dialog", lambda: focused_in(loan))
    check(text_of(value(loan, "Client Account Num #")) == "1200001", "the account number reads")
    check(text_of(value(loan, "Surname, First Name")) == "MOKOENA,THANDI", "the client reads")
    wait_for("the new account number to be announced",
             lambda: "Client Account Num #" in changes.names)
    check(True, "the changed account number was announced on the bus")
    press(loan, "EXIT")
    closed(app, "Loan Transaction")
    becomes_active(MAIN)


def shift_end_preview(app, main):
    press(main, "Shift Start / End")
    box = window(app, BOX)
    press(box, "OK")
    preview = window(app, "Print Preview")
    check(find(preview, lambda n: n.getRoleName() == "label" and n.name.startswith(" Page 1/"))
          is not None, "the status bar's page text reads")
    check(find(preview, lambda n: n.getRoleName() == "label" and n.name.startswith(" Zoom: "))
          is not None, "the status bar's zoom text reads")
    took = press(preview, "Print")
    check(took < 2.0, "pressing Print returned after %.2f s, before its dialog closed" % took)
    printing = window(app, "Print")
    press(printing, "Cancel")
    closed(app, "Print")
    becomes_active("Print Preview")

    # The pages picker by keyboard: Alt+Down on its button, three columns, Enter.
    zoom = find(preview, lambda n: n.getRoleName() == "label" and n.name.startswith(" Zoom: "))
    before = zoom.name
    several = control(preview, "Several Pages", ["push button", "toggle button"])
    several.queryComponent().grabFocus()
    wait_for("the keyboard on Several Pages",
             lambda: several.getState().contains(pyatspi.STATE_FOCUSED))
    key("alt+Down")
    wait_for("the pages picker to drop down",
             lambda: find(several, lambda n: n.name == "Cansel" and showing(n)) is not None)
    key("Right", "Right", "Right")
    wait_for("the picker to read three columns",
             lambda: find(several, lambda n: n.name == " 1 by 3 Pages") is not None)
    key("Return")
    wait_for("the zoom to change from%s" % before,
             lambda: find(preview, lambda n: n.getRoleName() == "label" and
                          n.name.startswith(" Zoom: ") and n.name != before) is not None)
    check(True, "the pages picker was worked by keyboard alone")
    becomes_active("Print Preview")
    press(preview, "Close")
    last = window(app, BOX)
    press(last, "Yes")
    closed(app, "Print Preview")
    becomes_active(MAIN)


def main():
    app = application("credora")
    main_window = window(app, MAIN)
    becomes_active(MAIN)
    changes = TextChanges()
    shift_start(app, main_window)
    loan_find(app, main_window, changes)
    shift_end_preview(app, main_window)
    press(main_window, "EXIT")
    quit_box = window(app, BOX)
    press(quit_box, "Yes")
    closed(app, MAIN)


if __name__ == "__main__":
    started = time.time()
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure, flush=True)
        sys.exit(1)
    print("passed in %.1f s" % (time.time() - started), flush=True)
