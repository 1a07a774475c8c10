#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The editor's accessibility tree as a screen reader reads it over the AT-SPI bus.

Prints every object of the editor's window (role, name, description, what labels it)
into the file given, fails on a control without a name, checks the names that the author
hears, then presses keys and records the notifications the editor shows, as a screen
reader hears them whatever has the focus.
Usage: editor_tree.py <tree file> <window id>
"""

import subprocess
import sys

import pyatspi
from gi.repository import GLib

CONTROLS = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_IMAGE,
    pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
}
problems = []


def fail(what):
    problems.append(what)


def editor():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "sagomario-editor":
            return app
    return None


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def walk(node, depth, out, found):
    role = node.getRole()
    state = node.getState()
    showing = state.contains(pyatspi.STATE_SHOWING)
    labels = labels_of(node)
    out.write("%s%s «%s» [%s]%s%s\n" % (
        "  " * depth, node.getRoleName(), node.name, node.description,
        " labelled by «%s»" % "», «".join(labels) if labels else "",
        "" if showing else " (hidden)"))
    if role in CONTROLS and showing and not node.name.strip() and not labels:
        fail("a %s without a name: %s" % (node.getRoleName(), node.description))
    found.setdefault(node.name, []).append((node.getRoleName(), node.description, labels))
    # The menus' items are listed once opened; the list's items are the quiz's questions.
    for child in node:
        if child is not None:
            walk(child, depth + 1, out, found)


def expect(found, name, role, description=None, label=None):
    entries = [e for e in found.get(name, []) if e[0] == role]
    if not entries:
        fail("no %s named «%s» (%s)" % (role, name, [e[0] for e in found.get(name, [])]))
        return
    if description is not None and not any(description in e[1] for e in entries):
        fail("the %s «%s» has no description with «%s»: %s" % (role, name, description, entries))
    if label is not None and not any(label in e[2] for e in entries):
        fail("the %s «%s» is not labelled by «%s»: %s" % (role, name, label, entries))


def listen(window):
    """The notifications heard, and what had the focus last, over keys pressed in the
    first answer field: the window begins with the focus on the list of questions."""
    heard = []
    focus = []

    def on_showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            heard.append(event.source.name)

    def on_focus(event):
        if event.detail1:
            focus.append("%s «%s»" % (event.source.getRoleName(), event.source.name))

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # Tab to the picture's button, to the first radio, to the first answer field; another
    # question shown from there leaves the focus in the field.
    steps = [["key", "Tab"], ["key", "Tab"], ["key", "Tab"], ["key", "ctrl+2"], ["key", "ctrl+2"],
             ["key", "ctrl+s"], ["key", "alt+Down"], ["key", "ctrl+Next"]]

    def next_step():
        if steps:
            subprocess.run(["xdotool", "windowfocus", "--sync", window] , check=False)
            subprocess.run(["xdotool"] + steps.pop(0), check=True)
            return True
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(700, next_step)
    GLib.timeout_add_seconds(20, lambda: pyatspi.Registry.stop())
    pyatspi.Registry.start()
    return heard, focus


def main():
    tree, window = sys.argv[1], sys.argv[2]
    app = editor()
    if app is None:
        print("the editor is not on the accessibility bus", file=sys.stderr)
        return 1
    found = {}
    with open(tree, "w", encoding="utf-8") as out:
        walk(app, 0, out, found)
    expect(found, "Domande", "list", description="Alt+Su")
    expect(found, "Controllo del quiz", "list")
    for i in (1, 2, 3):
        expect(found, "Risposta %d" % i, "text", description="al massimo 49 caratteri")
        expect(found, "Risposta %d" % i, "radio button", description="segna la risposta esatta")
    expect(found, "Aiuto", "slider", label="Aiuto:")
    expect(found, "Anteprima", "image", description="con l'aiuto a 300")
    expect(found, "Curva del contorno", "filler", description="Difficoltà:")
    expect(found, "Più contorno all'inizio", "push button")
    if not any(name.startswith("1. ") for name in found):
        fail("no question in the list: %s" % sorted(found)[:20])

    heard, focus = listen(window)
    with open(tree, "a", encoding="utf-8") as out:
        out.write("notifications: %s\nfocus: %s\n" % (heard, focus))
    if not focus or focus[-1] != "text «Risposta 1»":
        fail("the focus left the answer field: %s" % focus)
    for words in ("Esatta ora la risposta 2", "Quiz salvato", "Domanda 1 spostata al posto 2"):
        if not any(words in h for h in heard):
            fail("no notification of «%s»: heard %s" % (words, heard))
    if sum("Esatta ora la risposta 2" in h for h in heard) < 2:
        fail("the same words twice were heard once: %s" % heard)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
