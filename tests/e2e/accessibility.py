#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader meets in the game, read with pyatspi from the accessibility bus:
the tree after the intro, after Start and after GO, the events of one question, the
instructions, and the final box after them.

Run by accessibility.sh with the program started on the bundled quiz; it leads the
program by keys through xdotool and leaves the dialog open. Prints every failure and
the events of the question, and exits 1 on any failure."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []
events = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return condition


def pump(seconds):
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(seconds, predicate):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = predicate()
        if result:
            return result
        pump(0.05)
    return None


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def press(key):
    xdotool("key", key)


# A click where the accessible object says it is on the screen; an action asked of it
# would hold this reader until a modal window it opens had closed.
def click_on(accessible):
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")


# Each event as it arrives, with what its source says at once: a program that cannot
# answer holds the reader here, which the times below show.
def on_event(event):
    try:
        source = event.source
        role, name, description = source.getRoleName(), source.name, source.description
    except Exception:  # an object gone meanwhile
        role = name = description = "?"
    events.append((time.monotonic(), event.type, role, name, description, event.detail1))


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "sagomario":
            return app
    return None


def window_of(app, role, name):
    for window in app or []:
        if window is not None and window.getRoleName() == role and window.name == name:
            return window
    return None


def relation_targets(accessible, relation):
    for rel in accessible.getRelationSet():
        if rel.getRelationType() == relation:
            return [rel.getTarget(i) for i in range(rel.getNTargets())]
    return []


def states(accessible):
    return accessible.getState()


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def notifications_since(start, name=None):
    return [e for e in events if e[0] >= start and e[1].startswith("object:state-changed:showing")
            and e[2] == "notification" and e[5] == 1 and (name is None or e[3] == name)]


def read_catalogue(path):
    with open(path, encoding="cp1252") as catalogue:
        lines = [line.rstrip("\r\n") for line in catalogue]
    return [lines[i:i + 5] for i in range(0, len(lines) - 4, 5)]


# The nineteen controls as the template lists them, their roles and names; a group box
# holds those lying inside it, in the same order.
EXPECTED_AT_OPEN = [
    ("push button", "Esci"),
    ("filler", "Immagine della domanda"),
    ("slider", "HELP!"),
    ("push button", "Start"),
    ("push button", "Stop"),
    ("push button", "Istruzioni"),
    ("panel", "Seleziona Risposta", [
        ("radio button", "Risposta 1"),
        ("radio button", "Risposta 2"),
        ("radio button", "Risposta 3"),
        ("text", "Risposta 1"),
        ("text", "Risposta 2"),
        ("text", "Risposta 3"),
        ("push button", "GO"),
    ]),
    ("label", "HELP!"),
    ("panel", "Punteggio", [
        ("text", "Punteggio"),
        ("filler", "Esito"),
        ("text", "Messaggio"),
    ]),
]


# The tree as EXPECTED_AT_OPEN writes it; a child whose parent is not the one that lists
# it is marked.
def tree_of(parent):
    seen = []
    for child in parent:
        entry = (child.getRoleName(), child.name)
        if child.parent != parent:
            entry += ("parent: " + (child.parent.name if child.parent else "none"),)
        seen.append(entry + ((tree_of(child),) if child.getRoleName() == "panel" else ()))
    return seen


def control(dialog, role, name):
    for child in dialog:
        if child.getRoleName() == role and child.name == name:
            return child
        found = child.getRoleName() == "panel" and control(child, role, name)
        if found:
            return found
    return None


def check_intro(app):
    intro = wait_for(20, lambda: next((w for w in application() or []
                                       if w is not None and w.description == "Premi un tasto per iniziare"), None))
    if check(intro is not None, "the intro window is described by its text"):
        check(intro.name == "Sagomario, il quiz delle sagome", f"the intro window's name: {intro.name!r}")


def check_open(dialog):
    seen = tree_of(dialog)
    print("the tree at open:", seen, flush=True)
    check(seen[:len(EXPECTED_AT_OPEN)] == EXPECTED_AT_OPEN,
          f"the controls in the template's order, named, within their group boxes:\n  {seen}")
    slider = control(dialog, "slider", "HELP!")
    label = control(dialog, "label", "HELP!")
    if check(slider is not None and label is not None, "the slider and its label"):
        check(relation_targets(slider, pyatspi.RELATION_LABELLED_BY) == [label], "the slider is labelled by HELP!")
        check(relation_targets(label, pyatspi.RELATION_LABEL_FOR) == [slider], "HELP! is the slider's label")
        check(slider.description == "Una risposta esatta vale 300 punti", f"the slider's worth: {slider.description!r}")
    start = control(dialog, "push button", "Start")
    check(start is not None and states(start).contains(pyatspi.STATE_FOCUSED), "the focus is on Start at open")
    for name in ("Risposta 1", "Punteggio", "Messaggio"):
        edit = control(dialog, "text", name)
        if check(edit is not None, f"the field {name}"):
            state = states(edit)
            print(f"the field {name}: {sorted(str(s) for s in state.getStates())}", flush=True)
            check(state.contains(pyatspi.STATE_READ_ONLY) and not state.contains(pyatspi.STATE_EDITABLE),
                  f"the field {name} is read-only, not editable: {state.getStates()}")
            check("EditableText" not in edit.get_interfaces(), f"the field {name} offers no editing")


def check_question(dialog, question, number, since):
    answers = question[1:4]
    told = wait_for(10, lambda: notifications_since(since, f"Domanda {number}"))
    if check(told, f"question {number}'s answers are told"):
        at, _, _, name, description, _ = told[0]
        check(description == ". ".join(f"Risposta {i + 1}: {a}" for i, a in enumerate(answers)) + ".",
              f"its answers told: {description!r}")
        # After GO the next question comes when the pause is over, and no sooner.
        wait = 1.0 if number == 1 else 3.0
        check(at - since < wait, f"question {number} told {at - since:.2f} s after the key")
        if number > 1:
            check(at - since >= 1.9, f"question {number} told {at - since:.2f} s after GO, within the pause")
    for i, answer in enumerate(answers):
        check(control(dialog, "radio button", f"Risposta {i + 1}: {answer}") is not None,
              f"radio {i + 1} carries its answer {answer!r}")
    picture = control(dialog, "filler", "Immagine della domanda")
    check(picture.description == f"Domanda {number}: il contorno alla soglia 300",
          f"the picture area's description: {picture.description!r}")


def play_question(dialog, question):
    right = question[1:4].index(question[4]) + 1
    start = time.monotonic()
    press(str(right))
    focused = wait_for(5, lambda: [e for e in events if e[0] >= start and e[1] == "object:state-changed:focused"
                                   and e[5] == 1 and e[2] == "radio button"])
    check(focused and focused[0][3] == f"Risposta {right}: {question[4]}",
          f"the radio chosen by key takes the focus, named by its answer: {focused}")
    go = time.monotonic()
    press("Return")
    told = wait_for(5, lambda: notifications_since(go))
    if check(told, "the verdict is told after GO"):
        at, _, _, name, description, _ = told[0]
        check(name == "Risposta Esatta!" and description == "Punteggio: 300.", f"the verdict told: {name!r}, {description!r}")
        check(at - go < 1.0, f"the verdict told {at - go:.2f} s after GO")
        asked = time.monotonic()
        result = control(dialog, "filler", "Esito")
        answered = time.monotonic() - asked
        check(answered < 1.0, f"a question during the pause answered in {answered:.2f} s")
        check(result.description == "Risposta Esatta!", f"the verdict picture's description: {result.description!r}")
        check(text_of(control(dialog, "text", "Punteggio")) == "300", "the score field says 300")
    return go


def find(root, predicate, depth=0):
    if predicate(root):
        return root
    for child in root if depth < 4 else []:
        found = child is not None and find(child, predicate, depth + 1)
        if found:
            return found
    return None


# The instructions opened and closed, so that the final box comes after a window made and
# destroyed, whose objects this reader has met: the box must still be an alert, whole.
def check_instructions(dialog):
    click_on(control(dialog, "push button", "Istruzioni"))
    instructions = wait_for(10, lambda: window_of(application(), "dialog", "Istruzioni"))
    if check(instructions is not None, "the instructions are a dialog named Istruzioni"):
        whole = wait_for(5, lambda: "COME SI GIOCA" in instructions.description)
        check(whole, f"the instructions' description holds their whole text: {instructions.description[:60]!r}")
        text = find(instructions, lambda a: a.getRoleName() == "text")
        check(text is not None and text.name == "Istruzioni", "the instructions' text is named")
    for window in xdotool("search", "--onlyvisible", "--name", "^Istruzioni$"):
        xdotool("windowfocus", "--sync", window)
    press("Escape")
    check(wait_for(10, lambda: window_of(application(), "dialog", "Istruzioni") is None), "the instructions close")


def focus_dialog():
    for window in xdotool("search", "--onlyvisible", "--name", "^Sagomino!$"):
        xdotool("windowfocus", "--sync", window)


def finish_game(dialog, questions):
    # Without a window manager the keyboard's focus does not come back by itself.
    focus_dialog()
    for question in questions[1:]:  # the second is on screen
        right = question[1:4].index(question[4]) + 1
        go = time.monotonic()
        press(str(right))
        pump(0.3)
        press("Return")
        check(wait_for(10, lambda: notifications_since(go, "Risposta Esatta!")), f"{question[0]} judged right")
        pump(2.2)
    box = wait_for(10, lambda: window_of(application(), "alert", "Sagomino!"))
    if check(box is not None, "the final box is an alert named Sagomino!"):
        label = find(box, lambda a: a.getRoleName() == "label" and "Punteggio Finale" in a.name)
        check(label is not None and label.name.replace("\r", "") == "Fine del gioco.\n Punteggio Finale: 3000",
              f"the final box says the score: {label.name if label else None!r}")
        ok = find(box, lambda a: a.getRoleName() == "push button")
        if ok is not None:
            click_on(ok)
        check(wait_for(10, lambda: window_of(application(), "alert", "Sagomino!") is None), "the final box closes")


def main():
    pyatspi.Registry.registerEventListener(
        on_event, "object:state-changed:showing", "object:state-changed:focused", "object:state-changed:checked",
        "object:property-change:accessible-name", "object:property-change:accessible-description")
    questions = read_catalogue(sys.argv[1])
    app = wait_for(30, application)
    if not check(app is not None, "the program is on the accessibility bus"):
        return 1
    check_intro(app)
    for window in xdotool("search", "--name", "Orvalen"):
        xdotool("key", "--window", window, "space")
    xdotool("keyup", "space")
    dialog = wait_for(20, lambda: window_of(application(), "dialog", "Sagomino!"))
    if not check(dialog is not None, "the game's window is a dialog named by its caption"):
        return 1
    pump(0.5)
    check_open(dialog)

    focus_dialog()
    started = time.monotonic()
    press("Return")  # on Start
    check_question(dialog, questions[0], 1, started)
    go = play_question(dialog, questions[0])
    check_question(dialog, questions[1], 2, go)
    check_instructions(dialog)
    finish_game(dialog, questions)

    print("events over the question:")
    for at, kind, role, name, description, detail in events:
        if at >= started:
            print(f"  {at - started:6.2f} s  {kind} {detail}  {role} {name!r} {description!r}")
    return 1 if failures else 0


sys.exit(main())
